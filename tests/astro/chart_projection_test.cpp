#include "astro/chart_projection.h"

#include "astro_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using namespace astro;

class ChartProjectionTest : public astrotest::AstroTest {
 protected:
  void SetUp() override {
    AstroTest::SetUp();
    Centre(5.5f, 30);
  }

  static void Centre(float ra, float dec) {
    core::CurrentChartState.CentreRA = ra;
    core::CurrentChartState.CentreDec = dec;
    SetUpProjection(core::CurrentChartState);
  }

  static void Options(int16_t flipH, int16_t flipV, int16_t zenith) {
    core::CurrentDisplayOptions.FlipH = flipH;
    core::CurrentDisplayOptions.FlipV = flipV;
    core::CurrentDisplayOptions.Zenith = zenith;
  }

  // Angular distance in degrees between two places.
  static double Separation(double ra1, double dec1, double ra2, double dec2) {
    const double r = std::numbers::pi / 180;
    const double c = std::sin(dec1 * r) * std::sin(dec2 * r) +
                     std::cos(dec1 * r) * std::cos(dec2 * r) * std::cos((ra1 - ra2) * 15 * r);
    return std::acos(std::fmin(1.0, c)) / r;
  }

  // How far (degrees) the place ChartToEquatorial gives for (x, y) lies from
  // (ra, dec); its right ascension must lie in 0..24.
  static double InverseError(float x, float y, double ra, double dec) {
    float backRa = -1;
    float backDec = -99;
    ChartToEquatorial(x, y, backRa, backDec, core::CurrentChartState);
    EXPECT_GE(backRa, 0);
    EXPECT_LE(backRa, 24);
    return Separation(ra, dec, backRa, backDec);
  }

  // The same for the main chart's projection of (ra, dec), there and back.
  static double RoundTripError(float ra, float dec) {
    float x = 0;
    float y = 0;
    EquatorialToMainChart(ra, dec, x, y);
    return InverseError(x, y, ra, dec);
  }
};

TEST_F(ChartProjectionTest, SetUpDerivesTheProjectionFieldsFromTheCentre) {
  const core::ChartState& s = core::CurrentChartState;
  EXPECT_FLOAT_EQ(s.ProjectionRA, 17.5f);
  EXPECT_FLOAT_EQ(s.PoleDistance, 60);
  EXPECT_FLOAT_EQ(s.PoleDistanceSin, static_cast<float>(std::sin(60 * 0.0174533)));
  EXPECT_FLOAT_EQ(s.PoleDistanceCos, static_cast<float>(std::cos(60 * 0.0174533)));
  Centre(20, -10);
  EXPECT_FLOAT_EQ(s.ProjectionRA, 8);
  EXPECT_FLOAT_EQ(s.PoleDistance, 100);
}

TEST_F(ChartProjectionTest, WorkedExample) {
  float dec = 33;
  float x = 0;
  float y = 0;
  EquatorialToMainChart(5.8f, dec, x, y);
  EXPECT_NEAR(x, 176.2216, 1e-3);
  EXPECT_NEAR(y, 3.0742, 1e-3);

  Options(1, 0, 0);
  core::CurrentChartState.MapRotation = 30;
  EquatorialToMainChart(5.8f, dec, x, y);
  EXPECT_NEAR(x, 181.7351, 1e-3);
  EXPECT_NEAR(y, 4.5515, 1e-3);
  float ra = 0;
  float back = 0;
  ChartToEquatorial(x, y, ra, back, core::CurrentChartState);
  EXPECT_NEAR(ra, 5.8, 1e-4);
  EXPECT_NEAR(back, 33, 1e-3);
}

