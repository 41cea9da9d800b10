/*
 * Turns the bytes of a binary star catalogue into display lines and computes where the companion
 * stands at a given epoch. ReadVisualBinaries finds the marker line, derives the column table from
 * it, then parses each data line into the shared CurrentBinary and formats those that have an
 * orbit. BinaryColumns must be filled before ParseBinaryRecord is called, since that function
 * reads the table from there. BinaryStarPosition does the orbit arithmetic for both the list and
 * the ephemeris. The ephemeris works on a record already parsed, and its toolbar entry takes
 * whatever CurrentBinary holds at that moment.
 */
#include "solarsys/visual_binaries.h"

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/keplerian_orbits.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/julian_day_split.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "platform/codepage.h"
#include "solarsys/element_files.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace solarsys {

BinaryColumnTable BinaryColumns;
astro::OrbitalElements CurrentBinary;
int SelectedBinaryRow = 0;

namespace {

// Field numbers in reading order.
enum Field : int {
  // These values index kBinaryFieldLetters and the column table alike, so the order here must
  // match the letters one for one. Each unit comes after its value because the parser rescales a
  // number it has already stored.
  kRaField, kDecField, kConstellationField, kFirstNameField, kSecondNameField, kPrimaryMagField,
  kSecondaryMagField, kPeriodField, kPeriodUnitField, kAxisField, kAxisUnitField, kInclinationField,
  kNodeField, kPeriastronField, kPeriastronUnitField, kEccentricityField, kArgumentField,
};

// The epoch unit "d" counts days from this Julian day.
constexpr double kEpochDayZero = 2500000.0;
constexpr double kDaysPerYearOfPeriod = 365.0;
constexpr double kDaysPerYear = 365.25;
constexpr int kDashLineLength = 85;
constexpr int kIdentityIndent = 40;
constexpr int kSexagesimalRaListStyle = 30;
constexpr int kSexagesimalDecListStyle = 31;
const QString kLineBreak = QStringLiteral("\r\n");
const QString kInch = QStringLiteral("\"");
const QString kDegree = QStringLiteral("\u00BA");

// Drops leading blanks but keeps trailing ones, and stops at the end of the line. With Start 86
// and Width 3 on a line of 87 characters it returns at most 2 characters.
QString Cut(QStringView line, const BinaryColumn& column) {
  if (column.Width <= 0 || column.Start < 1 || column.Start > line.size()) return QString();
  const QStringView field = line.mid(column.Start - 1, std::min<qsizetype>(column.Width, line.size() - column.Start + 1));
  qsizetype first = 0;
  while (first < field.size() && field[first] == u' ') ++first;
  return field.mid(first).toString();
}

QString G(double value) { return core::GeneralNumberText(value); }

// Writes text into columns first .. last (1-based) of line, cut to the slot
// or padded with blanks.
void PutColumns(QString& line, int first, int last, const QString& text) {
  // Both ends are inclusive, so columns 17 to 19 are 3 wide. Replacing a slot by text of the same
  // width keeps everything to its right in place, which the source fields behind the display part
  // depend on.
  const int width = last - first + 1;
  line.replace(first - 1, width, core::FitToWidth(text, width, core::kAlignLeft));
}

// The decimal year of a Julian day on the program's year scale.
double JulianDayAsYear(double jd) {
  // The reference is noon on 1 January, so that noon gives the whole year and the midnight before
  // it falls just below: JD 2451544.5 gives 2000 - 0.5 / 365.25, about 1999.9986.
  const double year = core::SplitJulianDay(jd).Year;
  return year + (jd - astro::JulianDay(year, 1, 1.5)) / kDaysPerYear;
}

// The lines of a text file, LF or CR LF ended, decoded from Windows-1252.
QStringList FileLines(const QByteArray& bytes) {
  // Blank lines are kept as empty entries, but a line end at the very end of the file adds none.
  QStringList lines;
  qsizetype start = 0;
  while (start < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0) end = bytes.size();
    qsizetype stop = end;
    // The test against start keeps an empty line from looking at the byte before it. One CR at
    // most is removed.
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    // Windows-1252 uses one byte per character, so the column positions survive decoding, and the
    // byte 0xBA becomes the º that the marker line is searched for.
    lines.append(platform::DecodeCp1252(QByteArrayView(bytes.constData() + start, stop - start)));
    start = end + 1;
  }
  return lines;
}

}  // namespace

