#include "timeplots/plot_graph.h"

#include "timeplots/altitude_strip.h"

#include "astro/calendar.h"
#include "astro/sky_time.h"
#include "chart/label_room.h"
#include "core/colour_tables.h"
#include "core/map_time.h"
#include "core/number_text.h"

#include <cmath>
#include <cstdlib>

namespace timeplots {

double PlotOriginJD = 0;
std::array<double, kPlotSlots> PlotOrigins{};
std::array<double, kPlotSlots> PlotStarts{};
std::array<double, kPlotSlots> PlotEnds{};

void ResetPlotState() {
  PlotOriginJD = 0;
  PlotOrigins.fill(0);
  PlotStarts.fill(0);
  PlotEnds.fill(0);
  AltitudeStripOriginJD = 0;
}

namespace {

using platform::Colour;
using platform::PackColour;

constexpr double kLargeStart = 1E32;
// Major ticks drawn at the most on one axis (the automatic step gives about
// 20; the cap only guards against a range the step rule cannot handle).
constexpr int kMaxMajorTicks = 1000;

// A table entry of ScreenColours when it is a direct colour above 0, else the
// fallback.
Colour ScreenColourOr(int entry, Colour fallback) {
  const Colour colour = core::ScreenColours[static_cast<std::size_t>(entry)];
  return colour > 0 ? colour : fallback;
}

struct PlotColourSet {
  Colour Shade;
  Colour Axis;
  Colour Grid;
};

// The sky colour of mode 2 for a row's Sun and Moon altitudes.
Colour DaySkyColour(double sunAltitude, double moonAltitude) {
  if (sunAltitude >= 0) return PackColour(0, 60, 120);
  if (sunAltitude >= -18) return PackColour(0, 25, 70);
  return moonAltitude > 0 ? PackColour(30, 30, 30) : PackColour(0, 10, 40);
}

// The automatic ticks of an axis over [lo, hi]: the first major tick, the
// step between major ticks and the minor divisions of a step. threshold is
// the count above which the divisions are made coarser (50 on x, 10 on y).
struct AxisTicks {
  bool Valid = false;
  double First = 0;
  double Step = 0;
  int Divisions = 10;
};

AxisTicks AutomaticTicks(double lo, double hi, double threshold) {
  AxisTicks ticks;
  const double r = std::fabs(hi - lo);
  if (!(r > 0) || !std::isfinite(r)) return ticks;
  const double logRange = std::log10(r);
  const double e = core::RoundHalfEven(r > 1 ? logRange + 0.5 : logRange);
  const double power = std::pow(10.0, e);
  double s = power / 10;
  if (r * 10 / power < 11) s /= 2;
  int d = 10;
  if (r / s * 10 > threshold) d = 5;
  if (r / s * 5 > threshold) d = 2;
  ticks.Valid = true;
  ticks.First = core::Fix((lo + power) / s) * s - power;
  ticks.Step = s;
  ticks.Divisions = d;
  return ticks;
}

// What an axis draws at a tick position t: a major tick with its grid line,
// marks and label, or a minor mark.
struct AxisPainter {
  platform::DrawingSurface& Surface;
  bool Horizontal;  // the x axis (ticks along the bottom and top borders)
  bool Grid;
  double XMin, XMax, YMin, YMax;
  double MarkLength;
  double MinorLength;
  Colour AxisColour;
  Colour GridColour;

  void Mark(double t, double length) const {
    if (Horizontal) {
      Surface.Line(t, YMin, t, YMin + length, AxisColour);
      Surface.Line(t, YMax, t, YMax - length, AxisColour);
    } else {
      Surface.Line(XMin, t, XMin + length, t, AxisColour);
      Surface.Line(XMax, t, XMax - length, t, AxisColour);
    }
  }

