// The sample of the horizontal ephemerides: the sidereal time of formula
// 12.4, the turn to horizontal coordinates against Meeus and ERFA, the
// airmass, the map time's parts, and whole samples against PyEphem.
#include "timeplots_fixture.h"

#include "astro/oracle_table.h"
#include "astro/series_fixture.h"
#include "timeplots/horizontal_sample.h"

#include <cmath>

#ifdef ORVANTIX_HAVE_ERFA
#include <erfa.h>
#endif

namespace {

using timeplots::ComputeHorizontalSample;
using timeplots::EquatorialToHorizontalAt;
using timeplots::HorizontalSample;

constexpr double kDeg = M_PI / 180;

class HorizontalSampleTest : public timeplotstest::TimePlotsTest {};

double Hms(double h, double m, double s) { return h + m / 60 + s / 3600; }

TEST_F(HorizontalSampleTest, SiderealTimeMatchesMeeus12aAnd12b) {
  struct Case {
    const char* Name;
    double Jd;
    double Hours;
  };
  const Case cases[] = {
      {"12.a, 1987 April 10, 0h UT", 2446895.5, Hms(13, 10, 46.3668)},
      {"12.b, 1987 April 10, 19:21 UT", 2446896.30625, Hms(8, 34, 57.0896)},
      {"J2000.0", 2451545.0, 280.46061837 / 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_NEAR(timeplots::GreenwichSiderealTimeHours(c.Jd) * 3600, c.Hours * 3600, 1e-3);
  }
  EXPECT_NEAR(timeplots::GreenwichSiderealTimeHours(2451545.0), 18.697374558, 1e-9);
  // The local sidereal time: minus the westward longitude, into 0 .. 24.
  core::SiteLongitude = 77.065556f;
  EXPECT_NEAR(timeplots::LocalSiderealTimeHours(2446896.30625), Hms(8, 34, 57.0896) - 77.065556 / 15, 1e-5);
  core::SiteLongitude = 300;  // 60 degrees east
  EXPECT_NEAR(timeplots::LocalSiderealTimeHours(2451545.0), 18.697374558 + 4, 1e-5);
  core::SiteLongitude = 270;  // 90 degrees east: past 24 hours
  EXPECT_NEAR(timeplots::LocalSiderealTimeHours(2451545.0), 18.697374558 + 6 - 24, 1e-5);
}

// Meeus's example 13.b: Venus seen from Washington with Meeus's hour angle.
TEST_F(HorizontalSampleTest, EquatorialToHorizontalMatchesMeeus13b) {
  const double ra = Hms(23, 9, 16.641);
  const double dec = -(6 + 43 / 60.0 + 11.61 / 3600);
  const double latitude = 38 + 55 / 60.0 + 17 / 3600.0;
  const double lst = ra + 64.352133 / 15;
  const timeplots::HorizontalPlace place = EquatorialToHorizontalAt(lst, ra, dec, latitude);
  EXPECT_NEAR(place.Azimuth, 68.0337, 0.001);
  EXPECT_NEAR(place.Height, 15.1249, 0.001);
  // The same through the site's latitude.
  core::SiteLatitude = static_cast<float>(latitude);
  EXPECT_NEAR(timeplots::EquatorialToHorizontal(lst, ra, dec).Azimuth, 68.0337, 0.001);
}

TEST_F(HorizontalSampleTest, AzimuthRunsFromTheSouthTowardTheWest) {
  struct Case {
    const char* Name;
    double HourAngleHours;
    double Dec;
    double Azimuth;
    double Height;
  };
  // Latitude 40 N; a star on the equator rises due east and sets due west.
  const Case cases[] = {
      {"transit south of the zenith", 0, 0, 0, 50},
      {"setting due west, on the horizon", 6, 0, 90, 0},
      {"rising due east, on the horizon", 18, 0, -90, 0},
      {"lower transit of a circumpolar star, due north", 12, 80, 180, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const timeplots::HorizontalPlace place = EquatorialToHorizontalAt(c.HourAngleHours + 3, 3, c.Dec, 40);
    EXPECT_NEAR(oracle::AngleDifference(place.Azimuth, c.Azimuth), 0, 1e-4);
    EXPECT_NEAR(place.Height, c.Height, 1e-4);
    EXPECT_GT(place.Azimuth, -180);
    EXPECT_LE(place.Azimuth, 180);
  }
}

#ifdef ORVANTIX_HAVE_ERFA
// Azimuth, height and parallactic angle over a grid of hour angles,
// declinations and latitudes against ERFA: within 1e-4 degree. The azimuth
// and the parallactic angle are compared where the target is more than 0.1
// degree from the zenith and the nadir, where they are not defined.
TEST_F(HorizontalSampleTest, AgreesWithErfaOverAGrid) {
  int compared = 0;
  for (double latitude : {-60.0, -33.5, 0.0, 25.0, 40.0, 52.5, 70.0, 89.0}) {
    for (double dec = -85; dec <= 85; dec += 8.5) {
      for (double ha = 0; ha < 360; ha += 7.5) {
        SCOPED_TRACE(testing::Message() << "lat " << latitude << " dec " << dec << " ha " << ha);
        const timeplots::HorizontalPlace place = EquatorialToHorizontalAt(5 + ha / 15, 5, dec, latitude);
        double az = 0;
        double el = 0;
        eraHd2ae(ha * kDeg, dec * kDeg, latitude * kDeg, &az, &el);
        const double pa = eraHd2pa(ha * kDeg, dec * kDeg, latitude * kDeg) / kDeg;
        EXPECT_NEAR(place.Height, el / kDeg, 1e-4);
        if (std::fabs(el / kDeg) < 89.9) {
          EXPECT_NEAR(oracle::AngleDifference(place.Azimuth, az / kDeg - 180), 0, 1e-4);
          EXPECT_NEAR(oracle::AngleDifference(place.ParallacticAngle, pa), 0, 1e-4);
        }
        EXPECT_GE(place.ParallacticAngle, 0);
        EXPECT_LE(place.ParallacticAngle, 360);
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 8 * 21 * 48);
}
#endif

TEST_F(HorizontalSampleTest, AirmassAndItsMarker) {
  struct Case {
    float Height;
    float Airmass;
  };
  const Case cases[] = {{90, 1}, {30, 2}, {1, 57.2987f}, {0.5f, 99.9f}, {0, 99.9f}, {-5, 99.9f}, {-90, 99.9f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Height);
    EXPECT_NEAR(timeplots::AirmassOf(c.Height), c.Airmass, 1e-3);
  }
  EXPECT_EQ(timeplots::AirmassOf(std::nanf("")), 99.9f);
}

TEST_F(HorizontalSampleTest, MapTimeParts) {
  struct Case {
    const char* Text;
    float Offset;
    float Year, Month, Day, UtHour, Minute;
  };
  const Case cases[] = {
      {"2024-06-21 21:40:59", 1, 2024, 6, 21, 20, 40},
      {"2024-06-21 01:10:00", 2, 2024, 6, 21, -1, 10},
      {"2024-06-21 22:10:00", -5, 2024, 6, 21, 27, 10},
      {"-0100-03-04 05:06:07", 0, -100, 3, 4, 5, 6},
      {"", 0, 0, 0, 0, 0, 0},
      {"nonsense", 1, 0, 0, 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const timeplots::MapTimeParts parts = timeplots::MapTimePartsOf(QString::fromLatin1(c.Text), c.Offset);
    EXPECT_EQ(parts.Year, c.Year);
    EXPECT_EQ(parts.Month, c.Month);
    EXPECT_EQ(parts.Day, c.Day);
    EXPECT_EQ(parts.UtHour, c.UtHour);
    EXPECT_EQ(parts.Minute, c.Minute);
  }
}

// The angle between two horizontal directions, degrees.
double Separation(double az1, double alt1, double az2, double alt2) {
  const double c = std::sin(alt1 * kDeg) * std::sin(alt2 * kDeg) +
                   std::cos(alt1 * kDeg) * std::cos(alt2 * kDeg) * std::cos((az1 - az2) * kDeg);
  return std::acos(std::min(1.0, c)) / kDeg;
}

void UseSite(const oracle::Table& table, std::size_t row) {
  core::SiteLatitude = static_cast<float>(table.Number(row, "lat_deg"));
  core::SiteLongitude = static_cast<float>(table.Number(row, "site_west_deg"));
  core::SiteAltitude = 0;
  core::TimeZoneOffset = 0;
}

// Fixed J2000 places with |dec| <= 70 at five sites in 1950, 2025 and 2100
// against PyEphem's apparent places (pressure 0): within 1' of arc. The model
// leaves out aberration and part of the nutation (up to about 40" at dec 70).
// The same J2000 place against the sidereal time of date without the
// precession is off by about 20' in 2025.
TEST_F(HorizontalSampleTest, FixedPlacesAgreeWithPyEphem) {
  const oracle::Table table("horizontal_stars.csv");
  ASSERT_EQ(table.RowCount(), 720u);
  double worst = 0;
  double worstUnprecessed2025 = 0;
  for (std::size_t row = 0; row < table.RowCount(); ++row) {
    SCOPED_TRACE(table.Text(row, "site") + " " + table.Text(row, "star") + " " + table.Text(row, "jd"));
    UseSite(table, row);
    const double jd = table.Number(row, "jd");
    const auto ra = static_cast<float>(table.Number(row, "ra_h"));
    const auto dec = static_cast<float>(table.Number(row, "dec_deg"));
    const HorizontalSample sample = ComputeHorizontalSample(jd, ra, dec);
    const double separation =
        Separation(sample.Azimuth, sample.Height, table.Number(row, "az_south_deg"), table.Number(row, "alt_deg"));
    EXPECT_LT(separation * 60, 1.0);
    worst = std::max(worst, separation);
    if (jd > 2460000 && jd < 2461000) {
      const timeplots::HorizontalPlace unprecessed =
          timeplots::EquatorialToHorizontal(timeplots::LocalSiderealTimeHours(jd), ra, dec);
      worstUnprecessed2025 = std::max(worstUnprecessed2025, Separation(unprecessed.Azimuth, unprecessed.Height,
                                                                       table.Number(row, "az_south_deg"),
                                                                       table.Number(row, "alt_deg")));
    }
  }
  RecordProperty("worst_arcmin", seriestest::Figure(worst * 60));
  EXPECT_GT(worstUnprecessed2025 * 60, 15) << "the check would not catch a J2000 place against the time of date";
}

// The Sun's height within 0.02 degree of PyEphem's at the same sites and
// instants; without the Moon's series file the Moon's fields stay 0.
TEST_F(HorizontalSampleTest, SunHeightAgreesWithPyEphem) {
  const oracle::Table table("horizontal_sun_moon.csv");
  ASSERT_EQ(table.RowCount(), 60u);
  for (std::size_t row = 0; row < table.RowCount(); ++row) {
    SCOPED_TRACE(table.Text(row, "site") + " " + table.Text(row, "jd"));
    UseSite(table, row);
    const HorizontalSample sample = ComputeHorizontalSample(table.Number(row, "jd"), 0, 0);
    EXPECT_NEAR(sample.SunHeight, table.Number(row, "sun_alt_deg"), 0.02);
    EXPECT_FALSE(sample.MoonComputed);
    EXPECT_EQ(sample.MoonHeight, 0);
  }
}

class HorizontalSampleOnPipelineData : public seriestest::PipelineDataTest {
 protected:
  void SetUp() override {
    timeplotstest::ResetTimePlotState();
    PipelineDataTest::SetUp();
  }
  void TearDown() override {
    PipelineDataTest::TearDown();
    timeplotstest::ResetTimePlotState();
  }
};

// The Moon's topocentric height in 2025 within 0.02 degree of PyEphem's: its
// theory, and its motion during DeltaT in the reference (about 0.01 degree).
// Each sample takes its own instant's sidereal time for the parallax (the
// map time is far away).
TEST_F(HorizontalSampleOnPipelineData, MoonHeightAgreesWithPyEphemIn2025) {
  const oracle::Table table("horizontal_sun_moon.csv");
  core::MapTimeText = QStringLiteral("1990-01-01 00:00:00");
  int compared = 0;
  for (std::size_t row = 0; row < table.RowCount(); ++row) {
    const double jd = table.Number(row, "jd");
    if (jd < 2460000 || jd > 2461000) continue;
    SCOPED_TRACE(table.Text(row, "site") + " " + table.Text(row, "jd"));
    UseSite(table, row);
    const HorizontalSample sample = ComputeHorizontalSample(jd, 0, 0);
    ASSERT_TRUE(sample.MoonComputed);
    EXPECT_NEAR(sample.MoonHeight, table.Number(row, "moon_alt_deg"), 0.02);
    ++compared;
  }
  EXPECT_EQ(compared, 20);
}

}  // namespace
