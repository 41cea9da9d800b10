#include "astro/planet_ephemeris.h"

#include "astro/angles.h"
#include "astro/ephemeris_helpers.h"
#include "astro/keplerian_orbits.h"
#include "astro/moon_ephemeris.h"
#include "astro/planet_magnitudes.h"
#include "astro/pluto.h"
#include "astro/precession.h"
#include "astro/rise_set.h"
#include "astro/sidereal_time.h"
#include "astro/topocentric.h"
#include "astro/vsop87.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "platform/prompts.h"

#include <QFileInfo>
#include <QStringList>
#include <cmath>

namespace astro {

namespace {

constexpr double kAberrationConstant = 20.49552;  // arc seconds
// Pluto's heliocentric ecliptic place of J2000.0 turned to the equator.
constexpr double kPlutoCosObliquity = 0.917482062;
constexpr double kPlutoSinObliquity = 0.397777156;

double Length(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

// The light time in two passes: the first pass places the body at t and gives
// its distance, the second places it at t less the light time of that
// distance. placeAt(pass, t, x, y, z) writes the body's geocentric rectangular
// place (AU) at t and returns its status; a failing pass ends the run with
// that status. x, y, z and delta receive the second pass's place and distance,
// and t ends less both passes' light times.
template <typename PlaceAt>
SeriesFileStatus LightTimePasses(const PlaceAt& placeAt, double& t, double& x, double& y, double& z, double& delta) {
  for (int pass = 0; pass < 2; ++pass) {
    const SeriesFileStatus status = placeAt(pass, t, x, y, z);
    if (status != SeriesFileStatus::Ok) {
      return status;
    }
    delta = Length(x, y, z);
    t -= kLightTimeDaysPerAu * delta;
  }
  return SeriesFileStatus::Ok;
}

// Everything the record and the report take from one computation.
struct PlanetResult {
  double Ra = 0;
  double Dec = 0;
  double Delta = 0;
  double R = 0;
  double Elongation = 0;
  double PhaseAngle = 0;    // of the record, from the three distances
  double PhaseForLight = 0; // from the heliocentric places, for the magnitude and the report
  double Illumination = 0;  // percent
  double Magnitude = 0;
  double Diameter = 0;
  double PolarDiameter = 0;
  float Rise = 0;
  float Transit = 0;
  float Set = 0;
};

QString ReportText(int16_t planet, const PlanetResult& p) {
  const QString degree(QChar(0x00BA));
  const auto line = [](const char* label, const QString& value) {
    return DottedLabel(QString::fromLatin1(label)) + value + QStringLiteral("\r\n");
  };
  QString size = core::Format(p.Diameter, u"#0.00");
  if (p.PolarDiameter > 0) {
    size += QStringLiteral("x") + core::Format(p.PolarDiameter, u"#0.00");
  }
  QString text = planet == kLastPlanet ? QStringLiteral("Astrometric Eq. Coord. J2000.0\r\n")
                                       : QStringLiteral("Topocentric Apparent Eq. Coord. J2000.0\r\n");
  text += line("R.A. ", QStringLiteral(" ") + SexagesimalText(p.Ra));
  text += line("DEC. ", (p.Dec > 0 ? QStringLiteral("+") : QString()) + SexagesimalText(p.Dec));
  text += line("Rise", QStringLiteral(" ") + EventHoursText(p.Rise));
  text += line("Transit", QStringLiteral(" ") + EventHoursText(p.Transit));
  text += line("Set", QStringLiteral(" ") + EventHoursText(p.Set));
  text += line("Distance to the Earth", QStringLiteral(" ") + core::Format(p.Delta, u"0.000") + QStringLiteral(" AU"));
  text += line("Distance to the Sun", QStringLiteral(" ") + core::Format(p.R, u"0.000") + QStringLiteral(" AU"));
  text += line("Elongation from the Sun", core::Format(p.Elongation, u" #0.00;-#0.00") + degree);
  text += line("Phase angle", QStringLiteral(" ") + core::Format(p.PhaseForLight, u"##0.00") + degree);
  text += line("Illuminated fraction", QStringLiteral(" ") + core::Format(p.Illumination, u"##0.00") +
                                           QStringLiteral("%"));
  text += line("Visual magnitude", core::Format(p.Magnitude, u" #0.0;-#0.0") + QStringLiteral("m"));
  text += line("Size", QStringLiteral(" ") + size + QStringLiteral("\""));
  return text;
}

}  // namespace

QString PlanetSeriesFilePath(int16_t planet) {
  if (planet < 0 || planet > kLastPlanet) {
    return QString();
  }
  return EphemerisFilePath(QString::fromLatin1(planet == kLastPlanet ? kPlutoFileName : kVsop87FileName));
}

SeriesFileStatus PlanetGeocentric(int16_t planet, double jd, PlanetGeocentricPlace& place) {
  const auto body = BodyFromPlanetNumber(planet);
  if (!body || !Vsop87Index(*body)) {
    return SeriesFileStatus::NoSeries;
  }
  double l0 = 0;
  double b0 = 0;
  double r0 = 0;
  SeriesFileStatus status = Vsop87Heliocentric(jd, Body::Earth, Fk5::Skip, l0, b0, r0);
  if (status != SeriesFileStatus::Ok) {
    return status;
  }
  // The planet at jd less the light time of the first pass, the Earth at jd.
  // The first pass only gives the distance for the light time and sums the
  // series' larger terms (see Vsop87Terms).
  double t = jd;
  double l = 0;
  double b = 0;
  double r = 0;
  double x = 0;
  double y = 0;
  double z = 0;
  double delta = 0;
  const auto planetAt = [&](int pass, double at, double& px, double& py, double& pz) {
    const SeriesFileStatus read =
        Vsop87Heliocentric(at, *body, Fk5::Skip, l, b, r, pass == 0 ? Vsop87Terms::LightTime : Vsop87Terms::All);
    if (read != SeriesFileStatus::Ok) {
      return read;
    }
    px = r * CosDeg(b) * CosDeg(l) - r0 * CosDeg(b0) * CosDeg(l0);
    py = r * CosDeg(b) * SinDeg(l) - r0 * CosDeg(b0) * SinDeg(l0);
    pz = r * SinDeg(b) - r0 * SinDeg(b0);
    return SeriesFileStatus::Ok;
  };
  status = LightTimePasses(planetAt, t, x, y, z, delta);
  if (status != SeriesFileStatus::Ok) {
    return status;
  }
  const double lambda = Atan2Deg(y, x);
  const double beta = SignedDeclination(Atan2Deg(z, std::sqrt(x * x + y * y)));

  // Annual aberration with the e-terms of the Earth's orbit.
  const double bigT = (jd - kJ2000) / kDaysPerJulianCentury;
  const double e = 0.016708617 - 0.000042037 * bigT - 0.0000001236 * bigT * bigT;
  const double perihelion = 102.93735 + 0.71953 * bigT + 0.00046 * bigT * bigT;
  const double sun = l0 + 180;
  const double k = kAberrationConstant;
  const double dLambda = (e * k * CosDeg(perihelion - lambda) - k * CosDeg(sun - lambda)) / CosDeg(beta);
  const double dBeta = -k * SinDeg(beta) * (SinDeg(sun - lambda) - e * SinDeg(perihelion - lambda));

  // Nutation in longitude and the true obliquity give the apparent place.
  double dEps = 0;
  double dPsi = 0;
  Nutation(jd, dEps, dPsi);
  const double obliquity = MeanObliquity(jd) + dEps / 3600;

  place.GeometricLongitude = lambda;
  place.GeometricLatitude = beta;
  place.Longitude = lambda + dLambda / 3600;
  place.Latitude = beta + dBeta / 3600;
  place.Nutation = dPsi;
  EclipticToRaDec(place.Longitude + dPsi / 3600, place.Latitude, obliquity, place.ApparentRA, place.ApparentDec);
  place.EarthDistance = delta;
  place.SunDistance = r;
  place.HelioLongitude = l;
  place.HelioLatitude = b;
  place.EarthLongitude = l0;
  place.EarthLatitude = b0;
  place.EarthRadius = r0;
  return SeriesFileStatus::Ok;
}

namespace {

// What the place of a planet hands on to its phase and its horizon events.
struct PlanetPlaceParts {
  double SunX = 0;
  double SunY = 0;
  double SunZ = 0;
  double HelioL = 0;  // heliocentric place of the planet for its phase
  double HelioB = 0;
  double EarthL = 0;
  double EarthR = 0;
  double EventRa = 0;  // the place referred to the equinox of date, for the horizon events
  double EventDec = 0;
};

// A planet of the VSOP87 series (Mercury to Neptune): its topocentric place
// of J2000.0 and its distances. A failure is one of the series file.
SeriesFileStatus PlaceVsop87Planet(int16_t planet, double jd, PlanetResult& p, PlanetPlaceParts& parts) {
  PlanetGeocentricPlace place;
  SeriesFileStatus status = PlanetGeocentric(planet, jd, place);
  if (status != SeriesFileStatus::Ok) {
    return status;
  }
  parts.EventRa = place.ApparentRA;
  parts.EventDec = place.ApparentDec;
  status = SunRectangular(jd, 0, parts.SunX, parts.SunY, parts.SunZ);
  if (status != SeriesFileStatus::Ok) {
    return status;
  }
  p.Delta = place.EarthDistance;
  p.R = place.SunDistance;
  TopocentricRaDec(SiteAtInstant(jd), parts.EventRa, parts.EventDec, p.Delta, parts.EventRa, parts.EventDec);
  p.Ra = parts.EventRa;
  p.Dec = parts.EventDec;
  PrecessPlace(jd, kJ2000, p.Ra, p.Dec);
  parts.HelioL = place.HelioLongitude;
  parts.HelioB = place.HelioLatitude;
  parts.EarthL = place.EarthLongitude;
  parts.EarthR = place.EarthRadius;
  return SeriesFileStatus::Ok;
}

// Pluto: its geocentric place of J2000.0 and its distances; `failedPath`
// receives the file of a failure.
SeriesFileStatus PlacePluto(int16_t planet, double jd, const QString& vsop87Path, PlanetResult& p,
                            PlanetPlaceParts& parts, QString& failedPath) {
  const QString plutoPath = PlanetSeriesFilePath(planet);
  double t = jd;
  double l = 0;
  double b = 0;
  double r = 0;
  double x = 0;
  double y = 0;
  double z = 0;
  // Pluto at jd less the light time of the first pass, the Sun's place
  // (equator of J2000.0) at jd.
  const auto plutoAt = [&](int pass, double at, double& px, double& py, double& pz) {
    SeriesFileStatus read = PlutoHeliocentric(at, l, b, r);
    if (read != SeriesFileStatus::Ok) {
      failedPath = plutoPath;
      return read;
    }
    const double xp = r * CosDeg(b) * CosDeg(l);
    const double yp = r * (CosDeg(b) * SinDeg(l) * kPlutoCosObliquity - SinDeg(b) * kPlutoSinObliquity);
    const double zp = r * (CosDeg(b) * SinDeg(l) * kPlutoSinObliquity + SinDeg(b) * kPlutoCosObliquity);
    if (pass == 0) {
      read = SunRectangular(at, kJ2000, parts.SunX, parts.SunY, parts.SunZ);
      if (read != SeriesFileStatus::Ok) {
        failedPath = vsop87Path;
        return read;
      }
    }
    px = parts.SunX + xp;
    py = parts.SunY + yp;
    pz = parts.SunZ + zp;
    return SeriesFileStatus::Ok;
  };
  SeriesFileStatus status = LightTimePasses(plutoAt, t, x, y, z, p.Delta);
  if (status != SeriesFileStatus::Ok) {
    return status;
  }
  p.R = r;
  p.Ra = Atan2Deg(y, x) / 15;
  p.Dec = SignedDeclination(AsinDeg(z / p.Delta));
  parts.EventRa = p.Ra;
  parts.EventDec = p.Dec;
  PrecessPlace(kJ2000, jd, parts.EventRa, parts.EventDec);
  double earthB = 0;
  status = Vsop87Heliocentric(t, Body::Earth, Fk5::Skip, parts.EarthL, earthB, parts.EarthR);
  if (status != SeriesFileStatus::Ok) {
    failedPath = vsop87Path;
    return status;
  }
  parts.HelioL = l;
  parts.HelioB = b;
  return SeriesFileStatus::Ok;
}

// The elongation, the phase, the magnitude and the apparent diameters.
void ComputePlanetAspect(int16_t planet, double jd, const PlanetPlaceParts& parts, PlanetResult& p) {
  const double bigR = Length(parts.SunX, parts.SunY, parts.SunZ);
  p.Elongation = AcosDeg((bigR * bigR + p.Delta * p.Delta - p.R * p.R) / (2 * bigR * p.Delta));
  p.PhaseAngle = AcosDeg((p.R * p.R + p.Delta * p.Delta - bigR * bigR) / (2 * p.R * p.Delta));
  // The phase from the heliocentric places in the FK5 system.
  double helioL = parts.HelioL;
  double helioB = parts.HelioB;
  Fk5Correct((jd - kJ2000) / kDaysPerJulianCentury, helioL, helioB);
  const double cosPhase = (p.R - parts.EarthR * CosDeg(helioB) * CosDeg(helioL - parts.EarthL)) / p.Delta;
  p.PhaseForLight = AcosDeg(cosPhase);
  p.Illumination = (cosPhase + 1) * 100 / 2;
  p.Magnitude = PlanetMagnitude(planet, p.PhaseForLight, p.R, p.Delta);
  p.Diameter = 2 * EquatorialSemiDiameter(planet) / p.Delta;
  p.PolarDiameter = 2 * PolarSemiDiameter(planet) / p.Delta;
}

// Rise, transit and set on the local date of jd, at that date's sidereal time.
void ComputePlanetEvents(double jd, const PlanetPlaceParts& parts, PlanetResult& p) {
  const SiderealTimes sidereal = SiderealTimesAt(jd, core::SiteLongitude, core::TimeZoneOffset);
  const auto event = [&](int mode) {
    float altitude = 0;
    return RiseSetTime(mode, static_cast<float>(sidereal.SiderealTimeAt0h), parts.EventRa, parts.EventDec,
                       core::SiteLatitude, core::SiteLongitude, altitude);
  };
  p.Rise = event(2);
  p.Transit = event(0);
  p.Set = event(1);
}

// The body's record from a computation.
void FillPlanetBody(int16_t planet, const PlanetResult& p, BodyPosition& body) {
  body.RiseHours = p.Rise;
  body.TransitHours = p.Transit;
  body.SetHours = p.Set;
  body.Name = BodyName(*BodyFromPlanetNumber(planet));
  body.RA = p.Ra;
  body.Dec = p.Dec;
  body.Illumination = static_cast<float>(p.Illumination);
  body.Elongation = p.Elongation;
  body.PhaseAngle = p.PhaseAngle;
  body.EarthDistance = p.Delta;
  body.SunDistance = p.R;
  body.Magnitude = p.Magnitude;
  body.TailRA = 0;
  body.TailDec = 0;
  body.ApparentDiameter = static_cast<float>(p.Diameter);
}

}  // namespace

SeriesFileStatus PlanetEphemeris(int16_t planet, double jd, double& ra, double& dec, BodyPosition& body,
                                 QString* report, QString* failedFile) {
  if (planet < 0 || planet > kLastPlanet) {
    return SeriesFileStatus::NoSeries;
  }
  const QString vsop87Path = EphemerisFilePath(QString::fromLatin1(kVsop87FileName));
  const auto fail = [&](SeriesFileStatus status, const QString& path) {
    if (failedFile != nullptr) {
      *failedFile = path;
    }
    return status;
  };

  PlanetResult p;
  PlanetPlaceParts parts;
  if (planet < kLastPlanet) {
    const SeriesFileStatus status = PlaceVsop87Planet(planet, jd, p, parts);
    if (status != SeriesFileStatus::Ok) {
      return fail(status, vsop87Path);
    }
  } else {
    QString failedPath;
    const SeriesFileStatus status = PlacePluto(planet, jd, vsop87Path, p, parts, failedPath);
    if (status != SeriesFileStatus::Ok) {
      return fail(status, failedPath);
    }
  }
  ComputePlanetAspect(planet, jd, parts, p);
  ComputePlanetEvents(jd, parts, p);

  if (!AllFinite({p.Ra, p.Dec, p.Delta, p.R, p.Elongation, p.PhaseAngle, p.PhaseForLight, p.Magnitude}) ||
      p.Delta == 0) {
    return fail(SeriesFileStatus::Damaged, planet == kLastPlanet ? PlanetSeriesFilePath(planet) : vsop87Path);
  }

  ra = p.Ra;
  dec = p.Dec;
  FillPlanetBody(planet, p, body);
  if (report != nullptr) {
    *report = ReportText(planet, p);
  }
  return SeriesFileStatus::Ok;
}

QString PlanetReportBoxText(int16_t planet, const QString& report) {
  const auto body = BodyFromPlanetNumber(planet);
  return (body ? BodyName(*body).toUpper() : QString()) + QStringLiteral("\r\n") + report;
}

void ReportSeriesFileProblem(SeriesFileStatus status, const QString& path) {
  const QString name = QFileInfo(path).fileName();
  QString theory = QStringLiteral("VSOP87 theory");
  if (name.compare(QString::fromLatin1(kPlutoFileName), Qt::CaseInsensitive) == 0) {
    theory = QStringLiteral("Pluto ephemerides");
  } else if (name.compare(QString::fromLatin1(kMoonFileName), Qt::CaseInsensitive) == 0) {
    theory = QStringLiteral("Moon ephemerides");
  }
  const QString problem =
      status == SeriesFileStatus::Missing ? QStringLiteral(" not found") : QStringLiteral(" could not be read");
  platform::prompts().Message(QStringLiteral("File ") + path + problem, theory + QStringLiteral(" not available"),
                              platform::Buttons::Ok);
}

}  // namespace astro
