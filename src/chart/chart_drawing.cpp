#include "chart/chart_drawing.h"

#include "astro/angles.h"
#include "astro/sky_time.h"
#include "chart/abbreviations.h"
#include "chart/chart_layers.h"
#include "chart/outline_overlay.h"
#include "chart/plotted_objects.h"
#include "chart/sky_outline_data.h"
#include "chart/sky_window.h"
#include "chart/star_layer.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/display_options.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "core/resource_file.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "platform/cached_file.h"
#include "platform/paths.h"
#include "platform/printed_page.h"
#include "platform/vector_state.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <iostream>
#include <utility>

namespace chart {

namespace {

constexpr float kMinimumField = 0.05f;
constexpr float kFaintestLimit = 15.5f;
// A printed chart keeps a margin of 2.5 % of its extent around the frame.
constexpr float kPrintScaleFactor = 1.025f;
constexpr float kPrintMargin = 0.0125f;

// Colour entries this procedure uses.
constexpr int kGalacticEquatorColour = 11;
constexpr int kEclipticColour = 12;
constexpr int kHorizonColour = 13;
constexpr int kCardColour = 14;
constexpr int kBackgroundColour = 15;
constexpr int kStarOutlineColour = 16;
constexpr int kStarFillColour = 17;
constexpr int kFrameColour = 18;

constexpr int kHourglassPointer = 11;
constexpr int kMapPointer = 99;

const QString kDegreeSign = QStringLiteral("\u00BA");

// The automatic limit at the corners of its broken line, by field.
struct LimitCorner {
  float Field;
  float Limit;
};
constexpr std::array<LimitCorner, 6> kLimitLine = {
    {{1.5f, 15.5f}, {4, 12.7f}, {13, 10}, {75, 7}, {150, 5.5f}, {203, 4.5f}}};

// One step of the drawing: a failure inside it abandons the rest of that step
// only, and the drawing goes on with the next. The failure is written to
// standard error with the step's name (a layer's is its entry in ChartLayers),
// so that a damaged file or a faulty layer leaves a trace.
template <typename Step>
void RunStep(const char* name, Step&& step) {
  try {
    std::forward<Step>(step)();
  } catch (const std::exception& failure) {
    std::cerr << "Chart drawing: " << name << " failed and was skipped: " << failure.what() << '\n';
  }
}

void RunLayer(const char* name, const Layer& layer, DrawingContext& d) {
  if (layer) {
    RunStep(name, [&] { layer(d); });
  }
}

// The colour with each of red, green and blue halved, halves to the even
// neighbour.
platform::Colour HalvedColour(platform::Colour colour) {
  auto half = [](int component) { return static_cast<int>(core::RoundHalfEven(component / 2.0)); };
  return platform::PackColour(half(platform::ColourRed(colour)), half(platform::ColourGreen(colour)),
                              half(platform::ColourBlue(colour)));
}

// The rotation of the main map and its finder charts: zenith up when the
// zenith option is ticked, else the user's map rotation.
float MainChartRotation() {
  const core::ChartState& s = core::CurrentChartState;
  if (core::CurrentDisplayOptions.Zenith == 1) {
    float angle = -s.ZenithAngle;
    return astro::NormalizeAngle(angle, 1);
  }
  return s.MapRotation;
}

QString AngleToolTip(const QString& text, float angle) {
  return text + core::Format(angle, u"##0") + kDegreeSign;
}

void MarkCentre() {
  core::CurrentChartState.MarkX = 180;
  core::CurrentChartState.MarkY = 0;
}

// Pen reset before a reference line.
void PenReset(DrawingContext& d) {
  d.Surface.SetDrawWidth(1);
  d.Surface.SetDrawStyle(platform::kDrawStyleSolid);
  PrintLineWidth(d.Mode, d.Surface, d.Options);
}

// What each mode prepares: rotation, clearing, the marked point.
void PrepareForMode(DrawingContext& d) {
  const core::ChartState& s = core::CurrentChartState;
  WorkingValues& v = d.Values;
  ControlUpdates& updates = d.Result.Updates;
  platform::DrawingSurface& surface = d.Surface;
  v.ChartRotation = 0;
  v.CcdFrameAngle = 0;
  switch (d.Mode) {
    case kMainMapMode:
      updates.HideMapOverlays = true;
      updates.CardBackColour = d.Colour(kCardColour);
      v.ChartRotation = MainChartRotation();
      updates.RotateMapToolTip =
          AngleToolTip(QStringLiteral("Toggle rotate map tool: off (blue) / on (green); Ang="), v.ChartRotation);
      v.CcdFrameAngle = core::ParseNumber(d.Options.CcdFrameAngleText);
      updates.RotateFrameToolTip =
          AngleToolTip(QStringLiteral("Toggle rotate CCD frame tool: off (blue) / on (green); Ang="), v.CcdFrameAngle);
      MarkCentre();
      surface.SetBackColor(d.Colour(kBackgroundColour));
      surface.Cls();
      surface.SetMousePointer(kHourglassPointer);
      break;
    case kPictureMode:
      // The picture under the chart stays: no clearing.
      surface.SetBackColor(d.Colour(kBackgroundColour));
      MarkCentre();
      RunStep("LoadAbbreviations", [&] { LoadAbbreviations(s.RootFolder); });
      break;
    case kPrintMode:
      MarkCentre();
      break;
    default:
      if (d.Mode == kFinderMode) {
        v.ChartRotation = MainChartRotation();
        v.CcdFrameAngle = core::ParseNumber(d.Options.CcdFrameAngleText);
      }
      MarkCentre();
      surface.SetBackColor(d.Colour(kBackgroundColour));
      surface.Cls();
      if (d.Mode == kEyepieceMode) {
        v.FlipH = d.Options.EyepieceFlipH;
        v.FlipV = d.Options.EyepieceFlipV;
      }
      break;
  }
}

// The limiting magnitude, stored as the limit of this drawing and
// as the fixed limit of the next.
float ComputeLimit(const DrawingContext& d) {
  core::ChartState& s = core::CurrentChartState;
  const ChartTarget target = d.Owner.Target;
  float limit = AutomaticStarLimit(s.FieldOfView);
  if (d.Mode == kPrintMode) {
    s.StarLimit -= 1;
  }
  if (target != ChartTarget::ViewerPicture && s.StarLimit > 0) {
    limit = s.StarLimit;
  }
  if (target == ChartTarget::MapWindow && s.StarLimit == 0 && limit < kFaintestLimit) {
    limit += s.StarLimitOffset;
  }
  if (target == ChartTarget::ToolboxViewerMap && s.StarLimit == 0) {
    limit += s.StarLimitOffset;
  }
  if (s.ExtraMagnitude != 0) {
    limit += s.ExtraMagnitude;
  }
  limit = std::min(limit, kFaintestLimit);
  s.StarLimitUsed = limit;
  s.StarLimit = limit;
  return limit;
}

// The user scale in chart-plane degrees, y upward, the centre at
// (180, 0); chart degrees are square. Sizes are counted in screen pixels, so
// that on paper a pixel is 1/96 inch.
void SetUserScale(DrawingContext& d) {
  const core::ChartState& s = core::CurrentChartState;
  WorkingValues& v = d.Values;
  platform::DrawingSurface& surface = d.Surface;
  surface.SetScaleMode(platform::kScalePixels);
  const double screenHeight = std::max(1.0, surface.PixelHeight() / surface.PixelRatio());
  const float field = s.FieldOfView;
  v.DegreesPerPixel = static_cast<float>(field / screenHeight);
  v.HalfPixelDegrees = static_cast<float>(field * 0.5 / screenHeight);
  const float width = static_cast<float>(field * surface.ScaleWidth() / surface.ScaleHeight());
  v.XMin = 180 - width / 2;
  v.XMax = 180 + width / 2;
  v.YMin = -field / 2;
  v.YMax = field / 2;
  const bool print = d.Mode == kPrintMode;
  const float k = print ? kPrintScaleFactor : 1.0f;
  const float scaleWidth = (v.XMax - v.XMin) * k;
  const float scaleHeight = (v.YMin - v.YMax) * k;
  const float left = v.XMin - (print ? kPrintMargin * scaleWidth : 0.0f);
  const float top = v.YMax - (print ? kPrintMargin * scaleHeight : 0.0f);
  surface.Scale(left, top, scaleWidth, scaleHeight);
  v.ContrastFactor = s.MagnitudeContrast / 2.5f;
  v.SizeLineSlope = 1;
  v.SizeAtLimit = -1;
}

// While a printed chart is drawn: star discs sized on the paper (the page's
// height in millimetres, a screen pixel being 1/96 inch, holds the scale's
// height) and the page clipped to the chart's frame.
class PrintedSizes {
 public:
  explicit PrintedSizes(DrawingContext& d) : on_(d.Mode == kPrintMode) {
    if (!on_) return;
    platform::DrawingSurface& surface = d.Surface;
    const WorkingValues& v = d.Values;
    const double pageMillimetres =
        std::max(1.0, surface.PixelHeight() / surface.PixelRatio()) / platform::kScreenPixelsPerMillimetre;
    PrintedDiscScale scale;
    scale.DegreesPerMillimetre = static_cast<float>(std::fabs(surface.ScaleHeight()) / pageMillimetres);
    scale.StarScale = core::CurrentChartState.StarScale;
    SetPrintedDiscScale(scale);
    platform::SetPageClip(surface, v.XMin, v.YMax, v.XMax, v.YMin);
  }
  ~PrintedSizes() {
    if (on_) SetPrintedDiscScale({});
  }
  PrintedSizes(const PrintedSizes&) = delete;
  PrintedSizes& operator=(const PrintedSizes&) = delete;

