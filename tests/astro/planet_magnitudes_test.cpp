#include "astro/planet_magnitudes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <string>

#include "astro/angles.h"
#include "astro/ephemeris_helpers.h"
#include "astro/keplerian_orbits.h"
#include "astro/solar_fixture.h"
#include "astro/vsop87.h"

namespace {

using namespace astro;

// ---- Magnitudes and sizes ----

// The planet table: the magnitude at 1 AU from the Sun and the Earth as a
// cubic in the phase angle i, here written out at i = 0 and i = 40 degrees,
// and the semidiameters at 1 AU. r = 2 and delta = 0.5 make 5 log(r delta)
// vanish; r = 5, delta = 2 add 5.
TEST(PlanetMagnitudeSize, ThePlanetTable) {
  const struct {
    int16_t planet;
    double atZero, atForty;
    float s, sp;
  } rows[] = {
      {0, -0.42, -0.42 + 0.038 * 40 - 0.000273 * 1600 + 0.000002 * 64000, 3.34f, -7},
      {1, -4.4, -4.4 + 0.0009 * 40 + 0.000239 * 1600 - 0.00000065 * 64000, 8.41f, -7},
      {2, -1.52, -1.52 + 0.016 * 40, 4.68f, -7},
      {3, -9.4, -9.4 + 0.005 * 40, 98.47f, 91.91f},
      {4, -8.88, -8.88, 83.33f, 74.57f},  // no ring term
      {5, -7.19, -7.19, 34.28f, -7},
      {6, -6.87, -6.87, 36.56f, -7},
      {7, -1, -1, 1.49f, -7},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.planet);
    BodyPosition body;
    body.SunDistance = 2;
    body.EarthDistance = 0.5;
    body.PhaseAngle = 0;
    float s = -7;
    float sp = -7;  // left alone by the planets without a polar value
    PlanetMagnitudeSize(row.planet, body, s, sp);
    EXPECT_NEAR(body.Magnitude, row.atZero, 1e-12);
    EXPECT_EQ(s, row.s);
    EXPECT_EQ(sp, row.sp);
    body.PhaseAngle = 40;
    body.SunDistance = 5;
    body.EarthDistance = 2;
    PlanetMagnitudeSize(row.planet, body, s, sp);
    EXPECT_NEAR(body.Magnitude, row.atForty + 5, 1e-12);
  }
  EXPECT_EQ(PolarSemiDiameter(5), 0);
  EXPECT_EQ(EquatorialSemiDiameter(8), 0);
}

TEST(PlanetMagnitudeSize, AnotherNumberClearsTheMagnitudeOnly) {
  for (int16_t planet : {-1, 8, 9}) {
    BodyPosition body;
    body.SunDistance = 1;
    body.EarthDistance = 1;
    body.Magnitude = 4;
    float s = -7;
    float sp = -8;
    PlanetMagnitudeSize(planet, body, s, sp);
    EXPECT_EQ(body.Magnitude, 0);
    EXPECT_EQ(s, -7);
    EXPECT_EQ(sp, -8);
  }
}

// ---- The mean-element table ----

class MeanElementTest : public solartest::SolarTest {};

// The section "el2000:" of the test resource file (the pipeline's converter)
// holds Meeus's tables 31.A and 31.B: the Earth first, then Mercury ..
// Neptune; L, a, e, i, Omega, varpi; c0 .. c3.
TEST_F(MeanElementTest, LoadsTheSectionInOrder) {
  ASSERT_TRUE(LoadMeanElementTable(astrotest::FixtureRoot()));
  EXPECT_EQ(MeanElementTable[0][kMeanLongitude][0], 100.466457);
  EXPECT_EQ(MeanElementTable[0][kMeanLongitude][1], 35999.3728565);
  EXPECT_EQ(MeanElementTable[0][kInclination][0], 0);
  EXPECT_EQ(MeanElementTable[1][kMeanLongitude][0], 252.250906);
  EXPECT_EQ(MeanElementTable[2][kSemiMajorAxis][0], 0.72332982);
  EXPECT_EQ(MeanElementTable[3][kEccentricity][0], 0.09340065);
  EXPECT_EQ(MeanElementTable[4][kAscendingNode][0], 100.464407);
  EXPECT_EQ(MeanElementTable[7][kPerihelionLongitude][3], 0);
  EXPECT_EQ(MeanElementTable[7][kPerihelionLongitude][1], 0.0291866);
  EXPECT_EQ(MeanElementTable[7][kPerihelionLongitude][0], 48.120276);
}

