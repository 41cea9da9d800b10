// The night-information report: a fixed-layout text of the night for the
// report window (shown in a fixed-pitch font): the date, time and site, the
// sidereal time, the Sun with its twilights, midnight and noon, the Moon with
// its events and phase, the apparent sizes of the planets, and a table of
// targets (the active object, the planets and 66 bright stars) with their
// horizontal coordinates, rising, setting and transit.
//
// The night information (night_info.h) gathers the values and lists the
// report when the user's command asks for it; the report window shows the
// lines, a right click saves them and a left click closes the window.
#pragma once

#include "astro/night_info.h"
#include "astro/planet_table.h"

#include <QString>
#include <QStringList>
#include <array>

namespace astro {

// The report window's caption and size (twips).
inline constexpr char kNightReportCaption[] =
    "NIGHT INFO: Twilights, Moon, planets and main stars - click to save (R) or close (L)";
inline constexpr int kNightReportWidthTwips = 8815;
inline constexpr int kNightReportHeightTwips = 6885;

// The target table: row 0 the active object, rows 1 .. 7 Mercury .. Neptune,
// rows 8 .. 73 the bright stars.
inline constexpr int kNightTargetRows = 74;
inline constexpr int kFirstPlanetTarget = 1;
inline constexpr int kFirstStarTarget = 8;
inline constexpr int kNightStarCount = kNightTargetRows - kFirstStarTarget;
using NightTargetTable = std::array<NightTarget, kNightTargetRows>;

// Rows 1 .. 73 of the target table: the names are the 73 items of the
// resource file section "nplanet2:" in order (the seven planets, then the
// stars), the stars' places the 66 pairs of numbers (hours, degrees) of
// "nplanet3:", the planets' places rows 1 .. 7 of planets. A missing file or
// section, or one that holds fewer items, leaves the names it lacks empty and
// the places it lacks at 0 h, 0 degrees. Row 0 is left alone.
void ReadNightTargets(const QString& rootFolder, const PlanetCircumstanceTable& planets, NightTargetTable& targets);

// Everything the report lists.
struct NightReportValues {
  QString MapTimeText;    // the date and time box, as typed
  QString GmtOffsetText;  // the GMT offset box, as typed
  double Latitude = 0;        // degrees, north positive
  double WestLongitude = 0;   // degrees, westward
  double TimeZoneOffset = 0;  // hours: local time = UT + offset
  double JulianDayAt0h = 0;
  double CurrentJulianDay = 0;
  double SiderealTimeAt0h = 0;
  double GreenwichSiderealTime = 0;
  double LocalSiderealTime = 0;
  double SunRA = 0;  // the Sun's place at the map time, J2000.0
  double SunDec = 0;
  // The Sun's events, Julian days or kNoEventJD.
  double Sunset = kNoEventJD;
  double CivilDusk = kNoEventJD;
  double NauticalDusk = kNoEventJD;
  double AstronomicalDusk = kNoEventJD;
  double AstronomicalDawn = kNoEventJD;
  double NauticalDawn = kNoEventJD;
  double CivilDawn = kNoEventJD;
  double Sunrise = kNoEventJD;
  double AstronomicalNightHours = 0;
  double OppositeRA = 0;  // right ascension of the point opposite the Sun at midnight, hours
  double Midnight = kNoEventJD;
  double Noon = kNoEventJD;
  double MoonRA = 0;  // the Moon's place at the map time, J2000.0
  double MoonDec = 0;
  double MoonIlluminatedPercent = 0;
  double Moonrise = kNoEventJD;
  double MoonTransit = kNoEventJD;
  double Moonset = kNoEventJD;
  PlanetCircumstanceTable Planets{};  // rows 1 .. 7 Mercury .. Neptune
  NightTargetTable Targets;
};

// The report's lines: 17 lines of the night, then the 74 target rows with a
// rule before the first planet and before the first star (93 lines).
//
// Event times are local clock times (UT + TimeZoneOffset) rounded to the
// minute; an event that does not happen reads "**NO**". The target rows line
// up under the table's header: name from character 2 (counted from 0), right
// ascension from 12, declination from 21, azimuth and altitude from 29,
// rising from 44, setting from 51, rising azimuth from 58, transit from 65
// and height at transit from 72 (each field's first character is the blank
// that separates it from the one before).
QStringList NightReportLines(const NightReportValues& values);

}  // namespace astro
