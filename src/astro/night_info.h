// The night information: turns the map time into the sky time (sky_time.h)
// and works out, for the observing site, the events of the Sun and the Moon
// of the night that begins on the map date (`NightEvents`) and the current
// places of the Sun, the Moon and the planets (`PlanetTable`).
//
// The night runs from the Sun's transit on the local calendar date of the
// map time (local noon, `NoonJD`) to its next transit, at every longitude.
// Every event is the crossing that falls inside that window: the rise, transit
// and set computation runs for each universal day the window touches, with
// every rise and set of the day (a day's second crossing of a kind included),
// and the first event of each kind inside the window is kept. Dusks are
// setting crossings, dawns rising crossings. An event that does not happen
// inside the window is `kNoEventJD` (9999).
//
// The Sun's events are those of its centre at -0.83333 degrees (sunrise and
// sunset), -6, -12 and -18 degrees (the twilights). The Moon's are those of
// its geocentric place of the date at +0.125 degrees (its upper limb on the
// horizon, allowing for the mean parallax and refraction). Every place that
// meets the sidereal time is referred to the equinox of the date.
#pragma once

#include "astro/rise_set.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace astro {

// The value of a night event that does not happen.
inline constexpr double kNoEventJD = kNoEvent;

// The events of the night, Julian days (UT), or kNoEventJD.
extern double NoonJD;              // transit of the Sun that opens the night
extern double SunsetJD;            // the Sun's centre sets through -0.83333 degrees
extern double CivilDuskJD;         // sets through -6 degrees
extern double NauticalDuskJD;      // -12
extern double AstronomicalDuskJD;  // -18
extern double MidnightJD;          // transit of the point opposite the Sun
extern double AstronomicalDawnJD;  // rises through -18 degrees
extern double NauticalDawnJD;      // -12
extern double CivilDawnJD;         // -6
extern double SunriseJD;           // rises through -0.83333 degrees
// Hours of the night with the Sun below -18 degrees: dawn minus dusk; 0 when
// the Sun never goes below -18 degrees in the night, 24 when it never rises
// above it. Not a Julian day.
extern double AstronomicalNightHours;
extern double MoonriseJD;
extern double MoonTransitJD;
extern double MoonsetJD;
extern double NightInfoJD;  // the map time (CurrentJulianDay) these events were computed for

// Puts every night event back to 0 (nothing computed yet).
void ResetNightEvents();

// Modes of ComputeNightInfo.
inline constexpr int16_t kNightInfoFull = 0;        // sky time from the map time, events, every planet-table row
inline constexpr int16_t kNightInfoReport = 1;      // as 0; the night-information command lists the report
inline constexpr int16_t kNightInfoSkyTimeOnly = 2; // sky time from the map time, the date label; nothing else
inline constexpr int16_t kNightInfoFromJulianDay = 10;  // sky time from CurrentJulianDay, events, Sun and Moon rows

// One row of the report's target table: a name and a J2000.0 place (right
// ascension in hours, declination in degrees).
struct NightTarget {
  QString Name;
  double RA = 0;
  double Dec = 0;
};

// The night information of the map time.
//
// mode 0 (and 1, and 3 .. 9): the sky time from the map time text
//   (core::MapTimeText), the events, and rows 0 .. 9 of the planet table;
// mode 2: the sky time from the map time text, and the date label
//   (core::MapTimeLabel) takes the map time text; nothing else changes;
// mode 10: the sky time from CurrentJulianDay (JulianDayAt0h keeps its
//   value: the caller sets both), the events, the Sun's and the Moon's rows;
// mode 11 and above: as 10, and the planets' rows too.
//
// Nothing changes while core::StartingUp is set. The site is read first
// (core::ReadObserverLocation). A step that fails (a map time text that
// cannot be read, a missing ephemeris file) is skipped: the values it would
// have written keep their previous contents, and the run goes on.
//
// Tested against PyEphem on eight dates of 2024 and 2025 at five sites from
// 34 S to 60 N (NightOnPipelineData.EventsAgreeWithPyEphem): the Sun's events
// within 2 minutes, the Moon's within 2 minutes (5 at 60 N), midnight within 6
// minutes, the hours of astronomical night within 4 minutes. The sky time
// meets Meeus's example 12.b within 0.1 s (NightInfoTest.SkyTimeOfTheMapTimeMatchesMeeus).
void ComputeNightInfo(int16_t mode);

// The sky time of the map time (the sky-time values of sky_time.h) as mode 2
// computes it, also while start-up runs: for a computation during start-up
// that needs the map time before the night information is first computed.
void ComputeSkyTimeOfMapTime();

// The night-information command: the run of mode 1, which also lists the
// night-information report (night_report.h). The active object is the first
// row of the report's target table. Only a user's command asks for it; the
// result is empty while core::StartingUp is set.
QStringList NightInformationReport(const NightTarget& activeObject);

}  // namespace astro
