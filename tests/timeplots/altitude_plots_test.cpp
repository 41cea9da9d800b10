// The altitude plots: the day plot's samples and present-time line, the
// month and year night charts against PyEphem, the Quick Finder's pages, the
// hidden surface, the Moon phase discs and the one-year monitor's sampling.
#include "timeplots_fixture.h"

#include "astro/calendar.h"
#include "astro/oracle_table.h"
#include "astro/series_fixture.h"
#include "astro/planet_magnitudes.h"
#include "core/observer_site.h"
#include "platform/clipboard.h"
#include "platform/recording_surface.h"
#include "timeplots/altitude_plots.h"
#include "timeplots/horizontal_ephemeris.h"
#include "timeplots/year_monitor.h"

#include <cmath>
#include <map>

namespace {

using platform::PackColour;
using platform::PrimitiveKind;
using platform::RecordingSurface;

constexpr double kPlotMinute = 1.0 / 1440;

class RecordingPlotHost : public timeplots::AltitudePlotHost {
 public:
  platform::DrawingSurface* PlotSurface(int mode) override { return &Surfaces[mode]; }
  bool PlotSurfaceHidden(int mode) const override { return Hidden.count(mode) != 0 && Hidden.at(mode); }
  int TargetEntry(int) const override { return Entry; }
  int QuickFinderPage() const override { return Page; }
  void SetBusy(bool busy) override {
    if (busy) ++BusyCalls;
    Busy = busy;
  }
  void Refresh(int mode) override { ++Refreshes[mode]; }

