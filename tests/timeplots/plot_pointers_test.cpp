// The pointer over the time plots: clamping, the instant and the read-out
// texts of each surface, the release's SetTime arguments, the night chart's
// clock, and the placement of the map strip's label.
#include "timeplots_fixture.h"

#include "astro/calendar.h"
#include "core/chart_state.h"
#include "core/observer_site.h"
#include "timeplots/altitude_strip.h"
#include "timeplots/plot_graph.h"
#include "timeplots/plot_pointers.h"

#include <string>

namespace {

using timeplots::PlotPointerSurface;

constexpr double kPointerSecond = 1.0 / 86400;

class PlotPointersTest : public timeplotstest::TimePlotsTest {
 protected:
  void SetUp() override {
    TimePlotsTest::SetUp();
    // The day plot of 15 March 2024 drawn last: origin 0h UT of 29 February
    // (day 0 of March), samples from 14.25 to 15.5 days.
    timeplots::PlotOriginJD = astro::JulianDay(2024, 3, 0);
    timeplots::PlotStarts[timeplots::kPlotAltitudeDay] = 14.25;
    timeplots::PlotEnds[timeplots::kPlotAltitudeDay] = 15.5;
  }
};

// Left of the first sample the cross-hair stops at the first sample; above
// 90 degrees it stops at 90 and the label reads "90 º".
TEST_F(PlotPointersTest, DayPlotClampsIntoItsRange) {
  const timeplots::PlotPointerReadout readout = timeplots::ReadPlotPointer(PlotPointerSurface::DayPlot, 10, 120);
  EXPECT_EQ(readout.X, 14.25);
  EXPECT_EQ(readout.Y, 90);
  EXPECT_EQ(readout.Value, QStringLiteral("90 \u00BA"));
  const timeplots::PlotPointerReadout low = timeplots::ReadPlotPointer(PlotPointerSurface::DayPlot, 20, -95.4);
  EXPECT_EQ(low.X, 15.5);
  EXPECT_EQ(low.Value, QStringLiteral("-90 \u00BA"));
  // The Quick Finder's plot shares the range; its texts carry blanks.
  const timeplots::PlotPointerReadout finder =
      timeplots::ReadPlotPointer(PlotPointerSurface::FinderPlot, 15 + 10.5 / 24, 33.6);
  EXPECT_EQ(finder.Value, QStringLiteral("34 \u00BA  "));
  EXPECT_EQ(finder.Caption, QStringLiteral("  2024 Mar 15 (Friday) 10h 30.0m "));
}

// With a time zone of -5 h, 02:30 UT of 15 March reads 21:30 of 14 March,
// a Thursday; the release sets that local instant, unclamped.
TEST_F(PlotPointersTest, LocalDateAndWeekdayFollowTheTimeZone) {
  core::TimeZoneOffset = -5;
  const double x = 15 + 2.5 / 24;
  const timeplots::PlotPointerReadout readout = timeplots::ReadPlotPointer(PlotPointerSurface::DayPlot, x, 10);
  EXPECT_EQ(readout.Caption, QStringLiteral("2024 Mar 14 (Thursday) 21h 30.0m "));
  EXPECT_NEAR(readout.LocalJD, astro::JulianDay(2024, 3, 14) + 21.5 / 24, kPointerSecond);
  EXPECT_NEAR(timeplots::PlotReleaseInstant(PlotPointerSurface::DayPlot, 30, 0),
              astro::JulianDay(2024, 3, 30) - 5.0 / 24, kPointerSecond);
}

// On a night chart x counts whole days and y is the clock: y 26 is 2:00 of
// the day after Fix(x) + origin's evening, y 18 six hours before midnight;
// the date caption follows the instant across midnight.
TEST_F(PlotPointersTest, NightChartClockAndDate) {
  const double origin = astro::JulianDay(2024, 3, 0);
  timeplots::PlotOrigins[timeplots::kPlotMonthNights] = origin;
  timeplots::PlotStarts[timeplots::kPlotMonthNights] = 0;
  timeplots::PlotEnds[timeplots::kPlotMonthNights] = 31;
  core::TimeZoneOffset = 3;  // not used: the chart's instant is already local
  struct Case {
    double X, Y;
    double Hours;  // after Fix(x) + origin
    const char* Clock;
    const char* Date;
  };
  const Case cases[] = {
      {10.7, 26, 2, "2:0", "2024 Mar 10 (Sunday) "},
      {10.2, 18, -6, "18:0", "2024 Mar 09 (Saturday) "},
      {10.9, 23.75, -0.25, "23:45", "2024 Mar 09 (Saturday) "},
      {10, 24.5, 0.5, "0:30", "2024 Mar 10 (Sunday) "},
      {10, 40, 12, "12:0", "2024 Mar 10 (Sunday) "},  // clamped to 36
  };
  for (const Case& c : cases) {
    const timeplots::PlotPointerReadout readout =
        timeplots::ReadPlotPointer(PlotPointerSurface::MonthChart, c.X, c.Y);
    EXPECT_NEAR(readout.LocalJD, std::trunc(c.X) + origin + c.Hours / 24, kPointerSecond) << c.Y;
    EXPECT_EQ(readout.Value, QString::fromLatin1(c.Clock)) << c.Y;
    EXPECT_EQ(readout.Caption, QString::fromLatin1(c.Date)) << c.Y;
  }
  // A release is not clamped.
  EXPECT_NEAR(timeplots::PlotReleaseInstant(PlotPointerSurface::MonthChart, 40.5, 40), 40 + origin + 16.0 / 24,
              kPointerSecond);
}

// The clock's minutes round; 60 carries into the hour.
TEST(NightClockTextTest, MinutesRoundAndCarry) {
  struct Case {
    double Y;
    const char* Text;
  };
  const Case cases[] = {{12, "12:0"}, {21.25, "21:15"}, {26.999, "3:0"}, {23.9999, "0:0"}, {36, "12:0"},
                        {24, "24:0"}, {30.5083, "6:30"}};
  for (const Case& c : cases) EXPECT_EQ(timeplots::NightClockText(c.Y), QString::fromLatin1(c.Text)) << c.Y;
}

// The monitor: x from PlotOrigins(5) in UT, y clamped into the visible
// scale, value "#0.0", date caption of the local date.
TEST_F(PlotPointersTest, MonitorReadout) {
  timeplots::PlotOrigins[timeplots::kPlotAutoScale] = astro::JulianDay(2008, 6, 0);
  timeplots::PlotStarts[timeplots::kPlotAutoScale] = -152;
  timeplots::PlotEnds[timeplots::kPlotAutoScale] = 218;
  core::TimeZoneOffset = 2;
  const timeplots::PlotPointerReadout readout =
      timeplots::ReadPlotPointer(PlotPointerSurface::YearMonitor, 3.95, -7.26, -1.5, -8);
  EXPECT_EQ(readout.Y, -7.26);
  EXPECT_EQ(readout.Value, QStringLiteral("-7.3"));
  EXPECT_EQ(readout.Caption, QStringLiteral("2008 Jun 04 (Wednesday) "));  // 22:48 UT + 2 h
  EXPECT_EQ(timeplots::ReadPlotPointer(PlotPointerSurface::YearMonitor, 300, 0, -1.5, -8).X, 218);
  EXPECT_EQ(timeplots::ReadPlotPointer(PlotPointerSurface::YearMonitor, 0, 0, -1.5, -8).Y, -1.5);
}

// The strip: no clamping; the label holds the date and time and the
// pointer's height on the strip's scale (0 at its foot, 90 at its top),
// whichever target the strip shows.
TEST_F(PlotPointersTest, MapStripReadout) {
  timeplots::AltitudeStripOriginJD = astro::JulianDay(2000, 1, 0);
  core::TimeZoneOffset = 1;
  core::SiteLongitude = 0;
  core::SiteLatitude = 40;
  const double x = 2451545.0 - timeplots::AltitudeStripOriginJD;
  struct Case {
    double PointerY;
    const char* Height;
  };
  const Case cases[] = {{95.26, "95.3"}, {60, "60.0"}, {20.04, "20.0"}, {0, "0.0"}, {-3.5, "-3.5"}};
  const struct {
    float Ra, Dec;
  } targets[] = {{18.7f, 10}, {3, 90}};
  for (const auto& target : targets) {
    core::TargetRA = target.Ra;
    core::TargetDec = target.Dec;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.PointerY) + " target dec " + std::to_string(target.Dec));
      const timeplots::PlotPointerReadout readout =
          timeplots::ReadPlotPointer(PlotPointerSurface::MapStrip, x, c.PointerY);
      EXPECT_EQ(readout.X, x);
      EXPECT_EQ(readout.Y, c.PointerY);
      EXPECT_EQ(readout.Caption, QStringLiteral(" 2000 Jan 01 (Saturday) 13h  0.0m  ") + QString::fromLatin1(c.Height) +
                                     QStringLiteral("\u00BA  "));
    }
  }
}

