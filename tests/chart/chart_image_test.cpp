// Charts drawn into images and recordings: the outline overlay, and a few
// pixel probes showing that a main chart is oriented as the sky is and that
// frames fall on the surface.
#include "chart/outline_overlay.h"
#include "chart/current_state.h"

#include "chart/sky_window.h"
#include "chart_fixture.h"
#include "platform/painter_surface.h"

#include <QColor>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using charttest::ChartTest;
using platform::PrimitiveKind;
using platform::RecordingSurface;

using charttest::State;

const platform::Colour kRed = platform::PackColour(255, 0, 0);
const platform::Colour kGreen = platform::PackColour(0, 255, 0);

void SetOutline(std::initializer_list<chart::OutlinePoint> points) {
  chart::ResetOutlinePath();
  int i = 0;
  for (const chart::OutlinePoint& point : points) {
    chart::OutlinePath.Points[static_cast<std::size_t>(++i)] = point;
  }
  chart::OutlinePath.PointCount = static_cast<float>(i);
}

constexpr chart::OutlinePoint kBreak{-1, 0};

TEST_F(ChartTest, OutlineOverlayCirclesEveryPointAndJoinsPieces) {
  charttest::WithoutOverlays();
  State().CentreRA = 5.5f;
  State().CentreDec = 0;
  State().FieldOfView = 10;
  SetOutline({{5.5f, 1}, {5.6f, 1}, {5.6f, 2}, kBreak, kBreak, {5.4f, 2}, {5.4f, 3},
              {12, 40},  // far outside the sky window: skipped
              {5.45f, 3}});
  RecordingSurface surface(800, 600);
  const chart::ChartDrawing drawing = DrawMain(surface);
  std::vector<platform::SurfacePrimitive> overlay;
  for (const platform::SurfacePrimitive& p : surface.Primitives()) {
    if ((p.Kind == PrimitiveKind::Circle && p.Ink == kRed) || (p.Kind == PrimitiveKind::Line && p.Ink == kGreen)) {
      overlay.push_back(p);
    }
  }
  // circle, line circle, line circle | circle, line circle | line circle
  const std::vector<PrimitiveKind> expected = {
      PrimitiveKind::Circle, PrimitiveKind::Line, PrimitiveKind::Circle, PrimitiveKind::Line, PrimitiveKind::Circle,
      PrimitiveKind::Circle, PrimitiveKind::Line, PrimitiveKind::Circle, PrimitiveKind::Line, PrimitiveKind::Circle};
  ASSERT_EQ(overlay.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(overlay[k].Kind, expected[k]) << k;
  }
  const chart::WorkingValues& v = drawing.Values;
  EXPECT_NEAR(overlay[0].Radius, 2 * v.DegreesPerPixel, 1e-7);
  // Each line runs from the previous circle's centre to the next point.
  for (std::size_t k = 1; k + 1 < overlay.size(); ++k) {
    if (overlay[k].Kind == PrimitiveKind::Line) {
      EXPECT_DOUBLE_EQ(overlay[k].X1, overlay[k - 1].X1);
      EXPECT_DOUBLE_EQ(overlay[k].Y1, overlay[k - 1].Y1);
      EXPECT_DOUBLE_EQ(overlay[k].X2, overlay[k + 1].X1);
      EXPECT_DOUBLE_EQ(overlay[k].Y2, overlay[k + 1].Y1);
    }
  }
  // The first point, one degree north of the centre.
  EXPECT_NEAR(overlay[0].X1, 180, 1e-3);
  EXPECT_NEAR(overlay[0].Y1, 1, 1e-3);

  // Not in the other modes; not without points.
  State().RedrawEnabled = -1;
  surface.ClearRecording();
  chart::DrawChart(chart::kPictureMode, core::ScreenColours, surface, PictureOwner());
  EXPECT_EQ(surface.Count(PrimitiveKind::Circle), 0);
}

