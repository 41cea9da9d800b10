/*
 * Checks a drawing surface that keeps a record of what is drawn on it. The tests set a scale and
 * pen state, issue drawing calls and read the primitives back in the order drawn, with the state
 * each call was made in. Colours, positions and text sizes are compared with values worked out by
 * hand, or with a second surface driven by simpler calls.
 */
#include "platform/recording_surface.h"

#include <gtest/gtest.h>

namespace {

using platform::PrimitiveKind;
using platform::RecordingSurface;

TEST(RecordingSurface, RecordsEveryPrimitiveWithItsState) {
  RecordingSurface surface;  // 800 x 600 pixels
  // The height of -60 makes Y grow upwards: 600 pixels cover 60 units, so one pixel down is -0.1
  // units, and the top left corner is (140, 30).
  surface.Scale(140, 30, 80, -60);  // chart plane, 10 pixels a unit
  EXPECT_DOUBLE_EQ(surface.UnitsPerPixelY(), -0.1);

  surface.SetBackColor(0x101010);
  surface.Cls();
  EXPECT_DOUBLE_EQ(surface.CurrentX(), 140);
  EXPECT_DOUBLE_EQ(surface.CurrentY(), 30);

  surface.SetDrawWidth(2);
  surface.SetDrawMode(platform::kDrawModeMergePen);
  surface.SetFillStyle(platform::kFillSolid);
  surface.SetFillColor(0x00003C);
  surface.Circle(180, 0, 2, 0x000064, std::numeric_limits<double>::quiet_NaN(),
                 std::numeric_limits<double>::quiet_NaN(), 0.7);
  // The state changes after the circle is drawn, yet the circle must still report merge pen and
  // solid fill below, so a primitive has to keep its own copy of the state.
  surface.SetDrawMode(platform::kDrawModeCopyPen);
  surface.SetFillStyle(platform::kFillTransparent);
  surface.SetForeColor(0x00FF00);
  surface.Line(170, 5, 175, 5);
  surface.LineTo(175, 0, 0x0000FF);
  surface.FilledBox(1, 2, 3, 4, 0x123456);
  surface.PSet(181, 1);

  // Clear, circle, two lines, box and point make six. The box has a kind of its own, so the line
  // count stays at 2.
  ASSERT_EQ(surface.Primitives().size(), 6u);
  EXPECT_EQ(surface.Count(PrimitiveKind::Line), 2);
  const platform::SurfacePrimitive* circle = surface.Last(PrimitiveKind::Circle);
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->State.DrawMode, platform::kDrawModeMergePen);
  EXPECT_EQ(circle->State.DrawWidth, 2);
  EXPECT_EQ(circle->State.FillStyle, platform::kFillSolid);
  EXPECT_EQ(circle->State.FillColor, 0x00003C);
  EXPECT_EQ(circle->Ink, 0x000064);
  EXPECT_DOUBLE_EQ(circle->Radius, 2);
  EXPECT_DOUBLE_EQ(circle->Aspect, 0.7);
  EXPECT_TRUE(std::isnan(circle->StartAngle));

  const std::vector<platform::SurfacePrimitive> lines = surface.OfKind(PrimitiveKind::Line);
  EXPECT_EQ(lines[0].Ink, 0x00FF00) << "the fore colour when no colour is given";
  EXPECT_EQ(lines[0].State.DrawMode, platform::kDrawModeCopyPen);
  EXPECT_DOUBLE_EQ(lines[1].X1, 175);  // continued from the current point
  EXPECT_DOUBLE_EQ(lines[1].Y1, 5);
  EXPECT_DOUBLE_EQ(lines[1].Y2, 0);
  EXPECT_EQ(lines[1].Ink, 0x0000FF);
  EXPECT_EQ(surface.Last()->Kind, PrimitiveKind::Point);
  EXPECT_EQ(surface.Primitives().front().Ink, 0x101010) << "a clear in the back colour";

  surface.ClearRecording();
  EXPECT_TRUE(surface.Primitives().empty());
  EXPECT_EQ(surface.Last(), nullptr);
  EXPECT_EQ(surface.DrawWidth(), 2) << "forgetting the record keeps the state";
}

