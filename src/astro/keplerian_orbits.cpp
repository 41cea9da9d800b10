#include "astro/keplerian_orbits.h"

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/ephemeris_helpers.h"
#include "astro/precession.h"
#include "astro/solar_controls.h"
#include "astro/topocentric.h"
#include "core/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace astro {

namespace {

constexpr double kKeplerTolerance = 1.74532925199433e-11;  // 1e-9 degree in radians
constexpr int kKeplerSteps = 1000;
constexpr double kSeriesTolerance = 1e-9;
constexpr int kSeriesTerms = 50;
constexpr double kSeriesTermLimit = 10000;
constexpr int kSeriesPasses = 50;
// Steps of the inner iterations of the series and of the parabola, which
// converge in a few steps whenever the series itself does.
constexpr int kInnerSteps = 1001;
// Mean motion at a semi-major axis of 1 AU, degrees a day (k in degrees).
constexpr double kMeanMotionAt1Au = 0.9856076686;
// 3 k / sqrt(2): the parabola's rate, radians a day at q = 1 AU.
constexpr double kParabolicRate = 0.03649116245;
constexpr double kMillionKmPerAu = 149.6;  // as the tail length uses it
constexpr double kElliptic = 0.98;  // eccentricities up to this are ellipses

// 1 for a positive argument, -1 otherwise.
double Signum(double x) { return x > 0 ? 1 : -1; }

enum class Branch { Elliptic, Parabolic, NearParabolic };

// The orbit's constants for one computation.
struct PreparedOrbit {
  Branch Path = Branch::Elliptic;
  int16_t Kind = 0;
  double Tp = 0;  // perihelion time or epoch, Julian day
  double Q = 0;   // perihelion distance (parabolic and near-parabolic)
  double E = 0;
  double A = 0;   // semi-major axis (elliptic)
  double N = 0;   // mean motion, degrees a day (elliptic)
  double M0 = 0;  // mean anomaly at the epoch (minor planets) or at any instant (planets)
  double Omega = 0;  // argument of perihelion
  // Amplitude and phase of each equatorial axis: coordinate = r a sin(theta + omega + v).
  double Ax = 0, Ay = 0, Az = 0;
  double ThetaX = 0, ThetaY = 0, ThetaZ = 0;
};

bool Prepare(const OrbitalElements& elements, PreparedOrbit& orbit) {
  const double e = elements.Eccentricity;
  orbit.Kind = elements.Kind;
  orbit.E = e;
  orbit.Omega = elements.ArgPerihelion;
  if (elements.Kind == kCometOrbit) {
    orbit.Path = (e > 1 || (e > kElliptic && e < 1)) ? Branch::NearParabolic
                 : e == 1                            ? Branch::Parabolic
                                                     : Branch::Elliptic;
    orbit.Tp = PerihelionJulianDay(elements.PerihelionTimeOrMeanAnomaly);
    orbit.Q = elements.PerihelionOrAxis;
    orbit.A = orbit.Q / (1 - e);
  } else {
    // A minor planet or a planet carries a mean anomaly, not a perihelion
    // time: it is computed as an ellipse, and refused when it is none.
    if (!(e < 1)) {
      return false;
    }
    orbit.Path = Branch::Elliptic;
    orbit.Tp = elements.EpochJD;
    orbit.A = elements.PerihelionOrAxis;
    orbit.M0 = elements.PerihelionTimeOrMeanAnomaly;
  }
  if (orbit.Path == Branch::Elliptic) {
    orbit.N = kMeanMotionAt1Au / (orbit.A * std::sqrt(orbit.A));
  }

  const double node = elements.AscendingNode;
  const double inclination = elements.Inclination;
  const double ux = CosDeg(node);
  const double uy = SinDeg(node) * kOrbitCosObliquity;
  const double uz = SinDeg(node) * kOrbitSinObliquity;
  const double wx = -SinDeg(node) * CosDeg(inclination);
  const double wy = CosDeg(node) * CosDeg(inclination) * kOrbitCosObliquity - SinDeg(inclination) * kOrbitSinObliquity;
  const double wz = CosDeg(node) * CosDeg(inclination) * kOrbitSinObliquity + SinDeg(inclination) * kOrbitCosObliquity;
  orbit.ThetaX = Atan2Deg(ux, wx);
  orbit.ThetaY = Atan2Deg(uy, wy);
  orbit.ThetaZ = Atan2Deg(uz, wz);
  orbit.Ax = std::sqrt(ux * ux + wx * wx);
  orbit.Ay = std::sqrt(uy * uy + wy * wy);
  orbit.Az = std::sqrt(uz * uz + wz * wz);
  return true;
}

// The parabola's true anomaly (degrees) and radius vector t days after
// perihelion.
void Parabolic(double q, double t, double& v, double& r) {
  const double w = kParabolicRate * t / (q * std::sqrt(q));
  double s = 0;
  double next = 0;
  for (int step = 0; step < kInnerSteps; ++step) {
    next = (2 * s * s * s + w) / (3 * s * s + 3);
    if (std::fabs(next - s) < kSeriesTolerance) {
      break;
    }
    s = next;
  }
  r = q * (1 + next * next);
  double half = AtanDeg(next);
  double twice = 2 * Normalize360(half);
  v = Normalize360(twice);
}

struct OrbitPoint {
  double X = 0, Y = 0, Z = 0;  // heliocentric equatorial, AU
  double R = 0;                // radius vector, AU
};

// The heliocentric point at jd; false when the near-parabolic series fails.
bool Locate(const PreparedOrbit& orbit, double jd, OrbitPoint& point) {
  const double t = jd - orbit.Tp;
  double v = 0;
  double r = 0;
  switch (orbit.Path) {
    case Branch::Elliptic: {
      const double m = orbit.Kind == kCometOrbit          ? orbit.N * t
                       : orbit.Kind == kMinorPlanetOrbit ? orbit.N * t + orbit.M0
                                                          : orbit.M0;
      const double e = orbit.E;
      const double eccentricAnomaly = SolveKepler(e, m * kDegreesToRadians);
      v = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(eccentricAnomaly / 2)) * kRadiansToDegrees;
      r = orbit.A * (1 - e * std::cos(eccentricAnomaly));
      break;
    }
    case Branch::Parabolic:
      Parabolic(orbit.Q, t, v, r);
      break;
    case Branch::NearParabolic:
      if (!NearParabolic(orbit.Q, orbit.E, t, v, r)) {
        return false;
      }
      break;
  }
  const double u = orbit.Omega + v;
  point.X = r * orbit.Ax * SinDeg(orbit.ThetaX + u);
  point.Y = r * orbit.Ay * SinDeg(orbit.ThetaY + u);
  point.Z = r * orbit.Az * SinDeg(orbit.ThetaZ + u);
  point.R = r;
  return true;
}

