// The first drawing of a field in a fresh process against its warm redraw:
// M 31 at 2 degrees on the 1920 x 1080 main map with the program's default
// layers (chart_fields.h). Whatever the first narrow drawing reads or builds
// once (files, tables, fonts, sprites) shows as the difference.
//
// Every run is a fresh process that has drawn nothing yet: the child makes
// the application object, starts making the shared line stamps beside it as
// the program's start-up does, takes the toolbox's default controls (making
// the toolbox reads the resource file) and the chart state, all before the
// timing, then draws the chart once (BM_FirstDrawing) or draws it once and
// then five times more (BM_WarmRedraw: the median of the five). Times are
// the child's CPU time of the drawing; wall_ms is the wall time.
//
// BM_FirstDrawingAfterAnother is the first drawing of the field in a process
// that has already drawn another field of the same size (Orion): what a user
// sees on going to M 31 after the program has started. Its difference from
// BM_FirstDrawing is the work a process does once, whichever field it draws
// first (fonts, glyphs, sprites, stamps of common shapes).
#include "chart_fields.h"
#include "program_runs.h"

#include "platform/painter_surface.h"

#include <algorithm>
#include <array>
#include <thread>
#include <utility>

namespace {

struct DrawingReport {
  double Ok = 0;
  double CpuSeconds = 0;
  double WallSeconds = 0;
};

constexpr int kWarmRedraws = 5;

enum class Drawing { First, FirstAfterAnother, Warm };

// One drawing into image, timed.
DrawingReport TimeDrawing(const core::ChartState& start, const chart::RenderOptions& options,
                          platform::PainterSurface& image) {
  DrawingReport report;
  const benchsupport::WallClock::time_point wall = benchsupport::WallClock::now();
  const double cpu = benchsupport::ProcessCpuSeconds();
  const chart::ChartDrawing drawing = benchsupport::DrawMainChart(start, options, image);
  image.Flush();
  report.CpuSeconds = benchsupport::ProcessCpuSeconds() - cpu;
  report.WallSeconds = benchsupport::SecondsSince(wall);
  report.Ok = drawing.Drawn && drawing.MissingFiles.isEmpty() ? 1 : 0;
  return report;
}

// The child: the first drawing, or the median of the warm redraws after it.
DrawingReport DrawInFreshProcess(Drawing kind) {
  // What the program's start-up makes beside its windows once the
  // application object is made, made here beside the child's own set-up.
  benchsupport::EnsureGuiApplication();
  std::jthread stampMaker(platform::MakeCommonStamps);
  // Both states are taken before anything is drawn: a drawing leaves its
  // derived values in the program's state.
  const core::ChartState start = benchsupport::ChartStateFor(benchsupport::kAndromeda, benchsupport::kAndromedaField);
  const core::ChartState other =
      benchsupport::ChartStateFor(benchsupport::kChartCentres[0], benchsupport::kAndromedaField);
  const chart::RenderOptions options = mapwin::MainMapRenderOptions();
  platform::PainterSurface image(benchsupport::kChartWidth, benchsupport::kChartHeight);
  if (kind == Drawing::FirstAfterAnother && TimeDrawing(other, options, image).Ok == 0) {
    return {};
  }
  const DrawingReport first = TimeDrawing(start, options, image);
  if (kind != Drawing::Warm || first.Ok == 0) {
    return first;
  }
  std::array<DrawingReport, kWarmRedraws> redraws;
  for (DrawingReport& redraw : redraws) {
    redraw = TimeDrawing(start, options, image);
    if (redraw.Ok == 0) {
      return redraw;
    }
  }
  std::sort(redraws.begin(), redraws.end(),
            [](const DrawingReport& a, const DrawingReport& b) { return a.CpuSeconds < b.CpuSeconds; });
  return redraws[kWarmRedraws / 2];
}

void BM_Drawing(benchmark::State& state, Drawing kind) {
  if (!benchsupport::HasDataFiles(state, {"TARVO.RES", "CONSTEL.DAT", "GENERAL/SAC.IND", "GALXY/HLEDA.DAT"})) {
    return;
  }
  if (kind != Drawing::Warm) {
    benchsupport::SetReference(state, "BM_WarmRedraw/M31/2/iterations:1/manual_time");
    state.counters["target_ratio"] = benchsupport::kFirstDrawingTargetRatio;
  } else {
    state.counters["target_ms"] = benchsupport::kFrameTargetMs;
  }
  double wallSeconds = 0;
  for (auto _ : state) {
    const std::optional<DrawingReport> report = benchsupport::RunInChild([kind] { return DrawInFreshProcess(kind); });
    if (!report) {
      state.SkipWithError("the chart was not drawn whole (see stderr)");
      return;
    }
    state.SetIterationTime(report->CpuSeconds);
    wallSeconds += report->WallSeconds;
  }
  state.counters["wall_ms"] = benchmark::Counter(1000 * wallSeconds, benchmark::Counter::kAvgIterations);
}

const bool kRegistered = [] {
  const std::pair<Drawing, const char*> kinds[] = {{Drawing::First, "BM_FirstDrawing/"},
                                                   {Drawing::FirstAfterAnother, "BM_FirstDrawingAfterAnother/"},
                                                   {Drawing::Warm, "BM_WarmRedraw/"}};
  for (const auto& [kind, prefix] : kinds) {
    const std::string name =
        prefix + benchsupport::FieldName(benchsupport::kAndromeda, benchsupport::kAndromedaField);
    benchmark::RegisterBenchmark(name.c_str(), BM_Drawing, kind)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