  // A major tick: its grid line, marks and label; the label is left out
  // when it would lie over one the axis printed before.
  void Major(double t, const QString& label, chart::LabelRoom& labels) const {
    if (Grid) {
      if (Horizontal) {
        Surface.Line(t, YMin, t, YMax, GridColour);
      } else {
        Surface.Line(XMin, t, XMax, t, GridColour);
      }
    }
    Mark(t, MarkLength);
    Surface.SetForeColor(AxisColour);
    if (Horizontal) {
      const double width = Surface.TextWidth(label);
      labels.PrintLabel(Surface, {{t - std::fabs(width) / 2,
                                   YMin - std::fabs(Surface.TextHeight(QStringLiteral("99999.9"))) / 4, label, width}});
    } else {
      labels.PrintLabel(Surface, {{XMin - std::fabs(Surface.TextWidth(label + u' ')),
                                   t + std::fabs(Surface.TextHeight(label)) / 2, label}});
    }
  }
};

// Draws the ticks of one axis over [lo, hi]: major ticks strictly inside the
// range with their labels, and the minor marks of every step. On a picture
// too small for a label at every major tick, a label that would lie over one
// printed before on the axis is left out.
template <class LabelOf>
void DrawAxis(const AxisPainter& painter, const AxisTicks& ticks, double lo, double hi, LabelOf labelOf) {
  const double r = hi - lo;
  const double slack = std::fabs(r) * 1e-9;
  const auto inside = [&](double t) { return t > lo + slack && t < hi - slack; };
  chart::LabelRoom labels;
  for (int i = 0; i < kMaxMajorTicks; ++i) {
    const double t = ticks.First + i * ticks.Step;
    if (t > hi + slack) break;
    if (inside(t)) painter.Major(t, labelOf(t), labels);
    for (int j = 0; j <= ticks.Divisions; ++j) {
      const double minor = t + j * ticks.Step / ticks.Divisions;
      if (inside(minor)) painter.Mark(minor, painter.MinorLength);
    }
  }
}

}  // namespace

bool IsAltitudeMode(int mode) {
  return mode == kPlotAltitudeDay || mode == kPlotAutoScale || mode == kPlotSkyAndGround;
}

PlotTable::PlotTable(int rows, int columns)
    : rows_(rows < 0 ? 0 : rows),
      columns_(columns < 0 ? 0 : columns),
      values_(static_cast<std::size_t>(rows_ + 1) * static_cast<std::size_t>(columns_ + 1), 0.0) {}

std::size_t PlotTable::Index(int row, int column) const {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_ + 1) + static_cast<std::size_t>(column);
}

double PlotTable::ValueOr0(int row, int column) const {
  if (row < 0 || row > rows_ || column < 0 || column > columns_) return 0;
  return values_[Index(row, column)];
}

PlotColours StandardPlotColours() {
  PlotColours colours(21, 0);
  colours[1] = PackColour(255, 0, 0);
  colours[2] = PackColour(255, 255, 0);
  colours[3] = PackColour(150, 150, 150);
  return colours;
}

void ClipLine(platform::DrawingSurface& surface, Colour colour, float& x1, float& y1, float& x2, float& y2,
              float xmin, float xmax, float ymin, float ymax) {
  if (x1 == x2 || y1 == y2) return;
  if (x1 < xmin) {
    if (x2 < xmin) return;
    y1 = y1 + (xmin - x1) / (x2 - x1) * (y2 - y1);
    x1 = xmin;
  }
  if (x2 > xmax) {
    if (x1 > xmax) return;
    y2 = y1 + (xmax - x1) / (x2 - x1) * (y2 - y1);
    x2 = xmax;
  }
  if (y1 < ymin) {
    if (y2 < ymin) return;
    x1 = x1 + (ymin - y1) / (y2 - y1) * (x2 - x1);
    y1 = ymin;
  }
  if (y1 > ymax) {
    if (y2 > ymax) return;
    x1 = x1 + (ymax - y1) / (y2 - y1) * (x2 - x1);
    y1 = ymax;
  }
  if (y2 < ymin) {
    x2 = x1 + (ymin - y1) / (y2 - y1) * (x2 - x1);
    y2 = ymin;
  } else if (y2 > ymax) {
    x2 = x1 + (ymax - y1) / (y2 - y1) * (x2 - x1);
    y2 = ymax;
  }
  surface.Line(x1, y1, x2, y2, colour);
}

