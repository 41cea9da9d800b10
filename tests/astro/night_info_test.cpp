#include "astro/night_info.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cmath>

#include "astro/planet_table.h"
#include "astro/sky_time.h"
#include "astro/solar_fixture.h"
#include "core/app_hooks.h"
#include "core/map_time.h"
#include "core/observer_site.h"

namespace {

using namespace astro;

constexpr double kMinute = 1.0 / 1440;

// Every night event, in the order of the reference table's columns.
struct EventColumn {
  const char* column;
  double* value;
};
const EventColumn kSunEvents[] = {
    {"noon_jd", &NoonJD},
    {"sunset", &SunsetJD},
    {"civil_dusk", &CivilDuskJD},
    {"nautical_dusk", &NauticalDuskJD},
    {"astronomical_dusk", &AstronomicalDuskJD},
    {"astronomical_dawn", &AstronomicalDawnJD},
    {"nautical_dawn", &NauticalDawnJD},
    {"civil_dawn", &CivilDawnJD},
    {"sunrise", &SunriseJD},
};
const EventColumn kMoonEvents[] = {
    {"moonrise", &MoonriseJD},
    {"moon_transit", &MoonTransitJD},
    {"moonset", &MoonsetJD},
};

void ResetNightState() {
  solartest::ResetSolarState();
  core::StartingUp = 0;
}

// The site boxes as the toolbox would hold them: latitude and longitude
// (westward) in decimal degrees, and the GMT offset text.
void TypeSite(double latitude, double westLongitude, const QString& offset) {
  core::SiteBoxes.Text13[core::kLatitudeDegreesBox] = QString::number(latitude, 'f', 4);
  core::SiteBoxes.Text13[core::kLongitudeDegreesBox] = QString::number(westLongitude, 'f', 4);
  core::SiteBoxes.GmtOffset = offset;
}

// Sentinel values in every night event and planet-table row, to see what a
// run writes.
constexpr double kSentinel = 1234.5;
void FillSentinels() {
  for (const auto& e : kSunEvents) {
    *e.value = kSentinel;
  }
  for (const auto& e : kMoonEvents) {
    *e.value = kSentinel;
  }
  MidnightJD = kSentinel;
  AstronomicalNightHours = kSentinel;
  NightInfoJD = kSentinel;
  const float s = static_cast<float>(kSentinel);
  for (auto& row : PlanetTable) {
    row = PlanetTableEntry{s, s, s, s, s};
  }
}

bool RowUntouched(int row) {
  const PlanetTableEntry& e = PlanetTable[row];
  return e.RA == float(kSentinel) && e.Dec == float(kSentinel) && e.Size == float(kSentinel);
}

bool EventsUntouched() {
  for (const auto& e : kSunEvents) {
    if (*e.value != kSentinel) {
      return false;
    }
  }
  for (const auto& e : kMoonEvents) {
    if (*e.value != kSentinel) {
      return false;
    }
  }
  return MidnightJD == kSentinel && AstronomicalNightHours == kSentinel && NightInfoJD == kSentinel;
}

// ---- Without data files ----

class NightInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetNightState(); }
  void TearDown() override { ResetNightState(); }
};

// Meeus, Astronomical Algorithms, example 12.b: 1987 April 10, 19h21m00s UT,
// mean sidereal time at Greenwich 8h34m57.0896s (at 0h: 13h10m46.3668s,
// example 12.a). The map time is local time: UT + 2 hours here. The
// program's older series for the sidereal time at 0h differs from the book's
// (IAU 1982) by 0.07 s at this date; the clock hours are single precision
// (a few milliseconds).
TEST_F(NightInfoTest, SkyTimeOfTheMapTimeMatchesMeeus) {
  TypeSite(38.9214, 77.0656, QStringLiteral("+2"));
  core::MapTimeText = QStringLiteral("1987-04-10 21:21:00");
  ComputeNightInfo(kNightInfoSkyTimeOnly);
  EXPECT_EQ(JulianDayAt0h, 2446895.5);
  EXPECT_FLOAT_EQ(LocalClockHours, 21.35f);
  EXPECT_NEAR(CurrentJulianDay, 2446896.30625, 0.01 / 86400);
  const double gmst0 = astrotest::Sexagesimal(13, 10, 46.3668);
  const double gmst = astrotest::Sexagesimal(8, 34, 57.0896);
  EXPECT_NEAR(SiderealTimeAt0h, gmst0, 0.1 / 3600);
  EXPECT_NEAR(GreenwichSiderealTime, gmst, 0.1 / 3600);
  EXPECT_NEAR(LocalSiderealTime, gmst - 77.0656 / 15, 0.1 / 3600);
  EXPECT_EQ(core::MapTimeLabel, core::MapTimeText) << "the light mode refreshes the date label";
}

