// Where a target stands in the observer's sky at an instant: the sidereal
// time of the instant, the turn from equatorial to horizontal coordinates, and
// the sample that the horizontal ephemerides, the altitude plots, the altitude
// strip and the time-cursor read-out share (azimuth, height, parallactic
// angle and airmass of the target, with the heights of the Sun and the Moon).
//
// Everything here is a plain function of its arguments and of the observing
// site (core::SiteLatitude, core::SiteLongitude): no program-wide sky time,
// night event or planet-table row is read or written, so a caller may sample
// any instant without disturbing the map time's values.
//
// Places that meet the sidereal time of the instant are places of the equinox
// of that instant: a J2000 target and the Moon (which MoonEphemeris gives for
// J2000) are precessed to the sample's date first; the low-accuracy Sun is of
// date already.
#pragma once

#include <QString>

namespace timeplots {

// Greenwich mean sidereal time of the instant jd (a Julian day taken as
// universal time), hours 0 .. 24, from Meeus's formula 12.4 evaluated in
// double precision.
// Meeus's examples 12.a and 12.b within 1e-3 s
// (HorizontalSampleTest.SiderealTimeMatchesMeeus12aAnd12b).
double GreenwichSiderealTimeHours(double jd);

// The local sidereal time of jd at the observing site (core::SiteLongitude,
// degrees measured westward), hours 0 .. 24.
double LocalSiderealTimeHours(double jd);

// A direction in the observer's sky.
struct HorizontalPlace {
  float Azimuth = 0;           // from the south, positive toward the west, -180 < A <= 180
  float Height = 0;            // above the astronomical horizon, -90 .. 90
  float ParallacticAngle = 0;  // 0 .. 360
};

// The horizontal place of a place of date (ra hours, dec degrees) at the local
// sidereal time lst (hours) for a latitude (degrees, north positive).
// Meeus's example 13.b within 0.001 degree; azimuth, height and parallactic
// angle within 1e-4 degree of ERFA's eraHd2ae and eraHd2pa over a grid of
// hour angles, declinations and latitudes (HorizontalSampleTest.*).
HorizontalPlace EquatorialToHorizontalAt(double lst, double ra, double dec, double latitude);
// The same at the observing site's latitude (core::SiteLatitude).
HorizontalPlace EquatorialToHorizontal(double lst, double ra, double dec);

// The airmass of a height (degrees): 1 / cos(90 - height), or 99.9 when that
// is below 0 or above 99.9 (a target on or below the horizon).
inline constexpr float kNoAirmass = 99.9f;
float AirmassOf(float height);

// One instant of the horizontal ephemerides.
struct HorizontalSample {
  float Azimuth = 0;
  float Height = 0;
  float ParallacticAngle = 0;
  float Airmass = kNoAirmass;
  float SunHeight = 0;
  float MoonHeight = 0;
  float SunRA = 0;  // the places the heights were computed from: of date,
  float SunDec = 0; // hours and degrees
  float MoonRA = 0;
  float MoonDec = 0;
  float SunLongitude = 0;   // ecliptic longitudes of the low-accuracy theories, degrees
  float MoonLongitude = 0;
  bool MoonComputed = false;  // false when the Moon's series file could not be read: its fields stay 0
};

// The sample of the instant jd (UT) for a target given by its J2000 place
// (ra hours, dec degrees), at the observing site. The Moon's topocentric place
// is taken at jd's own sidereal time; without its series file the Moon's
// fields stay 0 and the rest is still computed.
// Against PyEphem (pressure 0) at five sites and three epochs: the target
// within 1' for |dec| <= 70 degrees, the Sun's height within 0.02 degree, the
// Moon's within 0.02 degree (HorizontalSampleTest.*, HorizontalSampleOnPipelineData.*).
HorizontalSample ComputeHorizontalSample(double jd, float ra, float dec);

// The map time split as the horizontal ephemerides read it from the date and
// time box (core::MapTimeText): the calendar date, the hour of the clock
// minus the time zone offset (it may be negative or 24 and more), and the
// minutes; seconds are not read. A part that cannot be read counts as 0.
struct MapTimeParts {
  float Year = 0;
  float Month = 0;
  float Day = 0;
  float UtHour = 0;
  float Minute = 0;
};
MapTimeParts ReadMapTimeParts();
MapTimeParts MapTimePartsOf(const QString& boxText, float timeZoneOffset);

// The local date and time of a local Julian day as the time plots and lists
// write it, the instant rounded to the tenth of a minute first so that no
// time shows 60.0 minutes (23:59.97 belongs to the next date).
struct LocalInstant {
  double Year = 0;
  double Month = 0;
  double Day = 0;
  int Hour = 0;          // 0 .. 23
  double Minutes = 0;    // 0 .. 59.9, in tenths
  QString MonthAbbreviation;  // "Jan" .. "Dec"
  QString Weekday;            // English name of the weekday of the date
};
LocalInstant SplitLocalInstant(double localJulianDay);

// The date caption of a local Julian day, "2008 Jan 03 (Thursday) ", and with
// withTime its date and time caption, "2008 Jan 03 (Thursday) 21h 30.5m ".
QString DateTimeCaption(double localJulianDay, bool withTime);

}  // namespace timeplots
