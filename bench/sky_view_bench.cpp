// The all-sky view's geometry: the preparation of a drawing on a map-sized
// surface, the projection of the 6,591 bright stars and the 917 figure
// segments of CONSTEL.DAT, and whole drawings (every layer, painted into a
// 1920 x 1080 image as on the map window; target 100 ms each), each against a
// bare pass over the same table (the positions summed without projecting),
// so that the figures compare on a noisy machine.
//
// The star tables come from the data root folder (bench_support.h); bench/
// run.sh builds it and runs this program with the others.
#include "bench_support.h"

#include "astro/sky_time.h"
#include "core/observer_site.h"
#include "chart/sky_outline_data.h"
#include "platform/painter_surface.h"
#include "platform/recording_surface.h"
#include "skyview/sky_view.h"
#include "timeplots/horizontal_sample.h"
#include "toolbox/toolbox_tables.h"

namespace {

constexpr double kJd = 2460477.4;

bool UseStarTables(benchmark::State& state) {
  if (!benchsupport::HasDataFiles(state, {"CONSTEL.DAT", "TARVO.RES"})) return false;
  benchsupport::UseDataRoot();
  if (toolbox::BrightStars.empty()) toolbox::LoadConstelTables(benchsupport::DataRoot());
  astro::CurrentJulianDay = kJd;
  astro::GreenwichSiderealTime = timeplots::GreenwichSiderealTimeHours(kJd);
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

}  // namespace