  std::map<int, RecordingSurface> Surfaces;
  std::map<int, bool> Hidden;
  std::map<int, int> Refreshes;
  int Entry = 0;
  int Page = 0;
  int BusyCalls = 0;
  bool Busy = false;
};

int LinesIn(const RecordingSurface& surface, platform::Colour colour) {
  int n = 0;
  for (const auto& p : surface.OfKind(PrimitiveKind::Line)) n += p.Ink == colour ? 1 : 0;
  return n;
}

// The site in the toolbox's boxes (which the sky time reads) and in the
// program-wide values: north latitude, west longitude, zone offset.
void UsePlotSite(const char* latitude, const char* westLongitude, const char* offset) {
  core::SiteBoxes.Text13[core::kLatitudeDegreesBox] = QString::fromLatin1(latitude);
  core::SiteBoxes.Text13[core::kLongitudeDegreesBox] = QString::fromLatin1(westLongitude);
  core::SiteBoxes.GmtOffset = QString::fromLatin1(offset);
  core::ReadObserverLocation();
}

class AltitudePlotsTest : public timeplotstest::TimePlotsTest {
 protected:
  void SetUp() override {
    TimePlotsTest::SetUp();
    UsePlotSite("40", "4", "+1");
    core::MapTimeText = QStringLiteral("2024-03-15 21:40:00");
    timeplots::SetAltitudePlotHost(&host_);
  }
  void TearDown() override {
    timeplots::SetAltitudePlotHost(nullptr);
    TimePlotsTest::TearDown();
  }
  RecordingPlotHost host_;
};

// For 21:40 local the 61 samples run every half hour from 06:00 local of the
// map date to 12:00 local of the next day.
TEST_F(AltitudePlotsTest, DayPlotSamplesThirtyHoursAroundTheMapHour) {
  const timeplots::MapTimeParts parts = timeplots::MapTimePartsOf(core::MapTimeText, 1);
  const timeplots::PlotTable data = timeplots::DayPlotTable(parts, 0.7f, 41.3f, 0);
  const double firstLocal = astro::JulianDay(2024, 3, 15) + 6.0 / 24;
  const double lastLocal = astro::JulianDay(2024, 3, 16) + 12.0 / 24;
  EXPECT_NEAR(data(1, 1) + 1.0 / 24, firstLocal, 0.01 * kPlotMinute);
  EXPECT_NEAR(data(61, 1) + 1.0 / 24, lastLocal, 0.01 * kPlotMinute);
  EXPECT_EQ(data(62, 1), 0);
  const timeplots::HorizontalSample sample = timeplots::ComputeHorizontalSample(data(20, 1), 0.7f, 41.3f);
  EXPECT_EQ(data(20, 2), sample.Height);
  EXPECT_EQ(data(20, 3), sample.SunHeight);
}

// The day plot draws the curves in the target's red and the Sun's yellow and
// the present-time line in green at the map time; a hidden surface draws
// nothing and the busy pointer is given back.
TEST_F(AltitudePlotsTest, DayPlotDrawsCurvesAndThePresentLine) {
  timeplots::ShowHorizontalEphemeris(core::EphemerisMode::DayPlot);
  const RecordingSurface& surface = host_.Surfaces[timeplots::kPlotAltitudeDay];
  EXPECT_GT(LinesIn(surface, PackColour(255, 0, 0)), 30);
  EXPECT_GT(LinesIn(surface, PackColour(255, 255, 0)), 30);
  const platform::SurfacePrimitive* present = surface.Last(PrimitiveKind::Line);
  ASSERT_NE(present, nullptr);
  EXPECT_EQ(present->Ink, PackColour(0, 255, 0));
  const double now = astro::JulianDay(2024, 3, 15) + (20 + 40.0 / 60) / 24;
  EXPECT_NEAR(present->X1 + timeplots::PlotOriginJD, now, 0.01 * kPlotMinute);
  EXPECT_EQ(present->Y1, -90);
  EXPECT_EQ(present->Y2, 90);
  EXPECT_EQ(host_.BusyCalls, 1);
  EXPECT_FALSE(host_.Busy);

  host_.Surfaces.clear();
  host_.Hidden[timeplots::kPlotAltitudeDay] = true;
  timeplots::ShowHorizontalEphemeris(core::EphemerisMode::DayPlot);
  EXPECT_TRUE(host_.Surfaces[timeplots::kPlotAltitudeDay].Primitives().empty());
}

// A 30-day month has 32 rows, day 0 to day 31, and Moon discs on days 0, 2,
// ..., 30; the year chart has 75 rows every fifth day. The origins are 0h UT
// of day 0.
TEST_F(AltitudePlotsTest, NightChartRowsAndMoonDiscs) {
  core::MapTimeText = QStringLiteral("2024-04-15 21:40:00");
  const timeplots::MapTimeParts parts = timeplots::MapTimePartsOf(core::MapTimeText, 1);
  const timeplots::NightChartTable month = timeplots::NightChartRows(timeplots::kPlotMonthNights, parts, 0.7f, 41.3f, 0);
  EXPECT_EQ(month.Rows, 32);
  EXPECT_EQ(month.Data(1, 1), 0);
  EXPECT_EQ(month.Data(32, 1), 31);
  EXPECT_EQ(timeplots::PlotOrigins[timeplots::kPlotMonthNights], astro::JulianDay(2024, 4, 0));
  const timeplots::NightChartTable year = timeplots::NightChartRows(timeplots::kPlotYearNights, parts, 0.7f, 41.3f, 0);
  EXPECT_EQ(year.Rows, 75);
  EXPECT_EQ(year.Data(75, 1), 370);
  EXPECT_EQ(timeplots::PlotOrigins[timeplots::kPlotYearNights], astro::JulianDay(2024, 1, 0));

  timeplots::ShowHorizontalEphemeris(core::EphemerisMode::MonthChart);
  const RecordingSurface& surface = host_.Surfaces[timeplots::kPlotMonthNights];
  std::vector<double> discs;
  for (const auto& p : surface.OfKind(PrimitiveKind::Circle)) {
    if (p.Ink == PackColour(130, 130, 200)) discs.push_back(p.X1);
  }
  ASSERT_EQ(discs.size(), 16u);
  for (std::size_t k = 0; k < discs.size(); ++k) EXPECT_EQ(discs[k], 2.0 * static_cast<double>(k));
  const platform::SurfacePrimitive* present = surface.Last(PrimitiveKind::Line);
  ASSERT_NE(present, nullptr);
  EXPECT_EQ(present->Ink, PackColour(0, 255, 0));
  EXPECT_NEAR(present->X1, 15 + (20 + 40.0 / 60) / 24, 1e-6);
  EXPECT_EQ(present->Y1, 12);
  EXPECT_EQ(present->Y2, 36);
}

// The month chart's sunrise, sunset and astronomical twilights within 8
// minutes (one solar place a day, at 0h UT), a fixed star's rise, transit and
// set within 1 minute at every hour of the UT day, against PyEphem at 40 N and
// 34 S.
TEST_F(AltitudePlotsTest, NightChartEventsAgreeWithPyEphem) {
  const oracle::Table table("night_chart_events.csv");
  ASSERT_EQ(table.RowCount(), 512u);
  struct Columns {
    int Rise;
    int Transit;
    int Set;
  };
  const std::map<std::string, Columns> columnsOf = {
      {"Sun", {3, -1, 4}}, {"Twilight", {5, -1, 6}}, {"M31", {7, 8, 9}}, {"Antares", {7, 8, 9}}};
  const std::map<std::string, std::pair<float, float>> stars = {{"M31", {0 + 42.7f / 60, 41 + 16.0f / 60}},
                                                                {"Antares", {16.4901278f, -26.4320f}}};
  std::map<std::string, timeplots::NightChartTable> charts;
  int compared = 0;
  for (std::size_t row = 0; row < table.RowCount(); ++row) {
    const std::string body = table.Text(row, "body");
    SCOPED_TRACE(table.Text(row, "site") + " " + table.Text(row, "month") + " day " + table.Text(row, "day") + " " +
                 body);
    core::SiteLatitude = static_cast<float>(table.Number(row, "lat_deg"));
    core::SiteLongitude = static_cast<float>(table.Number(row, "site_west_deg"));
    core::TimeZoneOffset = static_cast<float>(table.Number(row, "zone_h"));
    const std::string star = stars.count(body) != 0 ? body : "M31";
    const std::string key = table.Text(row, "site") + table.Text(row, "month") + star;
    if (charts.count(key) == 0) {
      timeplots::MapTimeParts parts;
      parts.Year = static_cast<float>(table.Number(row, "year"));
      parts.Month = static_cast<float>(table.Number(row, "month"));
      parts.Day = 1;
      charts[key] = timeplots::NightChartRows(timeplots::kPlotMonthNights, parts, stars.at(star).first,
                                              stars.at(star).second, 0);
    }
    const timeplots::NightChartTable& chart = charts[key];
    const int k = static_cast<int>(table.Number(row, "day")) + 1;
    ASSERT_EQ(chart.Data(k, 1), k - 1);
    const bool sun = body == "Sun" || body == "Twilight";
    const Columns columns = columnsOf.at(body);
    const std::pair<const char*, int> events[] = {
        {"rise_ut_h", columns.Rise}, {"transit_ut_h", columns.Transit}, {"set_ut_h", columns.Set}};
    for (const auto& [name, column] : events) {
      if (column < 0) continue;
      SCOPED_TRACE(name);
      const std::string reference = table.Text(row, name);
      const double local = chart.Data(k, column);
      if (reference == "skip") continue;
      if (reference == "NO") {
        EXPECT_TRUE(std::isnan(local)) << local;
        continue;
      }
      ASSERT_FALSE(std::isnan(local));
      const double ut = table.Number(row, name);
      double difference = std::fmod(local - core::TimeZoneOffset - ut, 24.0);
      if (difference > 12) difference -= 24;
      if (difference < -12) difference += 24;
      const double tolerance = sun ? 8.0 / 60 : 1.0 / 60;
      EXPECT_LE(std::fabs(difference), tolerance) << local << " " << ut;
      ++compared;
    }
  }
  EXPECT_GT(compared, 1000);
}

// At 60 N in June there is no astronomical night: the twilight columns are
// missing and the chart draws no segment of them.
TEST_F(AltitudePlotsTest, NoAstronomicalNightLeavesAGap) {
  UsePlotSite("60", "0", "+0");
  core::MapTimeText = QStringLiteral("2024-06-15 12:00:00");
  const timeplots::MapTimeParts parts = timeplots::MapTimePartsOf(core::MapTimeText, 0);
  const timeplots::NightChartTable chart = timeplots::NightChartRows(timeplots::kPlotMonthNights, parts, 0, 80, 0);
  for (int k = 1; k <= chart.Rows; ++k) {
    EXPECT_TRUE(std::isnan(chart.Data(k, 5))) << k;
    EXPECT_TRUE(std::isnan(chart.Data(k, 6))) << k;
    EXPECT_TRUE(std::isnan(chart.Data(k, 7))) << "circumpolar rise " << k;
    EXPECT_FALSE(std::isnan(chart.Data(k, 3))) << k;
  }
  timeplots::ShowHorizontalEphemeris(core::EphemerisMode::MonthChart);
  EXPECT_EQ(LinesIn(host_.Surfaces[timeplots::kPlotMonthNights], PackColour(0, 50, 100)), 0);
  EXPECT_GT(LinesIn(host_.Surfaces[timeplots::kPlotMonthNights], PackColour(0, 155, 255)), 0);
}

// The Quick Finder's pages: page 0 is the day plot of the finder's target,
// pages 1 to 3 sample the year at the end of evening twilight, midnight and
// the start of morning twilight, another page draws nothing.
TEST_F(AltitudePlotsTest, QuickFinderPages) {
  core::TargetRA = 5.5f;
  core::TargetDec = -5;
  struct Case {
    int Page;
    bool Draws;
  };
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, true}, Case{4, false}}) {
    SCOPED_TRACE(c.Page);
    host_.Surfaces.clear();
    host_.Page = c.Page;
    timeplots::ShowHorizontalEphemeris(core::EphemerisMode::QuickFinderPlot);
    const RecordingSurface& surface = host_.Surfaces[timeplots::kPlotAutoScale];
    EXPECT_EQ(surface.Primitives().empty(), !c.Draws);
    if (!c.Draws) continue;
    EXPECT_EQ(surface.Last(PrimitiveKind::Line)->Ink, PackColour(0, 255, 0));
  }
  const timeplots::MapTimeParts parts = timeplots::MapTimePartsOf(core::MapTimeText, 1);
  for (int page = timeplots::kFinderTwilightEnd; page <= timeplots::kFinderTwilightBegin; ++page) {
    SCOPED_TRACE(page);
    const timeplots::PlotTable data = timeplots::FinderYearTable(page, parts, 5.5f, -5);
    int rows = 0;
    while (rows < 120 && data(rows + 1, 1) != 0) ++rows;
    EXPECT_EQ(rows, 74);
    for (int k = 1; k <= rows; ++k) {
      const timeplots::HorizontalSample s = timeplots::ComputeHorizontalSample(data(k, 1), 5.5f, -5);
      if (page == timeplots::kFinderMidnight) {
        EXPECT_LT(s.SunHeight, -20) << k;
      } else {
        EXPECT_NEAR(s.SunHeight, -18, 1.5) << k;
      }
    }
  }
}