TEST_F(ChartProjectionTest, CentreStaysAtTheMiddleWhateverTheFlipsAndRotation) {
  for (int16_t flipH : {0, 1}) {
    for (int16_t flipV : {0, 1}) {
      for (float rotation : {0.0f, 30.0f, 250.0f}) {
        SCOPED_TRACE(std::to_string(flipH) + std::to_string(flipV) + " " + std::to_string(rotation));
        float dec = 30;
        float x = 0;
        float y = 0;
        EquatorialToChart(5.5f, dec, rotation, flipH, flipV, x, y);
        EXPECT_NEAR(x, 180, 1e-3);
        EXPECT_NEAR(y, 0, 1e-3);
      }
    }
  }
}

TEST_F(ChartProjectionTest, NorthIsUpAndEastIsLeft) {
  float dec = 31;
  float x = 0;
  float y = 0;
  EquatorialToChart(5.5f, dec, 0, 0, 0, x, y);
  EXPECT_NEAR(x, 180, 1e-3);
  EXPECT_NEAR(y, 1, 1e-3);
  dec = 30;
  EquatorialToChart(5.6f, dec, 0, 0, 0, x, y);
  EXPECT_LT(x, 180);
}

TEST_F(ChartProjectionTest, FlipsMirrorAboutTheCentre) {
  float dec = 33;
  float x0 = 0;
  float y0 = 0;
  EquatorialToChart(5.8f, dec, 0, 0, 0, x0, y0);
  const struct {
    int16_t FlipH, FlipV;
    float X, Y;
  } cases[] = {{1, 0, 360 - x0, y0}, {0, 1, x0, -y0}, {1, 1, 360 - x0, -y0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.FlipH) + std::to_string(c.FlipV));
    float x = 0;
    float y = 0;
    EquatorialToChart(5.8f, dec, 0, c.FlipH, c.FlipV, x, y);
    EXPECT_FLOAT_EQ(x, c.X);
    EXPECT_FLOAT_EQ(y, c.Y);
  }
}

TEST_F(ChartProjectionTest, DeclinationIsClampedInTheCallersVariable) {
  const struct {
    float In, Out;
  } cases[] = {{0, 0.001f}, {-0.0005f, -0.001f}, {90, 89.99f}, {-95, -89.99f}, {45, 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.In);
    float dec = c.In;
    float x = 0;
    float y = 0;
    EquatorialToChart(3, dec, 0, 0, 0, x, y);
    EXPECT_EQ(dec, c.Out);
    dec = c.In;
    EquatorialToMainChart(3, dec, x, y);
    EXPECT_EQ(dec, c.Out);
  }
}

TEST_F(ChartProjectionTest, ARotationOfNinetyTurnsCounterClockwise) {
  // The place that lies at (181, 0) on the unrotated chart.
  float ra = 0;
  float dec = 0;
  ChartToEquatorial(181, 0, ra, dec, core::CurrentChartState);
  float x = 0;
  float y = 0;
  EquatorialToChart(ra, dec, 90, 0, 0, x, y);
  EXPECT_NEAR(x, 180, 2e-3);
  EXPECT_NEAR(y, 1, 2e-3);
}

TEST_F(ChartProjectionTest, MainChartReducesMapRotationButNotTheZenithAngle) {
  core::CurrentChartState.MapRotation = -30;
  core::CurrentChartState.ZenithAngle = -40;
  float dec = 33;
  float x = 0;
  float y = 0;
  float rx = 0;
  float ry = 0;
  EquatorialToMainChart(5.8f, dec, x, y);
  EXPECT_FLOAT_EQ(core::CurrentChartState.MapRotation, 330);
  EquatorialToChart(5.8f, dec, 330, 0, 0, rx, ry);
  EXPECT_NEAR(x, rx, 1e-4);
  EXPECT_NEAR(y, ry, 1e-4);

  // The zenith mode turns by minus the zenith angle and leaves it as it is.
  Options(0, 0, 1);
  EquatorialToMainChart(5.8f, dec, x, y);
  EXPECT_FLOAT_EQ(core::CurrentChartState.ZenithAngle, -40);
  EquatorialToChart(5.8f, dec, 40, 0, 0, rx, ry);
  EXPECT_NEAR(x, rx, 1e-4);
  EXPECT_NEAR(y, ry, 1e-4);
}

