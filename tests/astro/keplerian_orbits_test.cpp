#include "astro/keplerian_orbits.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <string>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/ephemeris_helpers.h"
#include "astro/oracle_table.h"
#include "astro/sky_time.h"
#include "astro/solar_fixture.h"
#include "astro/vsop87.h"
#include "core/observer_site.h"

namespace {

using namespace astro;

constexpr double kRad = 3.14159265358979323846 / 180;

// ---- Kepler's equation ----

// Meeus, Astronomical Algorithms, chapter 30: example 30.a and the worked
// values for e = 0.99 and 0.999 (degrees), and example 30.c (radians).
TEST(SolveKepler, MeeusChapter30) {
  const struct {
    double e, mDeg, eDeg, tolDeg;
  } cases[] = {
      {0.1, 5, 5.554589, 5e-7},      {0.99, 2, 32.361007, 5e-7},   {0.99, 5, 45.361023, 5e-7},
      {0.99, 1, 24.725822, 5e-7},    {0.999, 7, 52.2702615, 5e-8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.e) + " " + std::to_string(c.mDeg));
    EXPECT_NEAR(SolveKepler(c.e, c.mDeg * kRad) / kRad, c.eDeg, c.tolDeg);
  }
  EXPECT_NEAR(SolveKepler(0.99, 0.2), 1.066997365, 5e-10);
}

// tools/oracle/kepler_solutions.py solves the equation by bisection: every
// case, e = 1 and e = 0.99 on both sides of perihelion, near perihelion (the
// cubic start) and beyond 30 degrees, and beyond one revolution.
TEST(SolveKepler, AgreesWithBisection) {
  const oracle::Table table("kepler_solutions.csv");
  int rows = 0;
  for (size_t row = 0; row < table.RowCount(); ++row) {
    if (table.Text(row, "kind") != "kepler") {
      continue;
    }
    ++rows;
    const double e = table.Number(row, "e");
    const double m = table.Number(row, "m_rad");
    SCOPED_TRACE("e " + table.Text(row, "e") + " M " + table.Text(row, "m_rad"));
    EXPECT_NEAR(SolveKepler(e, m), table.Number(row, "e_rad"), 1e-10);
  }
  EXPECT_GE(rows, 15);
}

TEST(SolveKepler, HyperbolicEccentricityGivesZeroAndZeroAnomalyAtEOneIsZero) {
  EXPECT_EQ(SolveKepler(1.5, 0.3), 0);
  EXPECT_EQ(SolveKepler(1.0000001, 2), 0);
  // The derivative vanishes at E = 0 for e = 1: the solution is still E = 0.
  EXPECT_EQ(SolveKepler(1, 0), 0);
  EXPECT_NEAR(SolveKepler(0.99, 0), 0, 1e-20);
}

// ---- Near-parabolic motion ----

// Meeus, chapter 35: the table of test cases (q, e, t -> v, r), with e = 1
// and a hyperbola.
TEST(NearParabolic, MeeusChapter35) {
  const struct {
    double q, e, t, v, r;
  } cases[] = {
      {0.921326, 1.0, 138.4783, 102.74426, 2.364192},    {0.1, 0.987, 254.9, 164.50029, 4.063777},
      {0.123456, 0.99997, -30.47, 221.91190, 0.965053},  {3.363943, 1.05731, 1237.1, 109.40598, 10.668551},
      {0.5871018, 0.9672746, 20, 52.85331, 0.729116},    {0.5871018, 0.9672746, 0, 0, 0.5871018},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.q) + " " + std::to_string(c.e) + " " + std::to_string(c.t));
    double v = -1;
    double r = -1;
    ASSERT_TRUE(NearParabolic(c.q, c.e, c.t, v, r));
    EXPECT_NEAR(v, c.v, 5e-6);
    EXPECT_NEAR(r, c.r, 5e-7);
  }
}

