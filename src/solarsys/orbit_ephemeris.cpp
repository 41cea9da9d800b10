/*
 * Computes where a comet or minor planet stands at fixed steps around the map's date and turns the
 * results into list text. ComputeOrbitEphemeris derives the centre instant from the sky time and
 * the site's time zone, then for each row takes the Sun's coordinates, solves the orbit with them
 * and stores both places. PhysicalDataLines starts from a stored row's date, solves the orbit
 * again for that instant and adds rise, transit and set. Both write into the caller's elements and
 * position, which afterwards belong to the last instant solved.
 */
#include "solarsys/orbit_ephemeris.h"

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/ephemeris_helpers.h"
#include "astro/keplerian_orbits.h"
#include "astro/night_info.h"
#include "astro/precession.h"
#include "astro/rise_set.h"
#include "astro/sidereal_time.h"
#include "astro/sky_time.h"
#include "astro/vsop87.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "core/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace solarsys {

namespace {

const QString kMidnightText = QStringLiteral(" 00:00");

// A text cut or padded with blanks to a width.
QString Fixed(const QString& text, int width) { return text.leftJustified(width, u' ', true); }

// The Sun's geocentric rectangular coordinates of J2000.0 at jd; zeros when
// the series file is unusable (the orbit then gives no sensible place, and
// the row shows what it gives).
void SunAt(double jd, double& x, double& y, double& z) {
  x = y = z = 0;
  astro::SunRectangular(jd, astro::J2000Day(), x, y, z);
}

// Julian day of 0h of the date that a Julian day of 0h names, clear of
// rounding in the sums that made it.
double DayStart(double jd) { return std::floor(jd - 0.5 + 1e-6) + 0.5; }

}  // namespace

QString EphemerisDateText(double rowDate) {
  QString text = astro::JdToText(rowDate);
  // A date that does not fall on midnight keeps its time: indexOf then gives -1 and nothing is
  // cut.
  const qsizetype at = text.indexOf(kMidnightText, 1);
  if (at > 0) text.truncate(at);
  return text;
}

QString EphemerisLine(const QString& dateText, double rowDate, double ra, double dec, double elongation,
                      double magnitude) {
  // The columns line up because every part but the last is cut or padded to its width: 23, 12, 8,
  // 7 and 7 characters with a blank after each. The magnitude is only cut, to 6, so a line has at
  // most 68 characters.
  return Fixed(dateText, 23) + u' ' + Fixed(astro::WeekdayName(rowDate), 12) + u' ' +
         Fixed(core::FormatSexagesimal(ra, 30), 8) + u' ' + Fixed(core::FormatSexagesimal(dec, 31), 7) + u' ' +
         Fixed(core::Format(elongation, u"###0.0") + QStringLiteral("º"), 7) + u' ' +
         (core::Format(magnitude, u"#0.0") + u'm').left(6);
}