TEST_F(ChartTest, OutlineIsOverlaidWithoutTheBoundaryFileAndItsCountIsBounded) {
  State().CentreRA = 5.5f;
  State().CentreDec = 0;
  State().FieldOfView = 10;
  SetOutline({{5.5f, 1}, {5.6f, 1}});
  chart::OutlinePath.PointCount = 1e9f;  // a damaged count reads no further than the table
  RecordingSurface surface;
  DrawMain(surface);
  int red = 0;
  for (const platform::SurfacePrimitive& p : surface.OfKind(PrimitiveKind::Circle)) {
    red += p.Ink == kRed;
  }
  EXPECT_EQ(red, 2);
  EXPECT_EQ(chart::OutlinePointCount(), chart::kMaxOutlinePoints);
}

bool IsRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

// Whether a red pixel lies within `reach` pixels of (x, y).
bool RedNear(const QImage& image, int x, int y, int reach) {
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      if (image.valid(x + dx, y + dy) && IsRed(image.pixel(x + dx, y + dy))) {
        return true;
      }
    }
  }
  return false;
}

QRgb Rgb(platform::Colour colour) {
  return qRgb(platform::ColourRed(colour), platform::ColourGreen(colour), platform::ColourBlue(colour));
}

TEST_F(ChartTest, MainChartInAnImageIsOrientedAsTheSky) {
  // 10 degrees high on 900 pixels: 90 pixels a degree. A point 3 degrees
  // north of the centre lies 270 pixels above it; one 0.2 h east on the
  // equator (3 degrees) 270 pixels left of it.
  State().CentreRA = 6;
  State().CentreDec = 0;
  State().FieldOfView = 10;
  State().EquatorialGrid = -1;
  SetOutline({{6, 3}, kBreak, {6.2f, 0}, kBreak, {6, -3}});
  platform::PainterSurface surface(1200, 900);
  const chart::ChartDrawing drawing =
      chart::DrawChart(chart::kMainMapMode, core::ScreenColours, surface, MapOwner());
  surface.Flush();
  const QImage& image = surface.Image();
  EXPECT_NEAR(drawing.Values.DegreesPerPixel, 10.0 / 900, 1e-9);
  EXPECT_TRUE(RedNear(image, 600, 180, 3));   // north: up
  EXPECT_TRUE(RedNear(image, 330, 450, 3));   // east: left
  EXPECT_TRUE(RedNear(image, 600, 720, 3));   // south: down
  EXPECT_FALSE(RedNear(image, 870, 450, 6));  // nothing west
  // The background and the chart frame, whose four sides lie on the image.
  EXPECT_EQ(image.pixel(600, 450) & 0xFFFFFF, Rgb(core::ScreenColours[15]) & 0xFFFFFF);
  for (const QPoint edge : {QPoint(0, 450), QPoint(1199, 450), QPoint(600, 0), QPoint(600, 899)}) {
    EXPECT_EQ(image.pixel(edge) & 0xFFFFFF, Rgb(core::ScreenColours[18]) & 0xFFFFFF) << edge.x() << "," << edge.y();
  }

  // Flipped left to right, east is on the right.
  core::CurrentDisplayOptions.FlipH = 1;
  State().RedrawEnabled = -1;
  chart::DrawChart(chart::kMainMapMode, core::ScreenColours, surface, MapOwner());
  surface.Flush();
  EXPECT_TRUE(RedNear(surface.Image(), 870, 450, 3));
  EXPECT_FALSE(RedNear(surface.Image(), 330, 450, 6));
}

TEST_F(ChartTest, PrintedPreviewHasItsPageFrameOnTheImage) {
  State().FieldOfView = 10;
  chart::RenderOptions options;
  options.ColourBackground = true;
  core::ColourTable colours = core::ScreenColours;
  colours[15] = core::RgbColour(10, 20, 30);
  platform::PainterSurface preview(1000, 750);
  chart::DrawChart(chart::kPrintMode, colours, preview, {chart::kPrintChartOwner, chart::ChartTarget::PictureBox},
                   options);
  preview.Flush();
  const QImage& image = preview.Image();
  for (const QPoint edge : {QPoint(0, 375), QPoint(999, 375), QPoint(500, 0), QPoint(500, 749)}) {
    EXPECT_EQ(image.pixel(edge) & 0xFFFFFF, 0u) << edge.x() << "," << edge.y();
  }
  EXPECT_EQ(image.pixel(500, 5) & 0xFFFFFF, qRgb(10, 20, 30) & 0xFFFFFF);
}

}  // namespace
