#include "astro/planet_magnitudes.h"

#include "astro/angles.h"
#include "astro/ephemeris_helpers.h"
#include "astro/keplerian_orbits.h"
#include "astro/vsop87.h"
#include "core/resource_file.h"

#include <string>

namespace astro {

namespace {

// The magnitude at 1 AU from the Sun and the Earth as a cubic in the phase
// angle, and the semidiameters at 1 AU (arc seconds).
struct PlanetPhotometry {
  double C0, C1, C2, C3;
  float SemiDiameter;
  float PolarSemiDiameter;
};

constexpr std::array<PlanetPhotometry, kLastPlanet + 1> kPhotometry = {{
    {-0.42, 0.038, -0.000273, 0.000002, 3.34f, 0},     // Mercury
    {-4.4, 0.0009, 0.000239, -0.00000065, 8.41f, 0},   // Venus
    {-1.52, 0.016, 0, 0, 4.68f, 0},                    // Mars
    {-9.4, 0.005, 0, 0, 98.47f, 91.91f},               // Jupiter
    {-8.88, 0, 0, 0, 83.33f, 74.57f},                  // Saturn (no ring term)
    {-7.19, 0, 0, 0, 34.28f, 0},                       // Uranus
    {-6.87, 0, 0, 0, 36.56f, 0},                       // Neptune
    {-1, 0, 0, 0, 1.49f, 0},                           // Pluto
}};

bool IsPlanet(int planet) { return planet >= 0 && planet <= kLastPlanet; }

}  // namespace

MeanElementCoefficients MeanElementTable{};

double PlanetMagnitude(int planet, double phaseAngle, double r, double delta) {
  if (!IsPlanet(planet)) {
    return 0;
  }
  const PlanetPhotometry& p = kPhotometry[planet];
  const double i = phaseAngle;
  return 5 * LogBase(r * delta, 10) + p.C0 + p.C1 * i + p.C2 * i * i + p.C3 * i * i * i;
}

float EquatorialSemiDiameter(int planet) { return IsPlanet(planet) ? kPhotometry[planet].SemiDiameter : 0; }

float PolarSemiDiameter(int planet) { return IsPlanet(planet) ? kPhotometry[planet].PolarSemiDiameter : 0; }

void PlanetMagnitudeSize(int16_t planet, BodyPosition& body, float& s, float& sp) {
  if (!IsPlanet(planet)) {
    body.Magnitude = 0;
    return;
  }
  body.Magnitude = PlanetMagnitude(planet, body.PhaseAngle, body.SunDistance, body.EarthDistance);
  s = EquatorialSemiDiameter(planet);
  if (PolarSemiDiameter(planet) > 0) {
    sp = PolarSemiDiameter(planet);
  }
}

bool LoadMeanElementTable(const QString& rootFolder) {
  std::string key = "el2000:";
  core::ResourceReader reader;
  if (!core::OpenResourceSection(key, reader, rootFolder)) {
    return false;
  }
  MeanElementCoefficients table{};
  for (auto& body : table) {
    for (int element = kMeanLongitude; element <= kPerihelionLongitude; ++element) {
      for (double& coefficient : body[element]) {
        if (!reader.ReadNumber(coefficient)) {
          return false;
        }
      }
    }
  }
  MeanElementTable = table;
  return true;
}

void ResetMeanElementTable() { MeanElementTable = MeanElementCoefficients{}; }

std::array<double, 7> MeanElementsAt(int body, double jd) {
  std::array<double, 7> values{};
  if (body < 0 || body >= kMeanElementBodies) {
    return values;
  }
  const double t = (jd - kJ2000) / kDaysPerJulianCentury;
  for (int element = kMeanLongitude; element <= kPerihelionLongitude; ++element) {
    const auto& c = MeanElementTable[body][element];
    double value = c[0] + c[1] * t + c[2] * t * t + c[3] * t * t * t;
    values[element] = Normalize360(value);
  }
  return values;
}

OrbitalElements PlanetMeanOrbit(int planet, const std::array<double, 7>& values) {
  OrbitalElements orbit;
  orbit.Kind = kPlanetOrbit;
  orbit.Name = QStringLiteral("Planet #") + QString::number(planet);
  orbit.EpochJD = kJ2000;
  orbit.PerihelionOrAxis = values[kSemiMajorAxis];
  orbit.Eccentricity = values[kEccentricity];
  orbit.Inclination = values[kInclination];
  double argument = values[kPerihelionLongitude] - values[kAscendingNode];
  orbit.ArgPerihelion = Normalize360(argument);
  orbit.AscendingNode = values[kAscendingNode];
  double anomaly = values[kMeanLongitude] - values[kPerihelionLongitude];
  orbit.PerihelionTimeOrMeanAnomaly = Normalize360(anomaly);
  orbit.MagH = 15;
  orbit.MagG = 0.2;
  orbit.Reference = QStringLiteral("VSOP82simp");
  return orbit;
}

SeriesFileStatus PlanetByMeanElements(int16_t planet, double jd, BodyPosition& body, int16_t& ok) {
  ok = 0;
  double x = 0;
  double y = 0;
  double z = 0;
  const SeriesFileStatus status = SunRectangular(jd, kJ2000, x, y, z);
  if (status != SeriesFileStatus::Ok || planet < 0 || planet >= kMeanElementBodies - 1) {
    return status;
  }
  OrbitalElements orbit = PlanetMeanOrbit(planet, MeanElementsAt(planet + 1, jd));
  BodyPosition place = body;
  OrbitPosition(orbit, jd, x, y, z, place, ok);
  if (ok != 1) {
    return status;
  }
  float s = 0;
  float sp = 0;
  PlanetMagnitudeSize(planet, place, s, sp);
  body = place;
  return status;
}

}  // namespace astro
