// The apparent orbit of a visual binary on a drawing surface, with its
// caption text.
#include "solarsys/visual_binaries.h"

#include "astro/angles.h"
#include "core/number_text.h"
#include "core/text_helpers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace solarsys {

namespace {

// The tick steps in turn, with their label pictures.
constexpr std::array<BinaryTickStep, 6> kTickSteps = {{
    {0.001, u"##0.000"}, {0.01, u"##0.00"}, {0.1, u"##0.0"}, {1, u"##0"}, {10, u"##0"}, {100, u"###0"},
}};
constexpr double kMaxTicksPerWidth = 25;
// Ticks drawn at most: a plot of an absurd extent stops there.
constexpr int kMaxTicks = 1000;
// Tick lengths are fractions of the plot's extent, so ticks look alike at any scale: at extent 2 a
// short tick reaches 0.03 to each side of its axis and a long one 0.075.
constexpr double kTickLength = 0.015;
constexpr double kLongTickFactor = 2.5;
constexpr double kLabelEveryTickBelow = 0.6;
constexpr double kFaintestMagnitude = 15;

// Marks a place that can't be drawn; PlotBinaryOrbit tests for it with isfinite before it uses a
// point.
constexpr float kNoPlace = std::numeric_limits<float>::quiet_NaN();

struct OrbitPoint {
  float X = 0;
  float Y = 0;
  double T = 0;
};

// The companion's place in plot coordinates: north up, east to the left.
OrbitPoint PlotPlace(const astro::OrbitalElements& orbit, double t) {
  double rho = 0, theta = 0;
  BinaryStarPosition(t, orbit, rho, theta);
  // The added 90 degrees turn the position angle into a plot angle: theta 0 gives x = 0, y = rho
  // (up), and theta 90 gives x = -rho (left).
  const double x = rho * astro::CosD(theta + 90);
  const double y = rho * astro::SinD(theta + 90);
  // A place beyond single precision is no place to draw.
  constexpr double kLargest = std::numeric_limits<float>::max();
  // The negated test also catches NaN, which fails both comparisons.
  if (!(std::fabs(x) <= kLargest && std::fabs(y) <= kLargest)) return {kNoPlace, kNoPlace, t};
  return {static_cast<float>(x), static_cast<float>(y), t};
}

// A whole number, allowing for the rounding of a step times its index.
bool IsWhole(double value, double step) { return std::fabs(value - std::round(value)) < step * 1e-3; }

QString Caption(const astro::OrbitalElements& b, double rho0, double theta0) {
  QStringList lines = {
      b.Name,
      u'[' + core::Format(rho0, u"###0.00") + QStringLiteral("\",") + core::Format(theta0, u"###0.0") +
          QStringLiteral("\u00BA]"),
      QStringLiteral("CON=") + BinaryConstellation(b),
  };
  lines += BinaryElementTexts(b);
  return lines.join(QStringLiteral("\r\n"));
}

void DrawScales(platform::DrawingSurface& s, double extent, double fullWidth) {
  s.SetForeColor(kBinaryAxisColour);
  s.SetFontSize(7);
  const BinaryTickStep tick = TickStepForWidth(fullWidth);
  for (int k = 0; k <= kMaxTicks; ++k) {
    // The tick's place as the step times its index in single precision, so
    // that no sum of rounded steps loses the tick at the extent itself.
    const double x = static_cast<float>(k) * static_cast<float>(tick.Step);
    // The small allowance keeps the tick at the extent itself when single precision puts it
    // slightly beyond.
    if (x > extent * (1 + 1e-6)) break;
    // True at multiples of 0.5. With step 0.1 that is every fifth tick; from step 1 upward it is
    // each tick, so all are long and labelled.
    const bool half = IsWhole(2 * x, tick.Step);
    const double length = (half ? kLongTickFactor : 1.0) * kTickLength * extent;
    s.SetFontSize(half ? 7 : 6);
    s.Line(x, -length, x, length);
    s.Line(-x, -length, -x, length);
    s.Line(-length, x, length, x);
    s.Line(-length, -x, length, -x);
    // The origin gets no label. Short ticks are labelled just in small plots, where few or no
    // multiples of 0.5 fit.
    if (k == 0 || !(half || extent < kLabelEveryTickBelow)) continue;
    const QString label = core::Format(x, tick.Picture);
    const double halfDigit = s.TextWidth(QStringLiteral("1")) / 2;
    // The plot's scale has a negative height, so the sign is dropped before the value is used as
    // an upward shift.
    const double halfHeight = std::fabs(s.TextHeight(QStringLiteral("1"))) / 2;
    for (double at : {x, -x}) {
      s.SetCurrentX(at - halfDigit);
      s.SetCurrentY(-length);
      s.Print(label);
    }
    for (double at : {x, -x}) {
      s.SetCurrentX(0);
      // Raised by half a line so that the text is centred on its tick; the two blanks before the
      // label keep it off the axis.
      s.SetCurrentY(at + halfHeight);
      s.Print(QStringLiteral("  ") + label);
    }
  }
}

}  // namespace