namespace {

// The plotted area in the data's units.
struct PlotArea {
  double XMin = 0;
  double XMax = 0;
  double YMin = 0;
  double YMax = 0;
};

// The rows that hold values: up to the first whose x is 0 (the night charts
// read from their second row on).
int FilledPlotRows(const PlotTable& data, bool nights) {
  int n = data.Rows();
  for (int row = nights ? 2 : 1; row <= data.Rows(); ++row) {
    if (data.ValueOr0(row, 1) == 0) {
      n = row - 1;
      break;
    }
  }
  return n;
}

// Turns the rows' values into plotted ones (the altitude charts' days from
// the plot's origin, the night charts' morning hours after midnight) and
// returns their lowest and highest y.
void PrepareRows(PlotTable& data, int n, int columns, bool altitude, bool nights, float& yLow, float& yHigh) {
  yLow = static_cast<float>(kLargeStart);
  yHigh = static_cast<float>(-kLargeStart);
  for (int row = 1; row <= n; ++row) {
    if (altitude) data(row, 1) -= PlotOriginJD;
    for (int column = 2; column <= columns; ++column) {
      if (nights && data(row, column) < 12) data(row, column) += 24;
      const auto value = static_cast<float>(data(row, column));
      if (value < yLow) yLow = value;
      if (value > yHigh) yHigh = value;
    }
  }
}

// The fills under the curves: the day sky row by row, the nights' bars, the
// sky and the ground.
void DrawPlotFills(platform::DrawingSurface& surface, int mode, PlotTable& data, int n, const PlotArea& area,
                   double halfWidth, const PlotColourSet& plot) {
  const bool nights = mode == kPlotMonthNights || mode == kPlotYearNights;
  const double xmin = area.XMin;
  const double xmax = area.XMax;
  if (mode == kPlotAltitudeDay) {
    for (int row = 1; row <= n; ++row) {
      const double x = data(row, 1);
      const double left = std::max(x - halfWidth, xmin);
      const double right = std::min(x + halfWidth, xmax);
      surface.FilledBox(left, 0, right, 90, DaySkyColour(data.ValueOr0(row, 3), data.ValueOr0(row, 4)));
    }
    surface.FilledBox(xmin, area.YMin, xmax, 0, plot.Shade);
  } else if (nights) {
    surface.FilledBox(xmin, 12, xmax, 36, plot.Shade);
    for (int row = 1; row <= n; ++row) {
      const double x = data(row, 1);
      const double start = data.ValueOr0(row, 3);
      const double end = data.ValueOr0(row, 4);
      // A missing value (NaN) has no bar.
      if (!std::isfinite(start) || !std::isfinite(end)) continue;
      surface.FilledBox(x - halfWidth, start, x + halfWidth, end, surface.BackColor());
    }
  } else if (mode == kPlotSkyAndGround) {
    surface.FilledBox(xmin, -90, xmax, 90, PackColour(0, 30, 60));
    surface.FilledBox(xmin, -90, xmax, 0, PackColour(70, 70, 70));
  }
}

// The ticks, labels and grid of both axes.
void DrawPlotAxes(platform::DrawingSurface& surface, int mode, const PlotArea& area, const PlotColourSet& plot,
                  const QString& fmtX, const QString& fmtY) {
  const bool altitude = IsAltitudeMode(mode);
  const bool nights = mode == kPlotMonthNights || mode == kPlotYearNights;
  const double xmin = area.XMin;
  const double xmax = area.XMax;
  const double ymin = area.YMin;
  const double ymax = area.YMax;
  const double rx = xmax - xmin;
  const double ry = ymax - ymin;
  AxisPainter xAxis{surface, true, altitude, xmin, xmax, ymin, ymax, ry / 30, ry / 60, plot.Axis, plot.Grid};
  if (const AxisTicks ticks = AutomaticTicks(xmin, xmax, 50); ticks.Valid) {
    const QString xFormat = mode == kPlotSkyAndGround ? QStringLiteral("##0") : fmtX;
    DrawAxis(xAxis, ticks, xmin, xmax, [&](double t) { return core::Format(t, xFormat); });
  }
  AxisPainter yAxis{surface, false, altitude, xmin, xmax, ymin, ymax, rx / 40, rx / 120, plot.Axis, plot.Grid};
  if (AxisTicks ticks = AutomaticTicks(ymin, ymax, 10); ticks.Valid) {
    if (nights) {
      ticks.Step = 2;
      ticks.Divisions = 2;
    }
    DrawAxis(yAxis, ticks, ymin, ymax,
             [&](double t) { return core::Format(nights && t > 24 ? t - 24 : t, fmtY); });
  }
}

// The curves, one a column after the first, clipped to the plotted area.
void DrawPlotCurves(platform::DrawingSurface& surface, const PlotColours& colours, PlotTable& data, int n,
                    bool altitude, bool nights, const PlotArea& area) {
  const int columns = data.Columns();
  const int curves = static_cast<int>(colours.size()) - 1;
  for (int k = 1; k <= curves; ++k) {
    const int column = k + 1;
    if (column > columns) continue;
    if (altitude) {
      surface.SetDrawWidth(2);
    } else if (k >= 6) {
      surface.SetDrawWidth(2);
    }
    double previousX = data(1, 1);
    double previousY = data(1, column);
    for (int row = 1; row <= n; ++row) {
      const double x = data(row, 1);
      const double y = data(row, column);
      // A missing value (NaN) joins nothing; in the night charts a jump of
      // 10 hours or more is the curve wrapping at noon, not a stroke.
      const bool drawn = std::isfinite(x) && std::isfinite(y) && std::isfinite(previousX) &&
                         std::isfinite(previousY) && !(nights && std::fabs(y - previousY) >= 10);
      if (drawn) {
        auto x1 = static_cast<float>(previousX);
        auto y1 = static_cast<float>(previousY);
        auto x2 = static_cast<float>(x);
        auto y2 = static_cast<float>(y);
        ClipLine(surface, colours[static_cast<std::size_t>(k)], x1, y1, x2, y2, static_cast<float>(area.XMin),
                 static_cast<float>(area.XMax), static_cast<float>(area.YMin), static_cast<float>(area.YMax));
      }
      previousX = x;
      previousY = y;
    }
  }
}

}  // namespace