// Right ascension (hours, 0 .. 24), declination and length of a geocentric vector.
void VectorPlace(double x, double y, double z, double& ra, double& dec, double& distance) {
  distance = std::sqrt(x * x + y * y + z * z);
  ra = Atan2Deg(y, x) / 15;
  dec = SignedDeclination(AsinDeg(z / distance));
}

// A geocentric astrometric place of J2000.0 made topocentric for the site at
// the sidereal time of jd; the parallax is applied to the place referred to
// the equinox of jd, which is what meets that sidereal time.
void TopocentricJ2000(double jd, double distance, double& ra, double& dec) {
  PrecessPlace(kJ2000, jd, ra, dec);
  TopocentricRaDec(SiteAtInstant(jd), ra, dec, distance, ra, dec);
  PrecessPlace(jd, kJ2000, ra, dec);
}

}  // namespace

double SolveKepler(double e, double M) {
  if (e > 1) {
    return 0;
  }
  double eccentricAnomaly = M;
  if (e > 0.975 && std::fabs(M) * kRadiansToDegrees < 30) {
    // Mikkola's cubic start near perihelion of a very eccentric orbit.
    const double alpha = (1 - e) / (4 * e + 0.5);
    const double beta = M / (8 * e + 1);
    const double z = beta + Signum(beta) * std::sqrt(beta * beta + alpha * alpha * alpha);
    const double w = Signum(z) * std::pow(std::fabs(z), 0.333333333333333);
    double s = w == 0 ? 0 : w - alpha / w;
    s -= 0.078 * std::pow(s, 5) / (1 + e);
    eccentricAnomaly = M + e * (3 * s - 4 * s * s * s);
  }
  for (int step = 0; step < kKeplerSteps; ++step) {
    const double residual = e * std::sin(eccentricAnomaly) + M - eccentricAnomaly;
    if (residual == 0) {
      break;  // solved exactly (also where the derivative vanishes, e = 1 at E = 0)
    }
    const double delta = residual / (1 - e * std::cos(eccentricAnomaly));
    eccentricAnomaly += delta;
    if (std::fabs(delta) < kKeplerTolerance) {
      break;
    }
  }
  return eccentricAnomaly;
}

