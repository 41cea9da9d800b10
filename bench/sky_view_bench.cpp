// The all-sky view's geometry: the preparation of a drawing on a map-sized
// surface, the projection of the 6,591 bright stars and the 917 figure
// segments of CONSTEL.DAT, and whole drawings (every layer, painted into a
// 1920 x 1080 image as on the map window; target 100 ms each), each against a
// bare pass over the same table (the positions summed without projecting),
// so that the figures compare on a noisy machine.
//
// The horizon editor's picture at the window's size (833 x 410 pixels): its
// sky backdrop (the same tables transformed and drawn with the grid, labels
// and tint into the hidden image), computed after opening, scrolling, the
// arrow keys, Initialize and Update sky; and the overlay step of a drag (the
// node moved, the kept backdrop copied into the window's picture and the
// polyline and node marks drawn over it) for horizons of 50 and 1000 nodes,
// target 33 ms (a drag at 30 frames a second).
//
// The star tables come from the data root folder (bench_support.h); bench/
// run.sh builds it and runs this program with the others.
#include "bench_support.h"

#include "astro/sky_time.h"
#include "core/observer_site.h"
#include "chart/sky_outline_data.h"
#include "platform/painter_surface.h"
#include "platform/picture_box.h"
#include "platform/recording_surface.h"
#include "skyview/editor_sky.h"
#include "skyview/horizon_editor_model.h"
#include "skyview/sky_view.h"
#include "timeplots/horizontal_sample.h"
#include "toolbox/toolbox_tables.h"

