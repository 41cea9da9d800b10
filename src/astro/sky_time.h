// The sky time of the map time: the program-wide values that the night
// information computes from the map time and the observing site, and that the
// time plots and the orbit windows set for instants of their own.
#pragma once

#include <optional>

namespace astro {

extern double JulianDayAt0h;          // 0h UT of the calendar date of the map time
extern double CurrentJulianDay;       // the map time (UT)
extern float LocalClockHours;         // local clock time of the map time, hours
extern double SiderealTimeAt0h;       // Greenwich sidereal time at JulianDayAt0h, hours
extern double GreenwichSiderealTime;  // of the map time, hours
extern double LocalSiderealTime;      // of the map time at the site, hours

// The map time as a date; none while no map time is set (CurrentJulianDay
// stays 0 from the start, and after ResetSkyTime, until a sky time is
// computed).
std::optional<double> MapJulianDay();

// Puts every sky-time value back to 0.
void ResetSkyTime();

}  // namespace astro