bool NearParabolic(double q, double e, double t, double& v, double& r) {
  const double q1 = kGaussianGravitation * std::sqrt((1 + e) / q) / (2 * q);
  const double g = (1 - e) / (1 + e);
  if (t == 0) {
    v = 0;
    r = q;
    return true;
  }
  const double q2 = q1 * t;
  double s = 2 / (3 * std::fabs(q2));
  s = 2 / std::tan(2 * std::atan(std::cbrt(std::tan(std::atan(s) / 2))));
  if (t < 0) {
    s = -s;
  }
  if (e != 1) {
    int passes = 0;
    double s0 = 0;
    do {
      s0 = s;
      double z = 1;
      const double y = s * s;
      double g1 = -y * s;
      double q3 = q2 + 2 * g * s * y / 3;
      double f = 0;
      do {
        z += 1;
        g1 = -g1 * g * y;
        const double z1 = (z - (z + 1) * g) / (2 * z + 1);
        f = z1 * g1;
        q3 += f;
        if (z > kSeriesTerms || std::fabs(f) > kSeriesTermLimit) {
          return false;
        }
      } while (std::fabs(f) > kSeriesTolerance);
      if (++passes > kSeriesPasses) {
        return false;
      }
      double s1 = 0;
      int steps = 0;
      do {
        if (++steps > kInnerSteps) {
          return false;
        }
        s1 = s;
        s = (2 * s * s * s / 3 + q3) / (s * s + 1);
      } while (std::fabs(s - s1) > kSeriesTolerance);
    } while (std::fabs(s - s0) > kSeriesTolerance);
  }
  double anomaly = 2 * std::atan(s) * 180 / kPiLong;
  Normalize360(anomaly);
  const double radius = q * (1 + e) / (1 + e * CosDeg(anomaly));
  if (!AllFinite({anomaly, radius})) {
    return false;
  }
  v = anomaly;
  r = radius;
  return true;
}

double PerihelionJulianDay(double yyyymmdd) {
  // Split by arithmetic, so that a year of fewer than four digits reads
  // right too.
  const double year = std::floor(yyyymmdd / 10000);
  const double yearMonth = std::floor(yyyymmdd / 100);
  const double month = yearMonth - 100 * year;
  const double day = yyyymmdd - 100 * yearMonth;
  return JulianDay(year, month, day);
}

bool HeliocentricOrbitPoint(const OrbitalElements& elements, double jd, double& x, double& y, double& z) {
  PreparedOrbit orbit;
  OrbitPoint point;
  if (!Prepare(elements, orbit) || !Locate(orbit, jd, point) || !AllFinite({point.X, point.Y, point.Z})) {
    return false;
  }
  x = point.X;
  y = point.Y;
  z = point.Z;
  return true;
}