TEST_F(NightInfoTest, NothingChangesWhileStartingUp) {
  TypeSite(40, 4, QStringLiteral("+1"));
  core::MapTimeText = QStringLiteral("2024-06-21 22:00:00");
  FillSentinels();
  core::StartingUp = -1;
  for (const int16_t mode : {0, 1, 2, 10, 11}) {
    ComputeNightInfo(mode);
  }
  EXPECT_TRUE(EventsUntouched());
  EXPECT_TRUE(RowUntouched(8));
  EXPECT_EQ(JulianDayAt0h, 0);
  EXPECT_EQ(CurrentJulianDay, 0);
  EXPECT_TRUE(core::MapTimeLabel.isEmpty());
  EXPECT_EQ(core::SiteLatitude, 0) << "not even the site is read";
  EXPECT_TRUE(NightInformationReport(NightTarget{}).isEmpty());
}

// A text that is no date and time leaves the clock hours and the date as they
// were; the map time is worked out from them with the site's offset.
TEST_F(NightInfoTest, UnreadableMapTimeKeepsTheDateAndClock) {
  TypeSite(40, 4, QStringLiteral("+3"));
  JulianDayAt0h = 2460000.5;
  LocalClockHours = 6;
  core::MapTimeText = QStringLiteral("21/06/2024 10:00 PM");
  ComputeNightInfo(kNightInfoSkyTimeOnly);
  EXPECT_EQ(JulianDayAt0h, 2460000.5);
  EXPECT_EQ(LocalClockHours, 6);
  EXPECT_NEAR(CurrentJulianDay, 2460000.5 + 3.0 / 24, 1e-9);
}

// ---- On a root folder without ephemeris files ----

class NightInfoWithoutSeries : public seriestest::TempRootTest {
 protected:
  void SetUp() override {
    ResetNightState();
    seriestest::TempRootTest::SetUp();
  }
  void TearDown() override {
    seriestest::TempRootTest::TearDown();
    ResetNightState();
  }
};

// The Sun's and the Moon's steps fail and keep what they would have written;
// the sky time and midnight (from the short series, with the night taken from
// local noon to local noon by the clock) are still computed.
TEST_F(NightInfoWithoutSeries, FailingStepsKeepTheirValues) {
  TypeSite(40, 4, QStringLiteral("+1"));
  core::MapTimeText = QStringLiteral("2024-06-21 22:00:00");
  FillSentinels();
  ComputeNightInfo(kNightInfoFull);
  for (const auto& e : kSunEvents) {
    EXPECT_EQ(*e.value, kSentinel) << e.column;
  }
  for (const auto& e : kMoonEvents) {
    EXPECT_EQ(*e.value, kSentinel) << e.column;
  }
  EXPECT_EQ(AstronomicalNightHours, kSentinel);
  EXPECT_EQ(NightInfoJD, kSentinel);
  EXPECT_TRUE(RowUntouched(8));
  EXPECT_TRUE(RowUntouched(9));
  EXPECT_TRUE(RowUntouched(7)) << "Pluto needs its series file";
  // Local midnight at 4 W in late June: 16 minutes after 0h UT for the
  // longitude, 2 more for the equation of time.
  EXPECT_NEAR(MidnightJD, 2460483.5 + 18 * kMinute, 5 * kMinute);
  EXPECT_NE(GreenwichSiderealTime, 0);
}