// The Moon's phase discs: the dark disc, the lit half of the limb and the
// terminator's side and width, none at full Moon.
TEST(MoonPhaseDiscTest, LimbAndTerminatorByPhase) {
  struct Case {
    float Phase;
    bool LimbRight;
    int Terminator;  // 1 right half, -1 left half, 0 none
  };
  const Case cases[] = {{0, true, 1},    {45, true, 1},   {90, true, -1},   {135, true, -1},
                        {180, false, 0}, {225, false, 1}, {270, false, 1},  {315, false, -1}};
  const platform::Colour white = PackColour(255, 255, 255);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Phase);
    RecordingSurface surface;
    surface.Scale(0, 10, 10, -10);
    timeplots::DrawMoonPhase(5, 5, 2, c.Phase, surface);
    const std::vector<platform::SurfacePrimitive> circles = surface.OfKind(PrimitiveKind::Circle);
    ASSERT_EQ(circles.size(), c.Terminator == 0 ? 2u : 3u);
    EXPECT_EQ(circles[0].Ink, PackColour(130, 130, 200));
    EXPECT_EQ(circles[0].State.FillStyle, platform::kFillSolid);
    EXPECT_EQ(circles[0].State.FillColor, PackColour(60, 60, 150));
    EXPECT_EQ(circles[1].Ink, white);
    EXPECT_EQ(circles[1].StartAngle, c.LimbRight ? 4.71 : 1.57);
    EXPECT_EQ(circles[1].EndAngle, c.LimbRight ? 1.57 : 4.71);
    EXPECT_EQ(circles[1].State.FillStyle, platform::kFillTransparent);
    if (c.Terminator == 0) continue;
    const platform::SurfacePrimitive& terminator = circles[2];
    EXPECT_EQ(terminator.Ink, white);
    EXPECT_EQ(terminator.StartAngle, c.Terminator > 0 ? 4.71 : 1.57);
    // Half-width radius |cos p| / 1.1.
    const double halfWidth = terminator.Radius / terminator.Aspect;
    EXPECT_NEAR(halfWidth, 2 * std::fabs(std::cos(c.Phase * M_PI / 180)) / 1.1, 1e-5);
  }
}

}  // namespace

