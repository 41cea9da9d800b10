#include "chart/dso_shapes.h"

#include "chart/marker_shapes.h"
#include "core/number_text.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace chart {
namespace {

bool FillingAllowed() { return core::FillObjects == -1 && core::CurrentChartState.PrintSession == 0; }

// The cosine and sine of each angle an outline of n vertices steps through,
// worked out as the outline's loop works them out; the rings that fill a
// turned ellipse share a few vertex counts.
struct OutlineAngle {
  float Cos = 0;
  float Sin = 0;
};
const std::vector<OutlineAngle>& OutlineAngles(int n) {
  constexpr int kKeptCounts = 512;
  thread_local std::vector<std::vector<OutlineAngle>> kept(kKeptCounts);
  thread_local std::vector<OutlineAngle> unkept;
  std::vector<OutlineAngle>& angles = n < kKeptCounts ? kept[static_cast<std::size_t>(n)] : unkept;
  if (!angles.empty() && n < kKeptCounts) return angles;
  angles.clear();
  const float step = 6.283186f / static_cast<float>(n);
  int k = 0;
  for (float t = 0; t <= 6.2831855f; t = static_cast<float>(++k) * step) {
    angles.push_back({std::cos(t), std::sin(t)});
  }
  return angles;
}

// The vertices of an outline of semi-major axis a in a field: 25 per tenfold
// apparent size, 67 when the semi-major axis equals the field. Below 2 the
// outline is drawn as a small ellipse.
int OutlineVertexCount(float a, float field) {
  const double count = 67.47425 - std::log(static_cast<double>(field) / a) * 10.85735;
  return static_cast<int16_t>(std::clamp(core::Fix(count), -32768.0, 32767.0));
}

}  // namespace

platform::Colour ShapeFillColour(const DrawingContext& drawing, platform::Colour colour) {
  // Every chart seen on the screen (the map window, the observing list's
  // maps, the viewer's map and find views, the finder chart, the navigator
  // and the chart copies) fills in the quarter colour, so that a large object
  // tints its field without hiding its stars; a merge of the full colour on
  // black would be an opaque disc. The print mode keeps the colour (only a
  // drawing outside a print run is filled), and so does the object's profile
  // drawn over its picture in the viewer: merged in full red, it leaves the
  // picture seen through it, tinted red.
  const bool profileOverPicture = drawing.Mode == kPictureMode && drawing.Owner.Target == ChartTarget::ViewerPicture;
  if (drawing.Mode == kPrintMode || profileOverPicture) {
    return colour;
  }
  int32_t red = 0;
  int32_t green = 0;
  int32_t blue = 0;
  SplitColour(colour, red, green, blue);
  return platform::PackColour(red / 4, green / 4, blue / 4);
}

void DrawObjectOutline(DrawingContext& drawing, float x, float y, float a, float b, const QString& angleText,
                       float field, platform::Colour colour, int32_t style) {
  platform::DrawingSurface& surface = drawing.Surface;
  if (a <= 0) {
    return;  // no outline for a shape without size
  }
  int n = OutlineVertexCount(a, field);
  if (style == kDottedOutline) {
    surface.SetDrawStyle(platform::kDrawStyleDot);
  }
  const float dpp = drawing.Values.DegreesPerPixel;
  if (n < 2) {
    surface.Circle(x, y, 3 * dpp, colour, NAN, NAN, b / a);
  } else if (angleText.isEmpty()) {
    surface.Circle(x, y, a, colour, NAN, NAN, b / a);
  } else {
    if (core::CurrentChartState.PrintSession == -1) {
      n = std::max(n, 15);
    }
    n = std::max(n, 4);
    const float theta = core::ParseNumber(angleText) / 180.0f * 3.141593f;
    const float cosTheta = std::cos(theta);
    const float sinTheta = std::sin(theta);
    const std::vector<OutlineAngle>& angles = OutlineAngles(n);
    // The vertices after the first, and the first again to close the outline.
    thread_local std::vector<QPointF> vertices;
    vertices.clear();
    float firstX = 0;
    float firstY = 0;
    for (std::size_t k = 0; k < angles.size(); ++k) {
      const float px = a * angles[k].Cos;
      const float py = b * angles[k].Sin;
      const float vx = x + px * cosTheta - py * sinTheta;
      const float vy = y + px * sinTheta + py * cosTheta;
      if (k == 0) {
        firstX = vx;
        firstY = vy;
      } else {
        vertices.emplace_back(vx, vy);
      }
    }
    vertices.emplace_back(firstX, firstY);
    surface.PSet(firstX, firstY, colour);
    surface.LinesTo(vertices.data(), static_cast<int>(vertices.size()), colour);
  }
  surface.SetDrawStyle(platform::kDrawStyleSolid);
}