void ResetVisualBinaries() {
  BinaryColumns = BinaryColumnTable{};
  // A fresh record also drops the position and magnitudes, which ParseBinaryLine would otherwise
  // carry over into the next line.
  CurrentBinary = astro::OrbitalElements{};
  SelectedBinaryRow = 0;
}

BinaryColumnTable BuildBinaryColumns(QStringView markerLine) {
  BinaryColumnTable table;
  for (int k = 0; k < kBinaryFieldCount; ++k) {
    const QChar letter = kBinaryFieldLetters[k];
    const qsizetype first = markerLine.indexOf(letter);
    // A letter that is absent leaves its column at Width 0, which the parser skips. A run of five
    // H at the very start of the marker line gives Start 86 and Width 5; a later run of the same
    // letter is ignored.
    BinaryColumn& column = table.Columns[static_cast<std::size_t>(k)];
    // A start beyond the 16-bit column range is a letter that is not read.
    if (first < 0 || first + 1 + kBinaryLineOffset > std::numeric_limits<int16_t>::max()) continue;
    qsizetype run = 1;
    while (first + run < markerLine.size() && markerLine[first + run] == letter) ++run;
    column.Start = static_cast<int16_t>(first + 1 + kBinaryLineOffset);
    column.Width = static_cast<int16_t>(std::min<qsizetype>(run, std::numeric_limits<int16_t>::max()));
  }
  // The count is set even when letters are missing. In a default table it is 0, so parsing with
  // one reads no field at all.
  table.LetterCount = kBinaryFieldCount;
  return table;
}

QString BinaryFirstName(const astro::OrbitalElements& b) {
  const qsizetype lineBreak = b.Name.indexOf(kLineBreak);
  return lineBreak < 0 ? b.Name : b.Name.left(lineBreak);
}

bool IsEmptyBinary(const astro::OrbitalElements& b) {
  // The negated comparison makes a NaN sum count as empty, which a plain "< 0.001" would not.
  return !(std::fabs(BinaryPackedDec(b)) + BinaryPackedRA(b) >= 0.001);
}

bool HasBinaryOrbit(const astro::OrbitalElements& b) {
  const double e = b.Eccentricity;
  // These are the preconditions of BinaryStarPosition: it divides by the period and by 1 - e, and
  // a NaN or infinite element would spread into the place. NaN fails the comparisons, so period
  // and eccentricity need no more than what is tested here.
  return BinaryPeriod(b) > 0 && std::isfinite(BinaryPeriod(b)) && e >= 0 && e < 1 && std::isfinite(BinaryAxis(b)) &&
         std::isfinite(b.Inclination) && std::isfinite(b.ArgPerihelion) && std::isfinite(b.AscendingNode) &&
         std::isfinite(PeriastronEpoch(b));
}