TEST(RecordingSurface, TextMetricsAreDeterministicAndPrintMovesTheCurrentPoint) {
  RecordingSurface surface;
  surface.Scale(140, 30, 80, -60);
  surface.SetFontSize(12);  // 16 pixels
  // A character counts 0.6 of the 16 pixels, so three take 28.8 pixels or 2.88 units. Heights are
  // negative because the scale's Y is, and "\r\n" counts as one line break.
  EXPECT_DOUBLE_EQ(surface.TextWidth(QStringLiteral("ABC")), 3 * 0.6 * 16 * 0.1);
  EXPECT_DOUBLE_EQ(surface.TextHeight(QStringLiteral("ABC")), -1.2 * 16 * 0.1);
  EXPECT_DOUBLE_EQ(surface.TextHeight(QStringLiteral("A\r\nBC")), -2 * 1.2 * 16 * 0.1);

  surface.SetCurrentX(150);
  surface.SetCurrentY(20);
  surface.SetFontBold(true);
  // The first Print ends its line: X returns to the left edge 140 and Y moves one line height to
  // 18.08. With false the point stays behind the text, at 140.96; bold does not widen it.
  surface.Print(QStringLiteral("ABC"));
  surface.Print(QStringLiteral("x"), false);
  const platform::SurfacePrimitive* first = &surface.Primitives()[0];
  EXPECT_DOUBLE_EQ(first->X1, 150);
  EXPECT_DOUBLE_EQ(first->Y1, 20);
  EXPECT_TRUE(first->State.Font.Bold);
  EXPECT_DOUBLE_EQ(surface.Primitives()[1].X1, 140);
  EXPECT_DOUBLE_EQ(surface.Primitives()[1].Y1, 20 - 1.92);
  EXPECT_DOUBLE_EQ(surface.CurrentX(), 140 + 0.6 * 16 * 0.1);
  EXPECT_EQ(surface.PrintedTexts(), QStringList({QStringLiteral("ABC"), QStringLiteral("x")}));

  // On paper (600 dpi) a point is still 1/72 inch.
  RecordingSurface paper(2400, 1800, 600.0 / 96.0);
  paper.SetFontSize(12);
  // 12 points are 100 pixels here, and without a Scale call a unit is a pixel. 1800 pixels at 600
  // dpi are 3 inches of 1440 twips.
  EXPECT_DOUBLE_EQ(paper.TextHeight(QStringLiteral("A")), 1.2 * 100);
  EXPECT_DOUBLE_EQ(paper.HeightTwips(), 3 * 1440);
}

// A run of lines handed over together is recorded as the lines a LineTo to
// each point records, in the state and colour of the call, and moves the
// current point to the last point; an empty run records nothing.
TEST(RecordingSurface, LinesToRecordsTheLinesOfALineToEachPoint) {
  const QPointF points[] = {{3, 4}, {-2, 7.5}, {10, 10}, {3, 4}};
  auto setUp = [](RecordingSurface& surface) {
    surface.SetDrawWidth(3);
    surface.SetDrawMode(platform::kDrawModeMergePen);
    surface.SetForeColor(0x445566);
    surface.PSet(1, 2, 0x010203);
  };
  RecordingSurface single;
  setUp(single);
  for (const QPointF& point : points) single.LineTo(point.x(), point.y(), 0x00AA00);
  single.LineTo(9, 9);  // the fore colour
  RecordingSurface together;
  setUp(together);
  together.LinesTo(points, 4, 0x00AA00);
  const QPointF last[] = {{9, 9}};
  together.LinesTo(last, 1);
  // A count of 0 must not move the current point either; the final check for (9, 9) would show it.
  together.LinesTo(points, 0);
  ASSERT_EQ(together.Primitives().size(), single.Primitives().size());
  for (std::size_t i = 0; i < single.Primitives().size(); ++i) {
    const platform::SurfacePrimitive& a = single.Primitives()[i];
    const platform::SurfacePrimitive& b = together.Primitives()[i];
    SCOPED_TRACE(testing::Message() << "primitive " << i);
    EXPECT_EQ(b.Kind, a.Kind);
    EXPECT_EQ(b.X1, a.X1);
    EXPECT_EQ(b.Y1, a.Y1);
    EXPECT_EQ(b.X2, a.X2);
    EXPECT_EQ(b.Y2, a.Y2);
    EXPECT_EQ(b.Ink, a.Ink);
    EXPECT_EQ(b.State.DrawWidth, a.State.DrawWidth);
    EXPECT_EQ(b.State.DrawMode, a.State.DrawMode);
    EXPECT_EQ(b.State.ForeColor, a.State.ForeColor);
  }
  EXPECT_EQ(together.CurrentX(), 9);
  EXPECT_EQ(together.CurrentY(), 9);
}

}  // namespace
