// The sidereal times of an instant, computed the way the night information
// computes those of the map time: the Greenwich sidereal time at 0h UT of the
// local calendar date (taken as a UT date), and from it the Greenwich and the
// local sidereal time of the instant, each in single precision and brought
// into 0 .. 24 hours.
//
// Computations for an instant other than the map time (topocentric places,
// rise, transit and set) use these instead of the map time's.
#pragma once

namespace astro {

struct SiderealTimes {
  double JulianDayAt0h = 0;          // 0h UT of the local calendar date of the instant
  double SiderealTimeAt0h = 0;       // Greenwich sidereal time at JulianDayAt0h, hours
  double GreenwichSiderealTime = 0;  // of the instant, hours
  double LocalSiderealTime = 0;      // of the instant at the site, hours
};

// Greenwich sidereal time at 0h UT of the day that begins at jd0 (a Julian
// day ending in .5), hours 0 .. 24.
// Tested 1800 to 2200: within 0.5 s of time of ERFA's IAU 1982 mean
// sidereal time (eraGmst82, UT1 taken as our Julian day);
// SiderealTime.AgreesWithErfaGmst82.
double SiderealTimeAt0hOf(double jd0);

// The sidereal times of the UT instant jd for a site at westLongitude
// (degrees, measured westward) whose clocks show universal time plus
// timeZoneOffset hours.
// Tested 1800 to 2200: the Greenwich sidereal time within 0.5 s of time of
// eraGmst82 (SiderealTime.AgreesWithErfaGmst82).
SiderealTimes SiderealTimesAt(double jd, double westLongitude, double timeZoneOffset);

}  // namespace astro