void ParseBinaryLine(QStringView line, const BinaryColumnTable& columns, astro::OrbitalElements& record) {
  record.Name.clear();
  record.Reference.clear();
  record.Kind = 0;
  record.EpochJD = 0;
  record.PerihelionOrAxis = 0;
  record.Eccentricity = 0;
  record.Inclination = 0;
  record.ArgPerihelion = 0;
  record.AscendingNode = 0;
  record.PerihelionTimeOrMeanAnomaly = 0;
  record.MagH = 0;
  record.MagG = 0;
  // The clamp keeps the index inside Columns whatever count the table carries.
  const int count = std::clamp<int>(columns.LetterCount, 0, kBinaryFieldCount);
  for (int k = 0; k < count; ++k) {
    const BinaryColumn& column = columns.Columns[static_cast<std::size_t>(k)];
    // A field that lies wholly past the end of the line is not read: a
    // blank line keeps the position and magnitudes of the line before.
    if (column.Width <= 0 || column.Start > line.size()) continue;
    const QString text = Cut(line, column);
    const double number = core::LenientNumber(text);
    switch (k) {
      case kRaField: record.HelioX = number; break;
      case kDecField: record.HelioY = number; break;
      case kConstellationField: record.Reference = text; break;
      case kFirstNameField: record.Name = core::StripBlanks(text); break;
      // Appends to the name stored by the case before. The line break is added even when the
      // second name is blank, and BinaryListLine takes its presence as the sign that there is a
      // name to show.
      case kSecondNameField: record.Name += kLineBreak + core::StripBlanks(text); break;
      case kPrimaryMagField: record.SunX = number; break;
      case kSecondaryMagField: record.SunY = number; break;
      case kPeriodField: record.MagH = number; break;
      case kPeriodUnitField:
        // The units rescale the stored period to years: 1.5 with "c" becomes 150, and 730 with "d"
        // becomes 2. Any other unit leaves the number as it is.
        if (text == u"c") record.MagH *= 100;
        if (text == u"d") record.MagH /= kDaysPerYearOfPeriod;
        break;
      case kAxisField: record.PerihelionOrAxis = number; break;
      case kAxisUnitField:
        // Thousandths become whole arcseconds: 250 with "m" is stored as 0.25.
        if (text == u"m") record.PerihelionOrAxis /= 1000;
        break;
      case kInclinationField: record.Inclination = number; break;
      case kNodeField: record.AscendingNode = number; break;
      case kPeriastronField: record.PerihelionTimeOrMeanAnomaly = number; break;
      case kPeriastronUnitField:
        if (text == u"d") record.PerihelionTimeOrMeanAnomaly = JulianDayAsYear(record.PerihelionTimeOrMeanAnomaly + kEpochDayZero);
        break;
      case kEccentricityField: record.Eccentricity = number; break;
      case kArgumentField: record.ArgPerihelion = number; break;
      default: break;
    }
  }
}

void ParseBinaryRecord(QStringView line) { ParseBinaryLine(line, BinaryColumns, CurrentBinary); }

float DecodePackedSexagesimal(double value, bool declination) {
  if (!std::isfinite(value)) return 0;
  // The digits are taken from the decimal text, because splitting the binary fraction by
  // multiplication could turn 42 minutes into 41. For a declination of -1.27 the whole part is 1
  // and the minutes 27, giving -1.45.
  const QString text = core::DecimalNumberText(std::fabs(value));
  const qsizetype point = text.indexOf(u'.');
  const double whole = core::LenientNumber(point < 0 ? QStringView(text) : QStringView(text).left(point));
  const QString fraction = point < 0 ? QString() : text.mid(point + 1);
  const auto digits = [&fraction](int from) {
    // Missing digits are filled with zeros on the right, so 12.5 means 12 h 50 min and not 5 min.
    const QString part = (fraction.mid(from, 2) + QStringLiteral("00")).left(2);
    return (part[0].unicode() - u'0') * 10 + (part[1].unicode() - u'0');
  };
  const double exact = whole + digits(0) / 60.0 + digits(2) / 3600.0;
  // Capped before the cast, as a double beyond the range of float has no defined conversion.
  const float decoded = static_cast<float>(std::min<double>(exact, std::numeric_limits<float>::max()));
  // The sign comes from the value itself, since a whole part of 0 cannot carry it: -0.30 gives
  // -0.5.
  return declination && value < 0 ? -decoded : decoded;
}

double MapTimeAsYear(const core::MapTimeFields& time, double timeZoneOffset) {
  // The zone offset is subtracted to reach universal time: 14:00 at offset +2 on 1 January is
  // 12:00, exactly the whole year. The year stays the local one, so early hours of 1 January can
  // come out slightly below it.
  const double jd = astro::JulianDay(time.Year, time.Month, time.Day) +
                    (time.Hour + time.Minute / 60.0 + time.Second / 3600.0 - timeZoneOffset) / 24.0;
  return time.Year + (jd - astro::JulianDay(time.Year, 1, 1.5)) / kDaysPerYear;
}

