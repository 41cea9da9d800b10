/*
 * Runs the compass and legend layers one at a time and compares the primitives they record with
 * positions worked out from the chart's edges and scale. A test sets up the window with Chart, may
 * then overwrite fields of values_, and calls Run; the overwrites have to come between the two,
 * since a later Chart sets the values afresh. Drawn items are read back in drawing order, so
 * several checks rely on the sequence of lines and texts.
 */
#include "chart/compass_legend.h"

#include "chart/star_layer.h"
#include "layer_fixture.h"

#include <cmath>

namespace {

using platform::PrimitiveKind;

class CompassLegendTest : public charttest::LayerTest {};

TEST_F(CompassLegendTest, CompassSizesAtFiftyDegrees) {
  Chart(6, 0, 50);
  Run(chart::kMainMapMode, chart::DrawCompass);
  // Drawing y grows upwards, so YMin is the bottom edge: at this field the compass sits 2 degrees
  // in from the right and 4 above the bottom.
  const double cx = values_.XMax - 2;
  const double cy = values_.YMin + 4;
  const auto circles = Circles();
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_NEAR(circles[0].X1, cx, 1e-4);
  EXPECT_NEAR(circles[0].Y1, cy, 1e-4);
  EXPECT_NEAR(circles[0].Radius, 0.8, 1e-5);
  EXPECT_EQ(circles[0].Ink, colours_[41]);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  for (const auto& line : lines) {
    EXPECT_NEAR(std::hypot(line.X2 - line.X1, line.Y2 - line.Y1), 1.2, 1e-4);
    EXPECT_EQ(line.Ink, colours_[41]);
  }
  // "N" is centred 1.6 degrees above the centre.
  const auto texts = surface_.OfKind(PrimitiveKind::Text);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].Text, QStringLiteral("N"));
  // The recorded position is where the text starts, so half its width and height is added to reach
  // its middle.
  EXPECT_NEAR(texts[0].X1 + surface_.TextWidth(QStringLiteral("N")) / 2, cx, 1e-4);
  EXPECT_NEAR(texts[0].Y1 + surface_.TextHeight(QStringLiteral("N")) / 2, cy + 1.6, 1e-4);
}

TEST_F(CompassLegendTest, CompassDirectionsUnderFlipsAndRotation) {
  struct Case {
    int16_t flipH;
    int16_t flipV;
    float rotation;
    double north;  // drawing angle of N, degrees from +x
    double east;
  };
  // Unflipped, north points up at 90 and east left at 180. FlipH mirrors east to 0, FlipV turns
  // north to 270, and a rotation of 90 adds 90 to both.
  const Case cases[] = {{0, 0, 0, 90, 180}, {1, 0, 0, 90, 0},  {0, 1, 0, 270, 180},
                        {1, 1, 0, 270, 0},  {0, 0, 90, 180, 270}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flipH << c.flipV << " " << c.rotation);
    Chart(6, 0, 25);
    values_.FlipH = c.flipH;
    values_.FlipV = c.flipV;
    values_.ChartRotation = c.rotation;
    Run(chart::kMainMapMode, chart::DrawCompass);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    auto angleOf = [](const platform::SurfacePrimitive& line) {
      // atan2 gives a downward arm -90, which becomes 270. The small tolerance keeps an angle just
      // below 0 from turning into nearly 360 and missing an expected 0.
      double a = std::atan2(line.Y2 - line.Y1, line.X2 - line.X1) * 180 / M_PI;
      return a < -1e-6 ? a + 360 : a;
    };
    EXPECT_NEAR(angleOf(lines[0]), c.north, 1e-3);
    EXPECT_NEAR(angleOf(lines[1]), c.east, 1e-3);
  }
}

