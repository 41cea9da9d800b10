// The first drawing of a field in a fresh process against its warm redraw:
// M 31 at 2 degrees on the 1920 x 1080 main map with the program's default
// layers (chart_fields.h). Whatever the first narrow drawing reads or builds
// once (files, tables, fonts, sprites) shows as the difference.
//
// Every run is a fresh process that has drawn nothing yet: the child makes
// the application object, takes the toolbox's default controls (making the
// toolbox reads the resource file) and the chart state, all before the
// timing, then draws the chart once (BM_FirstDrawing) or draws it once and
// then five times more (BM_WarmRedraw: the median of the five). Times are
// the child's CPU time of the drawing; wall_ms is the wall time.
#include "chart_fields.h"
#include "program_runs.h"

#include "platform/painter_surface.h"

#include <algorithm>
#include <array>

namespace {

struct DrawingReport {
  double Ok = 0;
  double CpuSeconds = 0;
  double WallSeconds = 0;
};

constexpr int kWarmRedraws = 5;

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
DrawingReport DrawInFreshProcess(bool warm) {
  const core::ChartState start = benchsupport::ChartStateFor(benchsupport::kAndromeda, benchsupport::kAndromedaField);
  const chart::RenderOptions options = mapwin::MainMapRenderOptions();
  platform::PainterSurface image(benchsupport::kChartWidth, benchsupport::kChartHeight);
  const DrawingReport first = TimeDrawing(start, options, image);
  if (!warm || first.Ok == 0) {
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

void BM_Drawing(benchmark::State& state, bool warm) {
  if (!benchsupport::HasDataFiles(state, {"TARVO.RES", "CONSTEL.DAT", "GENERAL/SAC.IND", "GALXY/HLEDA.DAT"})) {
    return;
  }
  if (!warm) {
    benchsupport::SetReference(state, "BM_WarmRedraw/M31/2/iterations:1/manual_time");
    state.counters["target_ratio"] = benchsupport::kFirstDrawingTargetRatio;
  } else {
    state.counters["target_ms"] = benchsupport::kFrameTargetMs;
  }
  double wallSeconds = 0;
  for (auto _ : state) {
    const std::optional<DrawingReport> report = benchsupport::RunInChild([warm] { return DrawInFreshProcess(warm); });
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
  for (const bool warm : {false, true}) {
    const std::string name = std::string(warm ? "BM_WarmRedraw/" : "BM_FirstDrawing/") +
                             benchsupport::FieldName(benchsupport::kAndromeda, benchsupport::kAndromedaField);
    benchmark::RegisterBenchmark(name.c_str(), BM_Drawing, warm)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
