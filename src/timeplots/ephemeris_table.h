// The day-by-day ephemeris table of the toolbox's ephemeris panel: one
// fixed-width text row per day, its columns chosen by the panel's boxes
// Check16(0..36), for a span of one month to one year that starts on the last
// day of the month before the map time's month.
//
// The maker works on the program's sky time: for each row it sets
// JulianDayAt0h and CurrentJulianDay to 0h universal time of the row's date
// and runs ComputeNightInfo(10), which fills the night events of the night
// that begins on that date (local noon to local noon) and the Sun's and the
// Moon's rows of PlanetTable. Whatever happens, the sky time and the night
// are put back for the map time (ComputeNightInfo(0)) before it returns.
#pragma once

#include "astro/series_file.h"
#include "astro/sky_coordinates.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

namespace timeplots {

// The column boxes Check16(0..36) of the panel, by what they tick.
inline constexpr int kColumnBoxCount = 37;
inline constexpr int kSunPlaceBox = 0;
inline constexpr int kSunConstellationBox = 1;
inline constexpr int kSunriseBox = 2;
inline constexpr int kSunTransitBox = 3;
inline constexpr int kSunsetBox = 4;
inline constexpr int kMidnightBox = 5;
inline constexpr int kNightDurationBox = 6;
inline constexpr int kCivilDuskBox = 7;
inline constexpr int kNauticalDuskBox = 8;
inline constexpr int kAstronomicalDuskBox = 9;
inline constexpr int kAstronomicalDawnBox = 10;
inline constexpr int kNauticalDawnBox = 11;
inline constexpr int kCivilDawnBox = 12;
inline constexpr int kMoonPlaceBox = 13;
inline constexpr int kMoonConstellationBox = 14;
inline constexpr int kMoonriseBox = 15;
inline constexpr int kMoonTransitBox = 16;
inline constexpr int kMoonsetBox = 17;
inline constexpr int kMoonIlluminationBox = 18;
inline constexpr int kMoonElongationBox = 19;
inline constexpr int kFirstPlanetBox = 20;  // 20 Mercury .. 27 Pluto
inline constexpr int kPlanetCount = 8;
inline constexpr int kPlanetMagnitudeBox = 28;
inline constexpr int kPlanetElongationBox = 29;
inline constexpr int kPlanetConstellationBox = 30;
inline constexpr int kPlanetPhaseBox = 31;
inline constexpr int kPlanetDistanceBox = 32;
inline constexpr int kPlanetRiseBox = 33;
inline constexpr int kPlanetSetBox = 34;
inline constexpr int kPlanetTransitBox = 35;
inline constexpr int kPlanetIlluminationBox = 36;

// The spans of the option buttons Option4(0..3), days: one month, two
// months, six months, one year.
inline constexpr int kSpanCount = 4;
inline constexpr std::array<int, kSpanCount> kSpanDays = {31, 62, 186, 366};

// The header of the date part and the sidereal time.
inline constexpr char kTableHeaderStart[] = "DATE       DAY       |LST(0h)|";
// The window's captions for the two tables.
inline constexpr char kEphemerisCaption[] =
    "Ephemerides maker - right click copy the table to the clipboard and allows to save it";

// What a table maker returns: the lines of the list (the header first for
// the ephemeris table), the line to select (from 0), and for the ephemeris
// table the first series file that could not be used (the planets' columns
// of a row without their place are left blank).
struct TableLines {
  QStringList Lines;
  int Selected = 0;
  astro::SeriesFileStatus SeriesStatus = astro::SeriesFileStatus::Ok;
  QString FailedFile;
};

// Told after each row (or lunation): the step done and the last step.
using TableProgress = std::function<void(int step, int lastStep)>;

// What the panel asks for: a tick per column box, and the number of days.
struct EphemerisTableOptions {
  std::array<bool, kColumnBoxCount> Ticked{};
  int SpanDays = kSpanDays[0];
};

// The header of the table for the ticked boxes: the date part and the
// sidereal time, then the header of every ticked column in table order.
QString EphemerisTableHeader(const EphemerisTableOptions& options);

// The table for the month of the map time (the universal date of
// CurrentJulianDay after ComputeNightInfo(0)): SpanDays + 2 rows, from the
// last day of the previous month on, after the header. limits is passed on
// to FindConstellation for the constellation columns. The planets' places
// are PlanetEphemeris's for 0h universal time of each date; it writes no
// report and nothing to the clipboard.
TableLines MakeEphemerisTable(const astro::ConstellationLimitTable& limits, const EphemerisTableOptions& options,
                              const TableProgress& progress = {});

// The "r(n)" form of the columns: the last `width` characters of six blanks,
// the number in the picture, and the suffix.
QString RightField(double value, QStringView picture, QStringView suffix, int width);

}  // namespace timeplots
