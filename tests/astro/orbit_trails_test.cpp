#include "astro/orbit_trails.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/ephemeris_helpers.h"
#include "astro/keplerian_orbits.h"
#include "astro/moon_ephemeris.h"
#include "astro/planet_ephemeris.h"
#include "astro/pluto.h"
#include "astro/solar_fixture.h"
#include "support/scripted_prompts.h"

namespace {

using namespace astro;

constexpr double kRefJd = 2460389.5;

// Series files of their own: the Earth one astronomical unit and Mars 1.5 AU
// from the Sun, each at a fixed longitude (the other planets' series empty),
// the constant terms of Pluto's and the Moon's theories.
class TrailTest : public solartest::SolarTempRootTest {
 protected:
  void SetUp() override {
    solartest::SolarTempRootTest::SetUp();
    WriteSeries();
  }
  void WriteSeries() {
    WriteEphemFile(QStringLiteral("VSOP87.BIN"),
                   seriestest::Vsop87File({{Vsop87Series::Entry(0, 0, 0), {{1.0, 0, 0}}},
                                           {Vsop87Series::Entry(0, 2, 0), {{1.0, 0, 0}}},
                                           {Vsop87Series::Entry(3, 0, 0), {{2.0, 0, 0}}},
                                           {Vsop87Series::Entry(3, 2, 0), {{1.5, 0, 0}}}}));
    WriteEphemFile(QStringLiteral("PLUTO.BIN"), QByteArray(PlutoTerms::kFileBytes, '\0'));
    WriteEphemFile(QStringLiteral("MOON.BIN"), QByteArray(MoonTerms::kFileBytes, '\0'));
  }
};

OrbitalElements TrailEncke() {
  OrbitalElements el;
  el.Kind = kCometOrbit;
  el.Name = QStringLiteral("2P/Encke");
  el.PerihelionOrAxis = 0.336;
  el.Eccentricity = 0.848;
  el.Inclination = 11.78;
  el.AscendingNode = 334.57;
  el.ArgPerihelion = 186.55;
  el.PerihelionTimeOrMeanAnomaly = 20231022.5;
  return el;
}

// The overlays' spans and steps (days): the instants run from half a span
// before the reference to one and a half spans after it, added up step by
// step; the last one reaches the end exactly or falls one step short when
// the additions run just past it.
TEST_F(TrailTest, PointsOfEachSpan) {
  const struct {
    double span, step;
  } choices[] = {{360, 20}, {280, 15}, {190, 10}, {90, 5},  {45, 3},    {30, 2},
                 {15, 1},   {7, 0.5},  {2, 0.1},  {1, 0.05}, {0.5, 0.025}};
  for (const auto& c : choices) {
    SCOPED_TRACE(std::to_string(c.span) + " / " + std::to_string(c.step));
    ResetOrbitTrack();
    OrbitalElements el = TrailEncke();
    EXPECT_EQ(OrbitTrail(el, kRefJd, c.span, c.step), TrailEnd::Complete);
    const int whole = static_cast<int>(std::floor(2 * c.span / c.step + 1e-9)) + 1;
    EXPECT_TRUE(OrbitTrackCount == whole || OrbitTrackCount == whole - 1) << OrbitTrackCount;
    EXPECT_LE(OrbitTrackCount, 41);
    EXPECT_EQ(OrbitTrack[1].Jd, kRefJd - c.span / 2);
    for (int n = 2; n <= OrbitTrackCount; ++n) {
      EXPECT_NEAR(OrbitTrack[n].Jd - OrbitTrack[n - 1].Jd, c.step, 1e-9);
    }
    const double last = OrbitTrack[OrbitTrackCount].Jd;
    EXPECT_LE(last, kRefJd + 1.5 * c.span);
    EXPECT_GT(last + c.step, kRefJd + 1.5 * c.span - 1e-6);
  }
  // "2.0 years": 180 days before the reference to 540 days after, 37 points.
  ResetOrbitTrack();
  OrbitalElements el = TrailEncke();
  OrbitTrail(el, kRefJd, 360, 20);
  EXPECT_EQ(OrbitTrackCount, 37);
  EXPECT_EQ(OrbitTrack[37].Jd, kRefJd + 540);
}

// Each point is the place of the orbit computation at its instant, with the
// Sun of the series file; the elements keep the last point's output.
TEST_F(TrailTest, OrbitPointsAreTheOrbitsPlaces) {
  OrbitalElements el = TrailEncke();
  ASSERT_EQ(OrbitTrail(el, kRefJd, 2, 0.5), TrailEnd::Complete);
  ASSERT_EQ(OrbitTrackCount, 9);
  OrbitalElements copy = TrailEncke();
  for (int n = 1; n <= OrbitTrackCount; ++n) {
    double x = 0;
    double y = 0;
    double z = 0;
    ASSERT_EQ(SunRectangular(OrbitTrack[n].Jd, kJ2000, x, y, z), SeriesFileStatus::Ok);
    BodyPosition body;
    int16_t ok = 0;
    OrbitPosition(copy, OrbitTrack[n].Jd, x, y, z, body, ok);
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(OrbitTrack[n].RA, body.RA);
    EXPECT_EQ(OrbitTrack[n].Dec, body.Dec);
  }
  EXPECT_EQ(el, copy);
  EXPECT_EQ(OrbitTrack[0].Jd, 0) << "row 0 is not used";
}

// The table holds 60 points: a trail appended to rows already there stops at
// the 60th row and says so; the rows before stay.
TEST_F(TrailTest, StopsAtSixtyPoints) {
  OrbitalElements el = TrailEncke();
  OrbitTrackCount = 50;
  OrbitTrack[50] = TrackPoint{1, 2, 3};
  EXPECT_EQ(OrbitTrail(el, kRefJd, 360, 20), TrailEnd::TableFull);
  EXPECT_EQ(OrbitTrackCount, 60);
  EXPECT_EQ(OrbitTrack[50].Jd, 1);
  EXPECT_EQ(OrbitTrack[51].Jd, kRefJd - 180);
  EXPECT_EQ(OrbitTrack[60].Jd, kRefJd - 180 + 9 * 20);

  EXPECT_EQ(OrbitTrail(el, kRefJd, 2, 0.5), TrailEnd::TableFull);
  EXPECT_EQ(OrbitTrackCount, 60);
  EXPECT_EQ(OrbitTrack[60].Jd, kRefJd - 180 + 9 * 20);

  // Exactly 60 points fit.
  ResetOrbitTrack();
  OrbitTrackCount = 23;
  EXPECT_EQ(OrbitTrail(el, kRefJd, 360, 20), TrailEnd::Complete);
  EXPECT_EQ(OrbitTrackCount, 60);
}

// A step that is not a positive number samples nothing (it would never end).
TEST_F(TrailTest, StepMustBePositive) {
  OrbitalElements el = TrailEncke();
  for (double step : {0.0, -1.0, std::nan("")}) {
    EXPECT_EQ(OrbitTrail(el, kRefJd, 2, step), TrailEnd::NotSampled);
    EXPECT_EQ(PlanetTrail(kRefJd, 2, step), TrailEnd::NotSampled);
  }
  EXPECT_EQ(OrbitTrackCount, 0);
}

// Instants where the orbit gives no place are left out of the trail
// (2I/Borisov's series does not converge far from perihelion).
TEST_F(TrailTest, InstantsWithoutAPlaceAreLeftOut) {
  OrbitalElements el;
  el.Kind = kCometOrbit;
  el.PerihelionOrAxis = 2.006581893840375;
  el.Eccentricity = 3.356215101434632;
  el.Inclination = 44.05;
  el.AscendingNode = 308.15;
  el.ArgPerihelion = 209.12;
  el.PerihelionTimeOrMeanAnomaly = 20191208.545;
  const double perihelion = PerihelionJulianDay(el.PerihelionTimeOrMeanAnomaly);
  EXPECT_EQ(OrbitTrail(el, perihelion, 180, 10), TrailEnd::Complete);
  EXPECT_GT(OrbitTrackCount, 5);
  EXPECT_LT(OrbitTrackCount, 37);
  for (int n = 1; n <= OrbitTrackCount; ++n) {
    EXPECT_LT(std::fabs(OrbitTrack[n].Jd - perihelion), 150);
  }
}

// A missing series file is reported once and the trail abandoned.
TEST_F(TrailTest, MissingSeriesIsReportedOnce) {
  UseFreshRoot();
  testsupport::ScopedScriptedPrompts prompts;
  prompts.ExpectMessage(QStringLiteral("File ") + EphemPath(QStringLiteral("VSOP87.BIN")) + QStringLiteral(" not found"),
                        QStringLiteral("VSOP87 theory not available"), platform::Buttons::Ok);
  OrbitalElements el = TrailEncke();
  EXPECT_EQ(OrbitTrail(el, kRefJd, 360, 20), TrailEnd::FileProblem);
  EXPECT_EQ(OrbitTrackCount, 0);
  prompts.VerifyDone();

  SolarControls.TrailBody = kTrailMoon;
  prompts.ExpectMessage(QStringLiteral("File ") + EphemPath(QStringLiteral("MOON.BIN")) + QStringLiteral(" not found"),
                        QStringLiteral("Moon ephemerides not available"), platform::Buttons::Ok);
  EXPECT_EQ(PlanetTrail(kRefJd, 2, 0.1), TrailEnd::FileProblem);
  prompts.VerifyDone();

  SolarControls.TrailBody = 7;
  prompts.ExpectMessage(QStringLiteral("File ") + EphemPath(QStringLiteral("PLUTO.BIN")) + QStringLiteral(" not found"),
                        QStringLiteral("Pluto ephemerides not available"), platform::Buttons::Ok);
  EXPECT_EQ(PlanetTrail(kRefJd, 2, 0.1), TrailEnd::FileProblem);
  EXPECT_EQ(OrbitTrackCount, 0);
}

// The planet trail follows the body chosen in the controls: a planet from
// the full theory or, with the mean-element option, from its mean elements;
// Pluto always from its series and the Moon from its theory, whatever the
// option.
TEST_F(TrailTest, PlanetTrailFollowsTheChosenBody) {
  ASSERT_TRUE(LoadMeanElementTable(astrotest::FixtureRoot()));
  const auto points = [](int16_t body, bool meanElements) {
    ResetOrbitTrack();
    SolarControls.TrailBody = body;
    SolarControls.MeanElementTrails = meanElements;
    EXPECT_EQ(PlanetTrail(kRefJd, 1, 0.25), TrailEnd::Complete);
    EXPECT_EQ(OrbitTrackCount, 9);
    return OrbitTrack;
  };
  const auto expectPlaces = [](const std::array<TrackPoint, kOrbitTrackRows + 1>& track, auto place) {
    for (int n = 1; n <= 9; ++n) {
      double ra = 0;
      double dec = 0;
      place(track[n].Jd, ra, dec);
      EXPECT_EQ(track[n].RA, ra) << n;
      EXPECT_EQ(track[n].Dec, dec) << n;
    }
  };
  const auto full = [](int16_t planet) {
    return [planet](double jd, double& ra, double& dec) {
      BodyPosition body;
      ASSERT_EQ(PlanetEphemeris(planet, jd, ra, dec, body), SeriesFileStatus::Ok);
    };
  };
  expectPlaces(points(2, false), full(2));
  expectPlaces(points(2, true), [](double jd, double& ra, double& dec) {
    BodyPosition body;
    int16_t ok = 0;
    ASSERT_EQ(PlanetByMeanElements(2, jd, body, ok), SeriesFileStatus::Ok);
    ra = body.RA;
    dec = body.Dec;
  });
  expectPlaces(points(kTrailPluto, true), full(kTrailPluto));
  expectPlaces(points(kTrailMoon, true), [](double jd, double& ra, double& dec) {
    BodyPosition body;
    ASSERT_EQ(MoonEphemeris(jd, kMoonPlaceOnly, ra, dec, body), SeriesFileStatus::Ok);
  });
  EXPECT_NE(points(2, false)[5].RA, points(2, true)[5].RA);

  ResetOrbitTrack();
  for (int16_t nothing : {-1, 9}) {
    SolarControls.TrailBody = nothing;
    EXPECT_EQ(PlanetTrail(kRefJd, 1, 0.25), TrailEnd::NotSampled);
  }
  EXPECT_EQ(OrbitTrackCount, 0);
}

}  // namespace
