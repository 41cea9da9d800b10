/*
 * Computes where a target, the Sun and the Moon stand at an instant, and converts between Julian
 * days and the date and time text of the map and lists. ComputeHorizontalSample takes one local
 * sidereal time and uses it for all three bodies, bringing their places to the equinox of date
 * before EquatorialToHorizontal turns them into heights. The text side is separate: MapTimePartsOf
 * splits the map time box, while SplitLocalInstant rounds an instant and feeds DateTimeCaption.
 * Apart from the site, the map time text and the time zone, results depend on the arguments.
 */
#include "timeplots/horizontal_sample.h"

#include "astro/angles.h"
#include "astro/body_records.h"
#include "astro/calendar.h"
#include "astro/ephemeris_helpers.h"
#include "astro/moon_ephemeris.h"
#include "astro/precession.h"
#include "astro/sky_coordinates.h"
#include "astro/sun_moon_low.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "core/julian_day_split.h"
#include "core/map_time.h"
#include "core/text_helpers.h"

#include <algorithm>
#include <cmath>

#include <QStringList>

namespace timeplots {

namespace {

constexpr double kDaysPerCentury = 36525.0;
// Degrees to radians and back with the short pi the trigonometry of the
// horizontal step uses.
constexpr double kToRadians = astro::kPiShort / 180.0;
constexpr double kToDegrees = 180.0 / astro::kPiShort;
// 24 hours of 60 minutes of 10 tenths.
constexpr double kTenthsOfMinutePerDay = 14400.0;
// Three letters a month without separators, so month m starts at 3 * (m - 1).
constexpr const char* kMonthAbbreviations = "JanFebMarAprMayJunJulAugSepOctNovDec";

}  // namespace

double GreenwichSiderealTimeHours(double jd) {
  const double days = jd - astro::kJ2000;
  const double t = days / kDaysPerCentury;
  // At J2000 itself days is 0, which leaves 280.46 degrees or about 18.697 hours.
  const double degrees = 280.46061837 + 360.98564736629 * days + 0.000387933 * t * t - t * t * t / 38710000.0;
  const double turns = degrees / 360.0;
  // trunc keeps the sign, so dates before 2000 can give a negative fraction: -2.25 turns leaves
  // -0.25, which becomes 0.75, or 18 hours.
  double fraction = turns - std::trunc(turns);
  if (fraction < 0) fraction += 1;
  return 24 * fraction;
}

double LocalSiderealTimeHours(double jd) {
  // West longitudes are positive and therefore subtracted. At 75 degrees west, a Greenwich time of
  // 3 hours gives -2, normalized to 22.
  double lst = GreenwichSiderealTimeHours(jd) - core::SiteLongitude / 15.0;
  return astro::Normalize24(lst);
}

HorizontalPlace EquatorialToHorizontalAt(double lst, double ra, double dec, double latitude) {
  double hourAngle = (lst - ra) * 15;
  astro::Normalize360(hourAngle);
  const double h = hourAngle * kToRadians;
  const double p = latitude * kToRadians;
  const double d = dec * kToRadians;

  HorizontalPlace place;
  // The two-argument arctangent keeps the quadrant. On the meridian at latitude 50, declination 0
  // makes the second argument positive and gives 0, south; declination 80 makes it negative and
  // gives 180, north.
  double azimuth = astro::ArcTan2Deg(std::sin(h), std::cos(h) * std::sin(p) - std::tan(d) * std::cos(p));
  astro::Normalize360(azimuth);
  // Moves the eastern half to negative values: 270 becomes -90, due east.
  if (azimuth > 180) azimuth -= 360;
  place.Azimuth = static_cast<float>(azimuth);

  double parallactic = astro::ArcTan2Deg(std::sin(h), std::tan(p) * std::cos(d) - std::sin(d) * std::cos(h));
  place.ParallacticAngle = static_cast<float>(astro::Normalize360(parallactic));

  const double sinHeight = std::sin(p) * std::sin(d) + std::cos(p) * std::cos(d) * std::cos(h);
  // Rounding can push the sum slightly past 1 near the zenith, where asin would return NaN without
  // the clamp.
  place.Height = static_cast<float>(std::asin(std::clamp(sinHeight, -1.0, 1.0)) * kToDegrees);
  return place;
}

HorizontalPlace EquatorialToHorizontal(double lst, double ra, double dec) {
  return EquatorialToHorizontalAt(lst, ra, dec, core::SiteLatitude);
}

float AirmassOf(float height) {
  // The cosine of the zenith distance is the sine of the height: 30 degrees gives 1 / 0.5 = 2.
  // Heights below about 0.57 degree already exceed kNoAirmass and take the marker.
  const double airmass = 1.0 / std::cos((90.0 - height) * kToRadians);
  // Written so that a NaN also gives the marker.
  if (!(airmass >= 0 && airmass <= kNoAirmass)) return kNoAirmass;
  return static_cast<float>(airmass);
}

HorizontalSample ComputeHorizontalSample(double jd, float ra, float dec) {
  HorizontalSample sample;
  const double lst = LocalSiderealTimeHours(jd);

  double targetRa = ra;
  double targetDec = dec;
  astro::PrecessJ2000ToDate(jd, targetRa, targetDec);
  const HorizontalPlace target = EquatorialToHorizontal(lst, targetRa, targetDec);
  sample.Azimuth = target.Azimuth;
  sample.Height = target.Height;
  sample.ParallacticAngle = target.ParallacticAngle;
  sample.Airmass = AirmassOf(target.Height);

  astro::SunArray sun{};
  astro::SunPositionLowAccuracy(jd, sun);
  sample.SunLongitude = static_cast<float>(sun[astro::kSunLongitude]);
  // The pair goes in as latitude, then longitude, and comes back in the same two variables as
  // right ascension and declination. Swapping them would give a wrong place.
  double sunRa = sun[astro::kSunLatitude];
  double sunDec = sun[astro::kSunLongitude];
  astro::EclipticToEquatorial(sunRa, sunDec);
  sample.SunRA = static_cast<float>(sunRa);
  sample.SunDec = static_cast<float>(sunDec);
  sample.SunHeight = EquatorialToHorizontal(lst, sunRa, sunDec).Height;

  astro::MoonArray moon{};
  astro::MoonPositionLowAccuracy(jd, moon);
  // Comes from the low-accuracy theory, so it is filled even when the series file cannot be read.
  // MoonComputed speaks for the Moon's RA, Dec and height.
  sample.MoonLongitude = static_cast<float>(moon[astro::kMoonLongitude]);
  double moonRa = 0;
  double moonDec = 0;
  astro::BodyPosition body;
  if (astro::MoonEphemeris(jd, astro::kMoonPlaceOnly, moonRa, moonDec, body) == astro::SeriesFileStatus::Ok) {
    astro::PrecessJ2000ToDate(jd, moonRa, moonDec);
    sample.MoonRA = static_cast<float>(moonRa);
    sample.MoonDec = static_cast<float>(moonDec);
    sample.MoonHeight = EquatorialToHorizontal(lst, moonRa, moonDec).Height;
    sample.MoonComputed = true;
  }
  return sample;
}

MapTimeParts MapTimePartsOf(const QString& boxText, float timeZoneOffset) {
  MapTimeParts parts;
  const QString text = boxText.trimmed();
  // The first blank parts date from clock. Without one, the whole text is the date and the clock
  // counts as 0h.
  const qsizetype blank = text.indexOf(u' ');
  const QString date = blank < 0 ? text : text.left(blank);
  const QString clock = blank < 0 ? QString() : text.mid(blank + 1).trimmed();

  // "yyyy-MM-dd", a minus sign before a negative year.
  const bool negativeYear = date.startsWith(u'-');
  const QStringList dateParts = (negativeYear ? date.mid(1) : date).split(u'-');
  const auto datePart = [&dateParts](int i) {
    return i < dateParts.size() ? static_cast<float>(core::LenientNumber(dateParts[i])) : 0.0f;
  };
  parts.Year = negativeYear ? -datePart(0) : datePart(0);
  parts.Month = datePart(1);
  parts.Day = datePart(2);

  const QStringList clockParts = clock.split(u':');
  const float hour = clock.isEmpty() ? 0.0f : static_cast<float>(core::LenientNumber(clockParts[0]));
  // Not wrapped into 0 to 24, and the date is left alone: 01:30 with an offset of 2 gives hour -1
  // and minute 30. Callers that add the parts to the date's Julian day land on the previous day.
  parts.UtHour = hour - timeZoneOffset;
  parts.Minute = clockParts.size() > 1 ? static_cast<float>(core::LenientNumber(clockParts[1])) : 0.0f;
  return parts;
}

MapTimeParts ReadMapTimeParts() { return MapTimePartsOf(core::MapTimeText, core::TimeZoneOffset); }

LocalInstant SplitLocalInstant(double localJulianDay) {
  // Tenths of a minute counted from a 0h, so that the date and the clock
  // come from the same rounded instant.
  const double tenths = std::round((localJulianDay + 0.5) * kTenthsOfMinutePerDay);
  // Julian days begin at noon, and the half day added above makes the whole part change at
  // midnight. For 2451545.0 the day number is 2451545 with 7200 tenths left, which is 12h.
  const double dayNumber = std::floor(tenths / kTenthsOfMinutePerDay);
  const double tenthsOfDay = tenths - dayNumber * kTenthsOfMinutePerDay;
  const double date0h = dayNumber - 0.5;

  LocalInstant instant;
  const core::CalendarDate date = core::SplitJulianDay(date0h);
  instant.Year = date.Year;
  instant.Month = date.Month;
  instant.Day = date.Day;
  // An hour has 600 tenths: 7815 gives hour 13 and 1.5 minutes.
  instant.Hour = static_cast<int>(tenthsOfDay / 600);
  instant.Minutes = (tenthsOfDay - instant.Hour * 600.0) / 10.0;
  const int month = static_cast<int>(date.Month);
  // A month outside 1 to 12 leaves the abbreviation empty instead of reading past the string.
  if (month >= 1 && month <= 12) instant.MonthAbbreviation = QString::fromLatin1(kMonthAbbreviations + 3 * (month - 1), 3);
  instant.Weekday = core::StripBlanks(astro::WeekdayName(date0h));
  return instant;
}

// Both forms use the rounded instant, so from 23:59.95 on even the caption without a time shows
// the next date.
QString DateTimeCaption(double localJulianDay, bool withTime) {
  const LocalInstant at = SplitLocalInstant(localJulianDay);
  QString caption = core::FormatFixedWidth(at.Year, 4, core::kAlignLeft, u"####") + u' ' + at.MonthAbbreviation +
                    u' ' + core::Format(at.Day, u"00") + QStringLiteral(" (") + at.Weekday + QStringLiteral(") ");
  if (withTime) {
    caption += core::FormatFixedWidth(at.Hour, 2, core::kAlignLeft, u"#0") + QStringLiteral("h ") +
               core::FormatFixedWidth(at.Minutes, 4, core::kAlignRight, u"#0.0") + QStringLiteral("m ");
  }
  return caption;
}

}  // namespace timeplots
