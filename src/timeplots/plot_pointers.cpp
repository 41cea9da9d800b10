/*
 * Turns a pointer position, given in a plot's own units, into a local Julian day and the texts to
 * show for it. ReadPlotPointer serves moves: it holds the point inside the plot and then asks
 * PlotReleaseInstant for the instant, while a release passes its raw point to that same function.
 * Both rest on the origins and x ranges that the last drawing left in program-wide variables, so
 * the plot has to be drawn before its read-out means anything.
 */
#include "timeplots/plot_pointers.h"

#include "core/chart_state.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "timeplots/altitude_strip.h"
#include "timeplots/plot_graph.h"

#include <algorithm>
#include <cmath>

namespace timeplots {

namespace {

const QString kDegree = QStringLiteral(" \u00BA");
constexpr double kStripLabelGap = 5;
constexpr double kStripTop = 90;

// The bounds may come in either order: the monitor passes the top and bottom of a scale that runs
// upward, so the first is the larger. Unsorted, such a pair would give the same bound for every
// value.
double Clamp(double value, double low, double high) {
  if (low > high) std::swap(low, high);
  return std::min(std::max(value, low), high);
}

bool IsNightChart(PlotPointerSurface surface) {
  return surface == PlotPointerSurface::MonthChart || surface == PlotPointerSurface::YearChart;
}

// The universal Julian day of x on a plot whose x counts days (UT) from an
// origin.
double OriginOf(PlotPointerSurface surface) {
  switch (surface) {
    case PlotPointerSurface::DayPlot:
    case PlotPointerSurface::FinderPlot: return PlotOriginJD;
    // The monitor has its own copy of the origin because PlotOriginJD moves whenever another
    // altitude plot is drawn for a different month.
    case PlotPointerSurface::YearMonitor: return PlotOrigins[kPlotAutoScale];
    case PlotPointerSurface::MapStrip: return AltitudeStripOriginJD;
    case PlotPointerSurface::MonthChart: return PlotOrigins[kPlotMonthNights];
    case PlotPointerSurface::YearChart: return PlotOrigins[kPlotYearNights];
  }
  return 0;
}

}  // namespace

int PlotPointerMode(PlotPointerSurface surface) {
  switch (surface) {
    case PlotPointerSurface::DayPlot:
    case PlotPointerSurface::FinderPlot: return kPlotAltitudeDay;
    case PlotPointerSurface::MonthChart: return kPlotMonthNights;
    case PlotPointerSurface::YearChart: return kPlotYearNights;
    case PlotPointerSurface::YearMonitor: return kPlotAutoScale;
    case PlotPointerSurface::MapStrip: return -1;
  }
  return -1;
}

// On a night chart y = 24 is midnight: y = 18 takes a quarter of a day off the column's date and y
// = 30 adds one. Truncating x makes 10.9 count as column 10.
double PlotReleaseInstant(PlotPointerSurface surface, double x, double y) {
  // The night charts' x counts whole days and their y is the local clock
  // hour, so their instant is already local.
  if (IsNightChart(surface)) return std::trunc(x) + OriginOf(surface) + (y - 24) / 24;
  return x + OriginOf(surface) + core::TimeZoneOffset / 24.0;
}

PlotPointerReadout ReadPlotPointer(PlotPointerSurface surface, double x, double y, double yLow, double yHigh) {
  PlotPointerReadout readout;
  const int mode = PlotPointerMode(surface);
  // The map strip has mode -1, which must not index the arrays, so its point passes through
  // unchanged.
  if (mode >= 0) {
    x = Clamp(x, PlotStarts[static_cast<std::size_t>(mode)], PlotEnds[static_cast<std::size_t>(mode)]);
    if (IsNightChart(surface)) {
      y = Clamp(y, 12, 36);
    } else if (surface == PlotPointerSurface::YearMonitor) {
      y = Clamp(y, yLow, yHigh);
    } else {
      y = Clamp(y, -90, 90);
    }
  }
  readout.X = x;
  readout.Y = y;
  // The clamped point is used here, so the caption agrees with the cross-hair even when the
  // pointer is in a margin.
  readout.LocalJD = PlotReleaseInstant(surface, x, y);
  switch (surface) {
    case PlotPointerSurface::DayPlot:
      readout.Value = core::Format(y, u"#0") + kDegree;
      readout.Caption = DateTimeCaption(readout.LocalJD, true);
      break;
    case PlotPointerSurface::FinderPlot:
      readout.Value = core::Format(y, u"#0") + kDegree + QStringLiteral("  ");
      readout.Caption = QStringLiteral("  ") + DateTimeCaption(readout.LocalJD, true);
      break;
    case PlotPointerSurface::MonthChart:
    case PlotPointerSurface::YearChart:
      readout.Value = NightClockText(y);
      readout.Caption = DateTimeCaption(readout.LocalJD, false);
      break;
    case PlotPointerSurface::YearMonitor:
      readout.Value = core::Format(y, u"#0.0");
      readout.Caption = DateTimeCaption(readout.LocalJD, false);
      break;
    case PlotPointerSurface::MapStrip:
      // The pointer's height on the strip's altitude scale (0 at the foot,
      // 90 at the top).
      readout.Caption = QStringLiteral(" ") + DateTimeCaption(readout.LocalJD, true) + QStringLiteral(" ") +
                        core::Format(y, u"#0.0") + QStringLiteral("\u00BA  ");
      break;
  }
  return readout;
}

PlotReleaseCall ReleaseCallOf(PlotPointerSurface surface) {
  switch (surface) {
    case PlotPointerSurface::DayPlot:
    case PlotPointerSurface::MonthChart:
    case PlotPointerSurface::YearChart: return {1, 1, true};
    case PlotPointerSurface::FinderPlot: return {1, 1, false};
    case PlotPointerSurface::YearMonitor: return {0, 1, false};
    case PlotPointerSurface::MapStrip: return {1, 0, false};
  }
  return {};
}

QString NightClockText(double y) {
  const double clock = y > 24 ? y - 24 : y;
  int hours = static_cast<int>(std::trunc(clock));
  int minutes = static_cast<int>(std::lround((clock - hours) * 60));
  // For y = 29.999 the clock is 5.999 and the minutes round to 60, which gives 6:0 instead of
  // 5:60. After 23 the hour goes back to 0.
  if (minutes >= 60) {
    minutes -= 60;
    hours = (hours + 1) % 24;
  }
  return QString::number(hours) + u':' + QString::number(minutes);
}

StripLabelPlace PlaceStripLabel(double x, double y, double labelWidth, double labelHeight, double scaleLeft,
                                double scaleRight) {
  StripLabelPlace place;
  // Top is the label's upper edge with y upward. At y = 60 the label hangs below the pointer from
  // 55; at y = 20 with height 10 its top is 35 and its foot 25.
  place.Top = y > 45 ? y - kStripLabelGap : y + labelHeight + kStripLabelGap;
  place.Left = x - labelWidth / 2;
  if (place.Left < scaleLeft) place.Left = scaleLeft;
  // The right edge is tested last, so a label wider than the scale ends flush right and sticks out
  // on the left.
  if (place.Left + labelWidth > scaleRight) place.Left = scaleRight - labelWidth;
  if (place.Top > kStripTop) place.Top = kStripTop;
  if (place.Top < labelHeight) place.Top = labelHeight;
  return place;
}

}  // namespace timeplots