// The modes of the ephemeris table take the time from CurrentJulianDay: the
// clock hours follow from it, the date stays as the caller set it.
TEST_F(NightInfoWithoutSeries, JulianDayModesKeepTheCallersDate) {
  TypeSite(40, 4, QStringLiteral("+1"));
  core::MapTimeText = QStringLiteral("2000-01-01 00:00:00");
  JulianDayAt0h = 2460482.5;
  CurrentJulianDay = 2460482.5;
  ComputeNightInfo(kNightInfoFromJulianDay);
  EXPECT_EQ(JulianDayAt0h, 2460482.5);
  EXPECT_EQ(CurrentJulianDay, 2460482.5);
  EXPECT_FLOAT_EQ(LocalClockHours, 1) << "0h UT is the time-zone offset on the local clock";
  CurrentJulianDay = 2460482.75;
  ComputeNightInfo(11);
  EXPECT_FLOAT_EQ(LocalClockHours, 7);
  EXPECT_EQ(JulianDayAt0h, 2460482.5);
}

// ---- On the pipeline's data ----

using NightOnPipelineData = solartest::SolarPipelineTest;

// Whether an event matches the reference: both absent, or both present within
// the tolerance. A reference event within the tolerance of the night's edges
// may fall on either side of them.
void ExpectEvent(double ours, double reference, double tolerance, double nightFrom, double nightTo,
                 double& worst) {
  const bool nearEdge = std::fabs(reference - nightFrom) < tolerance || std::fabs(reference - nightTo) < tolerance;
  if (reference == kNoEventJD) {
    EXPECT_EQ(ours, kNoEventJD);
    return;
  }
  if (ours == kNoEventJD && nearEdge) {
    return;
  }
  ASSERT_NE(ours, kNoEventJD) << "PyEphem finds the event at " << reference;
  EXPECT_NEAR(ours, reference, tolerance) << "minutes off: " << (ours - reference) / kMinute;
  worst = std::max(worst, std::fabs(ours - reference) / kMinute);
}

// tools/oracle/night_events.py: eight dates at five sites (40N 4W, 60N 25E,
// 34S 151E, 34N 118W, 35N 139E). The events are compared as Julian days, so
// a crossing of the right time on the wrong date fails. The Sun's events
// within 2 minutes; the Moon's within 2 minutes, 5 at 60N; midnight within 1
// minute (the transit of the point opposite the Sun, taken again with its
// place at the first estimate).
TEST_F(NightOnPipelineData, EventsAgreeWithPyEphem) {
  const oracle::Table table("night_events.csv");
  ASSERT_EQ(table.RowCount(), 40u);
  double worstSun = 0;
  double worstMoon = 0;
  double worstMoonHigh = 0;
  double worstMidnight = 0;
  int noAstronomicalNight = 0;
  for (size_t row = 0; row < table.RowCount(); ++row) {
    SCOPED_TRACE(table.Text(row, "site") + " " + table.Text(row, "map_time"));
    const double latitude = table.Number(row, "lat_deg");
    TypeSite(latitude, table.Number(row, "site_west_deg"), QString::fromStdString(table.Text(row, "zone_h")));
    core::MapTimeText = QString::fromStdString(table.Text(row, "map_time"));
    ComputeNightInfo(kNightInfoFull);

    const double from = table.Number(row, "noon_jd");
    const double to = table.Number(row, "next_noon_jd");
    for (const auto& e : kSunEvents) {
      SCOPED_TRACE(e.column);
      ExpectEvent(*e.value, table.Number(row, e.column), 2 * kMinute, from, to, worstSun);
    }
    const bool high = latitude >= 60;
    for (const auto& e : kMoonEvents) {
      SCOPED_TRACE(e.column);
      ExpectEvent(*e.value, table.Number(row, e.column), (high ? 5 : 2) * kMinute, from, to,
                  high ? worstMoonHigh : worstMoon);
    }
    ExpectEvent(MidnightJD, table.Number(row, "midnight"), 1 * kMinute, from, to, worstMidnight);

    const double hours = table.Number(row, "night_hours");
    if (table.Number(row, "astronomical_dusk") == kNoEventJD && table.Number(row, "astronomical_dawn") == kNoEventJD) {
      EXPECT_EQ(AstronomicalNightHours, hours);
      ++noAstronomicalNight;
    } else {
      EXPECT_NEAR(AstronomicalNightHours, hours, 4.0 / 60);
    }
    EXPECT_EQ(NightInfoJD, CurrentJulianDay);
  }
  EXPECT_GE(noAstronomicalNight, 2) << "the June nights at 60N have no astronomical darkness";
  RecordProperty("worst_sun_minutes", seriestest::Figure(worstSun));
  RecordProperty("worst_moon_minutes", seriestest::Figure(worstMoon));
  RecordProperty("worst_moon_60n_minutes", seriestest::Figure(worstMoonHigh));
  RecordProperty("worst_midnight_minutes", seriestest::Figure(worstMidnight));
}