// tools/oracle/kepler_solutions.py propagates the same orbits with universal
// variables: ellipses just past e = 0.98, parabolas before and after
// perihelion, hyperbolas up to e = 3.36.
TEST(NearParabolic, AgreesWithUniversalVariables) {
  const oracle::Table table("kepler_solutions.csv");
  int rows = 0;
  for (size_t row = 0; row < table.RowCount(); ++row) {
    if (table.Text(row, "kind") != "orbit") {
      continue;
    }
    ++rows;
    SCOPED_TRACE("q " + table.Text(row, "q_au") + " e " + table.Text(row, "e") + " t " + table.Text(row, "t_days"));
    double v = -1;
    double r = -1;
    ASSERT_TRUE(NearParabolic(table.Number(row, "q_au"), table.Number(row, "e"), table.Number(row, "t_days"), v, r));
    EXPECT_NEAR(oracle::AngleDifference(v, table.Number(row, "v_deg")), 0, 1e-6);
    EXPECT_NEAR(r, table.Number(row, "r_au"), 1e-9 * table.Number(row, "r_au"));
  }
  EXPECT_GE(rows, 15);
}

// Landgraf's series diverges far from perihelion on a strongly hyperbolic
// orbit (2I/Borisov, e = 3.36, 300 days out): no result is written.
TEST(NearParabolic, NonConvergenceWritesNothing) {
  double v = -1;
  double r = -1;
  EXPECT_FALSE(NearParabolic(2.006581893840375, 3.356215101434632, 300, v, r));
  EXPECT_FALSE(NearParabolic(2.006581893840375, 3.356215101434632, -1000, v, r));
  EXPECT_EQ(v, -1);
  EXPECT_EQ(r, -1);
}

TEST(PerihelionJulianDay, SplitsTheDateNumber) {
  EXPECT_NEAR(PerihelionJulianDay(19901028.54502), 2448193.04502, 1e-8);
  EXPECT_EQ(PerihelionJulianDay(20000101.5), 2451545.0);
  // A year of three digits keeps its month and day.
  EXPECT_EQ(PerihelionJulianDay(3900825.5), JulianDay(390, 8, 25.5));
}

// ---- The orbit's place ----

OrbitalElements ElementsOfRow(const oracle::Table& table, size_t row) {
  OrbitalElements el;
  el.Kind = static_cast<int16_t>(table.Number(row, "kind"));
  el.Name = QString::fromStdString(table.Text(row, "name"));
  el.PerihelionOrAxis = table.Number(row, "q_or_a_au");
  el.Eccentricity = table.Number(row, "e");
  el.Inclination = table.Number(row, "i_deg");
  el.AscendingNode = table.Number(row, "node_deg");
  el.ArgPerihelion = table.Number(row, "w_deg");
  el.PerihelionTimeOrMeanAnomaly = table.Number(row, "tp_or_m0");
  el.EpochJD = el.Kind == kCometOrbit ? 0 : table.Number(row, "epoch_jd");
  el.MagH = table.Number(row, "mag_h");
  el.MagG = table.Number(row, "mag_g");
  return el;
}

// tools/oracle/orbit_places.py propagates the elements of comets and minor
// planets (ellipses, a parabola, near-parabolic ellipses, hyperbolas) with
// universal variables: the heliocentric coordinates agree to 1e-8 AU.
TEST(HeliocentricOrbitPoint, AgreesWithTwoBodyPropagation) {
  const oracle::Table table("orbit_places.csv");
  ASSERT_GE(table.RowCount(), 50u);
  double worst = 0;
  for (size_t row = 0; row < table.RowCount(); ++row) {
    SCOPED_TRACE(table.Text(row, "name") + " at " + table.Text(row, "jd"));
    const OrbitalElements el = ElementsOfRow(table, row);
    double x = 0;
    double y = 0;
    double z = 0;
    ASSERT_TRUE(HeliocentricOrbitPoint(el, table.Number(row, "jd"), x, y, z));
    const double d = std::hypot(x - table.Number(row, "x_au"), y - table.Number(row, "y_au"),
                                z - table.Number(row, "z_au"));
    EXPECT_LT(d, 1e-8);
    worst = std::max(worst, d);
  }
  RecordProperty("worst_au", seriestest::Figure(worst));
}

class OrbitPositionTest : public solartest::SolarTest {};

// A Sun vector for the tests that need no series file.
constexpr double kSunX = 0.2;
constexpr double kSunY = -0.9;
constexpr double kSunZ = -0.39;

