// The neighbour numbers of an atlas page: the chart found at each of the
// eight places on plans built here (poles, a band of one chart, the wrap
// through 24 h, ties, an empty plan), a check over a whole real plan, and
// where the numbers land on a recorded page.
#include "atlas/atlas_page.h"

#include "platform/recording_surface.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using atlas::AtlasPlan;
using atlas::NeighbourChartNumbers;
using Numbers = std::array<int, atlas::kNeighbourPlaces>;

void AddBand(AtlasPlan& plan, float decMax, float decMin, std::initializer_list<float> centres, float halfWidth) {
  for (float ra : centres) {
    plan.AtlasChartCentres.push_back({ra, (decMax + decMin) / 2});
    plan.AtlasChartLimits.push_back({ra - halfWidth, ra + halfWidth, decMax, decMin});
    plan.FirstOfBand.push_back(ra == *centres.begin());
    ++plan.AtlasChartCount;
  }
}

// Chart 1 alone from the pole to +60; charts 2..5 (0, 6, 12, 18 h) to +30;
// charts 6..8 (0, 8, 16 h) to the south pole.
AtlasPlan ThreeBands() {
  AtlasPlan plan;
  AddBand(plan, 90, 60, {0}, 12);
  AddBand(plan, 60, 30, {0, 6, 12, 18}, 3);
  AddBand(plan, 30, -90, {0, 8, 16}, 4);
  return plan;
}

TEST(AtlasNeighboursTest, EachPlaceFindsTheChartBeyondItsEdge) {
  // Places: top right, top centre, top left, middle right, middle left,
  // bottom right, bottom centre, bottom left.
  struct Case {
    const char* What;
    int Chart;
    Numbers Expected;
  };
  const Case cases[] = {
      // Northernmost band: no top row. Alone in its band: both middle places
      // show the next band's first chart, met before the scan stops.
      {"alone at the north pole", 1, {0, 0, 0, 2, 2, 4, 2, 4}},
      // The band above holds one chart: all three top places show it; the
      // top centre probe (6 h) is as far from chart 1 as from chart 2, and
      // the earlier chart wins.
      {"below a band of one", 3, {1, 1, 1, 2, 4, 6, 7, 7}},
      // Centred on 0 h: the right middle probe (-3.01 h) wraps to 20.99 h and
      // finds the band's last chart.
      {"first of its band", 2, {1, 1, 1, 5, 3, 6, 6, 6}},
      // Southernmost band: no bottom row; the left middle probe (20.01 h)
      // wraps to the band's first chart.
      {"at the south pole", 8, {4, 5, 5, 7, 6, 0, 0, 0}},
  };
  const AtlasPlan plan = ThreeBands();
  for (const Case& c : cases) EXPECT_EQ(NeighbourChartNumbers(plan, c.Chart), c.Expected) << c.What;
}

TEST(AtlasNeighboursTest, AnEmptyPlanOrAChartOutsideThePlanHasNoNeighbours) {
  const Numbers none{};
  EXPECT_EQ(NeighbourChartNumbers(AtlasPlan{}, 1), none);
  const AtlasPlan plan = ThreeBands();
  EXPECT_EQ(NeighbourChartNumbers(plan, 0), none);
  EXPECT_EQ(NeighbourChartNumbers(plan, 9), none);

  platform::RecordingSurface page;
  page.Scale(100, 50, 160, -120);
  atlas::PrintNeighbourNumbers(page, AtlasPlan{}, 1, 0xFF, 9);
  EXPECT_TRUE(page.PrintedTexts().isEmpty());
  EXPECT_EQ(page.Font().Name, QStringLiteral("Arial Narrow"));
}

TEST(AtlasNeighboursTest, TheZoom25AtlasPointsOnlyToOtherChartsOfTheNeighbouringBands) {
  const AtlasPlan plan = atlas::PlanAtlas(25).Plan;
  ASSERT_EQ(plan.AtlasChartCount, 84);
  const auto band = [&](int chart) { return plan.AtlasChartCentres[chart - 1][1]; };
  for (int chart = 1; chart <= plan.AtlasChartCount; ++chart) {
    const Numbers numbers = NeighbourChartNumbers(plan, chart);
    for (int p = 0; p < atlas::kNeighbourPlaces; ++p) {
      const int n = numbers[p];
      const bool topRow = p < 3, bottomRow = p >= 5;
      if (topRow && band(chart) == band(1)) {
        EXPECT_EQ(n, 0) << chart << " place " << p + 1;
        continue;
      }
      if (bottomRow && band(chart) == band(plan.AtlasChartCount)) {
        EXPECT_EQ(n, 0) << chart << " place " << p + 1;
        continue;
      }
      ASSERT_GT(n, 0) << chart << " place " << p + 1;
      EXPECT_NE(n, chart);
      if (topRow) {
        EXPECT_GT(band(n), band(chart)) << chart << " place " << p + 1;
      }
      if (bottomRow) {
        EXPECT_LT(band(n), band(chart)) << chart << " place " << p + 1;
      }
      if (!topRow && !bottomRow && band(chart) != band(1) && band(chart) != band(plan.AtlasChartCount)) {
        EXPECT_EQ(band(n), band(chart)) << chart << " place " << p + 1;
      }
    }
  }
}

TEST(AtlasNeighboursTest, NumbersLandAlongTheBorderInTheNeighbourFont) {
  // 800 x 600 pixels on a scale 160 wide and 120 high: 0.2 units a pixel.
  // Bold 10 points records 8 pixels a character and 16 a line, so a digit is
  // 1.6 wide and -3.2 high; the margin m is 4.
  platform::RecordingSurface page(800, 600);
  page.Scale(100, 50, 160, -120);
  page.SetFillStyle(platform::kFillSolid);
  const platform::Colour colour = platform::PackColour(200, 10, 30);
  atlas::PrintNeighbourNumbers(page, ThreeBands(), 3, colour, 9.4);

  struct Expected {
    const char* Text;
    double X, Y;
  };
  const Expected expected[] = {
      {"1", 260 - 2.4 - 3.2, 50 - 0.8 - 3.2},  // right: ends with a blank at L + W - 0.6 m
      {"1", 180 - 0.8, 46},                   // centre: centred on the middle line
      {"1", 100 + 2.8 + 1.6, 46},             // left: one blank after L + 0.7 m
      {"2", 254.4, -10},                       // middle: hangs from T + H / 2
      {"4", 104.4, -10},
      {"6", 254.4, -70 + 4 + 3.2},             // bottom: stands on T + H + m
      {"7", 179.2, -62.8},
      {"7", 104.4, -62.8},
  };
  const auto texts = page.OfKind(platform::PrimitiveKind::Text);
  ASSERT_EQ(texts.size(), std::size(expected));
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].Text, QString::fromLatin1(expected[i].Text)) << i;
    EXPECT_NEAR(texts[i].X1, expected[i].X, 1e-9) << i;
    EXPECT_NEAR(texts[i].Y1, expected[i].Y, 1e-9) << i;
    EXPECT_EQ(texts[i].Ink, colour) << i;
    EXPECT_EQ(texts[i].State.Font, (platform::SurfaceFont{QStringLiteral("Swis721 BT"), 10, true, false})) << i;
    EXPECT_EQ(texts[i].State.FillStyle, platform::kFillTransparent) << i;
  }
  EXPECT_EQ(page.Font(), (platform::SurfaceFont{QStringLiteral("Arial Narrow"), 9.4, false, false}));
}

}  // namespace
