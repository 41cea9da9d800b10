/*
 * Checks how the field circle and frame texts become circles, crosses and frame lines. The first
 * two tests call the parser directly and compare degrees. The overlay tests lay out a chart with
 * Chart, fill in the options and call Run, which clears the recording before drawing, so Circles
 * and Lines return what the latest run drew. Options and the global CurrentChartState carry over
 * between runs within a test, so the order of its steps matters. The last test places a map frame
 * around the click position.
 */
#include "chart/field_frames.h"

#include "chart/plotted_objects.h"
#include "layer_fixture.h"

#include <cmath>

namespace {

using platform::PrimitiveKind;

// Width and height (degrees) of a frame from its corners.
std::pair<double, double> FrameSize(const chart::FrameCorners& c) {
  // Corners 0 and 1 span the width, corners 1 and 2 the height. Taking side lengths with hypot
  // gives the same size however the frame is turned.
  return {std::hypot(c[0].x() - c[1].x(), c[0].y() - c[1].y()),
          std::hypot(c[1].x() - c[2].x(), c[1].y() - c[2].y())};
}

class FieldFramesTest : public charttest::LayerTest {
 protected:
  // Sets the two option texts and nothing else; a main map run of DrawFieldOverlay then joins them
  // into FieldFrameSpec.
  void Boxes(const QString& circles, const QString& frame) {
    options_.FieldCirclesText = circles;
    options_.FieldFramesText = frame;
  }
};

TEST_F(FieldFramesTest, ParsesTheFieldFrameTexts) {
  // The spec gives circle diameters while radii holds their halves; all expected values are in
  // degrees, frames as width and height.
  struct Case {
    const char* spec;
    std::vector<double> radii;
    std::vector<std::pair<double, double>> frames;
  };
  // Some values traced: 45'' is 45/3600 degree across, so its radius is 45/7200. In "30';60@" the
  // 60 is read as 60', a radius of 0.5 degree, whereas an explicit degree sign ends the
  // carry-over. "1,5" takes the comma as a decimal point, and "20x15x10" yields two frames that
  // share the width 20.
  const Case cases[] = {
      // The built-in text: circles of 1 and 4 degrees, one frame 20.1' by 15.1'.
      {"1;4@20.1'x15.1'", {0.5, 2}, {{20.1 / 60, 15.1 / 60}}},
      // The arcminute mark carries over to the diameter after it.
      {"30';60@", {0.25, 0.5}, {}},
      {"30';1\u00BA@", {0.25, 0.5}, {}},
      {"45''@", {45.0 / 7200}, {}},
      {"45\"@", {45.0 / 7200}, {}},
      {"1,5@", {0.75}, {}},
      // An empty circle list gives one circle of radius 0.
      {"@", {0}, {}},
      {"@20x", {0}, {}},
      {"@20", {0}, {}},
      {"@20x15x10", {0}, {{20, 15}, {20, 10}}},
      {"@20X15", {0}, {{20, 15}}},
      // Without "@" the text is a frame list; a width of 0 passes to 10.
      {"0x10x5", {}, {{10, 5}}},
      {"30'x20'", {}, {{0.5, 20.0 / 60}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    const chart::FieldFrameLayout layout = chart::ParseFieldFrameSpec(QString::fromUtf8(c.spec), 0);
    // The sizes are asserted, not just expected, because the loop below indexes both lists by the
    // same k.
    ASSERT_EQ(layout.CircleRadii.size(), c.radii.size());
    for (std::size_t k = 0; k < c.radii.size(); ++k) {
      EXPECT_NEAR(layout.CircleRadii[k], c.radii[k], 1e-6);
    }
    ASSERT_EQ(layout.Frames.size(), c.frames.size());
    for (std::size_t k = 0; k < c.frames.size(); ++k) {
      const auto [width, height] = FrameSize(layout.Frames[k]);
      EXPECT_NEAR(width, c.frames[k].first, 1e-5);
      EXPECT_NEAR(height, c.frames[k].second, 1e-5);
    }
  }
}

TEST_F(FieldFramesTest, FrameTurnsByTheCameraAngle) {
  const chart::FieldFrameLayout layout = chart::ParseFieldFrameSpec(QStringLiteral("@2x1"), 90);
  ASSERT_EQ(layout.Frames.size(), 1u);
  // Turned by 90 degrees the 2-degree width runs along y.
  const chart::FrameCorners& c = layout.Frames[0];
  // The signed check fixes which corner comes first: half the height (0.5) left of the centre and
  // half the width (1) above it. The side checks below take absolute values and so accept either
  // direction.
  EXPECT_NEAR(c[0].x(), 180 - 0.5, 1e-5);
  EXPECT_NEAR(c[0].y(), 1, 1e-5);
  EXPECT_NEAR(std::fabs(c[0].x() - c[1].x()), 0, 1e-5);
  EXPECT_NEAR(std::fabs(c[0].y() - c[1].y()), 2, 1e-5);
  EXPECT_NEAR(std::fabs(c[1].x() - c[2].x()), 1, 1e-5);
}

TEST_F(FieldFramesTest, MainMapDrawsCirclesCrossAndFrameAndResetsTheLimit) {
  Chart(6, 0, 2);
  options_.PlotFieldCircles = 1;  // "Plot circles"
  Boxes(QStringLiteral("1; 4"), QStringLiteral("20.1'x15.1'"));
  // A nonzero limit beforehand makes the reset to 0 at the end of the test visible.
  core::CurrentChartState.StarLimit = 11;
  core::CurrentChartState.ZenithAngle = 0;
  Run(chart::kMainMapMode, chart::DrawFieldOverlay);
  // The two texts are joined with "@", the blank after the semicolon is dropped and the x becomes
  // a capital.
  EXPECT_EQ(core::CurrentChartState.FieldFrameSpec, QStringLiteral("1;4@20.1'X15.1'"));
  const auto circles = Circles();
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_NEAR(circles[0].Radius, 0.5, 1e-6);
  EXPECT_EQ(circles[0].Ink, colours_[20]);
  EXPECT_EQ(circles[0].State.FillColor, colours_[21]);
  EXPECT_EQ(circles[0].State.FillStyle, platform::kFillSolid);
  EXPECT_NEAR(circles[1].Radius, 2, 1e-6);
  EXPECT_EQ(circles[1].Ink, colours_[22]);
  EXPECT_EQ(circles[1].State.DrawWidth, 3);
  EXPECT_EQ(circles[1].State.FillStyle, platform::kFillTransparent);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 7u);
  // The zenith tick (zenith straight up on an unturned chart), then the
  // cross, in entry 20; the frame's four sides in entry 23.
  EXPECT_NEAR(lines[0].X1, 180, 1e-5);
  // The tick starts on the edge of the first circle, whose radius is 0.5, and points outwards.
  EXPECT_NEAR(lines[0].Y1, 0.5, 1e-5);
  EXPECT_NEAR(lines[0].Y2, 0.625, 1e-5);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(lines[k].Ink, colours_[20]);
  }
  for (int k = 3; k < 7; ++k) {
    EXPECT_EQ(lines[k].Ink, colours_[23]);
  }
  EXPECT_EQ(core::CurrentChartState.StarLimit, 0);
  EXPECT_TRUE(result_.Updates.AutoLimitBox);  // the limit box shows "(Auto)"
}

TEST_F(FieldFramesTest, CrossByModeAndAnEmptyCircleList) {
  Chart(6, 0, 2);
  options_.PlotFieldCircles = 1;  // "Plot circles"
  Boxes(QString(), QString());
  // Mode 0: a circle of radius 0 and a cross of zero length.
  Run(chart::kMainMapMode, chart::DrawFieldOverlay);
  EXPECT_EQ(core::CurrentChartState.FieldFrameSpec, QStringLiteral("@"));
  ASSERT_EQ(Circles().size(), 1u);
  EXPECT_EQ(Circles()[0].Radius, 0);
  // The three lines are the zenith tick and the two strokes of the cross, still recorded although
  // the circle has no size.
  EXPECT_EQ(Lines().size(), 3u);
  // Mode 3: no cross without a circle; with one a plain cross.
  Run(chart::kViewerChartMode, chart::DrawFieldOverlay);
  EXPECT_TRUE(Lines().empty());
  Boxes(QStringLiteral("1"), QString());
  Run(chart::kViewerChartMode, chart::DrawFieldOverlay);
  ASSERT_EQ(Lines().size(), 2u);
  // The arms reach the circle's edge: a diameter of 1 gives 180 - 0.5 to 180 + 0.5. There are two
  // lines, not three, as this mode draws no zenith tick.
  EXPECT_NEAR(Lines()[0].X1, 179.5, 1e-5);
  EXPECT_NEAR(Lines()[0].X2, 180.5, 1e-5);
  // Modes 4 and 5 keep the text their caller set.
  core::CurrentChartState.FieldFrameSpec = QStringLiteral("2@");
  // The circle box still says "1", which would give a radius of 0.5; the radius of 1 below shows
  // that "2@" was used instead.
  Run(chart::kFinderMode, chart::DrawFieldOverlay);
  ASSERT_EQ(Circles().size(), 1u);
  EXPECT_NEAR(Circles()[0].Radius, 1, 1e-6);
}

TEST_F(FieldFramesTest, NothingOnTheMainMapWithoutPlotCircles) {
  Chart(6, 0, 2);
  Boxes(QStringLiteral("1"), QStringLiteral("20x15"));
  core::CurrentChartState.StarLimit = 11;
  Run(chart::kMainMapMode, chart::DrawFieldOverlay);
  EXPECT_TRUE(surface_.Primitives().empty());
  // The limit is reset along with drawing the overlay, so a run that draws nothing must leave it
  // alone.
  EXPECT_EQ(core::CurrentChartState.StarLimit, 11);
}

TEST_F(FieldFramesTest, ReferenceCircleOfPrintsAndExports) {
  Chart(6, 0, 2);
  struct Case {
    int16_t mode;
    const char* text;
    bool drawn;
  };
  // Unlike the field circles, this text is a radius: "0.5" draws a circle of radius 0.5, not 0.25.
  // Zero and empty texts draw none, and a decimal comma is accepted.
  const Case cases[] = {{chart::kPrintMode, "0.5", true},
                        {chart::kPrintMode, "0", false},
                        {chart::kPrintMode, "", false},
                        {chart::kPictureMode, "0,5", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.text);
    options_.ReferenceCircleText = QString::fromLatin1(c.text);
    Run(c.mode, chart::DrawFieldOverlay);
    ASSERT_EQ(Circles().size(), c.drawn ? 1u : 0u);
    if (c.drawn) {
      EXPECT_NEAR(Circles()[0].Radius, 0.5, 1e-6);
      EXPECT_EQ(Circles()[0].Ink, 0);
      EXPECT_EQ(Circles()[0].State.DrawWidth, 3);
      EXPECT_EQ(Circles()[0].State.FillStyle, platform::kFillSolid);
      // Prints fill with entry 15, the colour the fixture also gives the surface as its
      // background; picture exports fill with black.
      EXPECT_EQ(Circles()[0].State.FillColor, c.mode == chart::kPrintMode ? colours_[15] : core::kBlack);
    }
    // The circle is drawn 3 wide, so the width must be back at 1 afterwards for whatever is drawn
    // next.
    EXPECT_EQ(surface_.DrawWidth(), 1);
  }
}

TEST_F(FieldFramesTest, BackgroundPictureShowsOnlyTheGreenCross) {
  Chart(6, 0, 2);
  options_.PlotFieldCircles = 1;  // "Plot circles"
  Boxes(QStringLiteral("1"), QStringLiteral("20x15"));
  // With the picture file named and its box set to 1, the cross replaces the circle and frame
  // requested above, and the star limit stays as it was.
  options_.BackgroundImageFile = QStringLiteral("m42.jpg");
  options_.BackgroundImageBox = 1;
  core::CurrentChartState.StarLimit = 11;
  for (const int16_t mode : {chart::kMainMapMode, chart::kPrintMode, chart::kEyepieceMode}) {
    SCOPED_TRACE(mode);
    Run(mode, chart::DrawFieldOverlay);
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_TRUE(Circles().empty());
    EXPECT_EQ(Lines()[0].Ink, platform::PackColour(0, 255, 0));
    // The arms are 10.2 pixels long whatever the field. Here a pixel is 2/600 degree, so the whole
    // stroke measures 20.4 pixels, or 0.068 degree.
    EXPECT_NEAR(Lines()[0].X2 - Lines()[0].X1, 2 * 10.2 * values_.DegreesPerPixel, 1e-5);
    EXPECT_EQ(core::CurrentChartState.StarLimit, 11);
  }
}

TEST_F(FieldFramesTest, MapFrameLinesFollowTheFrameBox) {
  // The frame is centred on these globals, so they must be set before DrawFieldFrame is called.
  chart::ClickX = 181;
  chart::ClickY = 1;
  QString frames;
  EXPECT_TRUE(chart::DrawFieldFrame(frames, 0).Hidden);
  // The last frame of the list is the one shown.
  frames = QStringLiteral("60'x30'x20'");
  // The list holds 60' by 30' and 60' by 20'; the second gives sides of 1 and 1/3 degree.
  const chart::FieldFrameLines lines = chart::DrawFieldFrame(frames, 0);
  EXPECT_FALSE(lines.Hidden);
  ASSERT_TRUE(lines.Lines.has_value());
  const auto& sides = *lines.Lines;
  EXPECT_NEAR(sides[0].length(), 1, 1e-5);
  EXPECT_NEAR(sides[1].length(), 20.0 / 60, 1e-5);
  // The outline starts at the centre plus half the width and half the height, (181 + 0.5, 1 +
  // 1/6), and side 3 ends exactly there, closing it.
  EXPECT_NEAR(sides[0].p1().x(), 181.5, 1e-5);
  EXPECT_NEAR(sides[0].p1().y(), 1 + 10.0 / 60, 1e-5);
  EXPECT_EQ(sides[3].p2(), sides[0].p1());
  // A list without a frame leaves the lines where they were.
  frames = QStringLiteral("20");
  // This outcome differs from an empty list: Hidden stays false and Lines has no value, so a
  // caller has to test both.
  EXPECT_FALSE(chart::DrawFieldFrame(frames, 0).Lines.has_value());
  EXPECT_FALSE(chart::DrawFieldFrame(frames, 0).Hidden);
}

}  // namespace
