#include "astro/night_report.h"

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/ephemeris_helpers.h"
#include "astro/precession.h"
#include "astro/rise_set.h"
#include "core/number_text.h"
#include "core/resource_file.h"
#include "core/text_helpers.h"
#include "platform/codepage.h"

#include <cmath>
#include <string>

namespace astro {

namespace {

constexpr int kRuleLength = 80;
constexpr int kTargetNameWidth = 9;
constexpr int kPlanetCount = 7;
// Standard altitude of the targets' rising and setting: the refraction at
// the horizon alone, as for every point-like body elsewhere in the program
// (the Sun's -0.8333 adds its semidiameter, which a star or planet has not).
constexpr float kTargetRiseAltitude = kDefaultStandardAltitude;
const QString kNo = QStringLiteral("**NO**");

QString Rule(char c) { return QString(kRuleLength, QLatin1Char(c)); }

QString Right(double value, int width, QStringView pattern) {
  return core::FormatFixedWidth(value, width, core::kAlignRight, pattern);
}

bool Happens(double jd) { return jd != kNoEventJD; }

// "hhh" & "h" & "mm" & suffix: hours and minutes of an hour value, the
// minutes rounded. A rounding that reaches 60 minutes is carried into the
// hours; for a time of day (wrapDay) an hour that reaches 24 becomes 0.
QString ClockText(double hours, const QString& suffix, bool wrapDay = true) {
  const double totalMinutes = std::round(hours * 60);
  double whole = std::floor(totalMinutes / 60);
  const double minutes = totalMinutes - whole * 60;
  if (wrapDay && whole >= 24) {
    whole -= 24;
  }
  return Right(whole, 2, u"#0") + QLatin1Char('h') + Right(minutes, 2, u"#0") + suffix;
}

// The local clock text of an hour of universal time.
QString LocalClockText(double utHours, double timeZoneOffset, const QString& suffix) {
  float local = static_cast<float>(utHours + timeZoneOffset);
  return ClockText(NormalizeAngle(local, 2), suffix);
}

// The local clock text of an event given as a Julian day, or "**NO**"
// followed by noSuffix for an event that does not happen.
QString EventText(double jd, const NightReportValues& v, const QString& suffix, const QString& noSuffix) {
  if (!Happens(jd)) {
    return kNo + noSuffix;
  }
  return LocalClockText((jd - v.JulianDayAt0h) * 24, v.TimeZoneOffset, suffix);
}

// " hhh" "h" "mm.m" separator "s" "dd" "º" "mm" "' ": a right ascension to a
// tenth of a minute of time and a declination to the minute of arc, each
// rounding carried into the unit above.
QString PlaceText(double ra, double dec, const QString& separator) {
  const double raTenths = std::round(NormalizeCycle(ra, 1) * 600);
  double raHours = std::floor(raTenths / 600);
  const double raMinutes = (raTenths - raHours * 600) / 10;
  if (raHours >= 24) {
    raHours -= 24;
  }
  const double decMinutesTotal = std::round(std::fabs(dec) * 60);
  const double decDegrees = std::floor(decMinutesTotal / 60);
  const double decMinutes = decMinutesTotal - decDegrees * 60;
  return QLatin1Char(' ') + Right(raHours, 2, u"#0") + QLatin1Char('h') + Right(raMinutes, 4, u"#0.0") +
         separator + (dec >= 0 ? QLatin1Char('+') : QLatin1Char('-')) + Right(decDegrees, 2, u"#0") +
         QChar(0x00BA) + Right(decMinutes, 2, u"#0") + QStringLiteral("' ");
}

// Arc sine in degrees, -90 .. 90.
double SignedArcSine(double x) { return std::asin(std::fmax(-1.0, std::fmin(1.0, x))) * kRadiansToDegrees; }

// One row of the target table.
QString TargetRow(const NightTarget& target, const NightReportValues& v) {
  QString row = QStringLiteral("  ") + core::FitToWidth(target.Name, kTargetNameWidth, core::kAlignLeft) +
                QLatin1Char(' ') + PlaceText(target.RA, target.Dec, QStringLiteral("m "));

  // The place of the date meets the sidereal time of the date.
  double ra = target.RA;
  double dec = target.Dec;
  PrecessPlace(kJ2000, v.CurrentJulianDay, ra, dec);
  const double lat = v.Latitude;

  // Azimuth from the south through the west, and altitude.
  float hourAngle = static_cast<float>(15 * v.LocalSiderealTime - 15 * ra);
  NormalizeAngle(hourAngle, 1);
  float azimuth = ArcTan2Deg(SinD(hourAngle), CosD(hourAngle) * SinD(lat) - TanD(dec) * CosD(lat));
  NormalizeAngle(azimuth, 1);
  const double shownAzimuth = azimuth > 180 ? azimuth - 360.0 : azimuth;
  const double altitude = SignedArcSine(SinD(lat) * SinD(dec) + CosD(lat) * CosD(dec) * CosD(hourAngle));
  row += Right(shownAzimuth, 6, u"###0.0") + QStringLiteral("º,") + Right(altitude, 5, u"##0.0") +
         QStringLiteral("º ");

  // Rising and setting.
  const float gst0 = static_cast<float>(v.SiderealTimeAt0h);
  const auto event = [&](int mode) {
    float h0 = kTargetRiseAltitude;
    return RiseSetTime(mode, gst0, ra, dec, static_cast<float>(lat), static_cast<float>(v.WestLongitude), h0);
  };
  for (const int mode : {2, 1}) {
    const float hours = event(mode);
    row += hours == kRiseSetTimeNever ? kNo + QLatin1Char(' ')
                                      : LocalClockText(hours, v.TimeZoneOffset, QStringLiteral("m "));
  }

  // Azimuth of the rising and setting points, from the south.
  const double x = -SinD(dec) / CosD(lat);
  if (1 - x * x > 0) {
    float riseAzimuth = static_cast<float>(90 - SignedArcSine(x));
    row += Right(NormalizeAngle(riseAzimuth, 1), 5, u"##0.0") + QStringLiteral("º ");
  } else {
    row += QStringLiteral(" (NO)  ");
  }

  // Transit and the height at transit.
  row += LocalClockText(event(0), v.TimeZoneOffset, QStringLiteral("m "));
  double height = 90 - lat + dec;
  if (height > 90) {
    height = 180 - height;
  }
  row += Right(height, 5, u"##0.0") + QStringLiteral("º");
  return row;
}

// Illuminated part of a planet's disc in percent, from its phase angle.
double IlluminatedPercent(const PlanetCircumstances& planet) { return 50 * (1 + CosDeg(planet.PhaseAngle)); }

QString Diameter(const PlanetCircumstances& planet) {
  return core::Format(planet.EquatorialDiameter, u"#0.0") + QLatin1Char('"');
}

}  // namespace

void ReadNightTargets(const QString& rootFolder, const PlanetCircumstanceTable& planets, NightTargetTable& targets) {
  for (int row = kFirstPlanetTarget; row < kNightTargetRows; ++row) {
    targets[row] = NightTarget{};
  }
  for (int planet = 0; planet < kPlanetCount; ++planet) {
    targets[kFirstPlanetTarget + planet].RA = planets[planet + 1].RA;
    targets[kFirstPlanetTarget + planet].Dec = planets[planet + 1].Dec;
  }

  core::ResourceReader reader;
  std::string key = "nplanet2:";
  if (core::OpenResourceSection(key, reader, rootFolder)) {
    std::string name;
    for (int row = kFirstPlanetTarget; row < kNightTargetRows && reader.ReadItem(name); ++row) {
      targets[row].Name = platform::DecodeCp1252(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
    }
  }
  key = "nplanet3:";
  if (core::OpenResourceSection(key, reader, rootFolder)) {
    for (int row = kFirstStarTarget; row < kNightTargetRows; ++row) {
      double ra = 0;
      double dec = 0;
      if (!reader.ReadNumber(ra) || !reader.ReadNumber(dec)) {
        break;
      }
      targets[row].RA = ra;
      targets[row].Dec = dec;
    }
  }
}

QStringList NightReportLines(const NightReportValues& v) {
  QStringList lines;
  double whole = 0;
  double minutes = 0;
  double seconds = 0;
  lines << QStringLiteral("DATE/TIME=") + v.MapTimeText + QStringLiteral(" (GMToffset=") + v.GmtOffsetText +
               QStringLiteral(")  LAT=") + SplitSexagesimal(v.Latitude, whole, minutes, seconds) +
               QStringLiteral("  LON=") + SplitSexagesimal(v.WestLongitude, whole, minutes, seconds);
  lines << Rule('=');
  lines << QStringLiteral("SIDEREAL TIME: Greenwich=") + core::FormatSexagesimal(v.GreenwichSiderealTime, 1) +
               QStringLiteral("  Local:") + core::FormatSexagesimal(v.LocalSiderealTime, 1) +
               QStringLiteral("  JD:") + core::GeneralNumberText(v.CurrentJulianDay).trimmed();
  lines << Rule('-');

  lines << QStringLiteral("SUN & TWILIGHTS:  The Sun is at [RA,DEC]=") +
               PlaceText(v.SunRA, v.SunDec, QStringLiteral("m,"));
  lines << QStringLiteral("Set      Civ.Tw.  Naut.Tw. Astr.Tw. AstNight Astr.Tw. Naut.Tw. Civ.Tw.  Rise     ");
  const QString columnSuffix = QStringLiteral("m   ");
  const QString columnNo = QStringLiteral("   ");
  QString twilights;
  for (const double jd : {v.Sunset, v.CivilDusk, v.NauticalDusk, v.AstronomicalDusk}) {
    twilights += EventText(jd, v, columnSuffix, columnNo);
  }
  twilights += ClockText(v.AstronomicalNightHours, columnSuffix, false);
  for (const double jd : {v.AstronomicalDawn, v.NauticalDawn, v.CivilDawn, v.Sunrise}) {
    twilights += EventText(jd, v, columnSuffix, columnNo);
  }
  lines << twilights;
  const QString suffix = QStringLiteral("m ");
  const QString noSuffix = QStringLiteral(" ");
  lines << QStringLiteral("RA in opposition:") + ClockText(v.OppositeRA, suffix) +
               QStringLiteral("        Midnight at:") + EventText(v.Midnight, v, suffix, noSuffix) +
               QStringLiteral("   Noon at:") + EventText(v.Noon, v, suffix, noSuffix);
  lines << Rule('-');

  lines << QStringLiteral("MOON:  The Moon is at [RA,DEC]=") + PlaceText(v.MoonRA, v.MoonDec, QStringLiteral("m,"));
  lines << QStringLiteral("Rise:") + EventText(v.Moonrise, v, suffix, noSuffix) + QStringLiteral("    Transit:") +
               EventText(v.MoonTransit, v, suffix, noSuffix) + QStringLiteral("    Set:") +
               EventText(v.Moonset, v, suffix, noSuffix) + QStringLiteral("    (illuminated=") +
               core::Format(v.MoonIlluminatedPercent, u"##0.0") + QStringLiteral("%)");
  lines << Rule('-');

  const auto& p = v.Planets;
  const auto illumination = [&](int row) { return core::Format(IlluminatedPercent(p[row]), u"##0.0"); };
  lines << QStringLiteral("PLANET SIZES: Mercury:") + Diameter(p[1]) + QStringLiteral(" (") + illumination(1) +
               QStringLiteral("%i)  ") + QStringLiteral("  Venus:") + Diameter(p[2]) + QStringLiteral(" (") +
               illumination(2) + QStringLiteral("%i)  ");
  lines << QStringLiteral("              Mars:") + Diameter(p[3]) + QStringLiteral("  Jupiter:") + Diameter(p[4]) +
               QStringLiteral("  Saturn:") + Diameter(p[5]) + QStringLiteral("  Uranus:") + Diameter(p[6]) +
               QStringLiteral("  Neptune:") + Diameter(p[7]) + QStringLiteral("  ");
  lines << Rule('=');
  lines << QStringLiteral("   TARGET      AR      DEC     Horiz(Az,H)   Rise    Set  Azimuth Trans  Height");
  lines << Rule('-');
  for (int row = 0; row < kNightTargetRows; ++row) {
    if (row == kFirstPlanetTarget || row == kFirstStarTarget) {
      lines << Rule('-');
    }
    lines << TargetRow(v.Targets[row], v);
  }
  return lines;
}

}  // namespace astro
