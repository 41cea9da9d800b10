// The photometric model: sky brightness and limiting magnitude, the
// three-point interpolation and the threshold-contrast lookup, checked
// against the transcribed Blackwell table read independently from its
// labelled copy.
#include "objects/sky_contrast.h"

#include "visibility_fixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ConversionCase {
  float In;
  float Out;
};

TEST(SkyContrastTest, SkyBrightnessFromLimitBranches) {
  const ConversionCase cases[] = {
      {8.5f, 26.913f},   // the last branch still holds at 8.5
      {8.51f, 27.0f},    // above 8.5: 27
      {6.5f, 21.436f},   // the quadratic branch
      {-4.0f, 4.025f},   // below -3.12: linear
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.In);
    EXPECT_NEAR(objects::SkyBrightnessFromLimit(c.In), c.Out, 1e-3);
  }
  // 5.111 takes the quadratic branch, just below it the eighth-power one.
  const float n = 5.111f;
  EXPECT_NEAR(objects::SkyBrightnessFromLimit(n), 0.3913035 * n * n - 3.1308976 * n + 25.25435, 1e-4);
  const float below = 5.1109f;
  EXPECT_NEAR(objects::SkyBrightnessFromLimit(below),
              1.0686334e-5 * std::pow(below, 8) + 1.1721614 * below + 8.5001927, 1e-4);
}

TEST(SkyContrastTest, LimitFromSkyBrightnessBranches) {
  const ConversionCase cases[] = {{27.0f, 8.462f}, {27.1f, 8.5f}, {21.0f, 6.176f}};
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.In);
    EXPECT_NEAR(objects::LimitFromSkyBrightness(c.In), c.Out, 1e-3);
  }
  // 19.284 takes the eighth-power branch; above it the quadratic one.
  const double s = 19.284;
  EXPECT_NEAR(objects::LimitFromSkyBrightness(19.284f),
              7.046283e-11 * std::pow(s, 8) - 5.3967e-5 * std::pow(s, 4) + 0.999447 * s - 8.09698, 1e-4);
  const double above = 19.2841;
  EXPECT_NEAR(objects::LimitFromSkyBrightness(19.2841f), 2.0519 * above - 21.5631 - 0.0348098 * above * above, 1e-4);
  // Below 5: linear.
  EXPECT_NEAR(objects::LimitFromSkyBrightness(4.0f), 0.9175 * 4 - 7.6925, 1e-5);
  // The two are approximate inverses: 6.5 gives 21.436 and back 6.426.
  EXPECT_NEAR(objects::LimitFromSkyBrightness(objects::SkyBrightnessFromLimit(6.5f)), 6.426f, 1e-3);
}

TEST(SkyContrastTest, Interpolate3IsTheQuadraticThroughThreePoints) {
  const float xs[] = {1, 2, 3};
  const float ys[] = {1, 4, 9};
  EXPECT_NEAR(objects::Interpolate3(2.5f, xs, ys, 3), 6.25f, 1e-5);
  EXPECT_NEAR(objects::Interpolate3(4.0f, xs, ys, 3), 16.0f, 1e-5);
  EXPECT_NEAR(objects::Interpolate3(0.0f, xs, ys, 3), 0.0f, 1e-5);
  // Longer tables take the window around x: through (3, 9), (4, 16), (5, 25).
  const float xs5[] = {1, 2, 3, 4, 5};
  const float ys5[] = {1, 4, 9, 16, 25};
  EXPECT_NEAR(objects::Interpolate3(4.5f, xs5, ys5, 5), 20.25f, 1e-4);
  // Equal abscissae give no finite value.
  const float same[] = {1, 1, 2};
  EXPECT_FALSE(std::isfinite(objects::Interpolate3(1.5f, same, ys, 3)));
}

TEST(SkyContrastTest, RowAndColumnWindows) {
  const vistest::ContrastRoot root;
  const auto table = root.Table();
  ASSERT_NE(table, nullptr);
  const float inside = 1.0f;  // log10 of 10': between the third and fourth abscissae
  struct Case {
    float LogSize;
    float Background;
    int FirstRow;
    int FirstColumn;
  };
  const Case cases[] = {
      {inside, 30.0f, 25, 3},   // beyond the darkest row: rows 25..27, extrapolated
      {inside, 3.5f, 4, 3},     // brighter than the first row: rows 4..6
      {inside, 20.0f, 19, 3},   // exactly 20: rows 19..21
      {inside, 4.0f, 4, 3},     {inside, 26.5f, 25, 3}, {inside, 5.0f, 4, 3},
      {3.0f, 20.5f, 19, 5},     // beyond the seventh abscissa: columns 5..7
      {-1.0f, 20.5f, 19, 1},    // below the first: columns 1..3
      {0.5563f, 20.5f, 19, 1},  // exactly the second abscissa
      {2.5563f, 20.5f, 19, 5},  // exactly the seventh
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.LogSize << " " << c.Background);
    const objects::ContrastWindow w = objects::ContrastWindowAt(*table, c.LogSize, c.Background);
    EXPECT_EQ(w.FirstRow, c.FirstRow);
    EXPECT_EQ(w.FirstColumn, c.FirstColumn);
  }
}

