// The time-cursor read-out of the day plot: its date and time caption, the
// target's, the Sun's and the Moon's heights, the body list's entries, and the
// map time's state left as it was.
#include "timeplots_fixture.h"

#include "astro/calendar.h"
#include "astro/ephemeris_helpers.h"
#include "astro/precession.h"
#include "core/number_text.h"
#include "timeplots/horizontal_sample.h"
#include "timeplots/time_cursor.h"

namespace {

class TimeCursorTest : public timeplotstest::TimePlotsTest {
 protected:
  void SetUp() override {
    TimePlotsTest::SetUp();
    core::SiteLatitude = 40;
    core::SiteLongitude = 3.7f;
    core::TimeZoneOffset = 1;
    timeplots::PlotOriginJD = astro::JulianDay(2008, 1, 0);
  }

  // The plot x of a local instant.
  static float XOf(double localJd) {
    return static_cast<float>(localJd - core::TimeZoneOffset / 24.0 - timeplots::PlotOriginJD);
  }

  // The J2000 place whose place of date at the UT instant u has the hour
  // angle (degrees) and declination given, at the site.
  static void PlaceFor(double u, double hourAngle, double dec, float& ra, float& decOut) {
    double placeRa = timeplots::LocalSiderealTimeHours(u) - hourAngle / 15;
    double placeDec = dec;
    astro::PrecessPlace(u, astro::kJ2000, placeRa, placeDec);
    ra = static_cast<float>(placeRa);
    decOut = static_cast<float>(placeDec);
  }
};

TEST_F(TimeCursorTest, DateAndTimeCaption) {
  struct Case {
    double LocalJd;
    const char* Caption;
  };
  const double jan3 = astro::JulianDay(2008, 1, 3);
  const Case cases[] = {
      {jan3 + (21 + 30.5 / 60) / 24, "2008 Jan 03 (Thursday) 21h 30.5m "},
      {jan3 + (9 + 5.04 / 60) / 24, "2008 Jan 03 (Thursday) 9 h  5.0m "},
      // Minutes that round to 60.0 carry into the hour and the date.
      {jan3 + (23 + 59.97 / 60) / 24, "2008 Jan 04 (Friday) 0 h  0.0m "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption);
    EXPECT_EQ(timeplots::ShowTimeCursor(XOf(c.LocalJd), timeplots::kCursorTarget).DateTime,
              QString::fromLatin1(c.Caption));
  }
  EXPECT_EQ(timeplots::DateTimeCaption(jan3, false), QStringLiteral("2008 Jan 03 (Thursday) "));
}

TEST_F(TimeCursorTest, HeightsOfTheTargetThePlanetsTheSunAndTheMoon) {
  const double local = astro::JulianDay(2008, 1, 3) + 21.5 / 24;
  const float x = XOf(local);
  const double u = x + timeplots::PlotOriginJD;
  float zenithRa = 0;
  float zenithDec = 0;
  PlaceFor(u, 0, core::SiteLatitude, zenithRa, zenithDec);
  float horizonRa = 0;
  float horizonDec = 0;
  PlaceFor(u, 90, 0, horizonRa, horizonDec);

  struct Case {
    const char* Name;
    int Entry;
    const char* Target;
  };
  // The active object at the zenith; Pluto (entry 8) takes planet-table row
  // 7, Neptune (entry 7) row 6; without an entry the read-out takes RA 0 and
  // Dec 0.
  catalog::ActiveObject.RaText = core::DecimalNumberText(zenithRa);
  catalog::ActiveObject.DecText = core::DecimalNumberText(zenithDec);
  astro::PlanetTable[7].RA = zenithRa;
  astro::PlanetTable[7].Dec = zenithDec;
  astro::PlanetTable[6].RA = horizonRa;
  astro::PlanetTable[6].Dec = horizonDec;
  const Case cases[] = {
      {"target at the zenith", timeplots::kCursorTarget, "TARGET:90.0"},
      {"Pluto at the zenith", timeplots::kCursorPluto, "TARGET:90.0"},
      {"Neptune on the horizon", 7, "TARGET:0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(timeplots::ShowTimeCursor(x, c.Entry).Target, QString::fromLatin1(c.Target));
  }
  const timeplots::HorizontalSample none = timeplots::ComputeHorizontalSample(u, 0, 0);
  EXPECT_EQ(timeplots::ShowTimeCursor(x, timeplots::kCursorNoEntry).Target,
            QStringLiteral("TARGET:") + core::Format(none.Height, u"#0.0"));

  // The Sun at the instant under the pointer; the Moon needs its series
  // file, which this root folder does not have.
  const timeplots::TimeCursorReadout readout = timeplots::ShowTimeCursor(x, timeplots::kCursorTarget);
  EXPECT_EQ(readout.Sun, QStringLiteral("SUN:") + core::Format(none.SunHeight, u"#0.0"));
  EXPECT_TRUE(readout.Sun.startsWith(QStringLiteral("SUN:-"))) << "the Sun is down at 21:30 in January";
  EXPECT_FALSE(readout.Moon.has_value());
}

TEST_F(TimeCursorTest, HoveringLeavesTheMapTimesState) {
  astro::CurrentJulianDay = 2454469.1;
  astro::GreenwichSiderealTime = 3.25;
  astro::LocalSiderealTime = 3;
  astro::SiderealTimeAt0h = 6.5;
  astro::LocalClockHours = 21.5f;
  astro::SunsetJD = 2454468.2;
  astro::PlanetTable[2].RA = 4;
  const timeplotstest::SkyStateSnapshot before = timeplotstest::SkyStateSnapshot::Take();
  for (int entry = -1; entry <= 8; ++entry) timeplots::ShowTimeCursor(3.9f, entry);
  EXPECT_EQ(timeplotstest::SkyStateSnapshot::Take().Differences(before), "");
}

}  // namespace