double MapTimeAsYear() {
  core::MapTimeFields time;
  // Replaces whatever a failed parse left in the fields with the defaults.
  if (!core::ParseMapTime(core::MapTimeText, time)) time = core::MapTimeFields{};
  return MapTimeAsYear(time, core::TimeZoneOffset);
}

void BinaryStarPosition(double t, const astro::OrbitalElements& orbit, double& rho, double& theta) {
  const double e = orbit.Eccentricity;
  const double n = 360.0 / BinaryPeriod(orbit);
  // The anomaly is negative before periastron and may span many turns. For P = 100, T = 2000 and t
  // = 2025 it is 90 degrees.
  const double meanAnomaly = n * (t - PeriastronEpoch(orbit)) * astro::kDegreesToRadians;
  const double eccentric = astro::SolveKepler(e, meanAnomaly);
  const double r = BinaryAxis(orbit) * (1 - e * std::cos(eccentric));
  // Twice an arctangent covers -180 to 180 degrees, so v falls in the correct half of the orbit.
  // Whole turns lost here do not matter, as v is used only through its sine and cosine.
  const double v = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(eccentric / 2)) * astro::kRadiansToDegrees;
  // The y part lies across the line of nodes and is foreshortened by the inclination; the x part
  // lies along that line and keeps its length.
  const double y = astro::CosDeg(orbit.Inclination) * astro::SinDeg(v + orbit.ArgPerihelion);
  const double x = astro::CosDeg(v + orbit.ArgPerihelion);
  // r cos(v + w) / cos d of the method, without its 0 / 0 where cos(v + w)
  // is 0 (the companion crossing the line of sight at i = 90 degrees).
  rho = r * std::sqrt(x * x + y * y);
  // The angle so far is measured from the node; adding the node's own angle refers it to north and
  // can leave 0 to 360, hence the normalising.
  theta = astro::Atan2Deg(y, x) + orbit.AscendingNode;
  astro::Normalize360(theta);
}

QString BinaryListLine(const QString& paddedLine, const astro::OrbitalElements& record, double t0) {
  QString line = paddedLine;
  // PutColumns needs the slots to exist, so a shorter line is first widened to the full display
  // part. The source fields from column 86 on stay untouched and the line can be parsed again.
  if (line.size() < kBinaryLineOffset) line = line.leftJustified(kBinaryLineOffset, u' ');
  if (record.Name.contains(kLineBreak)) PutColumns(line, 1, 15, BinaryFirstName(record));
  PutColumns(line, 17, 19, BinaryConstellation(record));
  PutColumns(line, 21, 28, core::FormatSexagesimal(DecodePackedSexagesimal(BinaryPackedRA(record), false),
                                                   kSexagesimalRaListStyle));
  PutColumns(line, 30, 36, core::FormatSexagesimal(DecodePackedSexagesimal(BinaryPackedDec(record), true),
                                                   kSexagesimalDecListStyle));
  // The number is cut to five characters with its leading blank so that "m-" always fits the seven
  // columns: 4.65 gives " 4.65m-" and 12.30 gives " 12.3m-".
  PutColumns(line, 37, 43, (u' ' + core::Format(PrimaryMagnitude(record), u"#0.00")).left(5) + QStringLiteral("m-"));
  PutColumns(line, 44, 49, core::Format(SecondaryMagnitude(record), u"#0.00") + u'm');
  PutColumns(line, 51, 62, G(BinaryPeriod(record)).left(11) + u'y');
  PutColumns(line, 63, 65, QString());
  PutColumns(line, 66, 69, QStringLiteral("Now="));
  double rho = 0, theta = 0;
  // Without an orbit both values stay 0 and are shown as such.
  if (HasBinaryOrbit(record)) BinaryStarPosition(t0, record, rho, theta);
  PutColumns(line, 70, 82,
             core::FitToWidth(core::Format(rho, u"##0.00"), 6, core::kAlignRight) + kInch + u' ' +
                 core::FitToWidth(core::Format(theta, u"##0"), 3, core::kAlignRight) + kDegree);
  PutColumns(line, 83, 85, QString());
  return line;
}