// At every node of the table the lookup gives 10 to the power of the labelled
// table's value: the table is read in its order, rows by background and
// columns by size, and the interpolation passes through its points.
TEST(SkyContrastTest, LookupAtEveryNodeIsTheTableValue) {
  const vistest::ContrastRoot root;
  const auto table = root.Table();
  ASSERT_NE(table, nullptr);
  const vistest::LabelledTable labelled = vistest::ReadLabelledTable();
  ASSERT_EQ(labelled.Rows.size(), 24u);
  for (const auto& [background, row] : labelled.Rows) {
    for (int k = 0; k < 7; ++k) {
      SCOPED_TRACE(testing::Message() << "background " << background << " size " << k + 1);
      const double size = std::pow(10.0, labelled.LogSizes[static_cast<std::size_t>(k)]);
      const double expected = std::pow(10.0, row[static_cast<std::size_t>(k)]);
      const double got = objects::ThresholdContrast(*table, static_cast<float>(size), static_cast<float>(background));
      EXPECT_NEAR(got / expected, 1.0, 1e-4);
    }
  }
  // Between nodes the lookup lies between its neighbours where the table is
  // monotonic: 10' at background 21.5.
  const double between = objects::ThresholdContrast(*table, 10.0f, 21.5f);
  const double low = objects::ThresholdContrast(*table, 10.0f, 21.0f);
  const double high = objects::ThresholdContrast(*table, 10.0f, 22.0f);
  EXPECT_GT(between, low);
  EXPECT_LT(between, high);
}

TEST(SkyContrastTest, UnusableArgumentsGiveNoFiniteValue) {
  const vistest::ContrastRoot root;
  const auto table = root.Table();
  ASSERT_NE(table, nullptr);
  EXPECT_FALSE(std::isfinite(objects::ThresholdContrast(*table, 0.0f, 20.0f)));
  EXPECT_FALSE(std::isfinite(objects::ThresholdContrast(*table, -1.0f, 20.0f)));
  EXPECT_FALSE(std::isfinite(objects::ThresholdContrast(*table, 10.0f, NAN)));
  EXPECT_FALSE(std::isfinite(objects::ThresholdContrast(*table, 10.0f, INFINITY)));
  // Far outside the table the value is extrapolated, and finite.
  EXPECT_TRUE(std::isfinite(objects::ThresholdContrast(*table, 1e4f, 35.0f)));
}

TEST(SkyContrastTest, SectionIsReadOncePerFileVersion) {
  const vistest::ContrastRoot root;
  const int before = objects::ContrastSectionReads();
  for (int i = 0; i < 5; ++i) ASSERT_NE(root.Table(), nullptr);
  EXPECT_EQ(objects::ContrastSectionReads(), before + 1);
  // A changed file is read again, once.
  QStringList lines = vistest::ContrastDataLines();
  lines[1].replace(QStringLiteral("-0.3769"), QStringLiteral("-0.377"));
  vistest::WriteResource(root.Path(), lines);
  const auto changed = root.Table();
  ASSERT_NE(changed, nullptr);
  EXPECT_FLOAT_EQ(changed->LogContrast[0][0], -0.377f);
  ASSERT_NE(root.Table(), nullptr);
  EXPECT_EQ(objects::ContrastSectionReads(), before + 2);
}

TEST(SkyContrastTest, MissingOrShortSectionsAreReported) {
  QTemporaryDir dir;
  core::ClearResourceFileCache();
  objects::ContrastTableStatus status = objects::ContrastTableStatus::Ok;
  EXPECT_EQ(objects::LoadContrastTable(dir.path(), &status), nullptr);
  EXPECT_EQ(status, objects::ContrastTableStatus::NoResourceFile);
  QStringList lines = vistest::ContrastDataLines();
  vistest::WriteResource(dir.path(), lines, QStringLiteral("otra:"));
  EXPECT_EQ(objects::LoadContrastTable(dir.path(), &status), nullptr);
  EXPECT_EQ(status, objects::ContrastTableStatus::NoSection);
  lines.removeLast();
  vistest::WriteResource(dir.path(), lines);
  EXPECT_EQ(objects::LoadContrastTable(dir.path(), &status), nullptr);
  EXPECT_EQ(status, objects::ContrastTableStatus::ShortSection);
}

}  // namespace
