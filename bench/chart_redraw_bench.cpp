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
#include "bench_support.h"

#include "chart/chart_drawing.h"
#include "chart/chart_layers.h"
#include "chart/sky_outline_data.h"
#include "chart/sky_window.h"
#include "chart/star_file.h"
#include "chart/star_layer.h"
#include "core/app_hooks.h"
#include "core/colour_tables.h"
#include "core/display_options.h"
#include "mapwin/main_chart.h"
#include "platform/painter_surface.h"

#include <array>
#include <string>

namespace {

constexpr int kImageWidth = 1920;
constexpr int kImageHeight = 1080;

struct Centre {
  const char* Name;
  float Ra;   // hours, J2000.0
  float Dec;  // degrees
};

// Orion's belt, M 87 in the Virgo cluster, Sadr in Cygnus, the north pole.
constexpr std::array<Centre, 4> kCentres = {{
    {"Orion", 5.6f, -1.2f},
    {"Virgo", 12.51f, 12.4f},
    {"Cygnus", 20.37f, 40.3f},
    {"Pole", 0.0f, 90.0f},
}};

constexpr std::array<float, 6> kFields = {120, 60, 30, 10, 2, 0.5f};


const chart::ChartOwner& MapOwner() {
  static const chart::ChartOwner owner{chart::kMapWindowOwner, chart::ChartTarget::MapWindow};
  return owner;
}

bool HasChartData(benchmark::State& state) {
  return benchsupport::HasDataFiles(state, {"CONSTEL.DAT", "CMBound.dat", "MWAY.dat", "TARVO.RES"});
}

// The chart state of a figure: the program's state on the data root with
// empty hooks and the toolbox's default controls, so that the chart shows the
// layers the program's main map shows by default.
core::ChartState ChartStateFor(const Centre& centre, float field) {
  benchsupport::EnsureGuiApplication();
  benchsupport::UseToolboxDefaults();
  benchsupport::UseDataRoot();
  core::ResetHooks();
  core::StartingUp = 0;
  core::ResetDisplayOptions();
  core::CurrentChartState.StarLimit = 0;  // the automatic limit of the field
  core::CurrentChartState.CentreRA = centre.Ra;
  core::CurrentChartState.CentreDec = centre.Dec;
  core::CurrentChartState.FieldOfView = field;
  core::CurrentChartState.RedrawEnabled = -1;
  return core::CurrentChartState;
}

chart::ChartDrawing Redraw(const core::ChartState& start, const chart::RenderOptions& options,
                           platform::PainterSurface& image) {
  core::CurrentChartState = start;
  chart::ChartDrawing drawing = chart::DrawChart(chart::kMainMapMode, core::ScreenColours, image, MapOwner(), options);
  image.Flush();
  return drawing;
}

void BM_Redraw(benchmark::State& state, Centre centre, float field, const std::string& barePass) {
  if (!HasChartData(state)) {
    return;
  }
  benchsupport::SetReference(state, barePass);
  const core::ChartState start = ChartStateFor(centre, field);
  const chart::RenderOptions options = mapwin::MainMapRenderOptions();
  platform::PainterSurface image(kImageWidth, kImageHeight);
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
void BM_BarePass(benchmark::State& state, Centre centre, float field) {
  if (!HasChartData(state)) {
    return;
  }
  const core::ChartState start = ChartStateFor(centre, field);
  platform::PainterSurface image(kImageWidth, kImageHeight);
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

std::string FieldText(float field) {
  std::string text = std::to_string(field);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') {
    text.pop_back();
  }
  return text;
}

const bool kRegistered = [] {
  for (const Centre& centre : kCentres) {
    for (const float field : kFields) {
      const std::string suffix = std::string(centre.Name) + "/" + FieldText(field);
      const std::string bare = "BM_BarePass/" + suffix;
      benchmark::RegisterBenchmark(("BM_Redraw/" + suffix).c_str(), BM_Redraw, centre, field, bare)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(bare.c_str(), BM_BarePass, centre, field)->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