// The night of 60N 25E on 2024 June 21 in detail: no nautical or astronomical
// twilight, 0 hours of astronomical night, and a civil twilight that ends and
// begins again around local midnight.
TEST_F(NightOnPipelineData, WhiteNightAt60North) {
  TypeSite(60, 335, QStringLiteral("+2"));
  core::MapTimeText = QStringLiteral("2024-06-21 22:00:00");
  ComputeNightInfo(kNightInfoFull);
  for (const double jd : {NauticalDuskJD, AstronomicalDuskJD, AstronomicalDawnJD, NauticalDawnJD}) {
    EXPECT_EQ(jd, 9999);
  }
  EXPECT_EQ(AstronomicalNightHours, 0);
  ASSERT_NE(CivilDuskJD, 9999);
  ASSERT_NE(CivilDawnJD, 9999);
  EXPECT_LT(SunsetJD, CivilDuskJD);
  EXPECT_LT(CivilDuskJD, MidnightJD);
  EXPECT_LT(MidnightJD, CivilDawnJD);
  EXPECT_LT(CivilDawnJD, SunriseJD);
}

// Near the pole in the polar night: the Sun neither rises nor sets but still
// transits; at 85N it stays below -18 degrees all night (24 hours of
// astronomical night), at 70N it crosses -6 and -18 degrees around noon.
TEST_F(NightOnPipelineData, PolarNight) {
  core::MapTimeText = QStringLiteral("2024-12-21 22:00:00");
  TypeSite(85, 340, QStringLiteral("+1"));
  ComputeNightInfo(kNightInfoFull);
  for (const double jd : {SunsetJD, SunriseJD, CivilDuskJD, CivilDawnJD, NauticalDuskJD, NauticalDawnJD,
                          AstronomicalDuskJD, AstronomicalDawnJD}) {
    EXPECT_EQ(jd, kNoEventJD);
  }
  EXPECT_NEAR(NoonJD, 2460665.5 + (12 - 20.0 / 15) / 24, 0.01) << "the transit at 20 E";
  EXPECT_EQ(AstronomicalNightHours, 24);

  TypeSite(70, 340, QStringLiteral("+1"));
  ComputeNightInfo(kNightInfoFull);
  EXPECT_EQ(SunsetJD, kNoEventJD);
  EXPECT_EQ(SunriseJD, kNoEventJD);
  ASSERT_NE(CivilDuskJD, kNoEventJD);
  ASSERT_NE(AstronomicalDawnJD, kNoEventJD);
  EXPECT_LT(NoonJD, CivilDuskJD);
  EXPECT_LT(CivilDuskJD, AstronomicalDuskJD);
  EXPECT_LT(AstronomicalDawnJD, CivilDawnJD);
  EXPECT_NEAR(AstronomicalNightHours, (AstronomicalDawnJD - AstronomicalDuskJD) * 24, 1e-9);
  EXPECT_GT(AstronomicalNightHours, 12);
}

