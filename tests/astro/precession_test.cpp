#include "astro/precession.h"

#include "astro/calendar.h"
#include "astro_state.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#ifdef ORVANTIX_HAVE_ERFA
#include <erfa.h>
#endif

namespace {

using namespace astro;
using astrotest::Sexagesimal;

constexpr double kPrecessionJ2000 = 2451545;
constexpr double kPrecessionArcSecond = 1.0 / 3600;

class PrecessionTest : public astrotest::AstroTest {
 protected:
  void SetUp() override {
    AstroTest::SetUp();
    core::CurrentChartState.RootFolder = astrotest::FixtureRoot();
  }
};

// Meeus, Astronomical Algorithms, example 21.b: theta Persei from J2000.0 to
// 2028 November 13.19 TD with its proper motion.
TEST_F(PrecessionTest, RigorousPrecessionWithProperMotionMatchesMeeus21b) {
  double ra = Sexagesimal(2, 44, 11.986);
  double dec = Sexagesimal(49, 13, 42.48);
  const QString text = PrecessEquatorial(kPrecessionJ2000, 2462088.69, ra, 0.03425, dec, -0.0895);
  // Meeus gives the result to 0.001 s and 0.01".
  EXPECT_NEAR(ra, Sexagesimal(2, 46, 11.331), 0.002 / 3600);
  EXPECT_NEAR(dec, Sexagesimal(49, 20, 54.54), 0.02 * kPrecessionArcSecond);
  EXPECT_EQ(text, QStringLiteral("AR=2 46 11.33 DEC=49 20 54.54"));
}

TEST_F(PrecessionTest, PrecessEquatorialEdgeCases) {
  {
    SCOPED_TRACE("no interval");
    double ra = -1.5;
    double dec = 12.25;
    PrecessEquatorial(kPrecessionJ2000, kPrecessionJ2000, ra, 0, dec, 0);
    EXPECT_NEAR(ra, 22.5, 1e-12);
    EXPECT_NEAR(dec, 12.25, 1e-12);
  }
  {
    SCOPED_TRACE("one century from the equinox");
    double ra = 0;
    double dec = 0;
    PrecessEquatorial(kPrecessionJ2000, kPrecessionJ2000 + 36525, ra, 0, dec, 0);
    EXPECT_NEAR(ra, 0.0854, 5e-5);
    EXPECT_NEAR(dec, 0.5566, 5e-5);
  }
  {
    SCOPED_TRACE("a proper motion of 1 s a year over a century adds 100 s before precessing");
    double ra = 3;
    double dec = 20;
    double shiftedRa = 3 + 100.0 / 3600;
    double shiftedDec = 20 + 50.0 / 3600;
    PrecessEquatorial(kPrecessionJ2000, kPrecessionJ2000 + 36525, ra, 1, dec, 0.5);
    PrecessEquatorial(kPrecessionJ2000, kPrecessionJ2000 + 36525, shiftedRa, 0, shiftedDec, 0);
    EXPECT_NEAR(ra, shiftedRa, 1e-12);
    EXPECT_NEAR(dec, shiftedDec, 1e-12);
  }
  {
    SCOPED_TRACE("a position at the pole of the new equinox");
    // The pole of the equinox one century on, as seen from J2000.0, found by
    // precessing that pole backwards.
    double ra = 0;
    double dec = 90;
    PrecessEquatorial(kPrecessionJ2000 + 36525, kPrecessionJ2000, ra, 0, dec, 0);
    PrecessEquatorial(kPrecessionJ2000, kPrecessionJ2000 + 36525, ra, 0, dec, 0);
    EXPECT_NEAR(dec, 90, 1e-6);
  }
}

TEST_F(PrecessionTest, RectangularPrecessionAgreesWithTheEquatorialOne) {
  double x = 0.3;
  double y = -0.4;
  double z = 0.5;
  PrecessRectangular(x, y, z, x, y, z, kPrecessionJ2000, kPrecessionJ2000);
  EXPECT_EQ(x, 0.3);
  EXPECT_EQ(y, -0.4);
  EXPECT_EQ(z, 0.5);

  for (double jd : {2268923.5, 2415020.5, 2488070.0, 2634167.5}) {
    for (double raDeg = 10; raDeg < 360; raDeg += 70) {
      for (double decDeg : {-75.0, -20.0, 0.0, 35.0, 80.0}) {
        SCOPED_TRACE(std::to_string(jd) + " " + std::to_string(raDeg) + " " + std::to_string(decDeg));
        const double r = std::numbers::pi / 180;
        double px = 0;
        double py = 0;
        double pz = 0;
        PrecessRectangular(2 * std::cos(decDeg * r) * std::cos(raDeg * r), 2 * std::cos(decDeg * r) * std::sin(raDeg * r),
                           2 * std::sin(decDeg * r), px, py, pz, kPrecessionJ2000, jd);
        double ra = raDeg / 15;
        double dec = decDeg;
        PrecessEquatorial(kPrecessionJ2000, jd, ra, 0, dec, 0);
        EXPECT_NEAR(std::hypot(px, py, pz), 2, 1e-12);
        EXPECT_NEAR(px, 2 * std::cos(dec * r) * std::cos(ra * 15 * r), 1e-10);
        EXPECT_NEAR(py, 2 * std::cos(dec * r) * std::sin(ra * 15 * r), 1e-10);
        EXPECT_NEAR(pz, 2 * std::sin(dec * r), 1e-10);
      }
    }
  }
}

TEST_F(PrecessionTest, MeanObliquityAtJ2000AndMeeus22a) {
  EXPECT_NEAR(MeanObliquity(kPrecessionJ2000), 84381.448 / 3600, 1e-12);
  EXPECT_NEAR(MeanObliquity(kPrecessionJ2000), 23.4392911, 1e-7);
  // Meeus example 22.a, 1987 April 10, 0h TD: 23 26 27.407.
  EXPECT_NEAR(MeanObliquity(2446895.5), Sexagesimal(23, 26, 27.407), 0.001 * kPrecessionArcSecond);
}

// Meeus example 22.a (1987 April 10, 0h TD): dPsi = -3.788", dEps = +9.443",
// true obliquity 23 26 36.850; example 12.a: nutation in right ascension
// -0.2317 s. The 33 terms leave out terms of at most a few 0.0001", so 0.01".
TEST_F(PrecessionTest, NutationMatchesMeeus22a) {
  double dEps = 0;
  double dPsi = 0;
  bool ok = false;
  const double equation = Nutation(2446895.5, dEps, dPsi, &ok);
  ASSERT_TRUE(ok);
  EXPECT_NEAR(dPsi, -3.788, 0.01);
  EXPECT_NEAR(dEps, 9.443, 0.01);
  EXPECT_NEAR(equation * 3600, -0.2317, 0.001);
  EXPECT_NEAR(TrueObliquity(2446895.5, MeanObliquity(2446895.5)), Sexagesimal(23, 26, 36.850), 0.01 * kPrecessionArcSecond);
}

TEST_F(PrecessionTest, NutationAddsToTheCallersValues) {
  double dEps = 0;
  double dPsi = 0;
  Nutation(2446895.5, dEps, dPsi);
  double moreEps = 1;
  double morePsi = -2;
  Nutation(2446895.5, moreEps, morePsi);
  EXPECT_NEAR(moreEps, dEps + 1, 1e-12);
  EXPECT_NEAR(morePsi, dPsi - 2, 1e-12);
}

TEST_F(PrecessionTest, TrueObliquityStaysWithinTenArcSecondsOfTheMean) {
  for (double jd = 2378496.5; jd < 2524593.5; jd += 1234.5) {
    const double mean = MeanObliquity(jd);
    const double difference = (TrueObliquity(jd, mean) - mean) * 3600;
    EXPECT_LE(std::fabs(difference), 10.0) << jd;
  }
}

TEST_F(PrecessionTest, NutationWithoutItsTermsReportsFailureAndChangesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  double dEps = 1.5;
  double dPsi = -2.5;
  bool ok = true;
  {
    SCOPED_TRACE("no resource file");
    core::CurrentChartState.RootFolder = dir.path() + QStringLiteral("/");
    EXPECT_EQ(Nutation(2446895.5, dEps, dPsi, &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(dEps, 1.5);
    EXPECT_EQ(dPsi, -2.5);
    EXPECT_EQ(TrueObliquity(2446895.5, 23.5, &ok), 23.5);
    EXPECT_FALSE(ok);
  }
  {
    SCOPED_TRACE("a section with fewer than 33 rows");
    QFile file(dir.filePath(QStringLiteral("tarvo.res")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray content = "nutacion:\r\n";
    for (int row = 0; row < 32; ++row) {
      content += "0,0,0,0,1,-171996,-174.2,92025,8.9\r\n";
    }
    file.write(content);
    file.close();
    ok = true;
    EXPECT_EQ(Nutation(2446895.5, dEps, dPsi, &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(dEps, 1.5);
    EXPECT_EQ(dPsi, -2.5);
  }
  {
    SCOPED_TRACE("a file without the section");
    core::ClearResourceFileCache();
    QFile file(dir.filePath(QStringLiteral("tarvo.res")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("limcons:\r\n0,24,88,UMI\r\n");
    file.close();
    ok = true;
    EXPECT_EQ(Nutation(2446895.5, dEps, dPsi, &ok), 0);
    EXPECT_FALSE(ok);
  }
}

#ifdef ORVANTIX_HAVE_ERFA

// Julian days from 1300 to 2700, in uneven steps.
std::vector<double> SpreadOfDays() {
  std::vector<double> days;
  for (double jd = 2195883.5; jd <= 2707333.5; jd += 17321.37) {
    days.push_back(jd);
  }
  return days;
}

TEST_F(PrecessionTest, PrecessionAnglesMatchErfaIau1976) {
  for (double jd0 : {2268923.5, kPrecessionJ2000, 2469807.5}) {
    for (double jd : SpreadOfDays()) {
      SCOPED_TRACE(std::to_string(jd0) + " -> " + std::to_string(jd));
      double zeta = 0;
      double z = 0;
      double theta = 0;
      eraPrec76(jd0, 0, jd, 0, &zeta, &z, &theta);
      const PrecessionAngles angles = ComputePrecessionAngles(jd0, jd);
      const double toArcSeconds = 180 / std::numbers::pi * 3600;
      EXPECT_NEAR(angles.Zeta * 3600, zeta * toArcSeconds, 1e-6);
      EXPECT_NEAR(angles.Z * 3600, z * toArcSeconds, 1e-6);
      EXPECT_NEAR(angles.Theta * 3600, theta * toArcSeconds, 1e-6);
    }
  }
}

TEST_F(PrecessionTest, PrecessEquatorialMatchesErfaPrecessionMatrix) {
  for (double jd : SpreadOfDays()) {
    double matrix[3][3];
    eraPmat76(jd, 0, matrix);
    for (double raHours = 0.5; raHours < 24; raHours += 3.7) {
      for (double decDeg = -85; decDeg <= 85; decDeg += 17) {
        SCOPED_TRACE(std::to_string(jd) + " " + std::to_string(raHours) + " " + std::to_string(decDeg));
        double p[3];
        eraS2c(raHours * 15 * std::numbers::pi / 180, decDeg * std::numbers::pi / 180, p);
        double q[3];
        eraRxp(matrix, p, q);
        double theta = 0;
        double phi = 0;
        eraC2s(q, &theta, &phi);
        double ra = raHours;
        double dec = decDeg;
        PrecessEquatorial(kPrecessionJ2000, jd, ra, 0, dec, 0);
        const double expectedRa = eraAnp(theta) * 180 / std::numbers::pi / 15;
        const double expectedDec = phi * 180 / std::numbers::pi;
        // 1e-6" of arc, with the right ascension scaled by cos dec.
        double dRa = std::remainder(ra - expectedRa, 24) * 15 * std::cos(expectedDec * std::numbers::pi / 180);
        EXPECT_NEAR(dRa * 3600, 0, 1e-6);
        EXPECT_NEAR(dec * 3600, expectedDec * 3600, 1e-6);
      }
    }
  }
}

TEST_F(PrecessionTest, MeanObliquityAgreesWithErfaIau1980Obliquity) {
  // Laskar's polynomial and the IAU 1980 one part slowly: 0.006" a century
  // from J2000.0, 0.06" at 2500 and 0.12" at 2700.
  for (double jd : SpreadOfDays()) {
    const double centuries = (jd - kPrecessionJ2000) / 36525;
    EXPECT_NEAR(MeanObliquity(jd) * 3600, eraObl80(jd, 0) * 180 / std::numbers::pi * 3600,
                0.01 + 0.003 * centuries * centuries)
        << jd;
  }
}

TEST_F(PrecessionTest, NutationMatchesErfaIau1980Series) {
  // The 33 largest terms against the full 106-term series: the terms left out
  // add up to at most 0.004" over these centuries.
  for (double jd : SpreadOfDays()) {
    SCOPED_TRACE(std::to_string(jd));
    double dEps = 0;
    double dPsi = 0;
    bool ok = false;
    const double equation = Nutation(jd, dEps, dPsi, &ok);
    ASSERT_TRUE(ok);
    double psi = 0;
    double eps = 0;
    eraNut80(jd, 0, &psi, &eps);
    const double toArcSeconds = 180 / std::numbers::pi * 3600;
    EXPECT_NEAR(dPsi, psi * toArcSeconds, 0.01);
    EXPECT_NEAR(dEps, eps * toArcSeconds, 0.01);
    // The equation of the equinoxes of 1994 adds terms in the Moon's node of
    // at most 0.0027", and the left-out nutation terms stay within 0.004": 0.0005 s.
    EXPECT_NEAR(equation * 3600, eraEqeq94(jd, 0) * toArcSeconds / 15, 0.0005);
  }
}

#endif  // ORVANTIX_HAVE_ERFA

}  // namespace
