// The main chart redraw: a whole main-map drawing into a 1920 x 1080 image,
// at fields of 120, 60, 30, 10, 2 and 0.5 degrees, centred on Orion, the
// Virgo cluster, Cygnus in the Milky Way and the north celestial pole, with
// the layers the program's main map shows by default (the toolbox's default
// switches: deep-sky objects, LEDA galaxies, the Sun, Moon and planets,
// boundaries, the Milky Way ...).
//
// Each redraw is compared with a bare pass over the same chart: the star file
// the drawing reads, its zone index, the zones of the same sky window up to
// the same limit, and the projection of every star read, with nothing drawn.
// The ratio shows what the drawing costs beyond reading and projecting its
// stars.
#include "chart_fields.h"

#include "chart/chart_layers.h"
#include "chart/sky_outline_data.h"
#include "chart/sky_window.h"
#include "chart/star_file.h"
#include "chart/star_layer.h"
#include "platform/painter_surface.h"

#include <string>

namespace {

using benchsupport::ChartCentre;
using benchsupport::ChartStateFor;

bool HasChartData(benchmark::State& state) {
  return benchsupport::HasDataFiles(state, {"CONSTEL.DAT", "CMBound.dat", "MWAY.dat", "TARVO.RES"});
}

chart::ChartDrawing Redraw(const core::ChartState& start, const chart::RenderOptions& options,
                           platform::PainterSurface& image) {
  chart::ChartDrawing drawing = benchsupport::DrawMainChart(start, options, image);
  image.Flush();
  return drawing;
}

void BM_Redraw(benchmark::State& state, ChartCentre centre, float field, const std::string& barePass) {
  if (!HasChartData(state)) {
    return;
  }
  benchsupport::SetReference(state, barePass);
  const core::ChartState start = ChartStateFor(centre, field);
  const chart::RenderOptions options = mapwin::MainMapRenderOptions();
  platform::PainterSurface image(benchsupport::kChartWidth, benchsupport::kChartHeight);
  // The first drawing loads the sky outline tables, once per program.
  const chart::ChartDrawing first = Redraw(start, options, image);
  if (!first.Drawn || !first.MissingFiles.isEmpty()) {
    state.SkipWithError(("the chart was not drawn: " + first.MissingFiles.join(u' ').toStdString()).c_str());
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(Redraw(start, options, image));
  }
}

// The bare pass of a chart: the working values (limit, sky window, frame,
// projection) come from one drawing made before the timing.
void BM_BarePass(benchmark::State& state, ChartCentre centre, float field) {
  if (!HasChartData(state)) {
    return;
  }
  const core::ChartState start = ChartStateFor(centre, field);
  platform::PainterSurface image(benchsupport::kChartWidth, benchsupport::kChartHeight);
  const chart::ChartDrawing drawing = Redraw(start, mapwin::MainMapRenderOptions(), image);
  const chart::WorkingValues& v = drawing.Values;
  const QString path = chart::ChooseStarFilePath(v.Limit, core::CurrentChartState);
  int64_t projected = 0;
  for (auto _ : state) {
    chart::StarFile file;
    if (!file.Open(path) || !file.ReadZoneIndex()) {
      state.SkipWithError("the star file could not be read");
      return;
    }
    const chart::ZoneCells cells = chart::WindowCells(v.Window);
    chart::VisitZoneStars(file, cells, v.Limit, v.FaintestStarMagnitude, [&](const chart::ZoneStar& star, float) {
      float dec = star.Dec;
      float x = 0;
      float y = 0;
      chart::ProjectPoint(v, star.Ra, dec, x, y);
      projected += x >= v.XMin && x <= v.XMax && y >= v.YMin && y <= v.YMax;
    });
    benchmark::DoNotOptimize(projected);
  }
  state.counters["stars"] = benchmark::Counter(static_cast<double>(projected), benchmark::Counter::kAvgIterations);
}

const bool kRegistered = [] {
  for (const ChartCentre& centre : benchsupport::kChartCentres) {
    for (const float field : benchsupport::kChartFields) {
      const std::string suffix = benchsupport::FieldName(centre, field);
      const std::string bare = "BM_BarePass/" + suffix;
      benchmark::RegisterBenchmark(("BM_Redraw/" + suffix).c_str(), BM_Redraw, centre, field, bare)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(bare.c_str(), BM_BarePass, centre, field)->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