void OrbitPosition(OrbitalElements& elements, double jd, double sunX, double sunY, double sunZ, BodyPosition& body,
                   int16_t& ok) {
  ok = 0;
  const double tailLength = core::LenientNumber(SolarControls.TailLength) / kMillionKmPerAu;
  const bool comet = elements.Kind == kCometOrbit;
  double h = elements.MagH;
  double g = elements.MagG;
  if (h == 0) {
    h = core::LenientNumber(comet ? SolarControls.CometMagnitude : SolarControls.AsteroidMagnitude);
    g = core::LenientNumber(comet ? SolarControls.CometLogRCoefficient : SolarControls.AsteroidSlope);
  }

  PreparedOrbit orbit;
  if (!Prepare(elements, orbit)) {
    return;
  }
  // Two passes: the second at the instant the light left the body.
  OrbitPoint point;
  double gx = 0;
  double gy = 0;
  double gz = 0;
  double ra = 0;
  double dec = 0;
  double delta = 0;
  double lightTime = 0;
  for (int pass = 0; pass < 2; ++pass) {
    if (!Locate(orbit, jd - lightTime, point)) {
      return;
    }
    gx = point.X + sunX;
    gy = point.Y + sunY;
    gz = point.Z + sunZ;
    VectorPlace(gx, gy, gz, ra, dec, delta);
    lightTime = kLightTimeDaysPerAu * delta;
  }
  const double r = point.R;

  const double sunDistance = std::sqrt(sunX * sunX + sunY * sunY + sunZ * sunZ);
  const double elongation = AcosDeg((sunDistance * sunDistance + delta * delta - r * r) / (2 * sunDistance * delta));
  const double phaseAngle = AcosDeg((r * r + delta * delta - sunDistance * sunDistance) / (2 * r * delta));

  double magnitude = 0;
  double tailRa = 0;
  double tailDec = 0;
  double tailDistance = 0;
  if (comet) {
    magnitude = h + 5 * LogBase(delta, 10) + g * LogBase(r, 10);
    const double rt = std::sqrt(point.X * point.X + point.Y * point.Y + point.Z * point.Z);
    const double scale = 1 + tailLength / rt;
    VectorPlace(scale * point.X + sunX, scale * point.Y + sunY, scale * point.Z + sunZ, tailRa, tailDec,
                tailDistance);
  } else {
    const double halfPhase = TanDeg(phaseAngle / 2);
    const double phi1 = std::exp(-3.33 * std::pow(halfPhase, 0.63));
    const double phi2 = std::exp(-1.87 * std::pow(halfPhase, 1.22));
    magnitude = h + 5 * LogBase(r * delta, 10) - 2.5 * LogBase((1 - g) * phi1 + g * phi2, 10);
  }
  if (!AllFinite({point.X, point.Y, point.Z, ra, dec, delta, r, elongation, phaseAngle, magnitude, tailRa, tailDec,
                  tailDistance}) ||
      delta == 0) {
    return;
  }
  TopocentricJ2000(jd, delta, ra, dec);
  if (comet) {
    TopocentricJ2000(jd, tailDistance, tailRa, tailDec);
  }

  ok = 1;
  elements.HelioX = point.X;
  elements.HelioY = point.Y;
  elements.HelioZ = point.Z;
  elements.SunX = sunX;
  elements.SunY = sunY;
  elements.SunZ = sunZ;
  body.Name = elements.Name;
  body.RA = Normalize24(ra);
  body.Dec = dec;
  body.TailRA = comet ? Normalize24(tailRa) : 0;
  body.TailDec = comet ? tailDec : 0;
  body.Elongation = elongation;
  body.PhaseAngle = phaseAngle;
  body.EarthDistance = delta;
  body.SunDistance = r;
  body.Magnitude = magnitude;
}

OrbitLowerBounds LeastSunDistanceAndMagnitude(const OrbitalElements& elements, double sunDistance) {
  // Relative and absolute room left for the roundings of the full computation.
  constexpr double kRoom = 1e-9;
  constexpr double kMagnitudeRoom = 1e-6;
  constexpr double kNone = -std::numeric_limits<double>::infinity();
  OrbitLowerBounds bounds{kNone, kNone};
  const double e = elements.Eccentricity;
  const double axis = elements.PerihelionOrAxis;
  if (!AllFinite({e, axis, sunDistance}) || !(e >= 0)) return bounds;
  // Every orbit keeps at least the perihelion distance from the Sun.
  if (elements.Kind == kCometOrbit) {
    if (axis > 0) bounds.SunDistance = axis * (1 - kRoom) - kRoom;
    return bounds;
  }
  if (!(e < 1) || !(axis > 0)) return bounds;
  const double nearest = axis * (1 - e) * (1 - kRoom) - kRoom;
  const double farthest = axis * (1 + e) * (1 + kRoom) + kRoom;
  bounds.SunDistance = nearest;
  double h = elements.MagH;
  double g = elements.MagG;
  if (h == 0) {
    h = core::LenientNumber(SolarControls.AsteroidMagnitude);
    g = core::LenientNumber(SolarControls.AsteroidSlope);
  }
  // With 0 <= G <= 1 the phase term adds no brightness; the distance from
  // the observer is at least the gap between the body's and the observer's
  // distances from the Sun.
  const double observerGap = std::max(sunDistance * (1 - kRoom) - farthest, nearest - sunDistance * (1 + kRoom));
  if (!AllFinite({h, g}) || g < 0 || g > 1 || !(nearest > 0) || !(observerGap > 0)) return bounds;
  bounds.Magnitude = h + 5 * std::log10(nearest * observerGap) - kMagnitudeRoom;
  return bounds;
}

}  // namespace astro
