#include "astro/moon_ephemeris.h"

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/ephemeris_helpers.h"
#include "astro/precession.h"
#include "astro/rise_set.h"
#include "astro/sidereal_time.h"
#include "astro/topocentric.h"
#include "astro/vsop87.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "core/text_helpers.h"

#include <QStringList>
#include <cmath>

namespace astro {

namespace {


// Reduced into 0 .. 360.
double Reduced(double degrees) { return Normalize360(degrees); }

// Factor of a term for the decreasing eccentricity of the Earth's orbit: E
// for terms in M or -M, E^2 for 2M or -2M.
double EccentricityFactor(double mMultiplier, double e) {
  const double m = std::fabs(mMultiplier);
  if (m == 1) {
    return e;
  }
  if (m == 2) {
    return e * e;
  }
  return 1;
}

// The Moon's report from its record and its rise, transit and set hours.
QString ReportText(const BodyPosition& moon, float rise, float transit, float set) {
  const QString degree(QChar(0x00BA));
  const auto line = [](const char* label, const QString& value) {
    return DottedLabel(QString::fromLatin1(label)) + value;
  };
  QStringList lines;
  lines << QStringLiteral("THE MOON") << QStringLiteral("Topocentric Apparent Eq. Coord. J2000.0");
  lines << line("R.A. ", QStringLiteral(" ") + SexagesimalText(moon.RA));
  lines << line("DEC. ", (moon.Dec > 0 ? QStringLiteral("+") : QString()) + SexagesimalText(moon.Dec));
  lines << line("Rise", QStringLiteral(" ") + EventHoursText(rise));
  lines << line("Transit", QStringLiteral(" ") + EventHoursText(transit));
  lines << line("Set", QStringLiteral(" ") + EventHoursText(set));
  lines << line("Distance to the Earth", QStringLiteral(" ") + core::Format(moon.EarthDistance, u"0") +
                                             QStringLiteral(" Km"));
  lines << line("Elongation from the Sun", core::Format(moon.Elongation, u" #0.00;-#0.00") + degree);
  lines << line("Phase angle", QStringLiteral(" ") + core::Format(moon.PhaseAngle, u"##0.00") + degree);
  lines << line("Illuminated fraction",
                QStringLiteral(" ") + core::Format(100 * moon.IlluminatedFraction(), u"##0.00") + QStringLiteral("%"));
  lines << line("P.A. of the bright limb", core::Format(moon.LimbAngle, u" #0.0;-#0.0") + degree);
  lines << line("Apparent diameter", QStringLiteral(" ") + core::Format(2 * moon.SemiDiameter, u"#0.00") +
                                         QStringLiteral("'"));
  return lines.join(QStringLiteral("\r\n"));
}

}  // namespace

std::shared_ptr<const MoonTerms> MoonTerms::Parse(const QByteArray& bytes) {
  if (bytes.size() < kFileBytes) {
    return nullptr;
  }
  auto terms = std::make_shared<MoonTerms>();
  DoubleSequence numbers(bytes);
  for (auto& term : terms->LongitudeDistance) {
    term.D = numbers.Next();
    term.M = numbers.Next();
    term.MPrime = numbers.Next();
    term.F = numbers.Next();
    term.Sine = numbers.Next();
    term.Cosine = numbers.Next();
  }
  for (auto& term : terms->Latitude) {
    term.D = numbers.Next();
    term.M = numbers.Next();
    term.MPrime = numbers.Next();
    term.F = numbers.Next();
    term.Sine = numbers.Next();
  }
  return terms;
}

MoonGeocentricPlace MoonGeocentric(const MoonTerms& terms, double jd) {
  const double t = (jd - kJ2000) / kDaysPerJulianCentury;
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double t4 = t3 * t;
  // Mean elements, degrees.
  const double lPrime =
      Reduced(218.3164591 + 481267.88134236 * t - 0.0013268 * t2 + t3 / 538841 - t4 / 65196000);
  const double d = Reduced(297.8502042 + 445267.1115168 * t - 0.00163 * t2 + t3 / 545868 - t4 / 113065000);
  const double m = Reduced(357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 24490000);
  const double mPrime = Reduced(134.9634114 + 477198.8676313 * t + 0.008997 * t2 + t3 / 69699 - t4 / 14712000);
  const double f = Reduced(93.2720993 + 483202.0175273 * t - 0.0034028 * t2 - t3 / 3526000 - t4 / 863310000);
  const double a1 = Reduced(119.75 + 131.849 * t);
  const double a2 = Reduced(53.09 + 479264.29 * t);
  const double a3 = Reduced(313.45 + 481266.484 * t);
  const double e = 1 - 0.002516 * t - 0.0000074 * t2;

  double sumL = 0;
  double sumR = 0;
  for (const auto& term : terms.LongitudeDistance) {
    const double argument = term.D * d + term.M * m + term.MPrime * mPrime + term.F * f;
    const double factor = EccentricityFactor(term.M, e);
    sumL += term.Sine * SinDeg(argument) * factor;
    sumR += term.Cosine * CosDeg(argument) * factor;
  }
  sumL += 3958 * SinDeg(a1) + 1962 * SinDeg(lPrime - f) + 318 * SinDeg(a2);
  double sumB = 0;
  for (const auto& term : terms.Latitude) {
    const double argument = term.D * d + term.M * m + term.MPrime * mPrime + term.F * f;
    sumB += term.Sine * SinDeg(argument) * EccentricityFactor(term.M, e);
  }
  sumB += -2235 * SinDeg(lPrime) + 382 * SinDeg(a3) + 175 * SinDeg(a1 - f) + 175 * SinDeg(a1 + f) +
          127 * SinDeg(lPrime - mPrime) - 115 * SinDeg(lPrime + mPrime);

  MoonGeocentricPlace place;
  place.Longitude = lPrime + sumL / 1000000;
  place.Latitude = sumB / 1000000;
  place.Distance = 385000.56 + sumR / 1000;
  place.Parallax = AsinDeg(6378.14 / place.Distance);
  place.SemiDiameter = 358473400 / place.Distance;
  return place;
}

SeriesFileStatus MoonGeocentric(double jd, MoonGeocentricPlace& place) {
  std::shared_ptr<const MoonTerms> terms;
  const SeriesFileStatus status = LoadSeriesFile(EphemerisFilePath(QString::fromLatin1(kMoonFileName)), terms);
  if (status == SeriesFileStatus::Ok) {
    place = MoonGeocentric(*terms, jd);
  }
  return status;
}

SeriesFileStatus MoonEphemeris(double jd, int16_t mode, double& ra, double& dec, BodyPosition& body,
                               QString* report) {
  MoonGeocentricPlace geocentric;
  SeriesFileStatus status = MoonGeocentric(jd, geocentric);
  if (status != SeriesFileStatus::Ok) {
    return status;
  }
  const double lambda = geocentric.Longitude;
  const double beta = geocentric.Latitude;

  // The geocentric place of the mean equator and equinox of the date.
  const double meanObliquity = MeanObliquity(jd);
  double raOfDate = 0;
  double decOfDate = 0;
  EclipticToRaDec(lambda, beta, meanObliquity, raOfDate, decOfDate);

  // Nutation, then the observer's parallax at the sidereal time of the
  // instant itself.
  double dEps = 0;
  double dPsi = 0;
  Nutation(jd, dEps, dPsi);
  const double trueObliquity = meanObliquity + dEps / 3600;
  const SiderealTimes sidereal = SiderealTimesAt(jd, core::SiteLongitude, core::TimeZoneOffset);
  TopocentricSite site;
  site.Latitude = core::SiteLatitude;
  site.Altitude = core::SiteAltitude;
  site.LocalSiderealTime = sidereal.LocalSiderealTime;
  double topocentricLambda = 0;
  double topocentricBeta = 0;
  double topocentricSd = 0;
  TopocentricEcliptic(site, lambda, beta, geocentric.SemiDiameter / 3600, trueObliquity, geocentric.Parallax * 3600,
                      topocentricLambda, topocentricBeta, topocentricSd);

  // The apparent topocentric place of the date, then of J2000.0.
  double apparentRa = 0;
  double apparentDec = 0;
  EclipticToRaDec(topocentricLambda + dPsi / 3600, topocentricBeta, trueObliquity, apparentRa, apparentDec);
  double raJ2000 = apparentRa;
  double decJ2000 = apparentDec;
  PrecessWithMotion(jd, kJ2000, raJ2000, 0, decJ2000, 0);
  if (mode == kMoonPlaceOnly) {
    ra = raJ2000;
    dec = decJ2000;
    return SeriesFileStatus::Ok;
  }

  // The Sun of the date, and the phase.
  double x = 0;
  double y = 0;
  double z = 0;
  status = SunRectangular(jd, 0, x, y, z);
  if (status != SeriesFileStatus::Ok) {
    return status;
  }
  const double sunDistance = std::sqrt(x * x + y * y + z * z);
  const double sunRa = Atan2Deg(y, x) / 15;
  const double sunDec = SignedDeclination(AsinDeg(z / sunDistance));
  const double sunKm = sunDistance * kKilometresPerAu;
  const double hourDifference = 15 * (sunRa - raOfDate);
  const double elongation = AcosDeg(SinDeg(sunDec) * SinDeg(decOfDate) +
                                    CosDeg(sunDec) * CosDeg(decOfDate) * CosDeg(hourDifference));
  const double phaseAngle =
      Atan2Deg(sunKm * SinDeg(elongation), geocentric.Distance - sunKm * CosDeg(elongation));
  const double brightLimb =
      Atan2Deg(CosDeg(sunDec) * SinDeg(hourDifference),
               SinDeg(sunDec) * CosDeg(decOfDate) - CosDeg(sunDec) * SinDeg(decOfDate) * CosDeg(hourDifference));

  ra = raJ2000;
  dec = decJ2000;
  body.Name = QStringLiteral("Moon");
  body.RA = raJ2000;
  body.Dec = decJ2000;
  body.SetGeocentricPlaceOfDate(raOfDate, decOfDate);
  body.SemiDiameter = geocentric.SemiDiameter / 60;
  body.EarthDistance = geocentric.Distance;
  body.SunDistance = sunKm;
  body.Elongation = elongation;
  body.PhaseAngle = phaseAngle;
  body.SetIlluminatedFraction((1 + CosDeg(phaseAngle)) / 2);
  body.LimbAngle = brightLimb;
  body.BrightLimbAngle = static_cast<float>(brightLimb);

  if (report != nullptr) {
    // Rise, transit and set of the topocentric place referred to the equinox
    // of the date, which is what meets the sidereal time.
    const auto event = [&](int eventMode) {
      float altitude = kMoonTopocentricRiseAltitude;
      return RiseSetTime(eventMode, static_cast<float>(sidereal.SiderealTimeAt0h), apparentRa, apparentDec,
                         core::SiteLatitude, core::SiteLongitude, altitude);
    };
    const float rise = event(2);
    const float transit = event(0);
    const float set = event(1);
    *report = ReportText(body, rise, transit, set);
  }
  return SeriesFileStatus::Ok;
}

}  // namespace astro
