// Start-up to the first drawn chart: the program's start-up sequence (the
// splash, the settings file, the toolbox and the map window, the night
// information, the first main chart) on the data root folder, offscreen.
//
// Every run is a fresh process, so that nothing a previous start loaded or
// made is still there: the benchmark forks a child that makes the application
// object and runs the start-up sequence, and the child reports its times
// through a pipe. The figure is the wall-clock time from entering the
// start-up sequence until the first main chart has been drawn, compared with
// a fresh process that only draws the same chart (the same centre, field and
// image size) into an image: what start-up costs beyond its first drawing.
#include "program_runs.h"

#include "app/startup.h"
#include "chart/chart_drawing.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/toolbox_controls.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_window.h"
#include "platform/painter_surface.h"

#include <QApplication>

#include <sys/resource.h>

namespace {

using benchsupport::ProcessCpuSeconds;
using benchsupport::SecondsSince;
using Clock = benchsupport::WallClock;

// What a child reports: ok, the figure (wall seconds), its CPU seconds, the
// application object's construction, the whole start-up sequence, the size
// of the first chart's image and the process's peak memory (MiB).
struct ChildReport {
  double Ok = 0;
  double Seconds = 0;
  double CpuSeconds = 0;
  double ApplicationSeconds = 0;
  double WholeSequenceSeconds = 0;
  double Width = 0;
  double Height = 0;
  double PeakMiB = 0;
};

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The size of the first chart of the last start-up run, for the reference.
int gFirstChartWidth = 1920;
int gFirstChartHeight = 1080;

// The child of a start-up: the application object, the program's hooks and
// windows, and the start-up sequence, timed until the first main chart is
// drawn. The sequence runs on to its end, as the program's does.
ChildReport StartUp(const QString& root) {
  ChildReport report;
  benchsupport::UseOffscreenPlatform();
  static int argc = 1;
  static char name[] = "orvantix";
  static char* argv[] = {name, nullptr};
  const Clock::time_point beforeApplication = Clock::now();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orvantix"));
  report.ApplicationSeconds = SecondsSince(beforeApplication);
  benchsupport::NoPrompts prompts;
  platform::SetPrompts(&prompts);
  core::StartupRootChoice = core::RootFolderChoice{};
  core::StartupRootChoice.overrideFolder = root;

  app::RegisterProgramHooks();
  Clock::time_point start;
  double startCpu = 0;
  bool drawn = false;
  const auto redraw = core::Hooks().RedrawMainChart;
  if (!redraw) {
    return report;
  }
  core::Hooks().RedrawMainChart = [&](core::RedrawMode mode) {
    redraw(mode);
    if (!drawn && mapwin::MapWindow::Instance().LastDrawing().Drawn) {
      drawn = true;
      report.Seconds = SecondsSince(start);
      report.CpuSeconds = ProcessCpuSeconds() - startCpu;
      const platform::DrawingSurface& surface = mapwin::MapWindow::Instance().ChartSurface();
      report.Width = surface.PixelWidth();
      report.Height = surface.PixelHeight();
    }
  };
  app::ProgramWindows windows;
  start = Clock::now();
  startCpu = ProcessCpuSeconds();
  app::Main(windows);
  report.WholeSequenceSeconds = SecondsSince(start);
  report.PeakMiB = PeakMiB();
  report.Ok = drawn && !prompts.Asked ? 1 : 0;
  platform::SetPrompts(nullptr);
  return report;
}

// The child of the reference: the application object, the built-in state of
// the same root (the settings file holds it), the toolbox's default switches,
// and one main chart of the same centre and field into an image of the same
// size, timed alone. Making the toolbox reads the resource file before the
// timing; the star, outline and catalogue files are read in it.
ChildReport DrawFirstChartAlone(const QString& root, int width, int height) {
  ChildReport report;
  const Clock::time_point beforeApplication = Clock::now();
  benchsupport::EnsureGuiApplication();
  report.ApplicationSeconds = SecondsSince(beforeApplication);
  benchsupport::NoPrompts prompts;
  platform::SetPrompts(&prompts);
  // The toolbox's switches, as the start-up's chart has them; the toolbox is
  // made (and closed) before the timing.
  benchsupport::UseToolboxDefaults();
  core::StartupRootChoice = core::RootFolderChoice{};
  core::StartupRootChoice.overrideFolder = root;
  if (!core::SetDefaults()) {
    return report;
  }
  core::CurrentChartState.RedrawEnabled = -1;
  const Clock::time_point start = Clock::now();
  const double startCpu = ProcessCpuSeconds();
  platform::PainterSurface image(width, height);
  const chart::ChartOwner owner{chart::kMapWindowOwner, chart::ChartTarget::MapWindow};
  const chart::ChartDrawing drawing = chart::DrawChart(chart::kMainMapMode, core::ScreenColours, image, owner,
                                                       mapwin::MainMapRenderOptions());
  image.Flush();
  report.Seconds = SecondsSince(start);
  report.CpuSeconds = ProcessCpuSeconds() - startCpu;
  report.Width = width;
  report.Height = height;
  report.Ok = drawing.Drawn && !prompts.Asked ? 1 : 0;
  platform::SetPrompts(nullptr);
  return report;
}

bool HasStartupData(benchmark::State& state) {
  if (!benchsupport::HasDataFiles(state, {"TARVO.RES", "CONSTEL.DAT", "EPHEM/VSOP87.BIN", "GENERAL/SAC.IND"})) {
    return false;
  }
  if (benchsupport::ProgramRoot().isEmpty()) {
    state.SkipWithError("the benchmark's root folder could not be made");
    return false;
  }
  return true;
}

void SetCounters(benchmark::State& state, const ChildReport& report) {
  state.counters["cpu_ms"] = 1000 * report.CpuSeconds;
  state.counters["app_ms"] = 1000 * report.ApplicationSeconds;
}

void BM_StartupToFirstChart(benchmark::State& state) {
  if (!HasStartupData(state)) {
    return;
  }
  benchsupport::SetReference(state, "BM_FirstChartAlone/iterations:1/manual_time");
  const QString root = benchsupport::ProgramRoot();
  for (auto _ : state) {
    const std::optional<ChildReport> report = benchsupport::RunInChild([&] { return StartUp(root); });
    if (!report) {
      state.SkipWithError("the start-up did not draw its first chart (see stderr)");
      return;
    }
    state.SetIterationTime(report->Seconds);
    SetCounters(state, *report);
    state.counters["sequence_ms"] = 1000 * report->WholeSequenceSeconds;
    state.counters["peak_mib"] = report->PeakMiB;
    gFirstChartWidth = static_cast<int>(report->Width);
    gFirstChartHeight = static_cast<int>(report->Height);
  }
}
BENCHMARK(BM_StartupToFirstChart)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FirstChartAlone(benchmark::State& state) {
  if (!HasStartupData(state)) {
    return;
  }
  const QString root = benchsupport::ProgramRoot();
  for (auto _ : state) {
    const std::optional<ChildReport> report =
        benchsupport::RunInChild([&] { return DrawFirstChartAlone(root, gFirstChartWidth, gFirstChartHeight); });
    if (!report) {
      state.SkipWithError("the chart was not drawn (see stderr)");
      return;
    }
    state.SetIterationTime(report->Seconds);
    SetCounters(state, *report);
  }
}
BENCHMARK(BM_FirstChartAlone)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
