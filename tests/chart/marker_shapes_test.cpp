/*
 * Checks the marker shapes on a recording surface, and the splitting of a packed colour into its
 * channels. The marker tests first give a fresh surface the ChartScale coordinates, then call
 * DrawMarker and read back the recorded lines, boxes and circles. Marker sizes are passed in
 * pixels but recorded in chart degrees, so the scale and the degrees per pixel handed to
 * DrawMarker have to agree.
 */
#include "chart/marker_shapes.h"
#include "platform/recording_surface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::PrimitiveKind;
using platform::RecordingSurface;

// The ends are ordered: the test compares first point with first point, so a stroke drawn
// backwards fails.
struct Segment {
  double x1, y1, x2, y2;
};

// A chart surface 600 pixels high and 10 degrees tall, y upward, centred on
// (180, 0): one pixel is 1/60 degree.
constexpr float kMarkerDpp = 10.0f / 600.0f;
// The negative height puts y = 5 at the top edge and -5 at the bottom.
void ChartScale(RecordingSurface& surface) { surface.Scale(180 - 400 * kMarkerDpp, 5, 800 * kMarkerDpp, -10); }

TEST(DrawMarker, ShapesAtTheirPixelSizes) {
  // The size is a half-width: 6.2 pixels at 1/60 degree each reach about 0.1033 degree from the
  // centre.
  const double b = 6.2 * kMarkerDpp;
  struct Case {
    const char* shape;
    std::vector<Segment> lines;  // expected lines (Line primitives)
    int boxes;
    int circles;
  };
  // The order of the strokes counts too. The rhombus runs from its top through left, bottom and
  // right back to the top. The radio shape is an hourglass: two diagonals joined by a bottom and a
  // top side, drawn as one closed path.
  const std::vector<Case> cases = {
      {"cross", {{180 - b, 0, 180 + b, 0}, {180, -b, 180, b}}, 0, 0},
      {"x", {{180 - b, -b, 180 + b, b}, {180 - b, b, 180 + b, -b}}, 0, 0},
      {"rhombus", {{180, b, 180 - b, 0}, {180 - b, 0, 180, -b}, {180, -b, 180 + b, 0}, {180 + b, 0, 180, b}}, 0, 0},
      {"radio", {{180 + b, b, 180 - b, -b}, {180 - b, -b, 180 + b, -b}, {180 + b, -b, 180 - b, b}, {180 - b, b, 180 + b, b}}, 0, 0},
      {"square", {}, 1, 0},
      {"circle", {}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    RecordingSurface surface(800, 600);
    ChartScale(surface);
    chart::DrawMarker(QString::fromLatin1(c.shape), 180, 0, 6.2f, 255, surface, kMarkerDpp);
    const auto lines = surface.OfKind(PrimitiveKind::Line);
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_NEAR(lines[i].X1, c.lines[i].x1, 1e-5);
      EXPECT_NEAR(lines[i].Y1, c.lines[i].y1, 1e-5);
      EXPECT_NEAR(lines[i].X2, c.lines[i].x2, 1e-5);
      EXPECT_NEAR(lines[i].Y2, c.lines[i].y2, 1e-5);
      EXPECT_EQ(lines[i].Ink, 255);
    }
    EXPECT_EQ(surface.Count(PrimitiveKind::Box), c.boxes);
    EXPECT_EQ(surface.Count(PrimitiveKind::Circle), c.circles);
    if (c.boxes == 1) {
      const auto box = *surface.Last(PrimitiveKind::Box);
      // As y grows upward, the first corner of the box is the lower left one.
      EXPECT_NEAR(box.X1, 180 - b, 1e-5);
      EXPECT_NEAR(box.Y1, -b, 1e-5);
      EXPECT_NEAR(box.X2, 180 + b, 1e-5);
      EXPECT_NEAR(box.Y2, b, 1e-5);
    }
    if (c.circles == 1) {
      EXPECT_NEAR(surface.Last(PrimitiveKind::Circle)->Radius, b, 1e-6);
    }
  }
}

TEST(DrawMarker, CrossArmsAreSixPointTwoDevicePixels) {
  RecordingSurface surface(800, 600);
  ChartScale(surface);
  chart::DrawMarker(QStringLiteral("cross"), 180, 0, 6.2f, 255, surface, kMarkerDpp);
  const auto horizontal = surface.OfKind(PrimitiveKind::Line).at(0);
  const QPointF left = surface.ToDevice(horizontal.X1, horizontal.Y1);
  const QPointF right = surface.ToDevice(horizontal.X2, horizontal.Y2);
  // Converting back to device pixels checks the size on the surface itself: two arms of 6.2 make
  // 12.4, centred at (400, 300), the middle of 800 x 600.
  EXPECT_NEAR(right.x() - left.x(), 12.4, 1e-3);
  EXPECT_NEAR((left.x() + right.x()) / 2, 400, 1e-3);
  EXPECT_NEAR(left.y(), 300, 1e-3);
}

TEST(DrawMarker, OtherShapeTextsDrawNothing) {
  // Names must match exactly: a capital letter or a trailing blank is enough for nothing to be
  // drawn.
  for (const char* shape : {"Circle", "circle ", "SQUARE", "", "star"}) {
    RecordingSurface surface(800, 600);
    ChartScale(surface);
    chart::DrawMarker(QString::fromLatin1(shape), 180, 0, 3, 255, surface, kMarkerDpp);
    EXPECT_TRUE(surface.Primitives().empty()) << shape;
  }
}

TEST(DrawMarker, SquareFollowsTheSurfaceFill) {
  RecordingSurface surface(800, 600);
  ChartScale(surface);
  // DrawMarker leaves the fill to its caller, so style and colour are set before the call and must
  // show up unchanged in the recorded box.
  surface.SetFillStyle(platform::kFillSolid);
  surface.SetFillColor(0x00FF00);
  chart::DrawMarker(QStringLiteral("square"), 180, 0, 3, 255, surface, kMarkerDpp);
  const auto box = *surface.Last(PrimitiveKind::Box);
  EXPECT_EQ(box.State.FillStyle, platform::kFillSolid);
  EXPECT_EQ(box.State.FillColor, 0x00FF00);
}

TEST(SplitColour, Channels) {
  struct Case {
    int32_t colour, red, green, blue;
  };
  // Red is the lowest byte, then green, then blue: 65536 * 7 + 3 splits into red 3, green 0 and
  // blue 7.
  for (const Case& c : {Case{255 + 256 * 128, 255, 128, 0}, Case{0, 0, 0, 0}, Case{16777215, 255, 255, 255},
                        Case{65536 * 7 + 3, 3, 0, 7}}) {
    // Starting from -1 shows that each channel is really written; starting from 0, the black case
    // would pass even if none were.
    int32_t r = -1, g = -1, b = -1;
    chart::SplitColour(c.colour, r, g, b);
    EXPECT_EQ(r, c.red);
    EXPECT_EQ(g, c.green);
    EXPECT_EQ(b, c.blue);
  }
}

}  // namespace