 private:
  bool on_;
};

// The grid steps; a print run takes the print dialog's Dec step.
void SetGridSteps(DrawingContext& d) {
  const core::ChartState& s = core::CurrentChartState;
  WorkingValues& v = d.Values;
  v.DecGridStep = DecGridStepForField(s.FieldOfView);
  if (d.PrintRun() && s.PrintDecGridStep >= kFinestDecGridStep) {
    v.DecGridStep = s.PrintDecGridStep;
  }
  v.RaGridStep = RaGridStepFor(v.DecGridStep, s.CentreDec, d.PrintRun());
}

void SetUp(DrawingContext& d) {
  core::ChartState& s = core::CurrentChartState;
  WorkingValues& v = d.Values;
  ControlUpdates& updates = d.Result.Updates;
  platform::DrawingSurface& surface = d.Surface;
  // Pen and font style.
  surface.SetFontBold(s.ChartFontBold != 0);
  surface.SetFontItalic(s.ChartFontItalic != 0);
  surface.SetDrawWidth(s.LineWidth);
  surface.SetDrawStyle(platform::kDrawStyleSolid);
  // The smallest field.
  if (!(s.FieldOfView >= kMinimumField)) {
    s.FieldOfView = kMinimumField;
  }
  // The zenith's direction at the centre.
  s.ZenithAngle = ComputeZenithAngle(s, astro::LocalSiderealTime, astro::MapJulianDay(), core::SiteLatitude);
  // Mirrors.
  v.FlipH = core::CurrentDisplayOptions.FlipH;
  v.FlipV = core::CurrentDisplayOptions.FlipV;
  // A centre at the origin of the equatorial frame is moved off it.
  if (std::fabs(s.CentreDec) + s.CentreRA < 0.00001f ||
      std::fabs(s.CentreRA - 24) + std::fabs(s.CentreDec) < 0.00001f) {
    s.CentreRA = 0.001f;
    s.CentreDec = 0.0001f;
  }
  // The deep-sky level is capped by the field (prints keep theirs).
  if (d.Mode != kPrintMode) {
    const float f = s.FieldOfView;
    if (f > 30 && s.DsoLevel > 0) {
      s.DsoLevel = 0;
    } else if (f > 10 && s.DsoLevel > 1) {
      s.DsoLevel = 1;
    } else if (f > 5 && s.DsoLevel > 2) {
      s.DsoLevel = 2;
    }
  }
  updates.DsoLevelToolTip = QStringLiteral("Plot more/less DSO (autoreset when zoom changes), level:") +
                            (s.DsoLevel == 0 ? QStringLiteral("Auto") : core::ClassicNumberText(s.DsoLevel));
  // The sky outline tables, once.
  ChartLayers& layers = Layers();
  if (layers.SkyOutlineDataMissing && layers.SkyOutlineDataMissing()) {
    RunLayer("LoadSkyOutlineData", layers.LoadSkyOutlineData, d);
  }
  // Star outline colours.
  const bool backgroundImage = s.BackgroundImageMode == -1;
  v.StarOutlineColour = d.Colour(backgroundImage ? kStarFillColour : kStarOutlineColour);
  v.DimOutlineColour = HalvedColour(d.Colour(kStarFillColour));
  v.BackgroundBoost = backgroundImage ? 0.5f : 0.0f;
  // The map's altitude strip is hidden under a drawing of the map.
  updates.HideAltitudeStrip = d.Owner.Target == ChartTarget::MapWindow;
  PrepareForMode(d);
  // A drawing made while the map window is disabled takes the automatic limit.
  if (!d.Options.MapWindowEnabled) {
    s.StarLimit = 0;
  }
  // No other drawing starts until this one re-arms the flag.
  s.RedrawEnabled = 0;
  // The toolbox's centre boxes.
  updates.CentreRaText = core::FormatSexagesimal(s.CentreRA, 10);
  updates.CentreDecText = core::FormatSexagesimal(s.CentreDec, 11);
  // The limit and the user scale.
  v.Limit = ComputeLimit(d);
  SetUserScale(d);
  // A printed page in the background colour.
  if (d.Mode == kPrintMode && d.Options.ColourBackground) {
    surface.SetFillStyle(platform::kFillSolid);
    surface.SetFillColor(d.Colour(kBackgroundColour));
    surface.FilledBox(surface.ScaleLeft(), surface.ScaleTop(), surface.ScaleLeft() + surface.ScaleWidth(),
                      surface.ScaleTop() + surface.ScaleHeight(), d.Colour(kBackgroundColour));
    surface.SetFillStyle(platform::kFillTransparent);
  }
  PrintLineWidth(d.Mode, surface, d.Options);
  // The projection, the sky window and the frame.
  PrepareProjection();
  v.Window = ComputeSkyWindow(v, v.GridLabelRa);
  s.FrameXMin = v.XMin;
  s.FrameXMax = v.XMax;
  s.FrameYMin = v.YMin;
  s.FrameYMax = v.YMax;
  SetGridSteps(d);
  // The pen and font the layers start with.
  surface.SetDrawWidth(s.LineWidth);
  PrintLineWidth(d.Mode, surface, d.Options);
  surface.SetFontName(s.ChartFontName);
  surface.SetFontSize(s.ChartFontSize);
}

bool BoundaryFileExists(const core::ChartState& s) {
  return QFileInfo(platform::ResolvePath(s.RootFolder, QStringLiteral("CMBound.dat"))).isFile();
}

// The layers every mode draws, from the grid lines to the grid labels.
void RunCommonPart(DrawingContext& d) {
  const core::ChartState& s = core::CurrentChartState;
  const ChartLayers& layers = Layers();
  platform::DrawingSurface& surface = d.Surface;
  RunLayer("GridLines", layers.GridLines, d);
  RunLayer("FieldFrames", layers.FieldFrames, d);
  // Boundaries and the Milky Way need their file and charts that show deep-sky objects.
  if (s.DsoDisplay != -1 && BoundaryFileExists(s)) {
    RunLayer("BoundariesAndMilkyWay", layers.BoundariesAndMilkyWay, d);
    surface.SetDrawWidth(1);
    surface.SetDrawStyle(platform::kDrawStyleSolid);
    surface.Refresh();
  }
  RunLayer("OpenStarFile", layers.OpenStarFile, d);
  if (s.FieldOfView > 3) {
    RunLayer("ConstellationFigures", layers.ConstellationFigures, d);
  }
  // The reference lines, from 2 degrees up; their labels are bold except in
  // a print run, and a colour entry of 0 switches a line off on screen.
  if (s.FieldOfView >= 2) {
    if (!d.PrintRun()) {
      surface.SetFontBold(true);
    }
    if (d.Options.GalacticEquator == 1 && (d.Colour(kGalacticEquatorColour) > 0 || d.PrintRun())) {
      PenReset(d);
      RunLayer("GalacticEquator", layers.GalacticEquator, d);
    }
    if (d.Options.Horizon == 1 && d.Colour(kHorizonColour) > 0) {
      PenReset(d);
      RunLayer("HorizonLine", layers.HorizonLine, d);
    }
    if (d.Colour(kEclipticColour) > 0 || d.PrintRun()) {
      PenReset(d);
      RunLayer("Ecliptic", layers.Ecliptic, d);
    }
    surface.SetDrawStyle(platform::kDrawStyleSolid);
    surface.SetDrawWidth(1);
    surface.SetFontBold(false);
  }
  // The stars, with the chart's line width and the star fill.
  surface.SetDrawWidth(s.LineWidth);
  PrintLineWidth(d.Mode, surface, d.Options);
  surface.SetFillColor(d.Colour(kStarFillColour));
  surface.SetFillStyle(platform::kFillSolid);
  surface.SetDrawStyle(platform::kDrawStyleSolid);
  if (d.Values.Limit > 0) {
    RunLayer("Stars", layers.Stars, d);
  }
  RunLayer("GridLabels", layers.GridLabels, d);
  surface.SetDrawStyle(platform::kDrawStyleSolid);
  surface.SetFillStyle(platform::kFillTransparent);
}

void RunSolarSystemBodies(DrawingContext& d) {
  PlanetsDrawn = 0;
  const ChartLayers& layers = Layers();
  if (layers.SolarSystemBody) {
    RunStep("SolarSystemBody", [&] {
      for (int body = 10; body >= 1; --body) {
        layers.SolarSystemBody(d, body);
      }
    });
  }
  d.Surface.SetFillStyle(platform::kFillTransparent);
}

bool HasEphemerisTrack(const ChartLayers& layers) {
  return layers.EphemerisTrackCount && layers.EphemerisTrackCount() > 0;
}

// Modes 2 to 5: prints, previews, atlas pages and the small charts.
void CloseSecondaryChart(DrawingContext& d) {
  const core::ChartState& s = core::CurrentChartState;
  const ChartLayers& layers = Layers();
  platform::DrawingSurface& surface = d.Surface;
  d.Result.DrawnState = s;
  // An atlas page in a print run is a chart of the fixed sky: its own
  // deep-sky pass, and no comet, asteroid, track, Sun, Moon or planet.
  if (d.PrintRun() && d.Owner.Name == kAtlasOwner) {
    RunLayer("AtlasDeepSkyPass", layers.AtlasDeepSkyPass, d);
  } else {
    RunLayer("DeepSkyPass", layers.DeepSkyPass, d);
    RunLayer("CometsAndAsteroids", layers.CometsAndAsteroids, d);
    if (d.Mode == kPrintMode && !d.Options.TrackFileName.isEmpty()) {
      RunLayer("TrackFile", layers.TrackFile, d);
    }
    if (HasEphemerisTrack(layers)) {
      RunLayer("EphemerisTrack", layers.EphemerisTrack, d);
    }
    if (d.Options.Planets == 1) {
      RunSolarSystemBodies(d);
    }
  }
  if (d.Mode == kPrintMode && s.ShowLegend == 1) {
    RunLayer("Legend", layers.Legend, d);
  }
  if (d.Mode == kPrintMode) {
    // The page frame around the whole scale area, margins included. Its right and bottom sides are drawn 0.6 pixel inside, as the main
    // map's frame is, so that they fall on the page (and on a preview).
    const double inset = 0.6 * d.Values.DegreesPerPixel;
    const double right = surface.ScaleLeft() + surface.ScaleWidth();
    const double bottom = surface.ScaleTop() + surface.ScaleHeight();
    surface.SetFillStyle(platform::kFillTransparent);
    // It lies outside the chart's clip, which holds again after it.
    const platform::PageStyle style = platform::PageStyleOf(surface);
    platform::ClearPageClip(surface);
    surface.Box(surface.ScaleLeft(), surface.ScaleTop(), right - inset, bottom + inset, core::kBlack);
    platform::SetPageStyle(surface, style);
  }
  // Inside a print run the print code ends the document after its last page.
  if (d.Mode == kPrintMode && s.PrintSession == 0) {
    surface.EndDoc();
  }
  RunLayer("CloseFiles", layers.CloseFiles, d);
}

// Modes 0 and 1: the main map and the chart over the viewer's picture.
void CloseMainChart(DrawingContext& d) {
  core::ChartState& s = core::CurrentChartState;
  const ChartLayers& layers = Layers();
  const WorkingValues& v = d.Values;
  platform::DrawingSurface& surface = d.Surface;
  // The state as drawn, taken before the deep-sky objects, the planets and
  // the legend can change the live state.
  d.Result.DrawnState = s;
  if (d.Mode == kMainMapMode) {
    core::LastDrawnChartState = s;
    d.Result.Updates.ToolboxFrame = QRectF(v.XMin, v.YMin, v.XMax - v.XMin, v.YMax - v.YMin);
  }
  if (s.FieldOfView >= 100) {
    RunLayer("ConstellationAbbreviations", layers.ConstellationAbbreviations, d);
  }
  // The objects a click can pick are collected afresh.
  PlottedCount = 0;
  RunLayer("DeepSkyPass", layers.DeepSkyPass, d);
  RunLayer("CometsAndAsteroids", layers.CometsAndAsteroids, d);
  if (d.Options.Planets == 1) {
    RunSolarSystemBodies(d);
  }
  // The chart frame, its bottom and right sides inside the surface.
  surface.SetFillStyle(platform::kFillTransparent);
  surface.Box(v.XMin, v.YMin + 0.6f * v.DegreesPerPixel, v.XMax - 0.6f * v.DegreesPerPixel, v.YMax,
              d.Colour(kFrameColour));
  if (d.Mode == kMainMapMode && s.ShowLegend == 1) {
    RunLayer("Legend", layers.Legend, d);
  }
  // Ready for the next drawing; the candidates near the centre for a pick.
  s.RedrawEnabled = -1;
  s.ObjectCycling = 0;
  ClickX = 180;
  ClickY = 0;
  if (const auto& select = core::Hooks().Selection.SelectChartObject) {
    RunStep("SelectChartObject", [&] { select(core::PickMode::Gather); });
  }
  if (d.Mode == kMainMapMode) {
    surface.SetMousePointer(kMapPointer);
  }
  surface.SetFillStyle(platform::kFillTransparent);
  surface.SetDrawMode(platform::kDrawModeCopyPen);
  if (d.Mode == kMainMapMode) {
    RunLayer("Compass", layers.Compass, d);
  }
  RunLayer("CloseFiles", layers.CloseFiles, d);
  // Overlays over the finished chart.
  if (!d.Options.TrackFileName.isEmpty()) {
    RunLayer("TrackFile", layers.TrackFile, d);
  }
  if (HasEphemerisTrack(layers)) {
    RunLayer("EphemerisTrack", layers.EphemerisTrack, d);
  }
  if (d.Mode == kMainMapMode && OutlinePointCount() >= 1) {
    RunLayer("OutlineOverlay", layers.OutlineOverlay, d);
  }
}

}  // namespace

float AutomaticStarLimit(float field) {
  if (field >= kLimitLine.back().Field) {
    return kLimitLine.back().Limit;
  }
  for (std::size_t k = 0; k + 1 < kLimitLine.size(); ++k) {
    const LimitCorner low = kLimitLine[k];
    const LimitCorner high = kLimitLine[k + 1];
    if (field >= low.Field && field < high.Field) {
      return (high.Limit - low.Limit) * (field - low.Field) / (high.Field - low.Field) + low.Limit;
    }
  }
  return kFaintestLimit;
}

float DecGridStepForField(float field) {
  struct StepRow {
    float Below;
    float Step;
  };
  static constexpr std::array<StepRow, 7> kSteps = {
      {{0.1f, kFinestDecGridStep}, {1, 0.1f}, {2.6f, 0.2f}, {4.6f, 0.5f}, {10.5f, 1}, {33, 2}, {60, 5}}};
  for (const StepRow& row : kSteps) {
    if (field < row.Below) {
      return row.Step;
    }
  }
  return 10;
}

float RaGridStepFor(float decStep, float centreDec, bool printRun) {
  const float minutes = decStep * 60 / 15 / astro::CosD(centreDec);
  float raised = printRun ? 60.0f : 30.0f;
  for (const float candidate : {1.0f, 5.0f, 10.0f, 20.0f}) {
    if (minutes < candidate) {
      raised = candidate;
      break;
    }
  }
  return std::min(raised / 60, 1.0f);
}

void PrintLineWidth(int16_t mode, platform::DrawingSurface& target, const RenderOptions& options) {
  if (std::abs(mode) == kPrintMode) {
    target.SetDrawWidth(options.PrintLineWidthIndex + 1);
  }
}

ChartDrawing DrawChart(int16_t mode, const core::ColourTable& colours, platform::DrawingSurface& target,
                       const ChartOwner& owner, const RenderOptions& options) {
  ChartDrawing result;
  result.Mode = mode;
  const core::ChartState& s = core::CurrentChartState;
  if (core::StartingUp == -1 || s.RedrawEnabled == 0 || mode < kMainMapMode || mode > kEyepieceMode) {
    return result;
  }
  result.Drawn = true;
  // Whatever ran before may have left the vector registers slowing the
  // chart code (platform/vector_state.h).
  platform::ClearUpperVectorState();
  DrawingContext d{mode, colours, target, owner, options, result, result.Values};
  // A printed page: no text below the printed labels' size, black and white
  // when asked, every draw mode in plain ink (on a preview's picture as on
  // paper) and nothing outside the chart's frame; the marks a print adds on
  // the chart keep that style, and the page frame takes the clip off.
  if (mode == kPrintMode) {
    platform::PageStyle style;
    style.MinimumFontSize = platform::kMinimumPrintedTextPoints;
    style.Monochrome = options.PrintForceBlackAndWhite;
    style.PlainInk = true;
    platform::SetPageStyle(target, style);
  }
  SetUp(d);
  PrintedSizes printedSizes(d);
  RunCommonPart(d);
  if (mode == kMainMapMode || mode == kPictureMode) {
    CloseMainChart(d);
  } else {
    CloseSecondaryChart(d);
  }
  return result;
}

void ResetDrawingState() {
  core::SetDefaults();
  core::ResetHooks();
  core::ToolboxControls().Clear();
  core::StartingUp = 0;
  core::ResetObserverSite();
  core::ResetDisplayOptions();
  core::ClearResourceFileCache();
  ResetLayers();
  ResetPlottedObjects();
  ResetOutlinePath();
  ResetSkyOutlineData();
  PlanetsDrawn = 0;
  astro::ResetSkyTime();
  platform::ClearFileCache();
  platform::ClearResolvePathCache();
}

}  // namespace chart
