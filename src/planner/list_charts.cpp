/*
 * Turns the lines of an observing list into pictures on a drawing surface. DrawListTab is the
 * entry that protects the live chart state: it copies the state, hands a plot tab to DrawListPlot
 * or a map tab to DrawListMap, and puts the copy back. A plot is built in layers, with one
 * PlotTransform turning every sky position into plot degrees. A map instead writes its settings
 * into the live state, lets the chart renderer draw from them, and adds its own marks. Both ways
 * read the list through ReadListChartLine and share the mark and label helpers.
 */
#include "planner/list_charts.h"

#include "astro/angles.h"
#include "astro/chart_projection.h"
#include "astro/ephemeris_helpers.h"
#include "astro/sky_coordinates.h"
#include "astro/sky_time.h"
#include "catalog/observing_list.h"
#include "chart/chart_drawing.h"
#include "chart/deep_sky_object.h"
#include "core/chart_state.h"
#include "core/observer_site.h"
#include "core/text_helpers.h"
#include "mapwin/main_chart.h"
#include "toolbox/toolbox_tables.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace planner {

namespace {

// ScreenColours entries of the plots.
constexpr int kBackgroundEntry = 15;
constexpr int kStarEntry = 17;
constexpr int kGridEntry = 19;
constexpr int kFigureEntry = 24;

constexpr int kStarOutlineGrey = 80;
constexpr double kPlotHalfWidth = 180;
constexpr double kPlotHalfHeight = 90;
constexpr double kGridStepX = 90;
constexpr double kGridStepY = 30;
// The straight line of the star size term through 8 at magnitude 4.75 - 9
// and 3 at 4.75 - 4.
constexpr double kStarSizeAtZero = 3.75;
constexpr double kContrastDivisor = 5;

constexpr int kLabelColumns = 16;
const QString kLabelFont = QStringLiteral("Arial");

const QString kEquatorialTip = QStringLiteral("Click on the map to enlarge any area");
const QString kMapTip = QStringLiteral("Click on the map to move the plotted area to a new region");
const QString kPhotoTip = QStringLiteral("Click on the photo to return to the master list");

bool IsPlotTab(int tab) { return tab >= kEquatorialPlotTab && tab <= kEclipticPlotTab; }
bool IsMapTab(int tab) { return tab >= kFirstMapTab && tab <= kLastMapTab; }

// A line past the end of the vector counts as not selected, so an empty or short vector needs no
// filling up by the caller.
bool Selected(const ListChartInput& input, int line) {
  return line >= 0 && static_cast<std::size_t>(line) < input.Selected.size() && input.Selected[line];
}

// Sets all four font properties, so nothing of an earlier font, such as a selected line's bold,
// carries over.
void SetLabelFont(platform::DrawingSurface& s, double points, bool bold) {
  s.SetFontName(kLabelFont);
  s.SetFontSize(points);
  s.SetFontBold(bold);
  s.SetFontItalic(false);
}

// A line's label: centred across on (x, y), its top edge a quarter of its
// height below the point; then the font goes back to the plain label size.
void PrintLabel(platform::DrawingSurface& s, const ListChartLine& line, double x, double y) {
  s.SetForeColor(line.Colour);
  // The width is measured in the font now set, so the caller must choose the label's font before
  // the call.
  s.SetCurrentX(x - s.TextWidth(line.Label) / 2);
  // The signed height moves the text downward on any scale.
  s.SetCurrentY(y + s.TextHeight(line.Label) / 4);
  s.Print(line.Label);
  SetLabelFont(s, kLabelPoints, false);
}

// A filled circle in one colour, outline and fill.
void Mark(platform::DrawingSurface& s, double x, double y, double radius, platform::Colour colour) {
  s.SetFillStyle(platform::kFillSolid);
  s.SetFillColor(colour);
  s.Circle(x, y, radius, colour);
}

void DrawPlotFrame(platform::DrawingSurface& s, const core::ColourTable& colours) {
  s.SetScaleMode(platform::kScalePixels);
  s.SetDrawMode(platform::kDrawModeCopyPen);
  s.SetDrawStyle(platform::kDrawStyleSolid);
  s.SetDrawWidth(1);
  s.Cls();
  // The origin is the top left corner (-180, 90), and the negative height makes y grow upward, so
  // declinations, latitudes and altitudes serve as y unchanged.
  s.Scale(-kPlotHalfWidth, kPlotHalfHeight, 2 * kPlotHalfWidth, -2 * kPlotHalfHeight);
  s.FilledBox(-kPlotHalfWidth, -kPlotHalfHeight, kPlotHalfWidth, kPlotHalfHeight, colours[kBackgroundEntry]);
  const platform::Colour grid = colours[kGridEntry];
  // The steps divide the plot evenly in whole numbers, so the loops also reach the far edges:
  // lines at x -180, -90, 0, 90, 180 and at every 30 degrees of y.
  for (double x = -kPlotHalfWidth; x <= kPlotHalfWidth; x += kGridStepX) {
    s.Line(x, -kPlotHalfHeight, x, kPlotHalfHeight, grid);
  }
  for (double y = -kPlotHalfHeight; y <= kPlotHalfHeight; y += kGridStepY) {
    s.Line(-kPlotHalfWidth, y, kPlotHalfWidth, y, grid);
  }
}

void DrawPlotFigures(platform::DrawingSurface& s, const PlotTransform& transform, const core::ColourTable& colours) {
  const platform::Colour colour = colours[kFigureEntry];
  const std::size_t count = std::min(toolbox::FigureSegments.size(), toolbox::kDrawnFigureSegments);
  for (std::size_t i = 0; i < count; ++i) {
    const chart::FigureSegment& segment = toolbox::FigureSegments[i];
    QPointF a = transform.Place(segment.Ra1, segment.Dec1);
    QPointF b = transform.Place(segment.Ra2, segment.Dec2);
    // With the left end in a, the width b - a is never negative and one comparison finds the
    // segments that cross the seam.
    if (a.x() > b.x()) std::swap(a, b);
    if (b.x() - a.x() < kPlotSeamWidth) {
      s.Line(a.x(), a.y(), b.x(), b.y(), colour);
    } else {
      // Across the side edges: two lines, each leaving the plot.
      s.Line(a.x(), a.y(), b.x() - 2 * kPlotHalfWidth, b.y(), colour);
      // Ends at x -170 and 175 lie 345 apart: the first line runs from -170 to -185, this one from
      // 190 to 175, and together they show the short way round.
      s.Line(a.x() + 2 * kPlotHalfWidth, a.y(), b.x(), b.y(), colour);
    }
  }
}

void DrawPlotStars(platform::DrawingSurface& s, const PlotTransform& transform, const core::ColourTable& colours) {
  const core::ChartState& state = core::CurrentChartState;
  // The size of one pixel in degrees of the plot's height.
  const double pixel = 2 * kPlotHalfHeight / std::max(1, s.PixelHeight());
  const double contrast = state.MagnitudeContrast / kContrastDivisor;
  const platform::Colour outline = platform::PackColour(kStarOutlineGrey, kStarOutlineGrey, kStarOutlineGrey);
  s.SetFillStyle(platform::kFillSolid);
  s.SetFillColor(colours[kStarEntry]);
  const std::size_t count = std::min(toolbox::BrightStars.size(), toolbox::kDrawnBrightStars);
  for (std::size_t i = 0; i < count; ++i) {
    const chart::BrightStar& star = toolbox::BrightStars[i];
    // Written as a negation so that a magnitude that is not a number is skipped too.
    if (!(star.Magnitude < kPlotFaintestStar)) continue;
    const QPointF p = transform.Place(star.Ra, star.Dec);
    // The size grows as the magnitude falls, down to a floor of 0.5. With contrast 1 and no
    // offset, magnitude 0 gives 3.75 and a radius of 4.75 pixels; magnitude 4 would give -0.25, is
    // raised to 0.5 and gets 1.5 pixels.
    const double size = std::max(kPlotSmallestStarSize, kStarSizeAtZero - star.Magnitude + state.StarSizeOffset);
    s.Circle(p.x(), p.y(), pixel * (1 + contrast * size), outline);
  }
}

void DrawPlotObjects(platform::DrawingSurface& s, const PlotTransform& transform, const ListChartInput& input,
                     const core::ColourTable& colours) {
  SetLabelFont(s, kLabelPoints, false);
  const int count = static_cast<int>(input.Lines.size());
  // Both limits count all lines, also those that cannot be read: 3000 lines still get the large
  // marks and 3001 the small ones, while 249 are labelled and 250 are not.
  const double radius = count > kPlotSmallMarksAbove ? kPlotSmallMarkRadius : kPlotMarkRadius;
  const bool labels = count < kLabelledLinesBelow;
  const platform::Colour halo = platform::PackColour(kHaloGrey, kHaloGrey, kHaloGrey);
  for (int i = 0; i < count; ++i) {
    const std::optional<ListChartLine> line = ReadListChartLine(input.Lines[i], colours);
    // Skipping leaves i in step with the list, which Selected relies on to match flags to lines.
    if (!line) continue;
    const QPointF p = transform.Place(line->Ra, line->Dec);
    Mark(s, p.x(), p.y(), radius, line->Colour);
    double labelY = p.y();
    if (Selected(input, i)) {
      // The halo brightens what lies under it.
      s.SetDrawMode(platform::kDrawModeMergePen);
      Mark(s, p.x(), p.y(), kHaloRadius, halo);
      // Back to plain drawing before the label and the next mark, which would otherwise be merged
      // with what lies under them.
      s.SetDrawMode(platform::kDrawModeCopyPen);
      // y grows upward here, so subtracting lowers the label.
      labelY -= kSelectedLabelDrop;
      SetLabelFont(s, kSelectedLabelPoints, true);
    }
    if (labels) PrintLabel(s, *line, p.x(), labelY);
  }
}

}  // namespace

