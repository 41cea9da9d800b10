// The magnification searches, checked against a brute-force scan of the
// contrast deficit on a dense logarithmic grid, and the interval search's
// edge cases. The objects are ones whose deficit has a single minimum over
// the magnifications: for very large objects (M 31 beyond 360' of apparent
// size) the table is extrapolated and the deficit has several, and the
// searches, which follow the better end, may stop at another one.
#include "objects/magnification_search.h"

#include "visibility_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

objects::PredictionValues SearchValues(const objects::ContrastTable* table, float aperture, float magnitude,
                                       float major, float minor) {
  objects::PredictionValues v;
  v.Table = table;
  v.Aperture = aperture;
  v.Transmission = 0.7f;
  v.SkyBrightness = objects::SkyBrightnessFromLimit(6.5f);
  v.MajorAxis = major;
  v.MinorAxis = minor;
  v.Magnitude = magnitude;
  v.ContrastTerm = -0.4f * (objects::SurfaceBrightness(magnitude, major, minor) - v.SkyBrightness);
  return v;
}

double Deficit(const objects::PredictionValues& v, double m) {
  return objects::ContrastDeficit(v, static_cast<float>(m)).Deficit;
}

// The magnification in [lo, hi] where f changes sign, by bisection.
double Crossing(const objects::PredictionValues& v, double lo, double hi) {
  const bool loNegative = Deficit(v, lo) < 0;
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    if ((Deficit(v, mid) < 0) == loNegative) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return (lo + hi) / 2;
}

struct SearchObject {
  const char* Name;
  float Magnitude;
  float Major;
  float Minor;
};

const SearchObject kSearchObjects[] = {
    {"galaxy M 51", 8.4f, 11, 7},
    {"planetary nebula M 57", 8.8f, 1.4f, 1.0f},
    {"open cluster NGC 7789", 6.7f, 16, 16},
    {"faint galaxy", 12.5f, 2.5f, 1.0f},
    {"small planetary nebula", 11.5f, 0.4f, 0.3f},
    {"star", 10.0f, 1.0f / 60, 1.0f / 60},
};

TEST(MagnificationSearchTest, SearchesAgreeWithABruteForceScan) {
  const vistest::ContrastRoot root;
  const auto table = root.Table();
  ASSERT_NE(table, nullptr);
  int crossingsBelow = 0;
  int crossingsAbove = 0;
  int detectableAtLowest = 0;
  for (const SearchObject& object : kSearchObjects) {
    for (const float aperture : {50.0f, 100.0f, 200.0f, 254.0f, 400.0f}) {
      SCOPED_TRACE(testing::Message() << object.Name << ", D = " << aperture);
      const objects::PredictionValues v =
          SearchValues(table.get(), aperture, object.Magnitude, object.Major, object.Minor);
      const double lowest = aperture / 7.5;
      const double highest = 2.5 * aperture;
      constexpr int kSteps = 4000;
      std::vector<double> grid;
      double gridMin = 1e30;
      for (int i = 0; i <= kSteps; ++i) {
        grid.push_back(lowest * std::pow(highest / lowest, static_cast<double>(i) / kSteps));
        gridMin = std::min(gridMin, Deficit(v, grid.back()));
      }

      const auto optimum = objects::FindOptimumMagnification(v);
      ASSERT_TRUE(optimum.has_value());
      EXPECT_LE(optimum->Deficit, gridMin + 0.005);
      EXPECT_GE(optimum->Magnification, lowest);
      EXPECT_NEAR(optimum->Deficit, Deficit(v, optimum->Magnification), 1e-6);
      EXPECT_NEAR(optimum->LimitingMagnitude, object.Magnitude - 2.5 * optimum->Deficit, 1e-4);
      const double mopt = optimum->Magnification;
      if (optimum->Deficit >= 0) continue;  // not detectable: no limits to find

      const auto lower = objects::FindDetectionLimit(v, -1, optimum->Magnification);
      ASSERT_TRUE(lower.has_value());
      if (Deficit(v, lowest) < 0) {
        ++detectableAtLowest;
        EXPECT_NEAR(lower->Magnification, lowest, 0.5);
      } else {
        ++crossingsBelow;
        const double crossing = Crossing(v, lowest, mopt);
        EXPECT_NEAR(lower->Magnification, crossing, 0.5);
        EXPECT_LE(std::fabs(lower->Deficit), 0.01);
      }

      const auto upper = objects::FindDetectionLimit(v, 1, optimum->Magnification);
      ASSERT_TRUE(upper.has_value());
      // The first sign change above the optimum.
      double previous = mopt;
      double crossing = -1;
      for (double m = mopt * 1.01; m < mopt * 1e4; m *= 1.01) {
        if (Deficit(v, m) >= 0) {
          crossing = Crossing(v, previous, m);
          break;
        }
        previous = m;
      }
      ASSERT_GT(crossing, 0);
      ++crossingsAbove;
      EXPECT_NEAR(upper->Magnification, crossing, 0.5);
      EXPECT_LE(std::fabs(upper->Deficit), 0.01);
      EXPECT_GE(upper->Magnification, mopt);
    }
  }
  // The cases cover both kinds of lower limit and the upper limit.
  EXPECT_GT(crossingsBelow, 0);
  EXPECT_GT(detectableAtLowest, 0);
  EXPECT_GT(crossingsAbove, 0);
}

