#include "chart/dso_shapes.h"
#include "label_fixture.h"

#include <gtest/gtest.h>

namespace {

using charttest::kDpp;
using charttest::SmallDrawing;
using platform::PrimitiveKind;

class DsoShapes : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFill_ = core::FillObjects;
    core::FillObjects = -1;
  }
  void TearDown() override {
    core::FillObjects = savedFill_;
    core::CurrentChartState.PrintSession = 0;
  }
  int16_t savedFill_ = 0;
};

// A galaxy of 10 by 5 arcminutes: 25 vertices per tenfold apparent size.
TEST_F(DsoShapes, OutlineVertexCountFollowsTheApparentSize) {
  struct Case {
    float field;
    int16_t printSession;
    int vertices;  // 0: the small 3-pixel ellipse
  };
  for (const Case& c : {Case{10, 0, 15}, Case{1, 0, 40}, Case{60, 0, 0}, Case{30, 0, 4}, Case{30, -1, 15}}) {
    SCOPED_TRACE(c.field);
    SmallDrawing d;
    core::CurrentChartState.PrintSession = c.printSession;
    chart::DrawObjectOutline(d.context, 180, 0, 10.0f / 120, 5.0f / 120, QStringLiteral("30"), c.field, 255, -1);
    if (c.vertices == 0) {
      ASSERT_EQ(d.surface.Count(PrimitiveKind::Circle), 1);
      const auto circle = *d.surface.Last(PrimitiveKind::Circle);
      EXPECT_NEAR(circle.Radius, 3 * kDpp, 1e-7);
      EXPECT_NEAR(circle.Aspect, 0.5, 1e-6);
      continue;
    }
    EXPECT_EQ(d.surface.Count(PrimitiveKind::Point), 1);
    // n - 1 lines to the following vertices (one more when the last step
    // falls on the first vertex) and the closing line.
    const int lines = d.surface.Count(PrimitiveKind::Line);
    EXPECT_GE(lines, c.vertices);
    EXPECT_LE(lines, c.vertices + 1);
    EXPECT_NEAR(d.surface.Last(PrimitiveKind::Line)->X2, d.surface.Last(PrimitiveKind::Point)->X1, 1e-6);
  }
}

TEST_F(DsoShapes, OutlineTurnedByTheAngleText) {
  SmallDrawing d;
  const float a = 1.0f;
  chart::DrawObjectOutline(d.context, 180, 0, a, 0.5f, QStringLiteral("90"), 10, 255, -1);
  // The first vertex lies on the major axis, turned to 90 degrees.
  const auto first = *d.surface.Last(PrimitiveKind::Point);
  EXPECT_NEAR(first.X1, 180, 1e-5);
  EXPECT_NEAR(first.Y1, 1.0, 1e-5);

  SmallDrawing blank;
  chart::DrawObjectOutline(blank.context, 180, 0, a, 0.5f, QStringLiteral(" "), 10, 255, -1);
  EXPECT_NEAR(blank.surface.Last(PrimitiveKind::Point)->X1, 181, 1e-5);
  EXPECT_NEAR(blank.surface.Last(PrimitiveKind::Point)->Y1, 0, 1e-5);

  SmallDrawing native;
  chart::DrawObjectOutline(native.context, 180, 0, a, 0.5f, QString(), 10, 255, chart::kDottedOutline);
  ASSERT_EQ(native.surface.Count(PrimitiveKind::Circle), 1);
  EXPECT_EQ(native.surface.Last(PrimitiveKind::Circle)->Radius, 1.0);
  EXPECT_NEAR(native.surface.Last(PrimitiveKind::Circle)->Aspect, 0.5, 1e-7);
  EXPECT_EQ(native.surface.Last(PrimitiveKind::Circle)->State.DrawStyle, platform::kDrawStyleDot);
  EXPECT_EQ(native.surface.DrawStyle(), platform::kDrawStyleSolid);
}

