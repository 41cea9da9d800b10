/*
 * Draws the horizon view on the map window or the toolbox picture and connects it to the
 * application's hooks. DrawHorizonView prepares the surface, builds the frame and user scale from
 * the controls, and passes both to DrawSkyLayers in one SkyViewDrawing. The constellation labels
 * are a shared table that a drawing fills from the resource file when it finds it empty.
 * RegisterSkyViewHooks has to run before other code can reach the view through core::Hooks.
 */
#include "skyview/sky_view.h"

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/commands.h"
#include "core/control_names.h"
#include "core/map_time.h"
#include "core/number_text.h"
#include "core/resource_file.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_tools.h"
#include "mapwin/map_view.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "skyview/horiz_edit.h"
#include "skyview/horizon_profile.h"
#include "skyview/sky_controls.h"
#include "timeplots/horizontal_ephemeris.h"
#include "toolbox/toolbox_tables.h"

#include <QByteArrayView>

#include <algorithm>

namespace skyview {

std::array<ConstellationLabel, kConstellationLabelCount> HorizonConstellationLabels{};

namespace {

constexpr int kAbbreviationLength = 3;
constexpr int kDecColumn = 49;  // 1-based, columns 49-55
constexpr int kDecWidth = 7;
constexpr int kRaColumn = 57;

// Entry 0 stands for the whole table, so a section that ends early still counts as loaded once its
// first line gave a non-zero RA.
bool LabelsLoaded() { return HorizonConstellationLabels[0].Ra != 0; }

// Columns first .. first + width - 1 (1-based) of a line; empty past its end.
QString Columns(const QString& line, int first, int width = -1) { return line.mid(first - 1, width); }

}  // namespace

// Clearing entry 0 also marks the table as not loaded, so the next drawing reads it again.
void ResetHorizonConstellationLabels() { HorizonConstellationLabels.fill(ConstellationLabel{}); }

ConstellationLabel ParseConstellationLabel(const std::string& line) {
  // Windows-1252 has one byte per character, so the decoded text keeps the file's column
  // positions.
  const QString text = platform::DecodeCp1252(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
  ConstellationLabel label;
  QString abbreviation = Columns(text, 1, kAbbreviationLength);
  // The first letter is kept as it stands: "AND" becomes "And".
  label.Abbreviation = abbreviation.left(1) + abbreviation.mid(1).toLower();
  label.Dec = core::ParseNumber(Columns(text, kDecColumn, kDecWidth).trimmed());
  label.Ra = core::ParseNumber(Columns(text, kRaColumn).trimmed());
  return label;
}

void EnsureConstellationLabels(const QString& rootFolder) {
  if (LabelsLoaded()) return;
  std::string key = "constelac:";
  core::ResourceReader reader;
  // Without the section the table stays unloaded, and the next drawing tries again.
  if (!core::OpenResourceSection(key, reader, rootFolder)) return;
  std::string line;
  for (ConstellationLabel& label : HorizonConstellationLabels) {
    if (!reader.ReadLine(line)) break;
    label = ParseConstellationLabel(line);
  }
  reader.Close();
}

SkyViewDrawing DrawHorizonView(SkySurface kind, platform::DrawingSurface& surface, QSizeF outerSize,
                               const SkyViewControls& controls) {
  SkyViewDrawing drawing;
  drawing.Surface = kind;
  // The surface may still hold the settings of an earlier drawing, so the pen state is set before
  // any layer draws.
  surface.SetFillStyle(platform::kFillTransparent);
  surface.SetDrawMode(platform::kDrawModeCopyPen);
  surface.SetDrawWidth(1);
  EnsureConstellationLabels(core::CurrentChartState.RootFolder);

  // Stays null for the toolbox picture, which skips the map window's steps here and the
  // SkyViewDrawn call at the end. A map drawing without a current view still paints its surface.
  mapwin::MapView* view = kind == SkySurface::MapWindow ? mapwin::CurrentMapView() : nullptr;
  if (view != nullptr) {
    view->EnterSkyView();
    // The all-sky clock counts its minute from this drawing.
    core::ClockUpdateTimer = platform::clock().MonotonicMs();
    view->PlaceAltitudeStrip();
    timeplots::ShowHorizontalEphemeris(core::EphemerisMode::MapStrip);
  }

  drawing.Frame = MakeSkyViewFrame(controls, kind);
  const double span = 2.0 * drawing.Frame.HalfSpan;
  const double outerPixels = outerSize.height() > 0 ? outerSize.height() : surface.PixelHeight();
  // The frame's full height in degrees is spread over the pixels: half span 50 on 400 pixels gives
  // 0.25 degrees per pixel. The lower limit of 1 prevents a division by zero.
  drawing.DegreesPerPixel = static_cast<float>(span / std::max(1.0, outerPixels));
  drawing.PixelSize = static_cast<float>(span / std::max(1, surface.PixelHeight()));
  surface.SetScaleMode(platform::kScalePixels);
  surface.Cls();
  surface.Refresh();

  drawing.Scale = UserScaleOf(drawing.Frame, kind, outerSize);
  // Set after the pixel mode and the clearing, so the layers draw in the view's own coordinates,
  // with y growing upward.
  surface.Scale(drawing.Scale.Left, drawing.Scale.Top, drawing.Scale.Width, drawing.Scale.Height);

  DrawSkyLayers(drawing, surface);
  if (view != nullptr) view->SkyViewDrawn();
  return drawing;
}

SkyViewControls ToolboxSkyViewControls() {
  const core::ToolboxControlStore& store = core::ToolboxControls();
  SkyViewControls controls;
  controls.FullSky = store.Value(core::ControlName(QStringLiteral("Option5"), core::IndexOf(core::SkyDirection::FullSky))) != 0;
  // A missing value gets the start value here; one outside the range is replaced later, in
  // MakeSkyViewFrame.
  controls.ZoomBar = store.HasValue(core::kSkyZoomBar) ? store.Value(core::kSkyZoomBar) : kZoomBarLowest;
  return controls;
}

void DrawHorizonViewOnMap() {
  mapwin::MapView* view = mapwin::CurrentMapView();
  if (view == nullptr) return;
  DrawHorizonView(SkySurface::MapWindow, view->ChartSurface(), QSizeF(view->OuterSize()), ToolboxSkyViewControls());
}

void RegisterSkyViewHooks() {
  core::AppHooks& hooks = core::Hooks();
  hooks.SkyView.DrawHorizonView = DrawHorizonViewOnMap;
  // The star table and the full-sky option are read at each call, so a search follows the
  // toolbox's present state. Under full sky it also resets the shared view direction, through
  // MakeSkyViewFrame.
  hooks.SkyView.NearestHorizonObject = [](float x, float y, float& ra, float& dec) {
    NearestHorizonObject(toolbox::BrightStars, ToolboxSkyViewControls().FullSky, x, y, ra, dec);
  };
  hooks.SkyView.PrepareMapForSkyView = mapwin::PrepareMapForSkyView;
  hooks.SkyView.LoadDefaultHorizon = LoadDefaultHorizon;
  hooks.SkyView.WriteDefaultHorizon = WriteDefaultHorizon;
  RegisterSkyControlHooks();
  RegisterHorizonEditorHooks();
}

}  // namespace skyview
