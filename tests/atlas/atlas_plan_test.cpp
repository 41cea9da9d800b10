// The atlas tiling: chart counts against an independent single-precision
// script (tools/oracle/atlas_tiling.py), the bands and listing lines of the
// 25 degree atlas, the plan's limits, and the zooms that give no plan, the
// fallback zoom, or too many charts.
#include "atlas/atlas_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

using atlas::AtlasPlan;
using atlas::PlanAtlas;

// Charts per band centre, in plan order.
std::vector<std::pair<float, int>> Bands(const AtlasPlan& plan) {
  std::vector<std::pair<float, int>> bands;
  for (const auto& centre : plan.AtlasChartCentres) {
    // Starts a new entry whenever the declination differs from the chart before, so a band split
    // up in the plan would show as two entries. The exact comparison relies on the charts of a
    // band holding the identical float.
    if (bands.empty() || bands.back().first != centre[1]) bands.push_back({centre[1], 0});
    ++bands.back().second;
  }
  return bands;
}

TEST(AtlasPlanTest, ChartCountsMatchTheIndependentScript) {
  struct Case {
    float Zoom;
    int Charts;
  };
  // tools/oracle/atlas_tiling.py; 2.77 needs more than the plan holds.
  const Case cases[] = {
      {2.78f, 4992}, {3.0f, 4295}, {5.0f, 1618}, {7.5f, 722}, {10.0f, 424}, {12.0f, 300}, {15.0f, 208},
      {18.0f, 143},  {20.0f, 122}, {23.0f, 90},  {25.0f, 84}, {30.0f, 58},   {40.0f, 34},  {60.0f, 18},
      {90.0f, 9},    {120.0f, 6},  {150.0f, 4},  {200.0f, 2}, {226.0f, 1},   {300.0f, 1},  {1000.0f, 1},
  };
  for (const Case& c : cases) {
    const atlas::PlanOutcome outcome = PlanAtlas(c.Zoom);
    // A refused plan is empty, so the checks that follow would mean nothing; ASSERT stops here.
    ASSERT_TRUE(outcome.Accepted) << c.Zoom;
    EXPECT_EQ(outcome.Plan.AtlasChartCount, c.Charts) << c.Zoom;
    EXPECT_EQ(outcome.Plan.AtlasChartCentres.size(), static_cast<std::size_t>(c.Charts)) << c.Zoom;
    EXPECT_EQ(outcome.Plan.AtlasChartLimits.size(), static_cast<std::size_t>(c.Charts)) << c.Zoom;
    // As many listed lines as charts, after the count line.
    EXPECT_EQ(atlas::AtlasPlanListing(outcome.Plan).size(), c.Charts + 1) << c.Zoom;
  }
}

TEST(AtlasPlanTest, Zoom25HasTenBandsOf18Degrees) {
  const AtlasPlan plan = PlanAtlas(25).Plan;
  // Ten bands of 18 degrees fill the 180 from pole to pole, so the first centre is 90 - 9 = 81.
  // The counts add up to 42 in each hemisphere, 84 in all.
  const std::vector<std::pair<float, int>> expected = {{81, 4},  {63, 7},  {45, 9},  {27, 11}, {9, 11},
                                                       {-9, 11}, {-27, 11}, {-45, 9}, {-63, 7}, {-81, 4}};
  EXPECT_EQ(Bands(plan), expected);
  const QStringList lines = atlas::AtlasPlanListing(plan);
  EXPECT_EQ(lines[0], QStringLiteral("CHARTS:84"));
  EXPECT_EQ(lines[1], QStringLiteral("001: 00.00h / +81.00\u00BA --------DEC:81--------------------"));
  EXPECT_EQ(lines[2], QStringLiteral("002: 06.00h / +81.00\u00BA "));
  // The first band has 4 charts, so chart 5 opens the next one; only the first chart of a band
  // carries the dashes with the declination.
  EXPECT_EQ(lines[5], QStringLiteral("005: 00.00h / +63.00\u00BA --------DEC:63--------------------"));
  EXPECT_EQ(lines[84], QStringLiteral("084: 18.00h / -81.00\u00BA "));
  // Chart 1: RA -3 h .. 3 h, Dec 90 .. 72.
  const std::array<float, 4> first = {-3, 3, 90, 72};
  EXPECT_EQ(plan.AtlasChartLimits[0], first);
}

TEST(AtlasPlanTest, Zoom23And150) {
  EXPECT_EQ(Bands(PlanAtlas(23).Plan).size(), 10u);
  const AtlasPlan wide = PlanAtlas(150).Plan;
  const std::vector<std::array<float, 2>> centres = {{0, 45}, {12, 45}, {0, -45}, {12, -45}};
  EXPECT_EQ(wide.AtlasChartCentres, centres);
}