void PlotGraph(int mode, platform::DrawingSurface& surface, const PlotColours& colours, PlotTable& data,
               const QString& fmtX, const QString& fmtY) {
  const bool altitude = IsAltitudeMode(mode);
  const bool nights = mode == kPlotMonthNights || mode == kPlotYearNights;
  if (!altitude && !nights) return;

  // 1. Colours.
  const PlotColourSet plot{ScreenColourOr(19, PackColour(75, 75, 75)), ScreenColourOr(25, PackColour(75, 75, 75)),
                           ScreenColourOr(18, PackColour(150, 150, 150))};

  // 2. Rows and ranges.
  const int columns = data.Columns();
  const int n = FilledPlotRows(data, nights);
  if (altitude) {
    core::MapTimeFields time;
    if (core::ParseMapTime(core::MapTimeText, time)) {
      PlotOriginJD = astro::JulianDay(time.Year, time.Month, 0);
      astro::LocalClockHours = static_cast<float>(time.Hour + time.Minute / 60.0 + time.Second / 3600.0);
    }
    if (mode == kPlotAutoScale) PlotOrigins[kPlotAutoScale] = PlotOriginJD;
  }
  if (n < 1 || columns < 1) {
    surface.Cls();
    return;
  }
  float yLow = 0;
  float yHigh = 0;
  PrepareRows(data, n, columns, altitude, nights, yLow, yHigh);
  PlotArea area;
  area.XMin = data(1, 1);
  area.XMax = data(n, 1);
  const double xmin = area.XMin;
  const double xmax = area.XMax;

  // 3. The plot's range.
  PlotStarts[static_cast<std::size_t>(mode)] = xmin;
  PlotEnds[static_cast<std::size_t>(mode)] = xmax;
  if (mode == kPlotAutoScale || mode == kPlotSkyAndGround) {
    PlotStarts[kPlotAltitudeDay] = xmin;
    PlotEnds[kPlotAltitudeDay] = xmax;
  }

  // 4. The y range and the half-width of a row.
  area.YMin = -90;
  area.YMax = 90;
  double halfWidth = 1.0 / 48;
  if (nights) {
    area.YMin = 12;
    area.YMax = 36;
    halfWidth = mode == kPlotMonthNights ? 0.5 : 2.5;
  } else if (mode == kPlotAutoScale) {
    area.YMin = yLow - 1.0f;
    area.YMax = yHigh + 1.0f;
  }
  const double ymin = area.YMin;
  const double ymax = area.YMax;

  // 5. Font.
  surface.SetFont(platform::SurfaceFont{QStringLiteral("Arial"), 8, false, false});

  // 6. Scale and clear: margins of 11 % at the left and bottom for the
  // labels, 5 % at the right and top. A zero range keeps the scale's width or
  // height.
  const double rx = xmax - xmin;
  const double ry = ymax - ymin;
  const double scaleWidth = rx != 0 ? 1.16 * rx : surface.ScaleWidth();
  const double scaleHeight = ry != 0 ? -1.16 * ry : surface.ScaleHeight();
  surface.Scale(xmin - 0.11 * rx, ymax + 0.05 * ry, scaleWidth, scaleHeight);
  surface.Cls();

  // 7. Fills.
  DrawPlotFills(surface, mode, data, n, area, halfWidth, plot);

  // 8. and 9. Ticks, labels and grid.
  DrawPlotAxes(surface, mode, area, plot, fmtX, fmtY);

  // 10. The horizon.
  if (altitude) surface.Line(xmin, 0, xmax, 0, PackColour(100, 100, 100));

  // 11. Curves.
  DrawPlotCurves(surface, colours, data, n, altitude, nights, area);

  // 12. The frame.
  surface.SetDrawWidth(1);
  surface.SetFillStyle(platform::kFillTransparent);
  surface.Box(xmin, ymin, xmax, ymax, plot.Axis);
  if (mode == kPlotSkyAndGround) surface.SetFillColor(PackColour(70, 70, 70));
}

}  // namespace timeplots