TEST_F(CompassLegendTest, LegendMagnitudeRounding) {
  struct Case {
    float limit;
    float faintest;
    int16_t top;
  };
  // Limit + 0.5 rounded half to even, at most the whole part of the faintest
  // star magnitude present.
  const Case cases[] = {{12.3f, 15.5f, 13}, {9, 15.5f, 10}, {8, 15.5f, 8}, {14, 11.7f, 11}, {7.5f, 15.5f, 8}};
  // 9 gives 9.5 and goes to the even 10, 8 gives 8.5 and goes to the even 8, and 14 is held down
  // to 11 by the 11.7.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    int16_t faintest = 0;
    int16_t brightest = 0;
    chart::LegendMagnitudes(c.limit, c.faintest, faintest, brightest);
    EXPECT_EQ(faintest, c.top);
    EXPECT_EQ(brightest, c.top - 10);
  }
}

TEST_F(CompassLegendTest, LegendItemsBoxAndNumbers) {
  struct Case {
    int16_t mode;
    platform::Colour boxFill;
  };
  for (const Case& c : {Case{chart::kMainMapMode, 0}, Case{chart::kPrintMode, platform::PackColour(255, 255, 255)}}) {
    SCOPED_TRACE(c.mode);
    Chart(6, 0, 30);
    values_.Limit = 12.3f;
    values_.FaintestStarMagnitude = 15.5f;
    Run(c.mode, chart::DrawLegend);
    const QStringList numbers = surface_.PrintedTexts();
    ASSERT_GE(numbers.size(), 1);
    EXPECT_EQ(numbers[0], QStringLiteral("13"));
    for (int k = 0; k < numbers.size(); ++k) {
      EXPECT_EQ(numbers[k], QString::number(13 - k));
    }
    // The scale runs from 13 to 3 at most, which makes eleven numbers.
    EXPECT_LE(numbers.size(), 11);
    const auto boxes = surface_.OfKind(PrimitiveKind::Box);
    ASSERT_FALSE(boxes.empty());
    const auto* box = &boxes[0];
    EXPECT_EQ(box->State.FillColor, c.mode == chart::kPrintMode ? c.boxFill : colours_[15]);
    EXPECT_EQ(box->State.FillStyle, platform::kFillSolid);
    EXPECT_EQ(box->Ink, colours_[25]);
    EXPECT_NEAR(box->X1, values_.XMax - 35 * values_.DegreesPerPixel, 1e-4);
    EXPECT_NEAR(box->Y2, values_.YMax, 1e-4);
    // The box holds the items: its bottom lies below the last sample star.
    const auto texts = surface_.OfKind(PrimitiveKind::Text);
    EXPECT_LT(box->Y1, texts.back().Y1);
    // The numbers end 3 pixels inside the right edge, in entry 25.
    EXPECT_NEAR(texts[0].X1 + surface_.TextWidth(texts[0].Text), values_.XMax - 3 * values_.DegreesPerPixel, 1e-4);
    EXPECT_EQ(texts[0].Ink, colours_[25]);
  }
}

TEST_F(CompassLegendTest, LegendStopsEarlyOnAShortChartAndWithTheFaintestStars) {
  // With the limit 14 and the faintest stars at 11.7 the top item is 11.
  Chart(6, 0, 30);
  values_.Limit = 14;
  values_.FaintestStarMagnitude = 11.7f;
  Run(chart::kMainMapMode, chart::DrawLegend);
  ASSERT_FALSE(surface_.PrintedTexts().isEmpty());
  EXPECT_EQ(surface_.PrintedTexts()[0], QStringLiteral("11"));
  // A chart of 20 pixels: only the first item.
  surface_.Resize(800, 20);
  // Chart runs again so that the values fit the new height. It also replaces the faintest
  // magnitude of 11.7 set above, which would otherwise cap the first item at 11 instead of 13.
  Chart(6, 0, 30);
  values_.Limit = 12.3f;
  Run(chart::kMainMapMode, chart::DrawLegend);
  EXPECT_EQ(surface_.PrintedTexts(), QStringList({QStringLiteral("13")}));
}

}  // namespace
