#include "chart/field_frames.h"

#include "astro/chart_projection.h"
#include "chart/marker_shapes.h"
#include "chart/plotted_objects.h"
#include "core/number_text.h"
#include "core/text_helpers.h"

#include <cmath>

namespace chart {

namespace {

constexpr float kDegreesToRadians = 0.0174533f;
constexpr float kCentreX = 180;
constexpr float kCentreY = 0;
constexpr float kBackgroundMarkerPixels = 10.2f;

constexpr int kBackgroundColour = 15;
constexpr int kFirstCircleFill = 21;
constexpr int kFurtherCircleColour = 22;
constexpr int kFrameColour = 23;
constexpr int kGalaxyColour = 26;

const QChar kDegreeSign(0x00BA);

// The part of the text after its first "@" with trailing blanks removed, or
// the whole text without one.
QString FrameListOf(const QString& spec) {
  const qsizetype at = spec.indexOf(QLatin1Char('@'));
  QString list = at < 0 ? spec : spec.mid(at + 1);
  while (list.endsWith(QLatin1Char(' '))) {
    list.chop(1);
  }
  return list;
}

// Upper case with the blanks removed.
QString Compact(const QString& text) { return text.toUpper().remove(QLatin1Char(' ')); }

void DrawFrames(DrawingContext& d, const std::vector<FrameCorners>& frames) {
  const platform::Colour colour = d.Colour(kFrameColour);
  for (const FrameCorners& corners : frames) {
    for (std::size_t k = 0; k < corners.size(); ++k) {
      const QPointF& a = corners[k];
      const QPointF& b = corners[(k + 1) % corners.size()];
      d.Surface.Line(a.x(), a.y(), b.x(), b.y(), colour);
    }
  }
}

// The reference circle of printed and exported charts.
void DrawReferenceCircle(DrawingContext& d) {
  platform::DrawingSurface& surface = d.Surface;
  surface.SetFillStyle(platform::kFillSolid);
  const float radius = core::ParseNumber(d.Options.ReferenceCircleText);
  surface.SetDrawWidth(3);
  if (radius > 0) {
    if (d.Mode == kPictureMode) {
      surface.SetFillColor(d.Colour(kGalaxyColour) == 0 ? core::kWhite : core::kBlack);
    } else {
      surface.SetFillColor(d.Colour(kBackgroundColour));
    }
    surface.Circle(kCentreX, kCentreY, radius, core::kBlack);
  }
  surface.SetDrawWidth(1);
  surface.SetFillStyle(platform::kFillTransparent);
}

}  // namespace

void ReadUnitMarks(QString& text, float& unit, bool degreeSign) {
  const QString pair = QStringLiteral("''");
  while (true) {
    bool found = false;
    if (text.contains(pair)) {
      unit = 3600;
      text.replace(text.indexOf(pair), 2, QStringLiteral("  "));
      found = true;
    }
    if (text.contains(QLatin1Char('\''))) {
      unit = 60;
      text[text.indexOf(QLatin1Char('\''))] = QLatin1Char(' ');
      found = true;
    }
    if (text.contains(QLatin1Char('"'))) {
      unit = 3600;
      text[text.indexOf(QLatin1Char('"'))] = QLatin1Char(' ');
      found = true;
    }
    if (degreeSign && text.contains(kDegreeSign)) {
      unit = 1;
      text[text.indexOf(kDegreeSign)] = QLatin1Char(' ');
      found = true;
    }
    if (!found) {
      return;
    }
  }
}

std::vector<float> FieldCircleRadii(const QString& spec) {
  std::vector<float> radii;
  const qsizetype at = spec.indexOf(QLatin1Char('@'));
  if (at < 0) {
    return radii;
  }
  // Each diameter ends at a ";"; the unit carries over from one to the next.
  QStringList diameters = spec.left(at).split(QLatin1Char(';'));
  float unit = 1;
  for (QString& diameter : diameters) {
    ReadUnitMarks(diameter, unit, true);
    radii.push_back(core::ParseNumber(diameter) * 0.5f / unit);
  }
  return radii;
}

std::vector<FrameCorners> FrameRectangles(QString f, float unit, float cx, float cy, float angle) {
  std::vector<FrameCorners> frames;
  float width = 0;
  const float rho = angle * kDegreesToRadians;
  const QChar separator = QLatin1Char('X');
  f = f.toUpper();
  while (!f.isEmpty()) {
    if (!f.endsWith(separator)) {
      f += separator;
    }
    const qsizetype p = f.indexOf(separator);
    const float number = core::ParseNumber(f.left(p));
    f = f.mid(p + 1);
    if (width == 0) {
      width = number;
      continue;
    }
    const float hw = width * 0.5f / unit;
    const float hh = number * 0.5f / unit;
    const float distance = std::sqrt(hw * hw + hh * hh);
    const float alpha = hw == 0 ? static_cast<float>(M_PI / 2) : std::atan(hh / hw);
    FrameCorners corners;
    const std::array<float, 4> thetas = {alpha + rho, static_cast<float>(M_PI) - alpha + rho,
                                         static_cast<float>(M_PI) + alpha + rho, -alpha + rho};
    for (std::size_t k = 0; k < thetas.size(); ++k) {
      corners[k] = QPointF(cx + distance * std::cos(thetas[k]), cy + distance * std::sin(thetas[k]));
    }
    frames.push_back(corners);
  }
  return frames;
}

FieldFrameLayout ParseFieldFrameSpec(const QString& spec, float frameAngle) {
  const QString s = spec.toUpper();
  FieldFrameLayout layout;
  layout.CircleRadii = FieldCircleRadii(s);
  QString frames = FrameListOf(s);
  float unit = 1;
  ReadUnitMarks(frames, unit, false);
  layout.Frames = FrameRectangles(Compact(frames), unit, kCentreX, kCentreY, frameAngle);
  return layout;
}

void DrawFieldOverlay(DrawingContext& d) {
  core::ChartState& state = core::CurrentChartState;
  const WorkingValues& v = d.Values;
  platform::DrawingSurface& surface = d.Surface;
  if (!d.Options.BackgroundImageFile.isEmpty() && d.Options.BackgroundImageBox == 1) {
    DrawMarker(QStringLiteral("cross"), kCentreX, kCentreY, kBackgroundMarkerPixels, platform::PackColour(0, 255, 0),
               surface, v.DegreesPerPixel);
    return;
  }
  if (d.Mode == kMainMapMode && d.Options.PlotFieldCircles == 0) {
    return;
  }
  if (d.Mode == kPictureMode || d.Mode == kPrintMode) {
    DrawReferenceCircle(d);
    return;
  }
  if (d.Mode == kMainMapMode || d.Mode == kViewerChartMode) {
    state.FieldFrameSpec = core::StripBlanks(
        (d.Options.FieldCirclesText + QLatin1Char('@') + d.Options.FieldFramesText).toUpper());
  }
  const QString s = state.FieldFrameSpec.toUpper();
  if (s.isEmpty()) {
    return;
  }
  const FieldFrameLayout layout = ParseFieldFrameSpec(s, v.CcdFrameAngle);
  float firstRadius = 0;
  for (const float radius : layout.CircleRadii) {
    surface.SetFillColor(d.Colour(kFirstCircleFill));
    if (firstRadius == 0) {
      firstRadius = radius;
      surface.SetFillStyle(platform::kFillSolid);
      surface.Circle(kCentreX, kCentreY, radius, d.Colour(kFirstCircleColour));
    } else {
      surface.SetFillStyle(platform::kFillTransparent);
      surface.SetDrawWidth(3);
      surface.SetDrawMode(platform::kDrawModeCopyPen);
      surface.Circle(kCentreX, kCentreY, radius, d.Colour(kFurtherCircleColour));
      surface.SetDrawWidth(1);
      surface.SetDrawMode(platform::kDrawModeCopyPen);
      surface.SetDrawStyle(platform::kDrawStyleSolid);
    }
  }
  // The centre cross; on the main map its tick points to the zenith.
  const platform::Colour crossColour = d.Colour(kFirstCircleColour);
  const float r = firstRadius;
  if (d.Mode == kMainMapMode) {
    float zenith = 0;
    astro::ConvertPositionAngle(state.ZenithAngle, zenith, v.FlipH, v.FlipV);
    const float theta = (zenith + v.ChartRotation) * kDegreesToRadians;
    const float x = r * std::cos(theta);
    const float y = r * std::sin(theta);
    surface.Line(kCentreX + x, y, kCentreX + 1.25f * x, 1.25f * y, crossColour);
    surface.Line(kCentreX + x, y, kCentreX - x, -y, crossColour);
    surface.Line(kCentreX - y, x, kCentreX + y, -x, crossColour);
  } else if (r > 0) {
    surface.Line(kCentreX - r, kCentreY, kCentreX + r, kCentreY, crossColour);
    surface.Line(kCentreX, kCentreY - r, kCentreX, kCentreY + r, crossColour);
  }
  DrawFrames(d, layout.Frames);
  surface.SetFillStyle(platform::kFillTransparent);
  state.StarLimit = 0;
  d.Result.Updates.AutoLimitBox = true;
  surface.SetDrawMode(platform::kDrawModeCopyPen);
}

FieldFrameLines DrawFieldFrame(const QString& framesText, float angle) {
  FieldFrameLines result;
  QString f = framesText.toUpper();
  if (f.isEmpty()) {
    result.Hidden = true;
    return result;
  }
  float unit = 1;
  ReadUnitMarks(f, unit, false);
  const std::vector<FrameCorners> frames = FrameRectangles(Compact(f), unit, ClickX, ClickY, angle);
  if (!frames.empty()) {
    const FrameCorners& c = frames.back();
    result.Lines = std::array<QLineF, 4>{QLineF(c[0], c[1]), QLineF(c[1], c[2]), QLineF(c[2], c[3]),
                                         QLineF(c[3], c[0])};
  }
  return result;
}

}  // namespace chart