TEST(AtlasPlanTest, LimitsTileTheSky) {
  for (float zoom : {2.78f, 7.5f, 12.0f, 23.0f, 25.0f, 40.0f, 90.0f, 150.0f}) {
    const AtlasPlan plan = PlanAtlas(zoom).Plan;
    // Begins at the pole, so the first band has to reach up to 90.
    float previousDecMin = 90;
    for (int k = 0; k < plan.AtlasChartCount; ++k) {
      const auto& limits = plan.AtlasChartLimits[static_cast<std::size_t>(k)];
      const float s = limits[1] - limits[0];
      if (plan.FirstOfBand[static_cast<std::size_t>(k)]) {
        // A band starts straddling 0 h, and meets the band above.
        EXPECT_FLOAT_EQ(limits[0], -s / 2) << zoom << " chart " << k + 1;
        EXPECT_NEAR(limits[2], previousDecMin, 1e-4) << zoom << " chart " << k + 1;
        previousDecMin = limits[3];
      }
      // The test for the last chart comes first and keeps FirstOfBand from being read past its
      // end.
      const bool lastOfBand = k + 1 == plan.AtlasChartCount || plan.FirstOfBand[static_cast<std::size_t>(k) + 1];
      if (lastOfBand) {
        // With slices of 6 h the last chart ends at 21 h, which is where the first one began at -3
        // h, so the band closes without a gap or an overlap.
        EXPECT_NEAR(limits[1], 24 - s / 2, 1e-4) << zoom << " chart " << k + 1;
      }
    }
    EXPECT_NEAR(previousDecMin, -90, 1e-3) << zoom;
  }
}

TEST(AtlasPlanTest, ZoomsWithoutAPlan) {
  // A negative zoom plans nothing; the count line still shows 0.
  for (float zoom : {-25.0f, -0.5f, -1000.0f, INFINITY}) {
    const atlas::PlanOutcome outcome = PlanAtlas(zoom);
    EXPECT_TRUE(outcome.Accepted) << zoom;
    EXPECT_TRUE(outcome.Plan.Empty()) << zoom;
    EXPECT_EQ(atlas::AtlasPlanListing(outcome.Plan), QStringList{QStringLiteral("CHARTS:0")}) << zoom;
  }
  // Too many charts: refused, however small the zoom.
  for (float zoom : {2.77f, 2.0f, 1.0f, 0.01f, 1e-30f}) {
    const atlas::PlanOutcome outcome = PlanAtlas(zoom);
    EXPECT_FALSE(outcome.Accepted) << zoom;
    // For 1e-30 the true count is far beyond what an integer holds; the reported number must still
    // come out above the limit.
    EXPECT_GT(outcome.NeededCharts, atlas::kMaxAtlasCharts) << zoom;
    EXPECT_TRUE(outcome.Plan.Empty()) << zoom;
  }
}

TEST(AtlasPlanTest, ZoomBoxText) {
  struct Case {
    const char* Text;
    float Zoom;
    const char* After;
  };
  // A reading of 0, whether typed or from text without a number, gives the fallback 23 and
  // rewrites the text. Other readings leave the text alone, even a negative one or "2,5", which is
  // read as 2.
  const Case cases[] = {
      {"25", 25, "25"}, {" 12.5 deg", 12.5f, " 12.5 deg"}, {"0", 23, "23"}, {"abc", 23, "23"},
      {"", 23, "23"},   {"-5", -5, "-5"},                 {"2,5", 2, "2,5"},
  };
  for (const Case& c : cases) {
    QString text = QString::fromLatin1(c.Text);
    EXPECT_EQ(atlas::AtlasZoomFromText(text), c.Zoom) << c.Text;
    EXPECT_EQ(text, QString::fromLatin1(c.After)) << c.Text;
  }
}

TEST(AtlasPlanTest, ListingFollowsTheDecimalSeparator) {
  // The separator is used in all three numbers, and the declination after DEC is written without
  // padding: -22,5 beside -22,50.
  EXPECT_EQ(atlas::AtlasChartLine(7, 2.5f, -22.5f, true, u','),
            QStringLiteral("007: 02,50h / -22,50\u00BA --------DEC:-22,5--------------------"));
  // Numbers are padded to three digits but not cut, so 1234 keeps all four, and a declination of 0
  // gets a plus sign.
  EXPECT_EQ(atlas::AtlasChartLine(1234, 23.25f, 0, false), QStringLiteral("1234: 23.25h / +00.00\u00BA "));
}

}  // namespace