OrbitEphemeris ComputeOrbitEphemeris(astro::OrbitalElements& elements, astro::BodyPosition& position) {
  OrbitEphemeris table;
  table.Lines << kEphemerisHeader;
  astro::ComputeNightInfo(astro::kNightInfoFull);
  double year = 0;
  double month = 0;
  double day = 0;
  double hours = 0;
  astro::JdToText(astro::JulianDayAt0h, year, month, day, hours);
  const double zone = static_cast<double>(core::TimeZoneOffset) / 24;
  // Rebuilding the day from year, month and day drops the hours. With a time zone of +2 h and a
  // map date whose 0h is 2460000.5, the centre is 2460000.5 - 2/24 = 2460000.41667, which is local
  // midnight in universal time.
  table.CentreJD = astro::JulianDay(year, month, day) - zone;
  for (int n = 1; n <= kEphemerisRows; ++n) {
    // Row 1 lies at -180 days, row 19 at -180 + 10 * 18 = 0 and row 73 at -180 + 720 = 540.
    const double t = table.CentreJD + kEphemerisFirstDay + kEphemerisStepDays * (n - 1);
    double x = 0;
    double y = 0;
    double z = 0;
    SunAt(t, x, y, z);
    const double r = std::sqrt(x * x + y * y + z * z);
    // SunAt leaves a zero vector when it has no coordinates, so r is tested before the division.
    // The step after it turns an angle given as 350 into -10.
    double sunDec = r > 0 ? astro::ArcSinD(z / r) : 0;
    if (sunDec > 90) sunDec -= 360;
    auto& row = table.Rows[static_cast<std::size_t>(n)];
    // Radians to degrees, then 15 degrees to the hour: pi/2 becomes 90 and then 6 h.
    row[kRowSunRA] = astro::ArcTan2(y, x) / astro::kDegreesToRadians / 15;
    row[kRowSunDec] = sunDec;
    table.RowCount = static_cast<int16_t>(n);
    int16_t ok = 0;
    astro::OrbitPosition(elements, t, x, y, z, position, ok);
    // Adding the zone again undoes the shift made for the centre, so the column holds 0h of the
    // local date while the orbit is solved for t.
    row[kRowDate] = t + zone;
    row[kRowRA] = position.RA;
    row[kRowDec] = position.Dec;
    row[kRowMagnitude] = position.Magnitude;
    row[kRowElongation] = position.Elongation;
    row[kRowPhaseAngle] = position.PhaseAngle;
    row[kRowEarthDistance] = position.EarthDistance;
    row[kRowSunDistance] = position.SunDistance;
    const QString date = EphemerisDateText(row[kRowDate]);
    // The strict comparison keeps the earliest of equally bright rows. A NaN compares false and a
    // magnitude clamped to the float maximum is above the starting 1e32, so neither can be chosen;
    // if no row qualifies, BrightestDate stays empty.
    if (const float magnitude = SingleMagnitude(position.Magnitude); magnitude < table.Brightest) {
      table.Brightest = magnitude;
      table.BrightestDate = date;
    }
    table.Lines << EphemerisLine(date, row[kRowDate], position.RA, position.Dec, position.Elongation,
                                 position.Magnitude);
    if (n == kCentreRow) {
      table.CentreLine = n;
      table.CentreMagnitude = position.Magnitude;
    }
  }
  astro::ComputeNightInfo(astro::kNightInfoFull);
  return table;
}

float SingleMagnitude(double magnitude) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  // NaN is returned before the clamp, which needs values that can be ordered. An infinite
  // magnitude passes through the clamp and ends as about 3.4e38 with its sign.
  if (std::isnan(magnitude)) return std::numeric_limits<float>::quiet_NaN();
  return static_cast<float>(std::clamp(magnitude, -kLargest, kLargest));
}

// "Rise" gets 21 dots and "Elongation from the Sun" gets 2; a label longer than 25 characters
// would be cut.
QString DottedLabel(const QString& label) { return (label + QString(40, u'.')).left(25); }

QString EventTimeText(float universalHours, float timeZoneOffset) {
  // The marker is compared before the time zone is added, since the sum would no longer equal it.
  // After that a time such as 23.5 h with a zone of +2 gives 25.5, which is normalised before it
  // is formatted.
  if (universalHours == astro::kRiseSetTimeNever) return QStringLiteral("NO");
  float local = universalHours + timeZoneOffset;
  astro::NormalizeAngle(local, 2);
  return core::FormatSexagesimal(local, 21);
}

QString DeclinationText(double dec) {
  double whole = 0;
  double minutes = 0;
  double seconds = 0;
  return (dec > 0 ? QStringLiteral("+") : QString()) + astro::SplitSexagesimal(dec, whole, minutes, seconds);
}