// The modes: 2 (the all-sky view's clock) sets the sky time and the date
// label and leaves the night and the planet table alone; 0 fills every row
// of the planet table; 10 the Sun's and the Moon's rows and the events, and
// leaves the planets alone; 11 and above the planets too.
TEST_F(NightOnPipelineData, ModesFillTheirRows) {
  TypeSite(40, 4, QStringLiteral("+1"));
  core::MapTimeText = QStringLiteral("2024-06-21 22:00:00");

  FillSentinels();
  ComputeNightInfo(kNightInfoSkyTimeOnly);
  EXPECT_TRUE(EventsUntouched());
  for (int row = 0; row < kPlanetTableRows; ++row) {
    EXPECT_TRUE(RowUntouched(row)) << row;
  }
  EXPECT_EQ(JulianDayAt0h, 2460482.5);
  EXPECT_NEAR(CurrentJulianDay, 2460482.5 + 21.0 / 24, 1e-9);
  EXPECT_EQ(core::MapTimeLabel, core::MapTimeText);

  FillSentinels();
  JulianDayAt0h = 2460482.5;
  CurrentJulianDay = 2460482.5 + 21.0 / 24;
  ComputeNightInfo(kNightInfoFromJulianDay);
  for (int row = 0; row <= 7; ++row) {
    EXPECT_TRUE(RowUntouched(row)) << row;
  }
  EXPECT_FALSE(RowUntouched(8));
  EXPECT_FALSE(RowUntouched(9));
  EXPECT_NE(SunsetJD, kSentinel);
  EXPECT_NE(MoonTransitJD, kSentinel);
  const double sunsetFromJulianDay = SunsetJD;
  const PlanetTableEntry moonFromJulianDay = PlanetTable[9];

  FillSentinels();
  ComputeNightInfo(kNightInfoFromJulianDay + 1);
  for (int row = 0; row < kPlanetTableRows; ++row) {
    EXPECT_FALSE(RowUntouched(row)) << row;
  }

  // The same instant from the map time text gives the same night and rows.
  FillSentinels();
  ComputeNightInfo(kNightInfoFull);
  EXPECT_EQ(SunsetJD, sunsetFromJulianDay);
  EXPECT_EQ(PlanetTable[9].RA, moonFromJulianDay.RA);
  EXPECT_EQ(PlanetTable[9].LongitudeFromSun, moonFromJulianDay.LongitudeFromSun);
  for (int row = 0; row < kPlanetTableRows; ++row) {
    EXPECT_FALSE(RowUntouched(row)) << row;
  }
  // The Sun's semidiameter in arc minutes near aphelion, the Moon's place
  // and phase (full Moon on 2024 June 22, 1h UT).
  EXPECT_NEAR(PlanetTable[8].Size, 15.74, 0.02);
  EXPECT_GT(PlanetTable[9].IlluminatedPercent, 99);
  EXPECT_NEAR(std::fmod(PlanetTable[9].LongitudeFromSun + 720, 360), 180, 3);
}

// A map time after local midnight belongs to the night that begins at noon of
// its own date; the night does not move with the clock time within a date.
TEST_F(NightOnPipelineData, TheNightBeginsOnTheMapDate) {
  TypeSite(34, 118, QStringLiteral("-8"));
  core::MapTimeText = QStringLiteral("2024-06-21 00:30:00");
  ComputeNightInfo(kNightInfoFull);
  const double noonEarly = NoonJD;
  const double duskEarly = CivilDuskJD;
  core::MapTimeText = QStringLiteral("2024-06-21 23:30:00");
  ComputeNightInfo(kNightInfoFull);
  EXPECT_EQ(NoonJD, noonEarly);
  EXPECT_EQ(CivilDuskJD, duskEarly);
  // Local noon of June 21 at 118 W is near 20h UT; the civil dusk falls after
  // 0h UT of June 22.
  EXPECT_NEAR(NoonJD, 2460483.5 - 4.0 / 24, 0.02);
  EXPECT_GT(CivilDuskJD, 2460483.5);
  EXPECT_LT(CivilDuskJD, 2460483.5 + 5.0 / 24);
}

}  // namespace
