#include "chart/minor_body_layer.h"

#include "astro/angles.h"
#include "astro/body_records.h"
#include "chart/marker_shapes.h"
#include "chart/object_labels.h"
#include "chart/overlay_files.h"
#include "chart/plotted_objects.h"
#include "chart/sky_window.h"
#include "chart/star_layer.h"
#include "core/number_text.h"

#include <algorithm>

namespace chart {

namespace {

constexpr double kMillionKmPerAu = 149.6;

const platform::Colour kCometFill = platform::PackColour(49, 0, 106);
const platform::Colour kCometInnerFill = platform::PackColour(50, 50, 120);
const platform::Colour kCometInnermostFill = platform::PackColour(60, 60, 130);
const platform::Colour kCometSymbol = platform::PackColour(167, 55, 254);
const platform::Colour kCometTail = platform::PackColour(90, 90, 160);
const platform::Colour kAsteroidFill = platform::PackColour(10, 60, 20);
const platform::Colour kAsteroidSymbol = platform::PackColour(16, 122, 26);

// A comet's inner discs show within these distances from the Sun (AU).
constexpr double kInnerComaSunDistance = 2.5;
constexpr double kInnermostComaSunDistance = 1.5;
// Asteroids show their motion line below this field (degrees).
constexpr float kAsteroidMotionField = 10;

struct CutOffRow {
  bool Comet;
  float FieldAbove;
  float FieldUpTo;
  float Magnitude;
};

constexpr CutOffRow kCutOffs[] = {
    {true, 100, 1e30f, 15}, {true, 60, 100, 18},  {false, 60, 1e30f, 12},
    {false, 20, 60, 13},    {false, 10, 20, 14},
};

// The label name: the body's name up to its first bracket.
QString LabelName(const QString& name) {
  const qsizetype bracket = name.indexOf(QLatin1Char('('));
  return bracket < 0 ? name : name.left(bracket);
}

void LabelBody(DrawingContext& d, const astro::BodyPosition& body, float x, float y, platform::Colour colour,
               float labelRadius) {
  const core::ChartState& s = core::CurrentChartState;
  LabelInputs label;
  label.NameText = LabelName(body.Name);
  label.MagnitudeText = core::ClassicNumberText(body.Magnitude);
  label.MagnitudeLine = label.MagnitudeText;
  label.X = x;
  label.Y = y;
  label.Colour = colour;
  label.PrintColour = colour;
  label.FontName = s.ChartFontName;
  label.FontSize = s.ChartFontSize;
  label.SizeB = labelRadius + 1.5f * d.Values.DegreesPerPixel;
  label.PositionAngle = 0;
  label.ObjectType = QStringLiteral("COMET");
  label.LeftOutWhenCrowded = true;
  PlaceObjectLabel(d, label);
}

}  // namespace

std::optional<float> MinorBodyCutOff(bool comet, float fieldOfView) {
  for (const CutOffRow& row : kCutOffs) {
    if (row.Comet == comet && fieldOfView > row.FieldAbove && fieldOfView <= row.FieldUpTo) {
      return row.Magnitude;
    }
  }
  return std::nullopt;
}

float ComaRadius(float diameter, double earthDistance) {
  return astro::ArcTanD(0.5 * diameter / (kMillionKmPerAu * earthDistance));
}

void DrawMinorBodies(DrawingContext& d) {
  const core::ChartState& s = core::CurrentChartState;
  const WorkingValues& v = d.Values;
  platform::DrawingSurface& surface = d.Surface;
  const float comaDiameter = static_cast<float>(core::LenientNumber(d.Options.ComaSizeText));
  const bool labels = d.Options.ObjectLabels != 0;
  const float dpp = v.DegreesPerPixel;
  // The layer's fill style; the monochrome print step may clear it.
  int layerFillStyle = platform::kFillSolid;
  surface.SetDrawWidth(1);
  surface.SetDrawStyle(platform::kDrawStyleSolid);
  // Charts of the print dialog draw the bodies as open symbols, and none when
  // its "Planets and solar system bodies" box is clear.
  if (d.Owner.Name == kPrintChartOwner) {
    layerFillStyle = platform::kFillTransparent;
    if (!d.Options.PrintSolarSystemBodies) {
      return;
    }
  }
  if (d.Mode == kFinderMode) {
    return;
  }
  float comaRadius = 0;
  for (const bool comet : {true, false}) {
    const int count = std::clamp<int>(comet ? core::CometCount : core::AsteroidCount, 0,
                                      comet ? astro::kMaxComets : astro::kMaxAsteroids);
    for (int i = 1; i <= count; ++i) {
      const astro::BodyPosition body =
          comet ? astro::Comets[static_cast<std::size_t>(i)] : astro::Asteroids[static_cast<std::size_t>(i)];
      OverlayColours colours;
      surface.SetFillColor(comet ? kCometFill : kAsteroidFill);
      colours.Fill = surface.FillColor();
      colours.Symbol = comet ? kCometSymbol : kAsteroidSymbol;
      colours.Outline = surface.FillColor();
      colours.Line = kCometTail;
      colours.FillStyle = layerFillStyle;
      surface.SetFillStyle(layerFillStyle);
      surface.SetDrawMode(platform::kDrawModeMergePen);
      ForceBlackAndWhite(d, colours);
      layerFillStyle = colours.FillStyle;
      if (comet && layerFillStyle == platform::kFillTransparent) {
        colours.Line = 0;
      }
      std::optional<float> cutOff = MinorBodyCutOff(comet, s.FieldOfView);
      if (d.PrintRun()) {
        cutOff.reset();
      }
      float x = 0;
      float y = 0;
      float dec = static_cast<float>(body.Dec);
      ProjectPoint(v, static_cast<float>(body.RA), dec, x, y);
      if (x < v.XMin || x > v.XMax || (cutOff && body.Magnitude > *cutOff) || y < v.YMin || y > v.YMax) {
        continue;
      }
      float x1 = 0;
      float y1 = 0;
      float previousDec = static_cast<float>(body.PreviousDayDec());
      ProjectPoint(v, static_cast<float>(body.PreviousDayRA()), previousDec, x1, y1);
      float labelRadius = 0;
      if (comet) {
        surface.SetDrawStyle(platform::kDrawStyleDot);
        surface.Line(x1, y1, x, y, colours.Line);
        surface.SetDrawStyle(platform::kDrawStyleSolid);
        surface.SetDrawWidth(3);
        float xt = 0;
        float yt = 0;
        float tailDec = static_cast<float>(body.TailDec);
        ProjectPoint(v, static_cast<float>(body.TailRA), tailDec, xt, yt);
        surface.Line(xt, yt, x, y, colours.Line);
        // A comet without a distance keeps the coma of the one before.
        if (body.EarthDistance > 0) {
          comaRadius = ComaRadius(comaDiameter, body.EarthDistance);
        }
        surface.SetDrawWidth(1);
        surface.Circle(x, y, comaRadius, colours.Outline);
        if (body.SunDistance < kInnerComaSunDistance) {
          surface.SetFillColor(kCometInnerFill);
          surface.Circle(x, y, comaRadius / 2, colours.Outline);
        }
        if (body.SunDistance < kInnermostComaSunDistance) {
          surface.SetFillColor(kCometInnermostFill);
          surface.Circle(x, y, comaRadius / 4, colours.Outline);
        }
        surface.SetFillColor(colours.Symbol);
        surface.Circle(x, y, 2 * dpp, colours.Symbol);
        // The label keeps the comet's colour, also in a monochrome print.
        colours.Symbol = kCometSymbol;
        labelRadius = 6 * dpp < comaRadius ? comaRadius : 6 * dpp;
      } else {
        surface.SetDrawStyle(platform::kDrawStyleDot);
        if (s.FieldOfView < kAsteroidMotionField) {
          surface.Line(x1, y1, x, y, colours.Symbol);
        }
        surface.SetDrawStyle(platform::kDrawStyleSolid);
        surface.SetDrawWidth(1);
        DrawMarker(QStringLiteral("rhombus"), x, y, 2, colours.Symbol, surface, dpp);
        labelRadius = 3.5f * dpp;
        const StarSymbol symbol = SymbolSize(v, static_cast<float>(body.Magnitude));
        surface.Circle(x, y, symbol.Radius, colours.Outline);
      }
      if (PlottedObjectGuard(d, PlottedSource::CometOrAsteroid) == AppendDecision::Append) {
        AppendPlottedObject(comet ? kCometCode : kAsteroidCode, 0, i, x, y);
      }
      if (labels) {
        LabelBody(d, body, x, y, colours.Symbol, labelRadius);
      }
    }
  }
  surface.SetFillStyle(platform::kFillTransparent);
  surface.SetDrawMode(platform::kDrawModeCopyPen);
}

}  // namespace chart