std::array<QString, 3> RiseTransitSetTexts(double raOfDate, double decOfDate, double dayStart) {
  // One sidereal time serves all three events, so dayStart must be a 0h Julian day and not the
  // instant of the place.
  const auto gst0 = static_cast<float>(astro::SiderealTimeAt0hOf(dayStart));
  const auto event = [&](int mode) {
    float h0 = 0;
    return EventTimeText(astro::RiseSetTime(mode, gst0, raOfDate, decOfDate, core::SiteLatitude,
                                            core::SiteLongitude, h0),
                         core::TimeZoneOffset);
  };
  // The modes of RiseSetTime are not in the order of the result: 2 is the rise, 0 the transit and
  // 1 the set.
  return {event(2), event(0), event(1)};
}

QStringList PhysicalDataLines(const ExplorerTable& rows, int row, astro::OrbitalElements& elements,
                              astro::BodyPosition& position) {
  const auto& r = rows[static_cast<std::size_t>(row)];
  const double rowDate = r[kRowDate];
  const double zone = static_cast<double>(core::TimeZoneOffset) / 24;
  // The row's own instant: local midnight of its date in universal time.
  const double jd = rowDate - zone;
  double x = 0;
  double y = 0;
  double z = 0;
  SunAt(jd, x, y, z);
  int16_t ok = 0;
  astro::OrbitPosition(elements, jd, x, y, z, position, ok);

  // Rise, transit and set with the sidereal time at 0h of the row's date and
  // the place referred to the equinox of that instant.
  double raOfDate = position.RA;
  double decOfDate = position.Dec;
  // Precession changes its arguments in place, so it works on copies; position keeps the J2000.0
  // place that the lines below print.
  astro::PrecessPlace(astro::kJ2000, jd, raOfDate, decOfDate);
  // DayStart absorbs the error of adding and subtracting the zone: 2460000.4999999 still gives
  // 2460000.5 and not the day before.
  const std::array<QString, 3> events = RiseTransitSetTexts(raOfDate, decOfDate, DayStart(rowDate));

  double whole = 0;
  double minutes = 0;
  double seconds = 0;
  const QString kind = elements.Kind == astro::kCometOrbit ? QStringLiteral("COMET") : QStringLiteral("MINOR PLANET");
  QStringList lines;
  lines << QString();
  lines << kind + u' ' + position.Name;
  lines << QString(100, u'_');
  lines << astro::JdToText(rowDate);
  lines << QString();
  lines << QStringLiteral("Topocentric Apparent Equatorial Coordinates J2000.0");
  lines << DottedLabel(QStringLiteral("R.A. ")) + u' ' + astro::SplitSexagesimal(position.RA, whole, minutes, seconds);
  // No blank follows the label here, because the sign of the declination takes that column.
  lines << DottedLabel(QStringLiteral("DEC. ")) + DeclinationText(position.Dec);
  lines << QString();
  lines << DottedLabel(QStringLiteral("Rise")) + u' ' + events[0];
  lines << DottedLabel(QStringLiteral("Transit")) + u' ' + events[1];
  lines << DottedLabel(QStringLiteral("Set")) + u' ' + events[2];
  lines << QString();
  lines << QStringLiteral("Physical ephemerides");
  lines << QString();
  lines << DottedLabel(QStringLiteral("Distance to the Earth")) + u' ' + core::Format(position.EarthDistance, u"0.000") +
               QStringLiteral(" AU");
  lines << DottedLabel(QStringLiteral("Distance to the Sun")) + u' ' + core::Format(position.SunDistance, u"0.000") +
               QStringLiteral(" AU");
  lines << QString();
  // The format brings its own leading blank or minus sign, so the digits of positive and negative
  // values start in the same column. The magnitude below does likewise.
  lines << DottedLabel(QStringLiteral("Elongation from the Sun")) + core::Format(position.Elongation, u" #0.00;-#0.00") +
               QStringLiteral("º");
  lines << DottedLabel(QStringLiteral("Phase angle")) + u' ' + core::Format(position.PhaseAngle, u"##0.00") +
               QStringLiteral("º");
  lines << QString();
  lines << DottedLabel(QStringLiteral("Visual magnitude")) + core::Format(position.Magnitude, u" #0.0;-#0.0") +
               u'm';
  return lines;
}

}  // namespace solarsys
