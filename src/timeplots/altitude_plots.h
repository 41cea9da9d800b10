// The altitude plots of the toolbox, drawn through the general graph routine:
// the day plot (how high the target, the Sun and the Moon stand over 30 hours
// around the map time), the month and year night charts (the clock times of
// sunset, sunrise, the astronomical twilights, the middle of the night and
// the target's and the Moon's rise, transit and set, day by day), and the
// Quick Finder's plot (tonight, or through the year at the end of evening
// twilight, at midnight or at the start of morning twilight). Each marks the
// present instant with a green line. Also the Moon phase discs of the month
// chart.
//
// The windows lend the plots their surfaces and the entries of their lists
// through an AltitudePlotHost; model code never reaches into a widget.
#pragma once

#include "platform/drawing_surface.h"
#include "timeplots/horizontal_ephemeris.h"
#include "timeplots/plot_graph.h"

namespace timeplots {

// Entries of the three target lists (day, month and year): 0 the active
// object, 1 .. 8 Mercury .. Pluto (planet-table rows 0 .. 7).
inline constexpr int kPlotTargetEntries = 9;

// Pages of the Quick Finder's plot tab strip.
inline constexpr int kFinderTonight = 0;
inline constexpr int kFinderTwilightEnd = 1;
inline constexpr int kFinderMidnight = 2;
inline constexpr int kFinderTwilightBegin = 3;

class AltitudePlotHost {
 public:
  virtual ~AltitudePlotHost() = default;
  // The surface of a plot mode (kPlotAltitudeDay, kPlotMonthNights,
  // kPlotYearNights, kPlotAutoScale for the Quick Finder); nullptr when the
  // window has none.
  virtual platform::DrawingSurface* PlotSurface(int mode) = 0;
  // Whether the surface of a mode is hidden by its own flag (a surface on a
  // tab page that is not in front is not hidden).
  virtual bool PlotSurfaceHidden(int mode) const = 0;
  // The entry of the target list of mode 2, 3 or 4 (0 .. 8; -1 none).
  virtual int TargetEntry(int mode) const = 0;
  // The page in front of the Quick Finder's plot tab strip.
  virtual int QuickFinderPage() const = 0;
  // The busy pointer while a plot computes.
  virtual void SetBusy(bool busy) = 0;
  // Shows what was drawn on the surface of a mode.
  virtual void Refresh(int mode) = 0;
};

// The host the plots draw on (nullptr: the plots draw nothing).
void SetAltitudePlotHost(AltitudePlotHost* host);
AltitudePlotHost* CurrentAltitudePlotHost();

// Draws the plot of mode 2, 3, 4 or 5 for the run (the entry of
// ShowHorizontalEphemeris) on the host's surface. A hidden surface in modes
// 2, 3 and 4 draws nothing.
void DrawAltitudePlot(int mode, const EphemerisRun& run);

// The table of the day plot (mode 2) for a target place (J2000): 61 samples
// every half hour from 15 hours before to 15 hours after the whole local hour
// of the map time; column 1 the Julian day, 2 .. 4 the heights of the target,
// the Sun and the Moon. A planet entry (1 .. 8) of the target list takes the
// planet's place instead.
PlotTable DayPlotTable(const MapTimeParts& parts, float ra, float dec, int targetEntry);

// The table of a night chart (mode 3 the map month, 32 rows; mode 4 the map
// year every fifth day, 75 rows) and the Moon's longitude minus the Sun's of
// every row (mode 3). Column 1 is the day, the others the local clock times
// of the events; an event that does not happen that day is NaN. Sets
// PlotOrigins(mode).
struct NightChartTable {
  PlotTable Data{120, 20};
  std::vector<float> MoonPhases;  // per row, from row 1
  int Rows = 0;
};
NightChartTable NightChartRows(int mode, const MapTimeParts& parts, float ra, float dec, int targetEntry);

// The Quick Finder's series of a page 1 .. 3: 74 samples, every fifth day of
// the map year at the local clock time of that day's end of evening
// twilight, midnight or start of morning twilight. A day without that
// twilight has no sample (the rows close up).
PlotTable FinderYearTable(int page, const MapTimeParts& parts, float ra, float dec);

// The local clock time (hours 0 .. 24) of an event of RiseSetTime (mode 2
// rise, 0 transit, 1 set) on the day whose sidereal time at 0h UT is gst0,
// for a place of date; NaN when it does not happen. h0 0 is the standard
// altitude. With sun set the place is the Sun's at one instant of the day,
// whose own motion the time allows for (`SunRiseSetTime`).
double LocalEventTime(int event, double gst0, double ra, double dec, float h0, bool sun = false);

// Greenwich sidereal time at jd (hours 0 .. 24) by the night charts' formula.
double NightChartSiderealTime(double jd);

// A Moon phase disc: the dark disc, its lit half-limb and the terminator, for
// the Moon's longitude minus the Sun's (degrees).
void DrawMoonPhase(float x, float y, float radius, float phase, platform::DrawingSurface& surface);

}  // namespace timeplots