BinaryCatalogue ReadVisualBinaries(const QByteArray& bytes, double t0) {
  BinaryCatalogue catalogue;
  const QStringList lines = FileLines(bytes);
  qsizetype header = 0;
  while (header < lines.size() && !IsMarkerLine(lines[header])) ++header;
  // A file that ends at its header has no marker line: as if not found.
  if (header + 1 >= lines.size()) return catalogue;
  catalogue.Found = true;
  // This must precede the loop, because ParseBinaryRecord takes its columns from here. When no
  // marker line is found, the table of the previous load is left in place.
  BinaryColumns = BuildBinaryColumns(lines[header + 1]);
  const QString blanks(kBinaryLineOffset, u' ');
  for (qsizetype i = header + 2; i < lines.size(); ++i) {
    const QString padded = blanks + lines[i];
    ParseBinaryRecord(padded);
    // Parsing clears the period, so a blank line has no orbit and is not listed. An unlisted line
    // still changes CurrentBinary, and its position and magnitudes can pass to the next line.
    if (HasBinaryOrbit(CurrentBinary)) catalogue.Lines.append(BinaryListLine(padded, CurrentBinary, t0));
  }
  return catalogue;
}

QStringList BinaryElementTexts(const astro::OrbitalElements& b) {
  const float ra = DecodePackedSexagesimal(BinaryPackedRA(b), false);
  const float dec = DecodePackedSexagesimal(BinaryPackedDec(b), true);
  return {
      QStringLiteral("AR=") + core::FormatSexagesimal(ra, kBinaryRaStyle),
      QStringLiteral("DEC=") + core::FormatSexagesimal(dec, kBinaryDecStyle),
      QStringLiteral("m=") + G(PrimaryMagnitude(b)) + u'-' + G(SecondaryMagnitude(b)),
      QStringLiteral("T=") + G(BinaryPeriod(b)),
      QStringLiteral("a=") + G(BinaryAxis(b)),
      QStringLiteral("i=") + G(b.Inclination),
      QStringLiteral("w=") + G(b.ArgPerihelion),
      QStringLiteral("P=") + G(PeriastronEpoch(b)),
      QStringLiteral("e=") + G(b.Eccentricity),
      QStringLiteral("n=") + G(b.AscendingNode),
  };
}

QStringList BinaryEphemerisLines(const astro::OrbitalElements& record, double t0) {
  if (IsEmptyBinary(record) || !HasBinaryOrbit(record)) return {};
  QStringList lines = {core::FitToWidth(BinaryFirstName(record), kIdentityIndent, core::kAlignLeft) +
                       QStringLiteral("CON=") + BinaryConstellation(record)};
  for (const QString& text : BinaryElementTexts(record)) lines.append(QString(kIdentityIndent, u' ') + text);
  lines.append(QString(kDashLineLength, u'-'));
  lines.append(QString());
  const double period = BinaryPeriod(record);
  const double step = period / 100;
  double t = t0;
  // A period of 50 from 2024 steps by 0.5 up to 2074, which makes 101 rows. The row limit also
  // ends the loop when the step is too small to change t at all.
  for (int row = 0; row < kMaxBinaryEpochs && t <= t0 + period; ++row, t += step) {
    double rho = 0, theta = 0;
    BinaryStarPosition(t, record, rho, theta);
    lines.append(core::FitToWidth(core::Format(t, u"#############0.000"), 15, core::kAlignLeft) +
                 QStringLiteral("  Distance (arcsec) = ") +
                 core::FitToWidth(core::Format(rho, u"#####0.000") + kInch, 10, core::kAlignLeft) +
                 QStringLiteral("  Position angle (deg) = ") +
                 core::FitToWidth(core::Format(theta, u"##000.00") + kDegree, 10, core::kAlignLeft));
  }
  return lines;
}

void ListBinaryEphemeris() {
  const QStringList lines = BinaryEphemerisLines(CurrentBinary, MapTimeAsYear());
  // An empty list covers both a record without a position and one without an orbit, and the hook
  // is then not called.
  if (lines.isEmpty()) return;
  core::CallHook(core::Hooks().Help.AppendClipboardList, core::ClipboardListStep::Append, lines, QString());
}

}  // namespace solarsys