std::optional<ListChartLine> ReadListChartLine(const QString& line, const core::ColourTable& colours) {
  const std::optional<catalog::ListLinePosition> place = catalog::ObservingListPosition(line);
  if (!place) return std::nullopt;
  ListChartLine result;
  result.Ra = place->Ra;
  result.Dec = place->Dec;
  // The symbol is filled in by the call but not used; only the type's colour is wanted.
  QString symbol;
  chart::ObjectTypeSymbol(catalog::ObservingListTypeCode(line), symbol, colours, result.Colour);
  result.Label = core::StripBlanks(line.left(kLabelColumns));
  return result;
}

// Corrects by one turn at most, so x must lie within -540 to 540. 270 becomes -90, while 180 and
// -180 stay on their own edges.
double WrapPlotX(double x) {
  if (x > kPlotHalfWidth) return x - 2 * kPlotHalfWidth;
  if (x < -kPlotHalfWidth) return x + 2 * kPlotHalfWidth;
  return x;
}

PlotTransform::PlotTransform(int tab) : tab_(tab) {
  // The other plots do not read the members set below, so they keep their defaults.
  if (tab_ != kHorizontalPlotTab) return;
  latitude_ = core::SiteLatitude;
  // The sidereal time of the map time at the site as it now stands, so that
  // a longitude just read from the toolbox counts at once.
  double lst = astro::GreenwichSiderealTime - core::SiteLongitude / 15.0;
  // The longitude counts positive to the west, 15 degrees to the hour: at longitude 75 and
  // Greenwich time 3 h the difference is -2 h, which becomes 22 h.
  siderealHours_ = astro::Normalize24(lst);
  // Without a Julian day precess_ stays false, and Horizontal uses the J2000 places as they are.
  if (const std::optional<double> jd = astro::MapJulianDay()) {
    toDate_ = astro::ComputePrecessionMatrix(astro::kJ2000, *jd);
    precess_ = true;
  }
}

