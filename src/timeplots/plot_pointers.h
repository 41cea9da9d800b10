// The pointer over the program's time plots: the cross-hair and the read-out
// of the instant (and value) under the pointer, and the instant a release
// makes the map time. Six surfaces share the pattern: the Info tab's day
// plot, the Quick Finder's plot, the month and year night charts, the Solar
// tab's one-year monitor and the altitude strip under the map.
//
// Model code: the windows pass the pointer in the plot's own coordinates and
// show what comes back (the lines, the labels, the map time).
#pragma once

#include <QString>

namespace timeplots {

enum class PlotPointerSurface { DayPlot, FinderPlot, MonthChart, YearChart, YearMonitor, MapStrip };

// The night chart of a surface (month or year), else the plot mode whose
// range and origin the surface reads (2 day and Quick Finder plots, 3, 4 the
// night charts, 5 the monitor); -1 for the map strip.
int PlotPointerMode(PlotPointerSurface surface);

// What a pointer move shows. X and Y are the cross-hair's place (clamped into
// the plot's x range and the surface's y range, except on the map strip);
// LocalJD the instant under the pointer (local Julian day); Value and Caption
// the texts of the value label and of the date (or date and time) label.
struct PlotPointerReadout {
  double X = 0;
  double Y = 0;
  double LocalJD = 0;
  QString Value;
  QString Caption;
};

// The read-out of a pointer at (x, y). yLow and yHigh bound the y of the
// monitor (the surface's visible scale); the other surfaces have their fixed
// ranges (-90 .. 90 heights, 12 .. 36 clock hours).
PlotPointerReadout ReadPlotPointer(PlotPointerSurface surface, double x, double y, double yLow = 0,
                                   double yHigh = 0);

// The local Julian day a release at (x, y) sets (no clamping: a release in a
// margin sets the time of that x).
double PlotReleaseInstant(PlotPointerSurface surface, double x, double y);

// How a release calls SetTime (replot, upcomast) and whether it then redraws
// the Info tab's page.
struct PlotReleaseCall {
  int Replot = 1;
  int Upcomast = 1;
  bool InfoPageChange = false;
};
PlotReleaseCall ReleaseCallOf(PlotPointerSurface surface);

// The night chart's clock read-out of y (12 .. 36 hours, above 24 the next
// day): hours "#0", ":", minutes "#0"; minutes that round to 60 carry into
// the hour.
QString NightClockText(double y);

// The place of the map strip's read-out label (its top-left corner in the
// strip's scale, y upward from 0 to 90) for a pointer at (x, y) and a label
// of a size in scale units, inside the strip's x scale from scaleLeft to
// scaleRight.
struct StripLabelPlace {
  double Left = 0;
  double Top = 0;
};
StripLabelPlace PlaceStripLabel(double x, double y, double labelWidth, double labelHeight, double scaleLeft,
                                double scaleRight);

}  // namespace timeplots