namespace {

constexpr double kJd = 2460477.4;

bool UseStarTables(benchmark::State& state) {
  if (!benchsupport::HasDataFiles(state, {"CONSTEL.DAT", "TARVO.RES"})) return false;
  // The whole-view drawings measure label widths, which needs the font
  // database of a GUI application.
  benchsupport::EnsureGuiApplication();
  benchsupport::UseDataRoot();
  if (toolbox::BrightStars.empty()) toolbox::LoadConstelTables(benchsupport::DataRoot());
  astro::CurrentJulianDay = kJd;
  astro::GreenwichSiderealTime = timeplots::GreenwichSiderealTimeHours(kJd);
  return true;
}

// The star tables and the map time, site and sidereal time of the editor.
const QSize kEditorPicture(833, 410);
bool UseEditorSky(benchmark::State& state) {
  if (!UseStarTables(state)) return false;
  astro::LocalSiderealTime = 17.25;
  core::SiteLatitude = 40;
  return true;
}

// Reference: the star table read without projecting.
void BM_StarTablePass(benchmark::State& state) {
  if (!UseStarTables(state)) return;
  for (auto _ : state) {
    double sum = 0;
    for (const chart::BrightStar& star : toolbox::BrightStars) sum += star.Ra + star.Dec;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_StarTablePass);

// Every bright star and both ends of every figure segment projected onto a
// quadrant frame (one precession matrix per frame).
void BM_ProjectStarsAndFigures(benchmark::State& state) {
  if (!UseStarTables(state)) return;
  benchsupport::SetReference(state, "BM_StarTablePass");
  core::HorizonAzimuth = 0;
  core::HorizonAltitude = 5;
  for (auto _ : state) {
    const skyview::SkyViewFrame frame =
        skyview::MakeSkyViewFrame(skyview::SkyViewControls{}, skyview::SkySurface::MapWindow);
    float sum = 0;
    for (const chart::BrightStar& star : toolbox::BrightStars) {
      sum += skyview::EquatorialToView(frame, star.Ra, star.Dec).X;
    }
    for (const chart::FigureSegment& segment : toolbox::FigureSegments) {
      sum += skyview::EquatorialToView(frame, segment.Ra1, segment.Dec1).Y;
      sum += skyview::EquatorialToView(frame, segment.Ra2, segment.Dec2).Y;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["places"] =
      static_cast<double>(toolbox::BrightStars.size() + 2 * toolbox::FigureSegments.size());
}
BENCHMARK(BM_ProjectStarsAndFigures);

// The preparation of a drawing on a surface of the map window's size (the
// toolbox picture's steps: no strip), with the background layer.
void BM_PrepareSkyView(benchmark::State& state) {
  if (!UseStarTables(state)) return;
  benchsupport::SetReference(state, "BM_StarTablePass");
  platform::RecordingSurface surface(1920, 1080);
  for (auto _ : state) {
    surface.ClearRecording();
    benchmark::DoNotOptimize(skyview::DrawHorizonView(skyview::SkySurface::ToolboxPicture, surface,
                                                      QSizeF(1920, 1080), skyview::SkyViewControls{}));
  }
}
BENCHMARK(BM_PrepareSkyView);

// A whole drawing on the map window at 1920 x 1080: the full sky and the
// south quadrant, with the Milky Way, the figures, the stars to 6.5 and the
// labels, painted into an image.
void DrawWholeView(benchmark::State& state, bool fullSky) {
  if (!UseStarTables(state)) return;
  benchsupport::SetReference(state, "BM_StarTablePass");
  if (chart::SkyOutlineDataMissing()) chart::LoadSkyOutlineData();
  core::SiteLatitude = 40;
  core::HorizonAzimuth = 0;
  core::HorizonAltitude = 5;
  platform::PainterSurface surface(1920, 1080);
  skyview::SkyViewControls controls;
  controls.FullSky = fullSky;
  for (auto _ : state) {
    core::HorizonAltitude = 5;
    skyview::DrawHorizonView(skyview::SkySurface::MapWindow, surface, QSizeF(1920, 1080), controls);
    surface.Flush();
  }
}

void BM_DrawFullSkyOnMap(benchmark::State& state) { DrawWholeView(state, true); }
BENCHMARK(BM_DrawFullSkyOnMap)->Unit(benchmark::kMillisecond);

void BM_DrawSouthQuadrantOnMap(benchmark::State& state) { DrawWholeView(state, false); }
BENCHMARK(BM_DrawSouthQuadrantOnMap)->Unit(benchmark::kMillisecond);

// The backdrop painted into an image of the picture's size.
void BM_EditorBackdrop(benchmark::State& state) {
  if (!UseEditorSky(state)) return;
  benchsupport::EnsureGuiApplication();
  benchsupport::SetReference(state, "BM_StarTablePass");
  platform::PainterSurface surface(kEditorPicture.width(), kEditorPicture.height());
  const skyview::EditorView view = skyview::EditorViewOf(0, kEditorPicture);
  for (auto _ : state) {
    skyview::DrawEditorBackdrop(surface, view, skyview::MakeEditorSkyFrame(), toolbox::FigureSegments,
                                toolbox::BrightStars, 0);
    surface.Flush();
  }
}
BENCHMARK(BM_EditorBackdrop)->Unit(benchmark::kMillisecond);

// One step of a drag: a node moved and the overlay repainted over the kept
// backdrop, for a horizon of state.range(0) nodes.
void BM_EditorDragStep(benchmark::State& state) {
  if (!UseEditorSky(state)) return;
  benchsupport::EnsureGuiApplication();
  benchsupport::SetReference(state, "BM_StarTablePass");
  const int nodes = static_cast<int>(state.range(0));
  skyview::HorizonProfile.Count = nodes;
  for (int i = 0; i < nodes; ++i) {
    skyview::HorizonProfile.Nodes[static_cast<std::size_t>(i)] = {
        -180.0F + 360.0F * static_cast<float>(i) / static_cast<float>(nodes - 1), static_cast<float>(i % 20)};
  }
  skyview::HorizonEditModel model;
  platform::PictureBox picture(nullptr, QStringLiteral("Picture1"), kEditorPicture, 0, platform::SurfaceFont{});
  skyview::EditorSkyPicture sky(picture);
  sky.Draw(model);
  const int dragged = nodes / 2;
  model.Press(model.Node(dragged).Azimuth, model.Node(dragged).Altitude, true);
  float altitude = 0;
  for (auto _ : state) {
    altitude = altitude >= 40 ? 0 : altitude + 1;
    model.Drag(model.Node(dragged).Azimuth, altitude);
    sky.DrawOverlay(model);
    benchmark::DoNotOptimize(picture.Picture().constBits());
  }
  state.counters["target_ms"] = 33;
  skyview::ResetHorizonProfile();
}
BENCHMARK(BM_EditorDragStep)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