void DrawObjectFilled(DrawingContext& drawing, float x, float y, float a, float b, const QString& angleText,
                      float field, platform::Colour colour, int32_t style) {
  platform::DrawingSurface& surface = drawing.Surface;
  if (2 * a <= field && FillingAllowed()) {
    if (style == kDottedOutline) {
      surface.SetDrawStyle(platform::kDrawStyleDot);
    }
    const platform::Colour fill = ShapeFillColour(drawing, colour);
    surface.SetDrawMode(platform::kDrawModeMergePen);
    if (a == b) {
      surface.SetDrawWidth(1);
      surface.SetFillStyle(platform::kFillSolid);
      surface.SetFillColor(fill);
      surface.Circle(x, y, a, fill);
      surface.SetFillStyle(platform::kFillTransparent);
    } else {
      // A turned ellipse is filled by concentric outlines one pixel apart with
      // a 3-pixel pen.
      surface.SetDrawWidth(3);
      surface.PSet(x, y, fill);
      const float dpp = drawing.Values.DegreesPerPixel;
      if (dpp > 0) {
        // The innermost rings are small ellipses, the others polygons.
        float k = dpp / 3;
        for (; k <= a - dpp / 3 && (angleText.isEmpty() || OutlineVertexCount(k, field) < 2); k += dpp) {
          DrawObjectOutline(drawing, x, y, k, k * b / a, angleText, field, fill, style);
        }
        if (k <= a - dpp / 3) {
          // The polygons are thousands of lines made from these numbers: a
          // surface that kept them from an earlier drawing of the same field
          // sets them again at once.
          const platform::DrawingSurface::FigureKey key = {
              x, y, a, b, k, core::ParseNumber(angleText), field, static_cast<double>(fill),
              static_cast<double>(style), dpp, static_cast<double>(core::CurrentChartState.PrintSession)};
          if (surface.RepeatFigure(key)) {
            surface.SetDrawStyle(platform::kDrawStyleSolid);  // as the last ring leaves it
          } else {
            surface.BeginFigure(key);
            for (; k <= a - dpp / 3; k += dpp) {
              DrawObjectOutline(drawing, x, y, k, k * b / a, angleText, field, fill, style);
            }
            surface.EndFigure();
          }
        }
      }
    }
    surface.SetDrawMode(platform::kDrawModeCopyPen);
    surface.SetDrawWidth(1);
  }
  DrawObjectOutline(drawing, x, y, a, b, angleText, field, colour, style);
}

void FillObjectBox(DrawingContext& drawing, float x, float y, float h, platform::Colour colour) {
  if (!FillingAllowed()) {
    return;
  }
  platform::DrawingSurface& surface = drawing.Surface;
  const platform::Colour fill = ShapeFillColour(drawing, colour);
  surface.SetFillStyle(platform::kFillSolid);
  surface.SetDrawMode(platform::kDrawModeMergePen);
  surface.SetFillColor(fill);
  surface.Box(x - h, y - h, x + h, y + h, fill);
  surface.SetFillStyle(platform::kFillTransparent);
  surface.SetDrawMode(platform::kDrawModeCopyPen);
}

}  // namespace chart
