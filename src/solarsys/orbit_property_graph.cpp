/*
 * Copies dates and one chosen column of the ephemeris table into a plot table, has the time plots
 * draw it, and turns pointer positions back into a date and value. PlotGraph and the pointer code
 * are tied together by the origin, start and end kept in the kPlotAutoScale slot. The read-out is
 * therefore meaningful only after a graph has been drawn, and another graph using that slot would
 * change what it reports.
 */
#include "solarsys/orbit_property_graph.h"

#include "astro/night_info.h"
#include "astro/sky_time.h"
#include "core/number_text.h"
#include "platform/picture_box.h"
#include "solarsys/orbit_explorer.h"
#include "solarsys/solar_tab.h"
#include "timeplots/horizontal_sample.h"
#include "timeplots/plot_graph.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace solarsys {

namespace {

constexpr int kGraphRows = 120;
constexpr int kGraphColumns = 2;

// Places a one-pixel cursor line between two points of the picture's scale.
void PlaceCursor(QFrame* line, const platform::DrawingSurface& surface, double x1, double y1, double x2, double y2) {
  const QPointF a = surface.ToDevice(x1, y1);
  const QPointF b = surface.ToDevice(x2, y2);
  // Taking the smaller coordinate makes the order of the two points irrelevant. A vertical or
  // horizontal line has no extent in one direction, so that side is raised to one pixel to remain
  // visible.
  const int left = static_cast<int>(std::lround(std::min(a.x(), b.x())));
  const int top = static_cast<int>(std::lround(std::min(a.y(), b.y())));
  const int width = std::max(1, static_cast<int>(std::lround(std::fabs(b.x() - a.x()))));
  const int height = std::max(1, static_cast<int>(std::lround(std::fabs(b.y() - a.y()))));
  line->setGeometry(left, top, width, height);
  line->show();
  line->raise();
}

}  // namespace

void PlotPropertyGraph(platform::DrawingSurface& surface, const ExplorerTable& rows, int count, int quantity) {
  // Keeps the row index inside both the ephemeris table and the fixed-size plot table.
  count = std::clamp(count, 0, std::min(kExplorerRowCapacity, kGraphRows));
  const bool known = quantity >= 0 && quantity < static_cast<int>(kPropertyQuantities.size());
  timeplots::PlotTable data(kGraphRows, kGraphColumns);
  for (int i = 1; i <= count; ++i) {
    const auto& row = rows[static_cast<std::size_t>(i)];
    data(i, 1) = row[kRowDate];
    if (known) data(i, 2) = row[static_cast<std::size_t>(kPropertyQuantities[static_cast<std::size_t>(quantity)].Column)];
  }
  const QString yFormat =
      known ? QString::fromUtf16(kPropertyQuantities[static_cast<std::size_t>(quantity)].Format) : QString();
  timeplots::PlotGraph(timeplots::kPlotAutoScale, surface, timeplots::StandardPlotColours(), data,
                       QStringLiteral("##0"), yFormat);
  if (count == 0) return;
  // The plot's x axis counts days from its origin, so the map's date must be reduced the same way:
  // with an origin of 2460000.5, the date 2460010.5 lies at x = 10.
  const double x = astro::JulianDayAt0h - timeplots::PlotOrigins[timeplots::kPlotAutoScale];
  surface.Line(x, surface.ScaleTop(), x, surface.ScaleTop() + surface.ScaleHeight(), platform::PackColour(0, 255, 0));
}

PropertyReadout ReadPropertyPointer(const platform::DrawingSurface& surface, double x, double y) {
  const auto slot = static_cast<std::size_t>(timeplots::kPlotAutoScale);
  // Start and end are put in order because std::clamp requires its lower bound not to exceed the
  // upper one.
  const double first = std::min(timeplots::PlotStarts[slot], timeplots::PlotEnds[slot]);
  const double last = std::max(timeplots::PlotStarts[slot], timeplots::PlotEnds[slot]);
  const double bottom = surface.ScaleTop() + surface.ScaleHeight();
  const double top = surface.ScaleTop();
  PropertyReadout readout;
  readout.X = std::clamp(x, first, last);
  // With y upward the scale height is negative: top 20 and height -15 give bottom 5, so the bounds
  // are sorted here too.
  readout.Y = std::clamp(y, std::min(bottom, top), std::max(bottom, top));
  // The x of a row is its date (0h of the local date) less the plot's origin.
  const double jd = readout.X + timeplots::PlotOrigins[slot];
  // The value shown is the height of the pointer on the scale, not the quantity of the nearest
  // row.
  readout.Text = timeplots::DateTimeCaption(jd, false) + QStringLiteral("= ") + core::Format(readout.Y, u"#0.0");
  return readout;
}

void PlotOrbitProperty() {
  if (edelorb* window = edelorb::Existing()) PlotOrbitProperty(*window);
}

void PlotOrbitProperty(edelorb& w) {
  platform::DrawingSurface& surface = w.Picture2->Surface();
  surface.SetScaleMode(platform::kScalePixels);
  surface.Cls();
  {
    // The inner block ends the busy pointer before the picture is refreshed.
    BusyPointer busy;
    astro::ComputeNightInfo(astro::kNightInfoFull);
    // An empty choice in the box gives index -1, which PlotPropertyGraph accepts as an unknown
    // quantity.
    PlotPropertyGraph(surface, w.ExplorerRows, w.ExplorerRowCount, w.Combo1->currentIndex());
    astro::ComputeNightInfo(astro::kNightInfoFull);
  }
  surface.Refresh();
  w.Picture2->update();
}

void PropertyPointerMoved(edelorb& w, QPointF pixel) {
  if (w.ExplorerRowCount == 0) return;
  w.Picture2->setFocus();
  const platform::DrawingSurface& surface = w.Picture2->Surface();
  const QPointF at = surface.FromDevice(pixel.x(), pixel.y());
  const PropertyReadout readout = ReadPropertyPointer(surface, at.x(), at.y());
  const double bottom = surface.ScaleTop() + surface.ScaleHeight();
  // The lines are drawn from the clamped place, so the cross-hair stops at the first or last
  // plotted date when the pointer goes beyond it.
  PlaceCursor(w.Line2[2], surface, readout.X, bottom, readout.X, surface.ScaleTop());
  PlaceCursor(w.Line3[2], surface, surface.ScaleLeft(), readout.Y, surface.ScaleLeft() + surface.ScaleWidth(),
              readout.Y);
  w.Label3->setText(readout.Text);
}

}  // namespace solarsys
