// The orbit explorer's ephemeris of one comet or minor planet: 73 rows ten
// days apart, from 180 days before the map's date to 540 days after it, each
// with the body's place, the Sun's place, the magnitude, elongation, phase
// angle and distances; the list lines that show them; the brightest row; and
// the physical data of one row (place, rise, transit and set, distances,
// elongation, phase angle, magnitude).
//
// The table is computed from the sky time that astro::ComputeNightInfo(0)
// leaves (the map's date) and the site's time zone. The rows are computed at
// local midnight of their date expressed in universal time; column 1 holds
// the Julian day of 0h of that local date. The physical data of a row are
// computed at the same instant as the row (column 1 less the time zone), and
// its rise, transit and set use the sidereal time at 0h of the row's own date
// with the place referred to the equinox of that date.
#pragma once

#include "astro/body_records.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace solarsys {

// Rows 1 .. 80, columns 1 .. 14 (index 0 of each is not used).
inline constexpr int kExplorerRowCapacity = 80;
inline constexpr int kExplorerColumns = 14;
using ExplorerTable = std::array<std::array<double, kExplorerColumns + 1>, kExplorerRowCapacity + 1>;

// Columns of a row.
enum ExplorerColumn : int {
  kRowDate = 1,          // Julian day of 0h of the row's local date
  kRowRA = 2,            // hours
  kRowDec = 3,           // degrees
  kRowChartX = 4,        // chart plane of the path chart (written there)
  kRowChartY = 5,
  kRowSunRA = 6,
  kRowSunDec = 7,
  kRowSunChartX = 8,
  kRowSunChartY = 9,
  kRowMagnitude = 10,
  kRowElongation = 11,   // degrees
  kRowPhaseAngle = 12,   // degrees
  kRowEarthDistance = 13,  // AU
  kRowSunDistance = 14,    // AU
};

// The rows of a table, its first and last offset from the centre date, the
// step, and the row of the map's date.
inline constexpr int kEphemerisRows = 73;
inline constexpr double kEphemerisFirstDay = -180;
inline constexpr double kEphemerisStepDays = 10;
inline constexpr int kCentreRow = 19;

inline const QString kEphemerisHeader =
    QStringLiteral("DATE                           RA        DEC    ELONG   MAG");

// What ListOrbitEphemeris computes.
struct OrbitEphemeris {
  ExplorerTable Rows{};
  int16_t RowCount = 0;
  double CentreJD = 0;         // universal Julian day of local midnight of the map's date
  QStringList Lines;           // the header and one line a row
  int CentreLine = 0;          // the line of the map's date (kCentreRow)
  double CentreMagnitude = 0;  // that row's magnitude
  float Brightest = 1e32f;     // the least magnitude of the rows
  QString BrightestDate;       // the date text of the first row with it
};

// Computes the table for the elements (whose output fields and `position`
// receive the last row's values; a row whose orbit gives no place keeps the
// values of the row before). Runs astro::ComputeNightInfo(0) first.
OrbitEphemeris ComputeOrbitEphemeris(astro::OrbitalElements& elements, astro::BodyPosition& position);

// A row's magnitude as a single-precision number. Elements typed far out of
// range (an H or G of 1e300) give magnitudes beyond the single range or
// infinite, whose plain conversion is undefined: they become the range's
// largest value of their sign.
float SingleMagnitude(double magnitude);

// The date text of a row: JdToText of its date, cut before " 00:00".
QString EphemerisDateText(double rowDate);
// The list line of a row.
QString EphemerisLine(const QString& dateText, double rowDate, double ra, double dec, double elongation,
                      double magnitude);

// The lines of the physical data of table row `row` (1 .. RowCount) of `rows`.
// `position` receives the body's place at the row's instant.
QStringList PhysicalDataLines(const ExplorerTable& rows, int row, astro::OrbitalElements& elements,
                              astro::BodyPosition& position);

// The declination as the physical data show it: "+" before a positive one,
// the "-" of the split before a negative one, neither for 0.
QString DeclinationText(double dec);
// The rise, transit and set times (local clock, or "NO") of a place referred
// to the equinox of date (hours, degrees) on the date whose 0h is the Julian
// day dayStart, for the observing site.
std::array<QString, 3> RiseTransitSetTexts(double raOfDate, double decOfDate, double dayStart);

// "Rise" followed by dots, 25 characters.
QString DottedLabel(const QString& label);
// The local clock time of a RiseSetTime result (universal hours), or "NO"
// for kRiseSetTimeNever.
QString EventTimeText(float universalHours, float timeZoneOffset);

}  // namespace solarsys