// A narrow start interval: the midpoint once, whatever the ends hold.
TEST(MagnificationSearchTest, NarrowIntervalGivesItsMidpoint) {
  std::vector<float> probes;
  const objects::SearchObjective g = [&probes](float m) -> std::optional<float> {
    probes.push_back(m);
    return m - 10;  // least at the left end
  };
  const auto result = objects::IntervalSearch(g, {10.0f, 10.4f, 10.0f, 2});
  ASSERT_TRUE(result.has_value());
  EXPECT_FLOAT_EQ(*result, 10.2f);
  EXPECT_EQ(probes.size(), 3u);  // both ends and the midpoint
}

TEST(MagnificationSearchTest, ProbesStayAboveTheFloor) {
  std::vector<float> probes;
  const objects::SearchObjective g = [&probes](float m) -> std::optional<float> {
    probes.push_back(m);
    return (m - 3) * (m - 3);  // least below the floor
  };
  const auto result = objects::IntervalSearch(g, {10.0f, 40.0f, 10.0f, 1});
  ASSERT_TRUE(result.has_value());
  EXPECT_NEAR(*result, 10, 0.5);
  EXPECT_GE(*std::min_element(probes.begin(), probes.end()), 10.0f);
}

TEST(MagnificationSearchTest, FailuresEndTheSearch) {
  // An objective that cannot be had.
  const objects::SearchObjective broken = [](float) -> std::optional<float> { return std::nullopt; };
  EXPECT_FALSE(objects::IntervalSearch(broken, {10, 40, 10, 1}).has_value());
  const objects::SearchObjective notFinite = [](float m) -> std::optional<float> {
    return m > 20 ? std::optional<float>(NAN) : std::optional<float>(1);
  };
  EXPECT_FALSE(objects::IntervalSearch(notFinite, {10, 40, 10, 1}).has_value());
  // An objective that keeps falling to the right drives the right probe
  // beyond the largest magnification.
  const objects::SearchObjective falling = [](float m) -> std::optional<float> { return -m; };
  EXPECT_FALSE(objects::IntervalSearch(falling, {10, 40, 10, 2}).has_value());
}

TEST(MagnificationSearchTest, UpperSearchStartIntervals) {
  const vistest::ContrastRoot root;
  const auto table = root.Table();
  ASSERT_NE(table, nullptr);
  const objects::PredictionValues v = SearchValues(table.get(), 254, 8.4f, 11, 7);
  int firstCase = 0;
  int secondCase = 0;
  for (float mopt = 20; mopt < 800; mopt *= 1.05f) {
    SCOPED_TRACE(mopt);
    const auto start = objects::UpperLimitSearchStart(v, mopt);
    ASSERT_TRUE(start.has_value());
    EXPECT_FLOAT_EQ(start->Floor, mopt);
    EXPECT_FLOAT_EQ(start->RightStep, 2);
    if (Deficit(v, 2 * mopt) > 0) {
      ++firstCase;
      EXPECT_FLOAT_EQ(start->Left, mopt);
      EXPECT_FLOAT_EQ(start->Right, 2 * mopt);
    } else if (Deficit(v, 4 * mopt) > 0) {
      ++secondCase;
      EXPECT_FLOAT_EQ(start->Left, 2 * mopt);
      EXPECT_FLOAT_EQ(start->Right, 3 * mopt);
    }
  }
  EXPECT_GT(firstCase, 0);
  EXPECT_GT(secondCase, 0);
}

// A table whose threshold is far below any object's contrast: the object is
// detectable at every magnification, and the upper limit is not found.
TEST(MagnificationSearchTest, DetectableEverywhereEndsWithoutAHang) {
  const vistest::ContrastRoot root;
  const auto real = root.Table();
  ASSERT_NE(real, nullptr);
  objects::ContrastTable table = *real;
  for (auto& row : table.LogContrast) row.fill(-10);
  const objects::PredictionValues v = SearchValues(&table, 254, 8.4f, 11, 7);
  const auto optimum = objects::FindOptimumMagnification(v);
  ASSERT_TRUE(optimum.has_value());
  EXPECT_LT(optimum->Deficit, 0);
  EXPECT_FALSE(objects::UpperLimitSearchStart(v, optimum->Magnification).has_value());
  EXPECT_FALSE(objects::FindDetectionLimit(v, 1, optimum->Magnification).has_value());
  EXPECT_TRUE(objects::FindDetectionLimit(v, -1, optimum->Magnification).has_value());
}

}  // namespace
