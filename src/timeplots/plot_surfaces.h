// The time plots on the program's windows: the toolbox lends its picture
// boxes to the altitude plots (the Info tab's day plot Picture2 and night
// charts Picture5(0), Picture5(1), the Quick Finder's Picture10) and to the
// one-year monitor (Picture7); the target lists Combo1(0..2) keep each other
// in step and redraw the plots; the Info tab's page strip draws the plot of
// the page shown; and the pointer over each plot and over the map window's
// altitude strip shows a cross-hair with a read-out, a release setting the
// map time.
//
// The cross-hair lines and the read-out labels are widgets over the plot's
// picture: moving the pointer never redraws a plot.
#pragma once

#include <functional>

namespace toolbox {
struct TimePlotPage;
}
namespace mapwin {
class MapWindow;
}

namespace timeplots {

// What the handlers call that tests replace: SetTime(local Julian day,
// replot, upcomast) of the map time.
struct PlotSurfaceCalls {
  std::function<void(double djnow, int replot, int upcomast)> SetTime;
};
PlotSurfaceCalls& PlotSurfaceWindowCalls();
// Puts back the program's own calls.
void ResetPlotSurfaceCalls();

// The Info tab's page change: the plot of the page shown is drawn (page 2
// the day plot, 3 the month chart, 4 the year chart, 5 the finder chart);
// other pages draw nothing.
void InfoPageChange();

// A change of target list `box` (0 month, 1 year, 2 day): the other two take
// its entry and, when the date and time box is not empty, its plot is drawn.
void TargetListClick(int box);

// The one-year monitor of the Solar tab's Planet and quantity lists at the
// map time jd (UT) on Picture7.
void PlotToolboxYearMonitor(double jd);

// Ties the toolbox's plots, target lists and page strips to their handlers
// and makes the toolbox the plots' host; ties the map window's altitude
// strip to its pointer handlers. Each does it once per window; the program
// does it when it makes the windows.
void AttachTimePlots(toolbox::TimePlotPage& box);
void AttachMapStrip(mapwin::MapWindow& window);


}  // namespace timeplots