// A missing file or section, or a section with fewer than 192 numbers,
// leaves the table as it was.
TEST_F(MeanElementTest, IncompleteSectionLeavesTheTableAlone) {
  MeanElementTable[3][kSemiMajorAxis][0] = 7;
  const MeanElementCoefficients before = MeanElementTable;
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  EXPECT_FALSE(LoadMeanElementTable(temp.path()));
  const auto write = [&](const QByteArray& text) {
    QFile file(temp.path() + QStringLiteral("/TARVO.RES"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
  };
  write("nutacion:\r\n1,2,3\r\n");
  EXPECT_FALSE(LoadMeanElementTable(temp.path()));
  QByteArray shortSection = "el2000:\r\n";
  for (int n = 0; n < 191; ++n) {
    shortSection += "1.5,";
  }
  write(shortSection + "\r\n");
  core::ClearResourceFileCache();
  EXPECT_FALSE(LoadMeanElementTable(temp.path()));
  EXPECT_EQ(MeanElementTable, before);
  write(shortSection + "2.5\r\n");
  core::ClearResourceFileCache();
  EXPECT_TRUE(LoadMeanElementTable(temp.path()));
  EXPECT_EQ(MeanElementTable[7][kPerihelionLongitude][3], 2.5);
}

// At J2000.0 only the constant coefficients count; every element is reduced
// into 0 .. 360, which leaves a and e alone.
TEST_F(MeanElementTest, ElementsAtAnInstant) {
  ASSERT_TRUE(LoadMeanElementTable(astrotest::FixtureRoot()));
  const auto atJ2000 = MeanElementsAt(3, kJ2000);
  EXPECT_EQ(atJ2000[kMeanLongitude], 355.433);
  EXPECT_EQ(atJ2000[kSemiMajorAxis], 1.523679342);
  EXPECT_EQ(atJ2000[kEccentricity], 0.09340065);
  // Ten centuries on, Mars's longitude runs over many revolutions and the
  // node decreases below its value at J2000.0.
  const double t = 10;
  const auto later = MeanElementsAt(3, kJ2000 + t * 36525);
  double expected = 355.433 + 19140.2993039 * t + 0.00000262 * t * t - 0.000000003 * t * t * t;
  EXPECT_NEAR(later[kMeanLongitude], Normalize360(expected), 1e-9);
  EXPECT_NEAR(later[kAscendingNode], 49.558093 - 0.295025 * t - 0.00064048 * t * t - 0.000001964 * t * t * t, 1e-9);
  EXPECT_EQ(MeanElementsAt(8, kJ2000), (std::array<double, 7>{}));
}

// The orbit of a planet from its elements: kind 2, mean anomaly L - varpi and
// argument of perihelion varpi - Omega, both reduced into 0 .. 360.
TEST_F(MeanElementTest, PlanetOrbitFromTheElements) {
  std::array<double, 7> values{};
  values[kMeanLongitude] = 10;
  values[kSemiMajorAxis] = 1.52;
  values[kEccentricity] = 0.093;
  values[kInclination] = 1.85;
  values[kAscendingNode] = 49.5;
  values[kPerihelionLongitude] = 336;
  const OrbitalElements orbit = PlanetMeanOrbit(2, values);
  EXPECT_EQ(orbit.Kind, kPlanetOrbit);
  EXPECT_EQ(orbit.Name, QStringLiteral("Planet #2"));
  EXPECT_EQ(orbit.EpochJD, kJ2000);
  EXPECT_EQ(orbit.PerihelionOrAxis, 1.52);
  EXPECT_EQ(orbit.Eccentricity, 0.093);
  EXPECT_EQ(orbit.Inclination, 1.85);
  EXPECT_EQ(orbit.AscendingNode, 49.5);
  EXPECT_EQ(orbit.ArgPerihelion, 286.5);
  EXPECT_EQ(orbit.PerihelionTimeOrMeanAnomaly, 34);
  EXPECT_EQ(orbit.MagH, 15);
  EXPECT_EQ(orbit.MagG, 0.2);
  EXPECT_EQ(orbit.Reference, QStringLiteral("VSOP82simp"));
}

// ---- The planets from mean elements, on the pipeline's data ----

using MeanElementsOnPipelineData = solartest::SolarPipelineTest;

// The record is what the orbit computation writes, with the name of the
// element record and the magnitude of the planet table; another planet
// number writes nothing.
TEST_F(MeanElementsOnPipelineData, RecordOfAPlanet) {
  const double jd = 2460400.25;
  BodyPosition body;
  body.TailRA = 3;
  int16_t ok = 0;
  ASSERT_EQ(PlanetByMeanElements(2, jd, body, ok), SeriesFileStatus::Ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(body.Name, QStringLiteral("Planet #2"));
  EXPECT_EQ(body.TailRA, 0);
  EXPECT_NEAR(body.Magnitude, -1.52 + 0.016 * body.PhaseAngle + 5 * std::log10(body.SunDistance * body.EarthDistance),
              1e-12);

  // The same as the orbit of the elements at that instant with the Sun of
  // the VSOP87 series.
  OrbitalElements orbit = PlanetMeanOrbit(2, MeanElementsAt(3, jd));
  double x = 0;
  double y = 0;
  double z = 0;
  ASSERT_EQ(SunRectangular(jd, kJ2000, x, y, z), SeriesFileStatus::Ok);
  BodyPosition direct;
  OrbitPosition(orbit, jd, x, y, z, direct, ok);
  EXPECT_EQ(direct.RA, body.RA);
  EXPECT_EQ(direct.Dec, body.Dec);

  BodyPosition untouched = body;
  ok = 1;
  EXPECT_EQ(PlanetByMeanElements(7, jd, untouched, ok), SeriesFileStatus::Ok);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(untouched, body);
}

// tools/oracle/planet_places.py, 1900 to 2100: the low-precision places
// against PyEphem's astrometric places of J2000.0. Measured once: Mercury
// 45", Venus 31", Mars 166", Jupiter 1012", Saturn 2983", Uranus 3648",
// Neptune 2295"; held to these limits.
TEST_F(MeanElementsOnPipelineData, AgreesWithPyEphemAsMeasured) {
  solartest::ExpectJ2000PlacesWithin({50, 35, 180, 1100, 3300, 4000, 2600},
                                     [](int planet, double jd, double& ra, double& dec) {
                                       BodyPosition body;
                                       int16_t ok = 0;
                                       if (PlanetByMeanElements(static_cast<int16_t>(planet), jd, body, ok) !=
                                               SeriesFileStatus::Ok ||
                                           ok != 1) {
                                         return false;
                                       }
                                       ra = body.RA;
                                       dec = body.Dec;
                                       return true;
                                     });
}

}  // namespace