TEST_F(ChartProjectionTest, ConvertPositionAngleCases) {
  const struct {
    float Angle;
    int16_t MirrorX, MirrorY;
    float Result;
  } cases[] = {
      {0, 0, 0, 90},    {0, 1, 0, 90},    {45, 1, 0, 45},  {100, 1, 0, 350},
      {0, 0, 1, 270},   {270, 0, 0, 360}, {-90, 0, 1, 360}, {90, 0, 0, 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Angle) + " " + std::to_string(c.MirrorX) + std::to_string(c.MirrorY));
    float result = -1;
    ConvertPositionAngle(c.Angle, result, c.MirrorX, c.MirrorY);
    EXPECT_FLOAT_EQ(result, c.Result);
  }
}

// ChartToEquatorial undoes EquatorialToMainChart over a grid of places around
// several centres, for every combination of the flips, with and without a
// map rotation and in the zenith mode. Single precision on the chart plane
// and the two degree factors of the rotation keep the places within 0.0005
// degree (about 2").
TEST_F(ChartProjectionTest, InverseUndoesTheMainChartProjection) {
  const struct {
    float Ra, Dec;
  } centres[] = {{5.5f, 30}, {0.2f, -65}, {13, 0}, {22, 85}};
  for (const auto& centre : centres) {
    Centre(centre.Ra, centre.Dec);
    for (int16_t flipH : {0, 1}) {
      for (int16_t flipV : {0, 1}) {
        // Modes: no rotation; a map rotation; the zenith mode; the zenith mode
        // with a zenith angle of 0, where the map rotation must not count.
        for (int mode = 0; mode < 4; ++mode) {
          core::CurrentChartState.MapRotation = mode == 1 ? 37.5f : (mode == 3 ? 50.0f : 0.0f);
          core::CurrentChartState.ZenithAngle = mode == 2 ? 125 : 0;
          Options(flipH, flipV, mode >= 2 ? 1 : 0);
          for (float dRa = -2.3f; dRa <= 2.3f; dRa += 0.7f) {
            for (float dDec = -23.7f; dDec <= 23.7f; dDec += 4.3f) {
              float dec = centre.Dec + dDec;
              if (std::fabs(dec) > 89) {
                continue;
              }
              float ra = centre.Ra + dRa * static_cast<float>(std::fmin(3, 1 / std::cos(dec * std::numbers::pi / 180)));
              ra = static_cast<float>(std::fmod(ra + 24, 24));
              SCOPED_TRACE(std::to_string(centre.Ra) + "/" + std::to_string(centre.Dec) + " flips " +
                           std::to_string(flipH) + std::to_string(flipV) + " mode " + std::to_string(mode) +
                           " at " + std::to_string(ra) + " " + std::to_string(dec));
              EXPECT_LT(RoundTripError(ra, dec), 5e-4);
            }
          }
        }
      }
    }
  }
}

