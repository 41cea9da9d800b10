/*
 * Draws the explored body's path over a finder chart and answers the pointer from what that
 * drawing left behind. DrawOrbitPath puts the field and centre into the shared chart state, draws
 * the chart, then has DrawPathMarks project the table rows with that state and store their places
 * in the table. Pointer moves search those stored places instead of projecting again, so they
 * match the picture only after a drawing. Clicks and menu choices change the centre, field, star
 * limit or selected row and go back through DrawOrbitPath.
 */
#include "solarsys/orbit_path_chart.h"

#include "astro/calendar.h"
#include "astro/chart_projection.h"
#include "chart/chart_drawing.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/number_text.h"
#include "core/text_helpers.h"
#include "mapwin/main_chart.h"
#include "platform/picture_box.h"
#include "solarsys/orbit_explorer.h"
#include "solarsys/solar_tab.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>

#include <algorithm>
#include <cmath>

namespace solarsys {

namespace {

using platform::PackColour;

const platform::Colour kPathLine = PackColour(150, 0, 0);
const platform::Colour kCrossGreen = PackColour(0, 255, 0);
// Consecutive points this far apart (chart-plane degrees) lie on either side
// of the projection's edge and are not joined.
constexpr double kLongestJoin = 100;
// The dot radius scales with the field, so dots keep their size relative to the chart at any zoom:
// a field of 40 gives r = 0.3.
constexpr double kSymbolFraction = 0.75 / 100;
// Counted in dot radii: with r = 0.3 the cross reaches 1.5 to either side of its centre.
constexpr double kCrossArm = 5;
// An odd size gives the frame a true middle pixel: 9 / 2 is 4, so a point at pixel 100 gets a
// frame over pixels 96 to 104.
constexpr int kMarkerPixels = 9;

// Places a marker frame centred on a chart-plane point of the picture.
void PlaceMarker(QFrame* marker, const platform::DrawingSurface& surface, double x, double y) {
  const QPointF pixel = surface.ToDevice(x, y);
  marker->setGeometry(static_cast<int>(std::lround(pixel.x())) - kMarkerPixels / 2,
                      static_cast<int>(std::lround(pixel.y())) - kMarkerPixels / 2, kMarkerPixels, kMarkerPixels);
  marker->show();
  marker->raise();
}

}  // namespace

// With brightest 8 and faintest 12, magnitude 9 gives (1 - 1/4) * 225 + 25 = 193.75, which rounds
// to 194. The equality test comes first because equal limits would divide by zero.
int PathShade(double magnitude, float brightest, float faintest) {
  if (faintest == brightest) return 250;
  const double s = (1 - std::fabs(magnitude - brightest) / (static_cast<double>(faintest) - brightest)) * 225 + 25;
  // A magnitude that is no number (from elements typed far out of range)
  // shows as the faintest.
  if (!std::isfinite(s)) return 25;
  // The finite test above must stay ahead of this cast, since converting NaN or infinity to int is
  // undefined.
  return static_cast<int>(core::RoundHalfEven(s));
}

bool DrawPathMarks(platform::DrawingSurface& surface, ExplorerTable& rows, int count, double activeDate, float field) {
  count = std::clamp(count, 0, kExplorerRowCapacity);
  const double r = kSymbolFraction * field;
  surface.SetFillStyle(platform::kFillSolid);
  // The limits start reversed so that the first real magnitude replaces both.
  float faintest = -1e32f;
  float brightest = 1e32f;
  for (int k = 1; k <= count; ++k) {
    const float m = SingleMagnitude(rows[static_cast<std::size_t>(k)][kRowMagnitude]);
    // The running value has to be the first argument: when m is NaN the comparison fails and
    // std::max and std::min return that first argument, so the range is kept.
    faintest = std::max(faintest, m);
    brightest = std::min(brightest, m);
  }
  bool crossFound = false;
  double cx = 0;
  double cy = 0;
  // The first pass lays down the lines and single points, and the second repeats them and adds the
  // filled discs, which therefore cover the first pass's lines. Both passes compute the same
  // places, so the table is simply written twice with equal values.
  for (int pass = 1; pass <= 2; ++pass) {
    double px = 0;
    double py = 0;
    for (int k = 1; k <= count; ++k) {
      auto& row = rows[static_cast<std::size_t>(k)];
      float sunDec = static_cast<float>(row[kRowSunDec]);
      float xs = 0;
      float ys = 0;
      astro::EquatorialToMainChart(static_cast<float>(row[kRowSunRA]), sunDec, xs, ys);
      row[kRowSunChartX] = xs;
      row[kRowSunChartY] = ys;
      const int shade = PathShade(row[kRowMagnitude], brightest, faintest);
      float dec = static_cast<float>(row[kRowDec]);
      float fx = 0;
      float fy = 0;
      astro::EquatorialToMainChart(static_cast<float>(row[kRowRA]), dec, fx, fy);
      const double x = fx;
      const double y = fy;
      row[kRowChartX] = x;
      row[kRowChartY] = y;
      if (k == 1) {
        px = x;
        py = y;
      } else if (std::hypot(x - px, y - py) < kLongestJoin) {
        surface.Line(px, py, x, y, kPathLine);
      }
      // The previous point moves on even when the join was skipped, so the path resumes on the
      // other side of the edge.
      px = x;
      py = y;
      // Exact comparison of doubles works here because DrawOrbitPath takes activeDate from this
      // same table. If several rows share the date, the last one gets the cross.
      if (row[kRowDate] == activeDate) {
        crossFound = true;
        cx = x;
        cy = y;
      }
      const platform::Colour colour = PackColour(shade, 0, 0);
      if (pass == 2) {
        surface.SetFillColor(colour);
        surface.Circle(x, y, r, colour);
      }
      surface.PSet(x, y, colour);
    }
  }
  // Drawn after both passes so that no dot or line covers the cross.
  if (crossFound) {
    surface.Line(cx - kCrossArm * r, cy, cx + kCrossArm * r, cy, kCrossGreen);
    surface.Line(cx, cy - kCrossArm * r, cx, cy + kCrossArm * r, kCrossGreen);
  }
  surface.SetFillStyle(platform::kFillTransparent);
  return crossFound;
}

// Relies on the places written by the last DrawPathMarks. A row whose place is NaN never compares
// as nearer and is passed over, so 0 can also come back from a table that has rows.
int NearestPathRow(const ExplorerTable& rows, int count, double x, double y) {
  count = std::clamp(count, 0, kExplorerRowCapacity);
  double best = 1e32;
  int nearest = 0;
  for (int k = 1; k <= count; ++k) {
    const auto& row = rows[static_cast<std::size_t>(k)];
    const double distance = std::hypot(x - row[kRowChartX], y - row[kRowChartY]);
    if (distance < best) {
      best = distance;
      nearest = k;
    }
  }
  return nearest;
}

QString PathReadoutText(const ExplorerTable& rows, int row) {
  const auto& r = rows[static_cast<std::size_t>(std::clamp(row, 0, kExplorerRowCapacity))];
  const QString crlf = QStringLiteral("\r\n");
  return astro::JdToText(r[kRowDate]) + crlf + QStringLiteral("R.A. ") + core::FormatSexagesimal(r[kRowRA], 30) +
         crlf + QStringLiteral("DEC. ") + core::FormatSexagesimal(r[kRowDec], 31) + crlf + QStringLiteral("elong ") +
         core::Format(r[kRowElongation], u"##0.0") + QStringLiteral("\u00BA") + crlf +
         core::Format(r[kRowMagnitude], u"#0.0") + u'm';
}

void DrawOrbitPath(double ra, double dec) {
  if (edelorb* window = edelorb::Existing()) DrawOrbitPath(*window, ra, dec);
}

// The field and centre stay in the shared chart state afterwards, and PathClicked and
// PathMenuChosen read the centre from there. DrawChart has to run before DrawPathMarks, which
// needs the chart-plane scale in place of the pixel scale set here.
void DrawOrbitPath(edelorb& w, double ra, double dec) {
  core::ChartState& state = core::CurrentChartState;
  state.FieldOfView = w.ExplorerField;
  state.CentreRA = static_cast<float>(ra);
  state.CentreDec = static_cast<float>(dec);
  platform::DrawingSurface& surface = w.Picture1->Surface();
  surface.SetScaleMode(platform::kScalePixels);
  surface.Cls();
  state.RedrawEnabled = -1;
  const chart::ChartDrawing drawing =
      chart::DrawChart(chart::kFinderMode, core::ScreenColours, surface,
                       chart::ChartOwner{chart::kPrintChartOwner, chart::ChartTarget::PictureBox},
                       mapwin::MainMapRenderOptions());
  BusyPointer busy;
  w.EnsureTable();
  const int selected = w.List1->currentRow();
  const int activeRow = selected >= 1 && selected <= w.ExplorerRowCount ? selected : kCentreRow;
  const double activeDate = w.ExplorerRows[static_cast<std::size_t>(activeRow)][kRowDate];
  DrawPathMarks(surface, w.ExplorerRows, w.ExplorerRowCount, activeDate, w.ExplorerField);
  surface.Refresh();
  w.Picture1->update();
  // Data files the chart could not read are told once, as the main map
  // tells them, after the drawing.
  mapwin::ReportMissingFiles(drawing.MissingFiles);
}

void PathPointerMoved(edelorb& w, QPointF pixel) {
  if (w.ExplorerRowCount == 0) return;
  const platform::DrawingSurface& surface = w.Picture1->Surface();
  const QPointF at = surface.FromDevice(pixel.x(), pixel.y());
  const int k = NearestPathRow(w.ExplorerRows, w.ExplorerRowCount, at.x(), at.y());
  if (k == 0) return;
  // Only remembers the row for the menu's active date item; the list selection and the green cross
  // stay as they are.
  w.ActiveRow = static_cast<int16_t>(k);
  const auto& row = w.ExplorerRows[static_cast<std::size_t>(k)];
  PlaceMarker(w.Shape1, surface, row[kRowChartX], row[kRowChartY]);
  PlaceMarker(w.Shape2, surface, row[kRowSunChartX], row[kRowSunChartY]);
  w.Label2->setText(PathReadoutText(w.ExplorerRows, k));
  w.Label2->adjustSize();
  w.Label2->show();
  w.Label2->raise();
}

void PathClicked(edelorb& w, QPointF pixel) {
  const QPointF at = w.Picture1->Surface().FromDevice(pixel.x(), pixel.y());
  // Preset to the present centre, so a coordinate the conversion leaves unwritten would keep the
  // chart where it is.
  float ra = core::CurrentChartState.CentreRA;
  float dec = core::CurrentChartState.CentreDec;
  astro::ChartToEquatorial(static_cast<float>(at.x()), static_cast<float>(at.y()), ra, dec, core::CurrentChartState);
  DrawOrbitPath(w, ra, dec);
}

void PathMenuChosen(edelorb& w, int item) {
  if (item >= 0 && item < static_cast<int>(kPathZooms.size())) {
    // The field waits in the window until DrawOrbitPath copies it to the chart state, while the
    // star limit goes there directly. Item 3, for example, sets 15 and 6.5.
    w.ExplorerField = kPathZooms[static_cast<std::size_t>(item)].Field;
    core::CurrentChartState.StarLimit = kPathZooms[static_cast<std::size_t>(item)].StarLimit;
  } else if (item == kChangeActiveDateItem) {
    // Without a picked row that exists in the list the selection is left alone, and the chart is
    // still redrawn below.
    if (w.ActiveRow >= 1 && w.ActiveRow < w.List1->count()) w.List1->setCurrentRow(w.ActiveRow);
  } else {
    return;
  }
  DrawOrbitPath(w, core::CurrentChartState.CentreRA, core::CurrentChartState.CentreDec);
}

}  // namespace solarsys