QPointF PlotTransform::Horizontal(float ra, float dec) const {
  // Copies, because the precession changes the place where it stands.
  double raOfDate = ra;
  double decOfDate = dec;
  if (precess_) toDate_.ApplyToPlace(raOfDate, decOfDate);
  float hourAngle = static_cast<float>(15 * (siderealHours_ - raOfDate));
  astro::NormalizeAngle(hourAngle, 1);
  const double phi = latitude_;
  float altitude = astro::ArcSinD(astro::SinD(phi) * astro::SinD(decOfDate) +
                                  astro::CosD(phi) * astro::CosD(decOfDate) * astro::CosD(hourAngle));
  // Brings an angle given as a positive turn below the horizon: 350 becomes -10.
  if (altitude > 90) altitude -= 360;
  // The azimuth is counted from the south, positive to the west, so south stands in the middle of
  // the plot and west to its right.
  const double azimuth =
      astro::ArcTan2(astro::SinD(hourAngle), astro::CosD(hourAngle) * astro::SinD(phi) -
                                                 astro::TanD(decOfDate) * astro::CosD(phi)) *
      astro::kRadiansToDegrees;
  return {WrapPlotX(azimuth), altitude};
}

QPointF PlotTransform::Place(float ra, float dec) const {
  float lat = 0;
  float lon = 0;
  switch (tab_) {
    case kGalacticPlotTab:
      astro::EquatorialToGalactic(ra, dec, lat, lon);
      // The sign is turned after wrapping, so longitude 0 is in the middle and longitudes grow to
      // the left: 90 lands at x -90, and 270 wraps to -90 and lands at 90.
      return {-WrapPlotX(lon), lat};
    case kHorizontalPlotTab:
      return Horizontal(ra, dec);
    case kEclipticPlotTab:
      astro::EquatorialToEcliptic(ra, dec, lat, lon);
      return {-WrapPlotX(lon), lat};
    default:
      // Right ascension also grows to the left: 0 h is at the right edge, 12 h in the middle and
      // 24 h at the left edge.
      return {WrapPlotX(kPlotHalfWidth - 15.0 * ra), dec};
  }
}

