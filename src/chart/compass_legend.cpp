#include "chart/compass_legend.h"

#include "astro/chart_projection.h"
#include "chart/star_layer.h"
#include "core/number_text.h"

#include <array>
#include <cmath>

namespace chart {

namespace {

constexpr int kLegendBackgroundColour = 15;
constexpr int kLegendStarFillColour = 17;
constexpr int kLegendColour = 25;
constexpr int kLegendGalaxyColour = 26;  // 0 marks the black-on-white print table
constexpr int kCompassColour = 41;
constexpr float kDegreesToRadians = 0.0174533f;
constexpr float kLegendWidthPixels = 35;

struct CompassLetter {
  const char* Letter;
  float PositionAngle;
};
constexpr std::array<CompassLetter, 4> kCompassLetters = {{{"N", 0}, {"E", 90}, {"S", 180}, {"W", 270}}};

// One pass over the legend's items: pass 0 measures, pass 1 draws. Returns
// the running y it ends with.
float LegendItems(DrawingContext& d, int16_t faintest, int16_t brightest, float y0, bool draw) {
  const WorkingValues& v = d.Values;
  platform::DrawingSurface& surface = d.Surface;
  const float dpp = v.DegreesPerPixel;
  const float width = kLegendWidthPixels * dpp;
  surface.SetFillColor(d.Colour(kLegendStarFillColour));
  surface.SetFillStyle(platform::kFillSolid);
  surface.SetForeColor(d.Colour(kLegendColour));
  if (d.Colour(kLegendGalaxyColour) == 0) {
    surface.SetForeColor(0);
  }
  float runningY = y0;
  for (float mag = faintest; mag >= brightest; mag -= 1) {
    const StarSymbol symbol = SymbolSize(v, mag);
    const float r0 = v.ContrastFactor * symbol.Size + v.HalfPixelDegrees;
    const float x = v.XMax - width + symbol.Radius + 5 * dpp;
    const float y = runningY;
    if (draw) {
      DrawStarDisc(d, x, y, mag, symbol);
    }
    runningY -= r0 + 5 * dpp;
    if (draw) {
      const QString text = QString::number(static_cast<int>(mag));
      surface.SetCurrentX(v.XMax - surface.TextWidth(text) - 3 * dpp);
      surface.SetCurrentY(y - surface.TextHeight(text) / 2);
      surface.Print(text);
    }
    runningY -= 10 * dpp + r0;
    if ((v.YMax - v.YMin) * 0.75f < v.YMax - runningY) {
      break;
    }
  }
  return runningY;
}

}  // namespace

void DrawCompass(DrawingContext& d) {
  const WorkingValues& v = d.Values;
  platform::DrawingSurface& surface = d.Surface;
  const platform::Colour colour = d.Colour(kCompassColour);
  const float s = core::CurrentChartState.FieldOfView / 25;
  const float cx = v.XMax - s;
  const float cy = v.YMin + 2 * s;
  for (const CompassLetter& item : kCompassLetters) {
    float angle = 0;
    astro::ConvertPositionAngle(item.PositionAngle, angle, v.FlipH, v.FlipV);
    const float phi = (angle + v.ChartRotation) * kDegreesToRadians;
    const float dx = 0.8f * s * std::cos(phi);
    const float dy = 0.8f * s * std::sin(phi);
    surface.Line(cx, cy, cx + 0.75f * dx, cy + 0.75f * dy, colour);
    const QString letter = QString::fromLatin1(item.Letter);
    surface.SetForeColor(colour);
    surface.SetCurrentX(cx + dx - surface.TextWidth(letter) / 2);
    surface.SetCurrentY(cy + dy - surface.TextHeight(letter) / 2);
    surface.Print(letter);
  }
  surface.Circle(cx, cy, 0.4f * s, colour);
}

void LegendMagnitudes(float limit, float faintestStarMagnitude, int16_t& faintest, int16_t& brightest) {
  faintest = core::RoundToInt16(limit + 0.5f);
  const auto whole = static_cast<int16_t>(core::Fix(faintestStarMagnitude));
  if (whole < faintest) {
    faintest = whole;
  }
  brightest = static_cast<int16_t>(faintest - 10);
}

void DrawLegend(DrawingContext& d) {
  const WorkingValues& v = d.Values;
  platform::DrawingSurface& surface = d.Surface;
  const float dpp = v.DegreesPerPixel;
  const float width = kLegendWidthPixels * dpp;
  int16_t faintest = 0;
  int16_t brightest = 0;
  LegendMagnitudes(v.Limit, v.FaintestStarMagnitude, faintest, brightest);
  const float y0 = v.YMin + (v.YMax - v.YMin) * 10.75f / 11;
  const float yEnd = LegendItems(d, faintest, brightest, y0, false);
  const platform::Colour frame = d.Colour(kLegendColour);
  surface.SetFillColor(d.Mode == kPrintMode ? platform::PackColour(255, 255, 255) : d.Colour(kLegendBackgroundColour));
  surface.SetFillStyle(platform::kFillSolid);
  surface.Box(v.XMax - width, yEnd, v.XMax - dpp, v.YMax, frame);
  surface.SetFillStyle(platform::kFillTransparent);
  surface.Line(v.XMax - width, v.YMax, v.XMax - width, yEnd, frame);
  surface.Line(v.XMax - width, yEnd, v.XMax, yEnd, frame);
  LegendItems(d, faintest, brightest, y0, true);
}

}  // namespace chart