// Releases: the Info tab's plots redraw the map and the comets and then the
// page; the Quick Finder's plot the same without the page; the monitor
// leaves the map; the strip leaves the comets.
TEST(PlotReleaseTest, SetTimeArgumentsOfEachSurface) {
  struct Case {
    PlotPointerSurface Surface;
    int Replot, Upcomast;
    bool Page;
  };
  const Case cases[] = {{PlotPointerSurface::DayPlot, 1, 1, true},     {PlotPointerSurface::MonthChart, 1, 1, true},
                        {PlotPointerSurface::YearChart, 1, 1, true},   {PlotPointerSurface::FinderPlot, 1, 1, false},
                        {PlotPointerSurface::YearMonitor, 0, 1, false}, {PlotPointerSurface::MapStrip, 1, 0, false}};
  for (const Case& c : cases) {
    const timeplots::PlotReleaseCall call = timeplots::ReleaseCallOf(c.Surface);
    EXPECT_EQ(call.Replot, c.Replot) << static_cast<int>(c.Surface);
    EXPECT_EQ(call.Upcomast, c.Upcomast) << static_cast<int>(c.Surface);
    EXPECT_EQ(call.InfoPageChange, c.Page) << static_cast<int>(c.Surface);
  }
}

// The strip's label: 5 units below a high pointer, 5 above a low one,
// centred on x, kept inside the strip's x scale and between its own height
// and 90.
TEST(StripLabelTest, PlacementAndClamps) {
  struct Case {
    double X, Y;
    double Left, Top;
  };
  // Label 1.0 wide and 12 high; the strip's scale runs from 0 to 2.5.
  const Case cases[] = {
      {1.0, 60, 0.5, 55},   {1.0, 30, 0.5, 47},  {0.2, 60, 0, 55},  {2.4, 60, 1.5, 55},
      {1.0, 93, 0.5, 88},   {1.0, 96, 0.5, 90},  {1.0, -20, 0.5, 12}, {1.0, 45, 0.5, 62},
  };
  for (const Case& c : cases) {
    const timeplots::StripLabelPlace place = timeplots::PlaceStripLabel(c.X, c.Y, 1.0, 12, 0, 2.5);
    EXPECT_DOUBLE_EQ(place.Left, c.Left) << c.X << " " << c.Y;
    EXPECT_DOUBLE_EQ(place.Top, c.Top) << c.X << " " << c.Y;
  }
}

}  // namespace