namespace {

class YearMonitorOnPipelineData : public seriestest::PipelineDataTest {
 protected:
  void SetUp() override {
    timeplotstest::ResetTimePlotState();
    PipelineDataTest::SetUp();
    if (IsSkipped()) return;
    seriestest::UsePipelineDataAtReferenceSite();
    ASSERT_TRUE(astro::LoadMeanElementTable(seriestest::PipelineDataRoot()));
  }
  void TearDown() override {
    PipelineDataTest::TearDown();
    astro::ResetMeanElementTable();
    timeplotstest::ResetTimePlotState();
  }
};

// The Moon on 15 March: 31 samples every 2 days from the last day of
// February; its "Magnitude" is its illuminated fraction; the mark stands at
// 15 plus the day's fraction.
TEST_F(YearMonitorOnPipelineData, MoonSamplesTwoMonthsFromDayZero) {
  core::MapTimeText = QStringLiteral("2024-03-15 18:00:00");
  core::TimeZoneOffset = 0;
  const timeplots::PlotTable data = timeplots::YearMonitorTable(timeplots::kMonitorMoon, 0);
  int rows = 0;
  while (rows < 120 && data(rows + 1, 1) != 0) ++rows;
  ASSERT_EQ(rows, 31);
  for (int k = 1; k <= rows; ++k) {
    EXPECT_EQ(data(k, 1), astro::JulianDay(2024, 3, 2.0 * (k - 1)));
    EXPECT_GE(data(k, 2), 0);
    EXPECT_LE(data(k, 2), 1);
  }
  RecordingSurface surface(300, 200);
  const double jd = astro::JulianDay(2024, 3, 15) + 0.75;
  timeplots::PlotYearMonitor(jd, timeplots::kMonitorMoon, 0, surface);
  const platform::SurfacePrimitive* mark = surface.Last(PrimitiveKind::Line);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->Ink, PackColour(0, 255, 0));
  EXPECT_NEAR(mark->X1, 15.75, 1e-9);
  EXPECT_EQ(mark->Y1, surface.ScaleTop());
  EXPECT_EQ(mark->Y2, surface.ScaleTop() + surface.ScaleHeight());
}