// Takes the finest step that puts at most 25 ticks across the width, or the coarsest one when none
// does. Width 4 would need 40 ticks at step 0.1, so it gets step 1.
BinaryTickStep TickStepForWidth(double fullWidth) {
  std::size_t k = 0;
  while (k + 1 < kTickSteps.size() && fullWidth / kTickSteps[k].Step > kMaxTicksPerWidth) ++k;
  return kTickSteps[k];
}

// Starts from a power of ten near a tenth of the period and takes five times that if more than 20
// marks would result. Period 15 gives step 1; period 80 starts at 1 and ends at 5; period 300
// starts at 10 and ends at 50.
double YearMarkStep(double period) {
  double step = std::pow(10.0, core::Fix(std::log10(period / 10)));
  if (period / step > 20) step *= 5;
  return step;
}

double FirstYearMark(int year, double step) {
  if (step == 1) return year;
  // Marks with any other step start on a decade: 1987 gives 198.7 + 0.5 = 199.2, which rounds to
  // 199 and so to 1990.
  return core::RoundHalfEven(year / 10.0 + 0.5) * 10;
}

QString PlotBinaryOrbit(const QString& line, platform::DrawingSurface& s, double t0, int year) {
  // Has to come first: it fills the shared CurrentBinary, which b refers to for the rest of the
  // method.
  ParseBinaryRecord(line);
  const astro::OrbitalElements& b = CurrentBinary;
  const bool hasOrbit = HasBinaryOrbit(b);
  double rho0 = 0, theta0 = 0;
  if (hasOrbit) BinaryStarPosition(t0, b, rho0, theta0);
  const QString caption = Caption(b, rho0, theta0);

  // The orbit over one period from the map time; point 0 is the companion
  // now.
  std::vector<OrbitPoint> points;
  const double period = BinaryPeriod(b);
  if (hasOrbit) {
    // A hundredth of the period per step gives about 101 points, which closes the curve. Places
    // that can't be drawn are left out, and the line then joins their neighbours.
    for (double t = t0; t <= t0 + period && static_cast<int>(points.size()) < kMaxBinaryEpochs; t += period / 100) {
      const OrbitPoint p = PlotPlace(b, t);
      if (std::isfinite(p.X) && std::isfinite(p.Y)) points.push_back(p);
    }
  }
  // The ranges start at 0, so they include the primary at the origin.
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  for (const OrbitPoint& p : points) {
    xMin = std::min(xMin, p.X);
    xMax = std::max(xMax, p.X);
    yMin = std::min(yMin, p.Y);
    yMax = std::max(yMax, p.Y);
  }
  // The orbit's larger full width serves as the half height of the plot. Since the ranges contain
  // 0, no point lies farther than this from the origin on either axis, so the whole orbit fits.
  double extent = std::max(std::fabs(xMax - xMin), std::fabs(yMax - yMin));
  // An orbit without extent is drawn at a scale of 1 arcsecond.
  if (!(extent > 0) || !std::isfinite(extent)) extent = 1;

  const double w = std::max(1, s.PixelWidth());
  const double h = std::max(1, s.PixelHeight());
  const double hOuter = std::max(h, s.HeightTwips() / 15.0);
  const double aspect = w / h;
  // The width is scaled by the aspect so that both axes have the same units per pixel. For 600 by
  // 400 pixels and extent 2, x runs from -3 to 3 and y from 2 down to -2.
  s.Scale(-extent * aspect, extent, 2 * extent * aspect, -2 * extent);
  const double u1 = extent / hOuter;
  // A quarter of a pixel, as the height spans twice the extent.
  const double u2 = 0.5 * extent / h;
  const double m1 = std::min(PrimaryMagnitude(b), kFaintestMagnitude);
  // Keeps the companion's disc from being larger than the primary's.
  const double m2 = std::max(std::min(SecondaryMagnitude(b), kFaintestMagnitude), m1);
  // Brighter stars get larger discs: magnitude 5 gives 16 units, or 4 pixels. From magnitude 13 on
  // the first term is no longer positive, and the floor keeps a small disc.
  const auto radius = [u2](double m) { return std::max(u2 * (26 - 2 * m), u2 * 0.5); };

  s.Cls();
  const double axis = std::isfinite(BinaryAxis(b)) ? BinaryAxis(b) : 0;
  s.Line(-2 * axis, 0, 2 * axis, 0, kBinaryAxisColour);
  s.Line(0, -2 * axis, 0, 2 * axis, kBinaryAxisColour);
  DrawScales(s, extent, 2 * extent * aspect);
  // Without an orbit the plot ends with the axes and scales, and the caption is still returned.
  if (points.empty()) return caption;

  s.PSet(points[0].X, points[0].Y, kBinaryOrbitColour);
  for (std::size_t k = 1; k < points.size(); ++k) {
    s.Line(points[k - 1].X, points[k - 1].Y, points[k].X, points[k].Y, kBinaryOrbitColour);
  }

  s.SetFillStyle(platform::kFillSolid);
  s.SetFillColor(kBinaryMarkFill);
  s.SetForeColor(kBinaryYearColour);
  s.SetFontSize(7);
  const double step = YearMarkStep(period);
  double mark = FirstYearMark(year, step);
  // Marks stop one step short of a full period, so the last does not run into the first. From
  // 1987.4 with period 80 and step 5 they go from 1990 to 2060, as the limit is 2062.4.
  for (int k = 0; k < kMaxBinaryEpochs && mark <= t0 + period - step; ++k, mark += step) {
    const OrbitPoint p = PlotPlace(b, mark);
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) continue;
    s.Circle(p.X, p.Y, 1.5 * u1, kBinaryMarkOutline);
    const QString number = core::Format(mark, u"###0");
    s.SetCurrentX(p.X - s.TextWidth(number) / 2);
    s.SetCurrentY(p.Y);
    s.Print(u' ' + number);
  }

  // The line is drawn before the two discs so that they cover its ends.
  s.Line(0, 0, points[0].X, points[0].Y, kBinaryNowColour);
  s.SetFillColor(kBinaryStarFill);
  s.Circle(0, 0, radius(m1), kBinaryStarOutline);
  s.Circle(points[0].X, points[0].Y, radius(m2), kBinaryStarOutline);
  s.SetFillStyle(platform::kFillTransparent);
  s.SetForeColor(kBinaryNowColour);
  s.SetCurrentX(points[0].X);
  s.SetCurrentY(points[0].Y);
  s.Print(QStringLiteral(" Now"));
  s.Refresh();
  return caption;
}

QString PlotBinaryOrbit(const QString& line, platform::DrawingSurface& surface) {
  // The parsed fields supply just the year for the first mark; the orbit's own time comes from
  // MapTimeAsYear.
  core::MapTimeFields time;
  if (!core::ParseMapTime(core::MapTimeText, time)) time = core::MapTimeFields{};
  return PlotBinaryOrbit(line, surface, MapTimeAsYear(), time.Year);
}

}  // namespace solarsys