OrbitalElements Encke() {
  OrbitalElements el;
  el.Kind = kCometOrbit;
  el.Name = QStringLiteral("2P/Encke");
  el.PerihelionOrAxis = 2.2091404 * (1 - 0.8502196);
  el.Eccentricity = 0.8502196;
  el.Inclination = 11.94524;
  el.AscendingNode = 334.75006;
  el.ArgPerihelion = 186.23352;
  el.PerihelionTimeOrMeanAnomaly = 19901028.54502;
  el.MagH = 15.4;
  el.MagG = 10;
  return el;
}

// The second pass takes the body at jd less the light time of the first:
// the stored heliocentric coordinates are those of that instant.
TEST_F(OrbitPositionTest, SecondPassIsTheLightTimeEarlier) {
  const double jd = 2448170.5;
  OrbitalElements el = Encke();
  double x = 0;
  double y = 0;
  double z = 0;
  ASSERT_TRUE(HeliocentricOrbitPoint(el, jd, x, y, z));
  const double tau = kLightTimeDaysPerAu * std::hypot(x + kSunX, y + kSunY, z + kSunZ);
  ASSERT_TRUE(HeliocentricOrbitPoint(el, jd - tau, x, y, z));

  BodyPosition body;
  int16_t ok = 0;
  OrbitPosition(el, jd, kSunX, kSunY, kSunZ, body, ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(el.HelioX, x);
  EXPECT_EQ(el.HelioY, y);
  EXPECT_EQ(el.HelioZ, z);
  EXPECT_EQ(el.SunX, kSunX);
  EXPECT_EQ(el.SunY, kSunY);
  EXPECT_EQ(el.SunZ, kSunZ);
  const double delta = std::hypot(x + kSunX, y + kSunY, z + kSunZ);
  EXPECT_DOUBLE_EQ(body.EarthDistance, delta);
  EXPECT_NEAR(body.SunDistance, std::hypot(x, y, z), 1e-9);
  // Elongation and phase angle are the angles of the Sun-Earth-body triangle.
  const double bigR = std::hypot(kSunX, kSunY, kSunZ);
  const double r = body.SunDistance;
  EXPECT_NEAR(body.Elongation, std::acos((bigR * bigR + delta * delta - r * r) / (2 * bigR * delta)) / kRad, 1e-9);
  EXPECT_NEAR(body.PhaseAngle, std::acos((r * r + delta * delta - bigR * bigR) / (2 * r * delta)) / kRad, 1e-9);
  // The comet formula with the record's H and log r coefficient.
  EXPECT_NEAR(body.Magnitude, 15.4 + 5 * std::log10(delta) + 10 * std::log10(r), 1e-12);
  EXPECT_EQ(body.Name, QStringLiteral("2P/Encke"));
}

// A planet's mean anomaly does not depend on the time: both passes give the
// same heliocentric place.
TEST_F(OrbitPositionTest, PlanetElementsDoNotMoveDuringTheLightTime) {
  OrbitalElements el;
  el.Kind = kPlanetOrbit;
  el.PerihelionOrAxis = 1.5;
  el.Eccentricity = 0.09;
  el.Inclination = 1.8;
  el.AscendingNode = 49.6;
  el.ArgPerihelion = 286.5;
  el.PerihelionTimeOrMeanAnomaly = 19.4;
  el.EpochJD = kJ2000;
  double x = 0;
  double y = 0;
  double z = 0;
  ASSERT_TRUE(HeliocentricOrbitPoint(el, kJ2000 + 1234, x, y, z));
  BodyPosition body;
  int16_t ok = 0;
  OrbitPosition(el, kJ2000 + 1234, kSunX, kSunY, kSunZ, body, ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(el.HelioX, x);
  EXPECT_EQ(el.HelioY, y);
  EXPECT_EQ(el.HelioZ, z);
}

// The default boxes: MagH = 0 takes both H and the slope (or the log r
// coefficient) from the controls, even when MagG is set; each box is read as
// the number its text begins with.
TEST_F(OrbitPositionTest, MagnitudeDefaultsComeFromTheControls) {
  SolarControls.CometMagnitude = QStringLiteral("9.5 (typical)");
  SolarControls.CometLogRCoefficient = QStringLiteral("12");
  OrbitalElements el = Encke();
  el.MagH = 0;
  el.MagG = 4;
  BodyPosition body;
  int16_t ok = 0;
  OrbitPosition(el, 2448170.5, kSunX, kSunY, kSunZ, body, ok);
  ASSERT_EQ(ok, 1);
  EXPECT_NEAR(body.Magnitude, 9.5 + 5 * std::log10(body.EarthDistance) + 12 * std::log10(body.SunDistance), 1e-12);

  // A minor planet: H and G from the asteroid boxes, through the H, G system.
  SolarControls.AsteroidMagnitude = QStringLiteral("11");
  SolarControls.AsteroidSlope = QStringLiteral("abc");  // no number: G = 0
  el.Kind = kMinorPlanetOrbit;
  el.PerihelionOrAxis = 2.2091404;
  el.EpochJD = 2448170.5;
  el.PerihelionTimeOrMeanAnomaly = 300;
  OrbitPosition(el, 2448170.5, kSunX, kSunY, kSunZ, body, ok);
  ASSERT_EQ(ok, 1);
  const double phi1 = std::exp(-3.33 * std::pow(std::tan(body.PhaseAngle * kRad / 2), 0.63));
  EXPECT_NEAR(body.Magnitude, 11 + 5 * std::log10(body.SunDistance * body.EarthDistance) - 2.5 * std::log10(phi1),
              1e-12);
}

// The orbit bounds hold for every place OrbitPosition gives, at instants
// across several revolutions and for the Sun at distances from 0.98 to 1.02
// AU in several directions; they give the Sun distance's bound to every
// orbit and a magnitude bound to the minor planets whose G lies in 0 .. 1
// and whose orbit stays clear of the observer, and in the main belt lie
// more than half a magnitude above H.
TEST_F(OrbitPositionTest, OrbitBoundsHoldForEveryPlace) {
  struct Orbit {
    int16_t kind;
    double axis;  // q for comets, a otherwise
    double e;
    double h;
    double g;
    bool magnitudeBound;
  };
  const Orbit orbits[] = {
      {kMinorPlanetOrbit, 2.77, 0.08, 3.3, 0.12, true},
      {kMinorPlanetOrbit, 2.36, 0.09, 0, 0, true},  // H 0: the controls' H 15 and G 0.15
      {kMinorPlanetOrbit, 1.46, 0.22, 11.2, 0.46, true},
      {kMinorPlanetOrbit, 1.08, 0.83, 16.1, 0.15, false},  // crosses the Earth's orbit
      {kMinorPlanetOrbit, 5.2, 0.05, 9, -0.1, false},      // G below 0
      {kMinorPlanetOrbit, 3.1, 0.999999, 12, 0.15, false},
      {kMinorPlanetOrbit, 2.5, 1.0, 12, 0.15, false},  // refused: no bound
      {kCometOrbit, 0.34, 0.85, 9, 10, false},
      {kCometOrbit, 1.2, 0.995, 7, 8, false},
      {kCometOrbit, 2.5, 1.0, 6, 10, false},
      {kCometOrbit, 4.1, 1.3, 5, 10, false},
  };
  int checked = 0;
  for (const Orbit& o : orbits) {
    SCOPED_TRACE(testing::Message() << o.kind << " " << o.axis << " " << o.e);
    OrbitalElements el;
    el.Kind = o.kind;
    el.PerihelionOrAxis = o.axis;
    el.Eccentricity = o.e;
    el.Inclination = 23.4;
    el.AscendingNode = 101;
    el.ArgPerihelion = 57;
    el.EpochJD = 2451545;
    el.PerihelionTimeOrMeanAnomaly = o.kind == kCometOrbit ? 20000101.5 : 42;
    el.MagH = o.h;
    el.MagG = o.g;
    for (const double sunDistance : {0.98, 1.0, 1.02}) {
      const OrbitLowerBounds bounds = LeastSunDistanceAndMagnitude(el, sunDistance);
      const bool refused = o.kind != kCometOrbit && o.e >= 1;
      EXPECT_EQ(std::isfinite(bounds.SunDistance), !refused);
      EXPECT_EQ(std::isfinite(bounds.Magnitude), o.magnitudeBound);
      if (o.magnitudeBound && o.axis > 2) {  // the main belt
        EXPECT_GT(bounds.Magnitude, (o.h == 0 ? 15 : o.h) + 0.5);
      }
      for (int step = 0; step < 400; ++step) {
        const double jd = 2451545 + step * 37.3 - 7000;
        const double angle = step * 0.7;
        const double sunX = sunDistance * std::cos(angle);
        const double sunY = sunDistance * std::sin(angle) * 0.917;
        const double sunZ = sunDistance * std::sin(angle) * 0.398;
        const double scale = sunDistance / std::hypot(sunX, sunY, sunZ);
        OrbitalElements working = el;
        BodyPosition body;
        int16_t ok = 0;
        OrbitPosition(working, jd, sunX * scale, sunY * scale, sunZ * scale, body, ok);
        if (ok != 1) continue;
        ++checked;
        ASSERT_GE(body.SunDistance, bounds.SunDistance) << jd;
        ASSERT_GE(body.Magnitude, bounds.Magnitude) << jd;
      }
    }
  }
  EXPECT_GT(checked, 8000);
}

// Comets get the end of a tail of the controls' length (million km) on the
// line from the Sun through the comet; other kinds get no tail.
TEST_F(OrbitPositionTest, TailPointsAwayFromTheSun) {
  core::SiteLatitude = 40;  // the tail end gets its own parallax
  OrbitalElements el = Encke();
  BodyPosition comet;
  int16_t ok = 0;
  SolarControls.TailLength = QString();
  OrbitPosition(el, 2448170.5, kSunX, kSunY, kSunZ, comet, ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(comet.TailRA, comet.RA) << "no length: the tail end is the comet";
  EXPECT_EQ(comet.TailDec, comet.Dec);

  SolarControls.TailLength = QStringLiteral("14.96");  // 0.1 AU
  OrbitPosition(el, 2448170.5, kSunX, kSunY, kSunZ, comet, ok);
  ASSERT_EQ(ok, 1);
  const double r = std::hypot(el.HelioX, el.HelioY, el.HelioZ);
  const double scale = 1 + 0.1 / r;
  const double tx = scale * el.HelioX + kSunX;
  const double ty = scale * el.HelioY + kSunY;
  const double tz = scale * el.HelioZ + kSunZ;
  const double tailDistance = std::hypot(tx, ty, tz);
  double ra = std::atan2(ty, tx) / kRad / 15;
  ra = ra < 0 ? ra + 24 : ra;
  const double dec = std::asin(tz / tailDistance) / kRad;
  // Geocentric direction of the tail end, within the parallax at its distance.
  EXPECT_LT(solartest::SeparationArcSeconds(comet.TailRA, comet.TailDec, ra, dec), 8.8 / tailDistance + 0.01);
  EXPECT_GT(solartest::SeparationArcSeconds(comet.TailRA, comet.TailDec, comet.RA, comet.Dec), 1000);

  el.Kind = kMinorPlanetOrbit;
  el.PerihelionOrAxis = 2.2;
  el.EpochJD = 2448170.5;
  el.PerihelionTimeOrMeanAnomaly = 10;
  OrbitPosition(el, 2448170.5, kSunX, kSunY, kSunZ, comet, ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(comet.TailRA, 0);
  EXPECT_EQ(comet.TailDec, 0);
}

// Orbits that give no place leave both records as they were.
TEST_F(OrbitPositionTest, FailuresLeaveTheRecordsUnchanged) {
  BodyPosition untouched;
  untouched.Name = QStringLiteral("before");
  untouched.RA = 7;
  untouched.Magnitude = 3;
  const auto check = [&](OrbitalElements el, double jd, double sx, double sy, double sz, const char* what) {
    SCOPED_TRACE(what);
    const OrbitalElements before = el;
    BodyPosition body = untouched;
    int16_t ok = 5;
    OrbitPosition(el, jd, sx, sy, sz, body, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(body, untouched);
    EXPECT_EQ(el, before);
  };
  OrbitalElements borisov;
  borisov.Kind = kCometOrbit;
  borisov.PerihelionOrAxis = 2.006581893840375;
  borisov.Eccentricity = 3.356215101434632;
  borisov.Inclination = 44.05;
  borisov.PerihelionTimeOrMeanAnomaly = 20191208.545;
  check(borisov, PerihelionJulianDay(20191208.545) + 400, kSunX, kSunY, kSunZ, "the series does not converge");

  OrbitalElements asteroid = Encke();
  asteroid.Kind = kMinorPlanetOrbit;
  asteroid.PerihelionOrAxis = 3;
  asteroid.Eccentricity = 1.0;
  check(asteroid, 2448170.5, kSunX, kSunY, kSunZ, "a minor planet on a parabola");
  asteroid.Eccentricity = 1.3;
  check(asteroid, 2448170.5, kSunX, kSunY, kSunZ, "a minor planet on a hyperbola");
  asteroid.Eccentricity = 0.1;
  asteroid.PerihelionOrAxis = -2;
  check(asteroid, 2448170.5, kSunX, kSunY, kSunZ, "a negative semi-major axis");

  // The Sun vector puts the Earth on the comet: no distance, no place.
  OrbitalElements comet = Encke();
  double x = 0;
  double y = 0;
  double z = 0;
  ASSERT_TRUE(HeliocentricOrbitPoint(comet, 2448170.5, x, y, z));
  check(comet, 2448170.5, -x, -y, -z, "the Earth at the comet");
}

// e = 0.98 is an ellipse and e = 0.9800001 takes the near-parabolic branch;
// the places of the two orbits differ only by the change of eccentricity.
TEST_F(OrbitPositionTest, BranchesMeetAtTheirLimit) {
  OrbitalElements ellipse = Encke();
  ellipse.PerihelionOrAxis = 0.5;
  ellipse.Eccentricity = 0.98;
  OrbitalElements near = ellipse;
  near.Eccentricity = 0.9800001;
  for (double days : {-300.0, -20.0, 0.0, 7.5, 150.0}) {
    const double jd = PerihelionJulianDay(ellipse.PerihelionTimeOrMeanAnomaly) + days;
    double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
    ASSERT_TRUE(HeliocentricOrbitPoint(ellipse, jd, x1, y1, z1));
    ASSERT_TRUE(HeliocentricOrbitPoint(near, jd, x2, y2, z2));
    EXPECT_LT(std::hypot(x1 - x2, y1 - y2, z1 - z2), 1e-5) << days;
  }
  // At the perihelion time the near-parabolic branch gives v = 0, r = q.
  double x = 0, y = 0, z = 0;
  ASSERT_TRUE(HeliocentricOrbitPoint(near, PerihelionJulianDay(near.PerihelionTimeOrMeanAnomaly), x, y, z));
  EXPECT_NEAR(std::hypot(x, y, z), 0.5, 1e-9);
}

// The observer's parallax uses the sidereal time of the instant itself, not
// the map time's.
TEST_F(OrbitPositionTest, ParallaxUsesTheInstantsSiderealTime) {
  core::SiteLatitude = 40.4f;
  core::SiteLongitude = 3.7f;
  OrbitalElements el = Encke();
  BodyPosition first;
  BodyPosition second;
  int16_t ok = 0;
  LocalSiderealTime = 3;
  OrbitPosition(el, 2448170.5, kSunX, kSunY, kSunZ, first, ok);
  ASSERT_EQ(ok, 1);
  LocalSiderealTime = 15;
  OrbitPosition(el, 2448170.5, kSunX, kSunY, kSunZ, second, ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(first, second);
  // The place moved by the parallax at its distance.
  const double geoRa = Atan2Deg(el.HelioY + kSunY, el.HelioX + kSunX) / 15;
  const double geoDec = AsinDeg((el.HelioZ + kSunZ) / first.EarthDistance);
  const double shift = solartest::SeparationArcSeconds(first.RA, first.Dec, geoRa, SignedDeclination(geoDec));
  EXPECT_GT(shift, 0.5);
  EXPECT_LT(shift, 8.8 / first.EarthDistance);
}

// ---- On the pipeline's data: the Sun of the VSOP87 series ----

using OrbitOnPipelineData = solartest::SolarPipelineTest;

// Meeus, example 33.b: comet Encke on 1990 October 6.0, astrometric place of
// J2000.0 10h34m14.2s, +19 09' 31", elongation 40.51 degrees. The geocentric
// vector the record keeps gives that place; the record's own place is
// topocentric and differs by the parallax at 0.82 AU.
TEST_F(OrbitOnPipelineData, MeeusExample33b) {
  solartest::UseOracleSite();
  const double jd = 2448170.5;
  double x = 0;
  double y = 0;
  double z = 0;
  ASSERT_EQ(SunRectangular(jd, kJ2000, x, y, z), SeriesFileStatus::Ok);
  OrbitalElements el = Encke();
  BodyPosition body;
  int16_t ok = 0;
  OrbitPosition(el, jd, x, y, z, body, ok);
  ASSERT_EQ(ok, 1);
  const double gx = el.HelioX + el.SunX;
  const double gy = el.HelioY + el.SunY;
  const double gz = el.HelioZ + el.SunZ;
  const double ra = Atan2Deg(gy, gx) / 15;
  const double dec = SignedDeclination(AsinDeg(gz / std::hypot(gx, gy, gz)));
  EXPECT_NEAR(ra, astrotest::Sexagesimal(10, 34, 14.2), 0.06 / 3600);
  EXPECT_NEAR(dec, astrotest::Sexagesimal(19, 9, 31), 0.6 / 3600);
  EXPECT_NEAR(body.Elongation, 40.51, 0.005);
  EXPECT_LT(solartest::SeparationArcSeconds(body.RA, body.Dec, ra, dec), 8.8 / body.EarthDistance);
}

// tools/oracle/orbit_places.py: PyEphem's astrometric places of bodies built
// from the same elements. For bodies farther than 0.5 AU the topocentric
// place agrees within 15"; the difference is the parallax (at most
// 8.8" / distance). The geocentric place (the record's heliocentric and Sun
// vectors) agrees at every distance within 0.5" + 1" / distance (PyEphem's
// own Earth differs from the VSOP87 series by a few 1e-6 AU), the distances
// within 3e-6 of themselves (PyEphem's very eccentric ellipses) and 5e-6 AU
// (its Earth), the magnitudes to PyEphem's 0.01.
TEST_F(OrbitOnPipelineData, AgreesWithPyEphem) {
  solartest::UseOracleSite();
  const oracle::Table table("orbit_places.csv");
  int compared = 0;
  double worst = 0;
  double worstGeocentric = 0;
  for (size_t row = 0; row < table.RowCount(); ++row) {
    SCOPED_TRACE(table.Text(row, "name") + " at " + table.Text(row, "jd"));
    const double jd = table.Number(row, "jd");
    double x = 0;
    double y = 0;
    double z = 0;
    ASSERT_EQ(SunRectangular(jd, kJ2000, x, y, z), SeriesFileStatus::Ok);
    OrbitalElements el = ElementsOfRow(table, row);
    BodyPosition body;
    int16_t ok = 0;
    OrbitPosition(el, jd, x, y, z, body, ok);
    ASSERT_EQ(ok, 1);
    const double delta = table.Number(row, "ephem_delta_au");
    EXPECT_NEAR(body.EarthDistance, delta, 3e-6 * delta + 5e-6);
    EXPECT_NEAR(body.SunDistance, table.Number(row, "ephem_r_au"), 3e-6 * table.Number(row, "ephem_r_au"));
    EXPECT_NEAR(body.Magnitude, table.Number(row, "ephem_mag"), 0.011);
    const double ra = table.Number(row, "ephem_ra_h");
    const double dec = table.Number(row, "ephem_dec_deg");
    const double gx = el.HelioX + el.SunX;
    const double gy = el.HelioY + el.SunY;
    const double gz = el.HelioZ + el.SunZ;
    const double geocentric = solartest::SeparationArcSeconds(
        Atan2Deg(gy, gx) / 15, SignedDeclination(AsinDeg(gz / std::hypot(gx, gy, gz))), ra, dec);
    EXPECT_LT(geocentric, 0.5 + 1 / delta);
    worstGeocentric = std::max(worstGeocentric, geocentric);
    if (delta > 0.5) {
      ++compared;
      const double separation = solartest::SeparationArcSeconds(body.RA, body.Dec, ra, dec);
      EXPECT_LT(separation, 15);
      worst = std::max(worst, separation);
    }
  }
  EXPECT_GE(compared, 40);
  RecordProperty("worst_topocentric_arcsec", seriestest::Figure(worst));
  RecordProperty("worst_geocentric_arcsec", seriestest::Figure(worstGeocentric));
}

}  // namespace
