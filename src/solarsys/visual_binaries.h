// Visual binary stars: the catalogue file EPHEM/VIS_BIN.TXT, the orbit record
// of the current binary, its apparent place (separation and position angle),
// its ephemeris listing, the centring of the map on it and the plot of its
// orbit.
//
// The file: any preamble; a header line that reads "[DATA]" once its blanks
// at both ends are removed, in any letter case; a marker line whose runs of
// the 17 field letters "HºCLlMmPpAaINTtEW" (º is the byte 0xBA) fix the
// columns of each field; then one binary a line. Every data line is read with
// 85 blanks in front of it, the room the display line of the list window uses
// for its own columns, so that one column table reads both.
//
// The orbit record is the shared astro::OrbitalElements with some fields given
// binary meanings; read those through the accessors below.
#pragma once

#include "astro/body_records.h"
#include "core/map_time.h"
#include "platform/drawing_surface.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>

namespace solarsys {

// --- the file and its column table ---

// The path of the catalogue under the root folder.
inline constexpr char kVisualBinaryFile[] = "EPHEM/VIS_BIN.TXT";
// The message of a missing file, and of a file that is there but without
// its header line or unreadable.
inline constexpr char kBinaryFileMissingText[] = "Visual binaries database not found in the efem folder";
inline constexpr char kBinaryFileUnreadableText[] = "Visual binaries database could not be read";
inline constexpr char kBinaryFileMissingTitle[] = "Loading failed";

// The field letters in reading order; a unit letter follows the value it
// changes, so the order is binding.
inline constexpr int kBinaryFieldCount = 17;
inline const QString kBinaryFieldLetters = QStringLiteral("H\u00BACLlMmPpAaINTtEW");
// The blanks in front of every data line.
inline constexpr int kBinaryLineOffset = 85;

// A field's columns in a padded line (1-based start, width); Width 0 when the
// marker line lacks the letter.
struct BinaryColumn {
  int16_t Start = 0;
  int16_t Width = 0;
  bool operator==(const BinaryColumn&) const = default;
};
struct BinaryColumnTable {
  std::array<BinaryColumn, kBinaryFieldCount> Columns{};
  int16_t LetterCount = 0;
  bool operator==(const BinaryColumnTable&) const = default;
};

// The columns the marker line gives: for each letter its first occurrence
// (case-sensitive) plus 85 as start, and the length of its run there.
BinaryColumnTable BuildBinaryColumns(QStringView markerLine);

// --- program state ---

// The column table of the last load (kept between loads).
extern BinaryColumnTable BinaryColumns;
// The binary parsed last: after a load the file's last data line, after a
// pick the binary plotted.
extern astro::OrbitalElements CurrentBinary;
// The list row (from 0) last picked; the load selects it again.
extern int SelectedBinaryRow;

// Empties CurrentBinary and BinaryColumns and selects row 0.
void ResetVisualBinaries();

// --- the binary meanings of the record's fields ---

// Right ascension and declination as read, packed h.mmss and ±d.mmss.
inline double BinaryPackedRA(const astro::OrbitalElements& b) { return b.HelioX; }
inline double BinaryPackedDec(const astro::OrbitalElements& b) { return b.HelioY; }
// Magnitudes of the primary and of the secondary.
inline double PrimaryMagnitude(const astro::OrbitalElements& b) { return b.SunX; }
inline double SecondaryMagnitude(const astro::OrbitalElements& b) { return b.SunY; }
// Period P in years.
inline double BinaryPeriod(const astro::OrbitalElements& b) { return b.MagH; }
// Semi-major axis a in arcseconds.
inline double BinaryAxis(const astro::OrbitalElements& b) { return b.PerihelionOrAxis; }
// Epoch of periastron T, decimal year.
inline double PeriastronEpoch(const astro::OrbitalElements& b) { return b.PerihelionTimeOrMeanAnomaly; }
// The constellation.
inline const QString& BinaryConstellation(const astro::OrbitalElements& b) { return b.Reference; }
// The first name: Name up to its line break (all of it without one).
QString BinaryFirstName(const astro::OrbitalElements& b);

// No binary parsed yet: |packed declination| + packed right ascension below
// 0.001.
bool IsEmptyBinary(const astro::OrbitalElements& b);
// Whether the record has an orbit with a place: a positive period and an
// eccentricity from 0 up to 1 excluded (finite numbers).
bool HasBinaryOrbit(const astro::OrbitalElements& b);

// --- reading ---

// Fills `record` from a padded line with the columns of `columns`: Name,
// Reference and the orbit fields cleared first, the position and magnitudes
// kept until a field gives them. A field that starts past the end of the
// line is not read (so a blank line keeps the position and magnitudes of the
// line before), and no field reads past the line.
void ParseBinaryLine(QStringView line, const BinaryColumnTable& columns, astro::OrbitalElements& record);
// The same into CurrentBinary with BinaryColumns.
void ParseBinaryRecord(QStringView line);

// Hours or degrees of a packed h.mmss or ±d.mmss value: the first two digits
// of the fraction are minutes, the next two seconds, later digits ignored; a
// declination keeps the value's sign, a right ascension is taken positive.
float DecodePackedSexagesimal(double value, bool declination);

// The map time as a decimal year: Y + (JD - JulianDay(Y, 1, 1.5)) / 365.25,
// JD the universal time of the local date and time (Y its year), so that
// 1 January 12:00 universal time is the whole year.
double MapTimeAsYear(const core::MapTimeFields& time, double timeZoneOffset);
// The same for core::MapTimeText and core::TimeZoneOffset (2000-01-01 00:00
// when the text does not read as a time).
double MapTimeAsYear();

// The catalogue read from its bytes: whether the header and the marker line
// were found, and one display line for each data line with a positive period
// and an eccentricity from 0 up to 1 excluded, with the place at t0. Sets
// BinaryColumns, and CurrentBinary to the last data line (listed or not).
struct BinaryCatalogue {
  bool Found = false;
  QStringList Lines;
};
BinaryCatalogue ReadVisualBinaries(const QByteArray& bytes, double t0);

// The styles (core::FormatSexagesimal) of the right ascension and the
// declination in the listing and the caption ("12 41.7", "-1 27.0").
inline constexpr int kBinaryRaStyle = 10;
inline constexpr int kBinaryDecStyle = 11;

// The element texts of the listing and the caption, one a line: "AR=" and
// the right ascension, "DEC=" and the declination, "m=" with both
// magnitudes, then "T=" the period, "a=", "i=", "w=", "P=" the epoch of
// periastron, "e=" and "n=" the node (numbers in the general number text).
QStringList BinaryElementTexts(const astro::OrbitalElements& b);

// The display line of the list for a padded data line whose record is
// `record`, with its place at t0.
QString BinaryListLine(const QString& paddedLine, const astro::OrbitalElements& record, double t0);

// --- place, listing and centring ---

// Separation rho (arcseconds) and position angle theta (degrees, 0 .. 360,
// from north through east) at the decimal year t, by the method of Meeus
// (Astronomical Algorithms, chapter 57). Needs HasBinaryOrbit.
void BinaryStarPosition(double t, const astro::OrbitalElements& orbit, double& rho, double& theta);

// At most this many rows of the ephemeris listing and points of the orbit.
inline constexpr int kMaxBinaryEpochs = 121;

// The ephemeris listing of a record from t0 over one period: eleven identity
// lines, a line of 85 "-", an empty line, then a row each P/100 years while
// the epoch is within t0 + P. Empty for an empty record or one without an
// orbit.
QStringList BinaryEphemerisLines(const astro::OrbitalElements& record, double t0);

// The toolbar's listing of CurrentBinary, appended to the quick-reference
// window (app hook AppendClipboardList). Does nothing for an empty record.
// The map's centring on the binary moves the main chart, so it lives with
// the window side (vis_bin.h).
void ListBinaryEphemeris();

// --- the orbit plot ---

// The tick step of the scales and its label picture for a full width in
// arcseconds: 0.001 ("##0.000") and on through 0.01, 0.1, 1, 10 to 100 while
// the width holds more than 25 steps.
struct BinaryTickStep {
  double Step = 0.001;
  const char16_t* Picture = u"##0.000";
};
BinaryTickStep TickStepForWidth(double fullWidth);
// The step of the year marks for a period P (years), and the first mark for
// the map's calendar year.
double YearMarkStep(double period);
double FirstYearMark(int year, double step);

// The orbit plot's colours.
inline constexpr platform::Colour kBinaryAxisColour = 75 + 256 * 75 + 65536 * 75;
inline constexpr platform::Colour kBinaryOrbitColour = 255;
inline constexpr platform::Colour kBinaryMarkOutline = 0xFFFFFF;
inline constexpr platform::Colour kBinaryMarkFill = 255;
inline constexpr platform::Colour kBinaryYearColour = 255 + 256 * 255;
inline constexpr platform::Colour kBinaryNowColour = 256 * 255;
inline constexpr platform::Colour kBinaryStarOutline = 170 + 256 * 170 + 65536 * 170;
inline constexpr platform::Colour kBinaryStarFill = 0xFFFFFF;

// Parses the display line into CurrentBinary and draws its apparent orbit on
// the surface (north up, east left, the primary in the centre; year marks,
// scales, the companion now) for the map time `t0` of calendar year `year`.
// Returns the caption text (lines joined by CR LF).
QString PlotBinaryOrbit(const QString& line, platform::DrawingSurface& surface, double t0, int year);
// The same for the map time.
QString PlotBinaryOrbit(const QString& line, platform::DrawingSurface& surface);

}  // namespace solarsys
