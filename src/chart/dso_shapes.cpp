#include "chart/dso_shapes.h"

#include "chart/marker_shapes.h"
#include "core/number_text.h"

#include <cmath>

namespace chart {
namespace {

bool FillingAllowed() { return core::FillObjects == -1 && core::CurrentChartState.PrintSession == 0; }

}  // namespace

platform::Colour ShapeFillColour(const DrawingContext& drawing, platform::Colour colour) {
  // The main-map mode draws the map window and the observing list's maps;
  // both fill in the quarter colour.
  if (drawing.Mode != kMainMapMode) {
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
  // 25 vertices per tenfold apparent size, 67 when the semi-major axis equals
  // the field.
  const double count = 67.47425 - std::log(static_cast<double>(field) / a) * 10.85735;
  int n = static_cast<int16_t>(std::clamp(core::Fix(count), -32768.0, 32767.0));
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
    const float step = 6.283186f / static_cast<float>(n);
    float firstX = 0;
    float firstY = 0;
    int k = 0;
    for (float t = 0; t <= 6.2831855f; t = static_cast<float>(++k) * step) {
      const float px = a * std::cos(t);
      const float py = b * std::sin(t);
      const float vx = x + px * cosTheta - py * sinTheta;
      const float vy = y + px * sinTheta + py * cosTheta;
      if (k == 0) {
        firstX = vx;
        firstY = vy;
        surface.PSet(vx, vy, colour);
      } else {
        surface.LineTo(vx, vy, colour);
      }
    }
    surface.LineTo(firstX, firstY, colour);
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
        for (float k = dpp / 3; k <= a - dpp / 3; k += dpp) {
          DrawObjectOutline(drawing, x, y, k, k * b / a, angleText, field, fill, style);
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