// The sky position of the chart-plane point (x, y) of a chart centred on
// (ra0, dec0) with no flip and no rotation, by vectors in double precision:
// the point lies y degrees north of the great circle that runs east-west
// through the centre, x - 180 degrees west of the centre along it.
void ReferenceSkyOfChartPoint(double ra0, double dec0, double x, double y, double& ra, double& dec) {
  const double r = std::numbers::pi / 180;
  const double a = ra0 * 15 * r;
  const double d = dec0 * r;
  const double centre[3] = {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
  const double east[3] = {-std::sin(a), std::cos(a), 0};
  const double north[3] = {-std::sin(d) * std::cos(a), -std::sin(d) * std::sin(a), std::cos(d)};
  const double u = (x - 180) * r;
  const double v = y * r;
  double p[3];
  for (int i = 0; i < 3; ++i) {
    p[i] = std::cos(v) * std::cos(u) * centre[i] - std::cos(v) * std::sin(u) * east[i] + std::sin(v) * north[i];
  }
  dec = std::atan2(p[2], std::hypot(p[0], p[1])) / r;
  ra = std::fmod(std::atan2(p[1], p[0]) / r / 15 + 24, 24);
}

// Charts centred on a celestial pole: as the map sets them up (held 0.01
// degree off it) and as a record may hold them (on it). The pole's own
// declination and those a hair from it come back from the chart plane, and
// the places near the pole go there and back. All agree with the vector
// reference within 0.0002 degree (under 1"), most of which is the
// projection's own degree factor near the south pole.
TEST_F(ChartProjectionTest, InverseHoldsAtAndAroundTheCelestialPoles) {
  const struct {
    float Ra, Dec;
  } centres[] = {{3.76f, 89.99f}, {3.76f, -89.99f}, {15.2f, 90}, {15.2f, -90}};
  for (const auto& centre : centres) {
    Centre(centre.Ra, centre.Dec);
    // Chart points at the centre and up to a degree from it.
    for (float distance : {0.0f, 0.002f, 0.006f, 0.01f, 0.03f, 0.1f, 1.0f}) {
      for (int direction = 0; direction < 360; direction += 45) {
        const float x = 180 + distance * static_cast<float>(std::cos(direction * std::numbers::pi / 180));
        const float y = distance * static_cast<float>(std::sin(direction * std::numbers::pi / 180));
        SCOPED_TRACE(std::to_string(centre.Dec) + " at " + std::to_string(x) + " " + std::to_string(y));
        double ra = 0;
        double dec = 0;
        ReferenceSkyOfChartPoint(centre.Ra, centre.Dec, x, y, ra, dec);
        EXPECT_LT(InverseError(x, y, ra, dec), 2e-4);
      }
    }
    // Places a hair from the pole and up to nine degrees from it (on both
    // sides of where the inverse stops taking the cosine too), at right
    // ascensions all round, there and back, with no flip and with a flip and
    // a map rotation.
    const float pole = centre.Dec > 0 ? 90.0f : -90.0f;
    for (float fromPole : {0.01f, 0.013f, 0.02f, 0.05f, 0.1f, 0.5f, 3.0f, 7.5f, 9.0f}) {
      for (float ra = 0.3f; ra < 24; ra += 2.5f) {
        for (int16_t flipH : {0, 1}) {
          Options(flipH, 0, 0);
          core::CurrentChartState.MapRotation = flipH == 1 ? 30.0f : 0.0f;
          const float placeDec = centre.Dec > 0 ? pole - fromPole : pole + fromPole;
          SCOPED_TRACE(std::to_string(centre.Dec) + " place " + std::to_string(ra) + " " + std::to_string(placeDec) +
                       " flip " + std::to_string(flipH));
          float dec = placeDec;
          float plainX = 0;
          float plainY = 0;
          EquatorialToChart(ra, dec, 0, 0, 0, plainX, plainY);
          ASSERT_EQ(dec, placeDec);
          double refRa = 0;
          double refDec = 0;
          ReferenceSkyOfChartPoint(centre.Ra, centre.Dec, plainX, plainY, refRa, refDec);
          EXPECT_LT(Separation(ra, dec, refRa, refDec), 2e-4);
          EXPECT_LT(RoundTripError(ra, dec), 2e-4);
        }
      }
    }
    Options(0, 0, 0);
    core::CurrentChartState.MapRotation = 0;
  }
}

TEST_F(ChartProjectionTest, InverseReadsTheStateItIsGiven) {
  // A secondary chart's own copy, not the live state.
  core::ChartState finder = core::CurrentChartState;
  finder.CentreRA = 18;
  finder.CentreDec = -20;
  SetUpProjection(finder);
  float ra = 0;
  float dec = 0;
  ChartToEquatorial(180, 0, ra, dec, finder);
  EXPECT_NEAR(ra, 18, 1e-4);
  EXPECT_NEAR(dec, -20, 2e-3);
}

}  // namespace
