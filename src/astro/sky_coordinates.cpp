#include "astro/sky_coordinates.h"

#include "astro/angles.h"
#include "astro/precession.h"
#include "core/resource_file.h"

#include <cmath>
#include <string>

namespace astro {

ConstellationLimitTable ConstellationLimits;

namespace {

// Equinoxes of the galactic system and of the boundary table, and the day the
// J2000.0 positions are precessed from.
constexpr double kPrecessFrom = 2451544.5;
constexpr double kB1950 = 2433282.5;
constexpr double kB1875 = 2405889.5;

// The galactic north pole (B1950.0) and the longitude of the ascending node of
// the galactic plane on the equator.
constexpr double kGalacticPoleRa = 192.25;
constexpr double kGalacticPoleDec = 27.4;
constexpr double kGalacticNodeLongitude = 303;

}  // namespace

void EquatorialToEcliptic(float ra, float dec, float& lat, float& lon) {
  const float sinEps = SinD(kJ2000Obliquity);
  const float cosEps = CosD(kJ2000Obliquity);
  const float a = ra * 15;
  const float sinA = SinD(a);
  float latitude = ArcSinD(SinD(dec) * cosEps - sinA * CosD(dec) * sinEps);
  if (latitude > 180) {
    latitude -= 360;
  }
  float longitude = static_cast<float>(ArcTan2(sinEps * TanD(dec) + cosEps * sinA, CosD(a)) / kDegreesToRadians);
  lat = latitude;
  lon = NormalizeAngle(longitude, 1);
}

void EclipticToEquatorial(double& pos1, double& pos2) {
  const float beta = DegToRad(pos1);
  const float lambda = DegToRad(pos2);
  const float eps = DegToRad(kJ2000Obliquity);
  const float sinEps = std::sin(eps);
  const float cosEps = std::cos(eps);
  const float y = std::sin(lambda) * cosEps - sinEps * std::tan(beta);
  float ra = ArcTan2Deg(y, std::cos(lambda)) / 15;
  const float s = std::sin(beta) * cosEps + sinEps * std::cos(beta) * std::sin(lambda);
  pos1 = NormalizeAngle(ra, 2);
  pos2 = ArcSineAsTangentDeg(s);
}

void EquatorialToGalactic(float ra, float dec, float& lat, float& lon) {
  const PrecessionAngles angles = ComputePrecessionAngles(kPrecessFrom, kB1950);
  const PrecessionProducts p = PrecessDirection(angles, static_cast<double>(ra) * 15, dec);
  const float a = static_cast<float>(p.A);
  const float b = static_cast<float>(p.B);
  const float c = static_cast<float>(p.C);
  float alphaDegrees = static_cast<float>(ArcTan2(a, b) / kDegreesToRadians + angles.Z);
  const float alpha = NormalizeAngle(alphaDegrees, 1) / 15;
  const float delta = static_cast<float>(ArcSineAsTangentDeg(c));

  const float g = static_cast<float>(kGalacticPoleRa - static_cast<double>(alpha) * 15);
  const float sinPole = SinD(kGalacticPoleDec);
  const float cosPole = CosD(kGalacticPoleDec);
  const float r = SinD(delta) * sinPole + cosPole * CosD(delta) * CosD(g);
  const float x = static_cast<float>(ArcTan2(SinD(g), CosD(g) * sinPole - cosPole * TanD(delta)) / kDegreesToRadians);
  float longitude = static_cast<float>(kGalacticNodeLongitude - x);
  lat = static_cast<float>(ArcSineAsTangentDeg(r));
  lon = NormalizeAngle(longitude, 1);
}

bool LoadConstellationLimits(const QString& rootFolder, ConstellationLimitTable& table) {
  table = ConstellationLimitTable();
  std::string key = "limcons:";
  core::ResourceReader reader;
  if (!core::OpenResourceSection(key, reader, rootFolder)) {
    return false;
  }
  ConstellationLimitTable read;
  for (int i = 1; i <= kConstellationLimitRowsFilled; ++i) {
    std::string name;
    if (!reader.ReadNumber(read.RaLow[i]) || !reader.ReadNumber(read.RaHigh[i]) ||
        !reader.ReadNumber(read.DecLow[i]) || !reader.ReadItem(name)) {
      return false;
    }
    read.Names[i] = QString::fromLatin1(name);
  }
  table = read;
  return true;
}

QString FindConstellation(float ra, float dec, const ConstellationLimitTable& limits) {
  const PrecessionAngles angles = ComputePrecessionAngles(kPrecessFrom, kB1875);
  const PrecessionProducts p = PrecessDirection(angles, static_cast<double>(ra) * 15, dec);
  double alphaDegrees = 0;
  if (p.B != 0) {
    alphaDegrees = std::atan(p.A / p.B) / kDegreesToRadians;
  } else if (p.A != 0) {
    alphaDegrees = p.A > 0 ? 90 : -90;
  }
  Normalize360(alphaDegrees);
  if (p.B < 0) {
    alphaDegrees += 180;
    Normalize360(alphaDegrees);
  }
  alphaDegrees += angles.Z;
  Normalize360(alphaDegrees);
  float alpha = static_cast<float>(alphaDegrees / 15);
  // A position a hair west of 0h rounds to 24h in single precision, where no
  // row would hold it: it belongs to 0h.
  if (alpha >= 24) {
    alpha = 0;
  }
  const float delta = static_cast<float>(ArcSineAsTangentDeg(p.C));
  for (int i = 1; i <= kConstellationLimitRows; ++i) {
    if (limits.RaLow[i] <= alpha && alpha < limits.RaHigh[i] && limits.DecLow[i] <= delta) {
      return limits.Names[i].toUpper();
    }
  }
  return QString();
}

}  // namespace astro