TEST_F(DsoShapes, FillConditions) {
  const platform::Colour colour = platform::PackColour(203, 102, 43);
  const platform::Colour quarter = platform::PackColour(50, 25, 10);
  struct Case {
    const char* what;
    int16_t mode;
    chart::ChartTarget target;
    float a;
    int16_t printSession;
    int16_t fillObjects;
    bool filled;
    platform::Colour fill;
  };
  const Case cases[] = {
      {"main map: quarter colour", chart::kMainMapMode, chart::ChartTarget::MapWindow, 2, 0, -1, true, quarter},
      {"observing list map: quarter colour", chart::kMainMapMode, chart::ChartTarget::ObservingListPicture, 2, 0,
       -1, true, quarter},
      {"viewer's small chart: quarter colour", chart::kViewerChartMode, chart::ChartTarget::ToolboxViewerMap, 2, 0,
       -1, true, quarter},
      {"viewer's map view: quarter colour", chart::kFinderMode, chart::ChartTarget::ViewerPicture, 2, 0, -1, true,
       quarter},
      {"docked viewer's map view: quarter colour", chart::kFinderMode, chart::ChartTarget::ToolboxViewerMap, 2, 0,
       -1, true, quarter},
      {"eyepiece view: quarter colour", chart::kEyepieceMode, chart::ChartTarget::PictureBox, 2, 0, -1, true,
       quarter},
      {"chart copy: quarter colour", chart::kPictureMode, chart::ChartTarget::PictureBox, 2, 0, -1, true, quarter},
      {"profile over the viewer's picture: own colour", chart::kPictureMode, chart::ChartTarget::ViewerPicture, 2, 0,
       -1, true, colour},
      {"print preview: own colour", chart::kPrintMode, chart::ChartTarget::PictureBox, 2, 0, -1, true, colour},
      {"diameter equals the field", chart::kMainMapMode, chart::ChartTarget::MapWindow, 5, 0, -1, true, quarter},
      {"larger than the field", chart::kMainMapMode, chart::ChartTarget::MapWindow, 5.01f, 0, -1, false, 0},
      {"printing", chart::kPrintMode, chart::ChartTarget::PictureBox, 2, -1, -1, false, 0},
      {"fills switched off", chart::kMainMapMode, chart::ChartTarget::MapWindow, 2, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallDrawing d(c.mode, c.target);
    core::CurrentChartState.PrintSession = c.printSession;
    core::FillObjects = c.fillObjects;
    chart::DrawObjectFilled(d.context, 180, 0, c.a, c.a, QStringLiteral(" "), 10, colour, -1);
    const auto circles = d.surface.OfKind(PrimitiveKind::Circle);
    ASSERT_EQ(circles.size(), c.filled ? 1u : 0u);
    if (c.filled) {
      EXPECT_EQ(circles[0].Ink, c.fill);
      EXPECT_EQ(circles[0].State.FillColor, c.fill);
      EXPECT_EQ(circles[0].State.FillStyle, platform::kFillSolid);
      EXPECT_EQ(circles[0].State.DrawMode, platform::kDrawModeMergePen);
    }
    // The outline always follows, in the colour and the copy pen.
    const auto outline = *d.surface.Last(PrimitiveKind::Line);
    EXPECT_EQ(outline.Ink, colour);
    EXPECT_EQ(outline.State.DrawMode, platform::kDrawModeCopyPen);
    EXPECT_EQ(d.surface.FillStyle(), platform::kFillTransparent);
  }
}

// A large globular cluster (magenta, as M 13 on the viewer's map) and a large
// turned nebula (green, as M 43) over stars: on every screen chart the fill
// tints the field in the quarter colour and the stars under it stay white; a
// preview keeps the colour itself.
TEST_F(DsoShapes, LargeFilledShapesLeaveTheirStarsSeenOnEveryScreenChart) {
  const platform::Colour magenta = platform::PackColour(255, 0, 255);
  const platform::Colour green = platform::PackColour(0, 200, 0);
  struct Case {
    const char* what;
    int16_t mode;
    chart::ChartTarget target;
    bool quartered;
  };
  const Case cases[] = {
      {"main map", chart::kMainMapMode, chart::ChartTarget::MapWindow, true},
      {"viewer's map view", chart::kFinderMode, chart::ChartTarget::ViewerPicture, true},
      {"docked viewer's map view", chart::kFinderMode, chart::ChartTarget::ToolboxViewerMap, true},
      {"print preview", chart::kPrintMode, chart::ChartTarget::PictureBox, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    charttest::SmallImageDrawing d(c.mode, c.target);
    platform::PainterSurface& s = d.surface;
    s.Cls();
    // Two stars of 3 x 3 pixels, one under each shape.
    s.SetFillStyle(platform::kFillSolid);
    s.SetFillColor(core::kWhite);
    s.Box(178 - kDpp, -kDpp, 178 + kDpp, kDpp, core::kWhite);
    s.Box(182 - kDpp, -kDpp, 182 + kDpp, kDpp, core::kWhite);
    s.SetFillStyle(platform::kFillTransparent);
    chart::DrawObjectFilled(d.context, 178, 0, 1, 1, QStringLiteral(" "), 10, magenta, -1);
    chart::DrawObjectFilled(d.context, 182, 0, 1.2f, 0.6f, QStringLiteral("30"), 10, green, -1);
    const QImage& image = s.Image();
    const auto pixel = [&](double x, double y) {
      return image.pixelColor(static_cast<int>((x - (180 - 400 * kDpp)) / kDpp), static_cast<int>((5 - y) / kDpp))
          .rgb();
    };
    EXPECT_EQ(pixel(178, 0), qRgb(255, 255, 255));
    EXPECT_EQ(pixel(182, 0), qRgb(255, 255, 255));
    // Inside each shape, between the star and the outline.
    EXPECT_EQ(pixel(178.5, 0.3), c.quartered ? qRgb(63, 0, 63) : qRgb(255, 0, 255));
    EXPECT_EQ(pixel(182.3, 0.1), c.quartered ? qRgb(0, 50, 0) : qRgb(0, 200, 0));
  }
}

TEST_F(DsoShapes, TurnedEllipseFilledByRingsOnePixelApart) {
  SmallDrawing d;
  const float a = 10 * kDpp;
  chart::DrawObjectFilled(d.context, 180, 0, a, a / 2, QStringLiteral("45"), 10, 0x404040, -1);
  // Rings at 1/3, 4/3 ... pixels up to a - 1/3 pixel: 10 rings. The two
  // smallest are below field / 416 and drawn as 3-pixel ellipses; the other 8
  // are polygons, each starting with a point; then the outline's own point.
  const auto points = d.surface.OfKind(PrimitiveKind::Point);
  ASSERT_EQ(points.size(), 1u + 8u + 1u);
  const auto circles = d.surface.OfKind(PrimitiveKind::Circle);
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_NEAR(circles[0].Radius, 3 * kDpp, 1e-7);
  EXPECT_EQ(circles[0].State.DrawMode, platform::kDrawModeMergePen);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    EXPECT_EQ(points[i].Ink, 0x101010);
    EXPECT_EQ(points[i].State.DrawWidth, 3);
    EXPECT_EQ(points[i].State.DrawMode, platform::kDrawModeMergePen);
  }
  EXPECT_EQ(points.back().Ink, 0x404040);
  EXPECT_EQ(points.back().State.DrawWidth, 1);
}

// A redraw of the same field sets each turned ellipse's rings again from
// what the image surface kept of them, with the same pixels as drawing them:
// ellipses inside the image and across its edge, at several sizes, angles
// and outline styles. A moved ellipse is drawn again.
TEST_F(DsoShapes, RingsOfARedrawnEllipseAreSetAgainWithTheSamePixels) {
  struct Ellipse {
    float x, y, a, b;
    const char* angle;
    int32_t style;
  };
  const Ellipse ellipses[] = {
      {180.37f, 0.29f, 120 * kDpp, 45 * kDpp, "33", -1},
      {180 - 390 * kDpp, -1.13f, 60 * kDpp, 50 * kDpp, "171.5", -1},  // across the left edge
      {181.13f, 1.77f, 25 * kDpp, 7 * kDpp, "90", chart::kDottedOutline},
  };
  auto drawAll = [&](charttest::SmallImageDrawing& d, float shift) {
    for (const Ellipse& e : ellipses) {
      chart::DrawObjectFilled(d.context, e.x + shift, e.y, e.a, e.b, QString::fromLatin1(e.angle), 10, 0x80A0F0,
                              e.style);
    }
    d.surface.Flush();
  };
  charttest::SmallImageDrawing first;
  drawAll(first, 0);
  charttest::SmallImageDrawing again;
  drawAll(again, 0);
  EXPECT_EQ(again.surface.RepeatedFigures(), 3);
  EXPECT_EQ(again.surface.Image(), first.surface.Image());
  // Drawn as a recording shows: the same primitives whether kept or not.
  SmallDrawing recorded;
  for (const Ellipse& e : ellipses) {
    chart::DrawObjectFilled(recorded.context, e.x, e.y, e.a, e.b, QString::fromLatin1(e.angle), 10, 0x80A0F0, e.style);
  }
  EXPECT_GT(recorded.surface.Count(PrimitiveKind::Line), 3000);
  // Moved by a pixel, every ellipse is drawn again, not set from the kept ones.
  charttest::SmallImageDrawing moved;
  drawAll(moved, kDpp);
  EXPECT_EQ(moved.surface.RepeatedFigures(), 0);
  EXPECT_NE(moved.surface.Image(), first.surface.Image());
}

TEST_F(DsoShapes, FillObjectBox) {
  for (int16_t print : {0, -1}) {
    SmallDrawing d;
    core::CurrentChartState.PrintSession = print;
    chart::FillObjectBox(d.context, 180, 0, 3 * kDpp, platform::PackColour(8, 8, 8));
    ASSERT_EQ(d.surface.Count(PrimitiveKind::Box), print == 0 ? 1 : 0);
    if (print == 0) {
      const auto box = *d.surface.Last(PrimitiveKind::Box);
      EXPECT_EQ(box.Ink, platform::PackColour(2, 2, 2));
      EXPECT_EQ(box.State.FillStyle, platform::kFillSolid);
      EXPECT_EQ(box.State.DrawMode, platform::kDrawModeMergePen);
      EXPECT_NEAR(box.X2 - box.X1, 6 * kDpp, 1e-4);
      EXPECT_EQ(d.surface.DrawMode(), platform::kDrawModeCopyPen);
    }
  }
}

}  // namespace