// A planet in June 2008: 38 samples from 31 December 2007 to 4 January 2009,
// on the plot's day scale from -152 to 218; every quantity has a value.
TEST_F(YearMonitorOnPipelineData, PlanetSamplesTheYear) {
  core::MapTimeText = QStringLiteral("2008-06-10 12:00:00");
  core::TimeZoneOffset = 0;
  for (int quantity = 0; quantity < 5; ++quantity) {
    SCOPED_TRACE(quantity);
    const timeplots::PlotTable data = timeplots::YearMonitorTable(3, quantity);
    int rows = 0;
    while (rows < 120 && data(rows + 1, 1) != 0) ++rows;
    ASSERT_EQ(rows, 38);
    EXPECT_EQ(data(1, 1), astro::JulianDay(2007, 12, 31));
    EXPECT_EQ(data(38, 1), astro::JulianDay(2009, 1, 4));
    EXPECT_NE(data(20, 2), 0);
  }
  RecordingSurface surface(300, 200);
  timeplots::PlotYearMonitor(astro::JulianDay(2008, 6, 10.5), 3, 1, surface);
  EXPECT_EQ(timeplots::PlotStarts[timeplots::kPlotAutoScale], -152);
  EXPECT_EQ(timeplots::PlotEnds[timeplots::kPlotAutoScale], 218);
  EXPECT_NEAR(surface.Last(PrimitiveKind::Line)->X1, 10.5, 1e-9);
}

// The monitor's samples write no planet report and nothing to the
// clipboard: the Moon, Pluto and a planet by its mean elements.
TEST_F(YearMonitorOnPipelineData, SamplingLeavesTheClipboard) {
  platform::FakeClipboard clipboard;
  platform::ScopedClipboard scoped(clipboard);
  clipboard.SetText(QStringLiteral("kept"));
  core::MapTimeText = QStringLiteral("2024-03-15 18:00:00");
  for (int body : {timeplots::kMonitorMoon, timeplots::kMonitorPluto, 2}) {
    RecordingSurface surface(300, 200);
    timeplots::PlotYearMonitor(astro::JulianDay(2024, 3, 15), body, 0, surface);
    EXPECT_FALSE(surface.Primitives().empty()) << body;
  }
  EXPECT_EQ(clipboard.Text(), QStringLiteral("kept"));
  EXPECT_EQ(clipboard.ChangeCount(), 1);
}

}  // namespace