void DrawListPlot(platform::DrawingSurface& s, int tab, const ListChartInput& input) {
  const core::ColourTable& colours = core::ScreenColours;
  const PlotTransform transform(tab);
  // The frame comes first, since it clears the surface and sets the scale the other layers draw
  // in; the list's objects come last to lie on top.
  DrawPlotFrame(s, colours);
  DrawPlotFigures(s, transform, colours);
  DrawPlotStars(s, transform, colours);
  DrawPlotObjects(s, transform, input, colours);
  s.SetFillStyle(platform::kFillTransparent);
}

ListMapSettings ListMapSettingsOf(int tab) {
  // By tab 5 to 12: field, star limit (0 automatic), deep-sky switch (0 only
  // a cross at the centre), mark radius and labels. The two mark radii give
  // marks of the same size on the screen.
  static const std::array<ListMapSettings, kLastMapTab - kFirstMapTab + 1> kMaps = {{
      {99, 6.0f, 0, 0.125 * 99 / 45, true},
      {45, 7.5f, 0, 0.125, true},
      {15, 9.0f, 1, 0, false},
      {7, 10.0f, 1, 0, false},
      {4, 11.0f, 1, 0, false},
      {2, 12.5f, 1, 0, false},
      {1, 14.5f, 1, 0, false},
      {0.5f, 0, 1, 0, false},
  }};
  // The range is checked before the table is indexed; a tab outside it gets the default settings,
  // with field 0 and no marks.
  if (!IsMapTab(tab)) return {};
  return kMaps[static_cast<std::size_t>(tab - kFirstMapTab)];
}

void DrawListMap(platform::DrawingSurface& s, int tab, const ListChartInput& input) {
  const ListMapSettings settings = ListMapSettingsOf(tab);
  core::ChartState& state = core::CurrentChartState;
  // The renderer takes no settings as arguments, so they must stand in the live state before
  // DrawChart is called.
  state.DsoDisplay = static_cast<int16_t>(settings.DsoDisplay);
  state.FieldOfView = settings.Field;
  state.StarLimit = settings.StarLimit;
  state.CentreRA = input.CentreRa;
  state.CentreDec = input.CentreDec;
  const chart::ChartOwner owner{QStringLiteral("ProgObs"), chart::ChartTarget::ObservingListPicture};
  chart::DrawChart(chart::kMainMapMode, core::ScreenColours, s, owner, mapwin::MainMapRenderOptions());
  // Taken before the return below, so that the maps without marks leave their state for the clicks
  // as well.
  core::ListViewChartState = state;
  if (settings.MarkRadius <= 0) return;
  SetLabelFont(s, kLabelPoints, false);
  // Selected lines get no halo on the maps; Selected is read by the plots alone.
  const bool labels = settings.Labels && input.Lines.size() < kLabelledLinesBelow;
  for (const QString& text : input.Lines) {
    const std::optional<ListChartLine> line = ReadListChartLine(text, core::ScreenColours);
    if (!line) continue;
    float dec = line->Dec;
    float x = 0;
    float y = 0;
    astro::EquatorialToMainChart(line->Ra, dec, x, y);
    Mark(s, x, y, settings.MarkRadius, line->Colour);
    if (labels) PrintLabel(s, *line, x, y);
  }
  s.SetFillStyle(platform::kFillTransparent);
}

void DrawListTab(platform::DrawingSurface& s, int tab, const ListChartInput& input) {
  // Tabs outside both ranges, such as the list and the photo, leave here with the surface
  // untouched.
  if (!IsPlotTab(tab) && !IsMapTab(tab)) return;
  // The live chart state serves the drawing and is then put back.
  const core::ChartState working = core::CurrentChartState;
  if (IsPlotTab(tab)) {
    DrawListPlot(s, tab, input);
  } else {
    DrawListMap(s, tab, input);
  }
  core::CurrentChartState = working;
}

// The galactic, horizontal and ecliptic plots and the list tab get an empty tip.
QString ListChartTip(int tab) {
  if (tab == kEquatorialPlotTab) return kEquatorialTip;
  if (IsMapTab(tab)) return kMapTip;
  if (tab == kPhotoTab) return kPhotoTip;
  return QString();
}

}  // namespace planner
