// Start-up to the first drawn chart: the program's start-up sequence (the
// splash, the settings file, the toolbox and the map window, the night
// information, the first main chart) on the data root folder, offscreen.
//
// Every start-up run is a whole new process, so that nothing a previous start
// loaded or made is still there and the loading of the program and its
// libraries is counted: the benchmark starts this program again (fork and
// exec) with --startup-child, the new process makes the application object
// and runs the start-up sequence, and it reports its times through a pipe.
// The figure is the wall-clock time from the start of the process until the
// first main chart has been drawn; its target is 300 ms. The reference is a
// fresh (forked) process that only draws the same chart (the same centre,
// field and image size) into an image: what start-up costs beyond its first
// drawing. Each step of the start-up sequence (the marks of
// platform/startup_steps.h) is reported as a counter "step NN name", in ms
// since the start of the process, with the process's CPU time at its end as
// "cpu step NN name"; bench/ratios.py prints them as a table.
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
#include "platform/startup_steps.h"

#include <QApplication>

#include <array>
#include <charconv>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using benchsupport::ProcessCpuSeconds;
using benchsupport::SecondsSince;
using Clock = benchsupport::WallClock;

constexpr const char* kChildSwitch = "--startup-child";

// One step of a start-up: its name and the monotonic clock at its end.
struct StepReport {
  char Name[40] = {};
  std::int64_t MonotonicNs = 0;
  std::int64_t CpuNs = 0;
};

// What a child reports: ok, the figure (wall seconds), its CPU seconds, the
// application object's construction, the whole start-up sequence, the size
// of the first chart's image and the process's peak memory (MiB). A start-up
// child also reports the monotonic clock when the first chart was drawn and
// when the sequence ended, and the steps of the sequence.
struct ChildReport {
  double Ok = 0;
  double Seconds = 0;
  double CpuSeconds = 0;
  double ApplicationSeconds = 0;
  double WholeSequenceSeconds = 0;
  double Width = 0;
  double Height = 0;
  double PeakMiB = 0;
  std::int64_t FirstChartNs = 0;
  std::int64_t SequenceEndNs = 0;
  int StepCount = 0;
  std::array<StepReport, platform::kMaxStartupSteps> Steps;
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
  platform::MarkStartupStep("application made");
  report.ApplicationSeconds = SecondsSince(beforeApplication);
  benchsupport::NoPrompts prompts;
  platform::SetPrompts(&prompts);
  core::StartupRootChoice = core::RootFolderChoice{};
  core::StartupRootChoice.overrideFolder = root;

  app::RegisterProgramHooks();
  platform::MarkStartupStep("hooks registered");
  Clock::time_point start;
  double startCpu = 0;
  bool drawn = false;
  const auto redraw = core::Hooks().Map.RedrawMainChart;
  if (!redraw) {
    return report;
  }
  core::Hooks().Map.RedrawMainChart = [&](core::RedrawMode mode) {
    redraw(mode);
    if (!drawn && mapwin::MapWindow::Instance().LastDrawing().Drawn) {
      drawn = true;
      report.FirstChartNs = platform::MonotonicNs();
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
  report.SequenceEndNs = platform::MonotonicNs();
  report.WholeSequenceSeconds = SecondsSince(start);
  report.StepCount = platform::StartupStepCount();
  for (int i = 0; i < report.StepCount; ++i) {
    const platform::StartupMark mark = platform::StartupStep(i);
    StepReport& step = report.Steps[static_cast<std::size_t>(i)];
    std::strncpy(step.Name, mark.Name, sizeof step.Name - 1);
    step.MonotonicNs = mark.MonotonicNs;
    step.CpuNs = mark.CpuNs;
  }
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

// A start-up in a new process of this program: fork, exec with the child
// switch, and read the child's report from a pipe. Nullopt when the child
// failed, reported nothing or reported Ok == 0 (it ends itself after two
// minutes).
std::optional<ChildReport> StartUpInNewProcess(const QString& root) {
  const std::string self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().toStdString();
  const std::string rootText = root.toStdString();
  return benchsupport::ReportFromChild<ChildReport>([&](int fd) {
    // No allocation between fork and exec: the pipe's number goes through a
    // buffer on the stack.
    char fdText[16] = {};
    std::to_chars(fdText, fdText + sizeof fdText - 1, fd);
    execl(self.c_str(), self.c_str(), kChildSwitch, fdText, rootText.c_str(), static_cast<char*>(nullptr));
  });
}

// The new process of a start-up: runs it on the root and writes the report
// to the pipe.
[[noreturn]] void RunStartupChild(const char* fdText, const char* rootText) {
  alarm(120);
  const int fd = std::atoi(fdText);
  benchsupport::EndChildWithReport(fd, StartUp(QString::fromLocal8Bit(rootText)));
}

void BM_StartupToFirstChart(benchmark::State& state) {
  if (!HasStartupData(state)) {
    return;
  }
  benchsupport::SetReference(state, "BM_FirstChartAlone/iterations:1/manual_time");
  state.counters["target_ms"] = 300;
  const QString root = benchsupport::ProgramRoot();
  for (auto _ : state) {
    const std::int64_t processStart = platform::MonotonicNs();
    const std::optional<ChildReport> report = StartUpInNewProcess(root);
    if (!report) {
      state.SkipWithError("the start-up did not draw its first chart (see stderr)");
      return;
    }
    const auto sinceStart = [processStart](std::int64_t ns) { return 1e-9 * static_cast<double>(ns - processStart); };
    state.SetIterationTime(sinceStart(report->FirstChartNs));
    SetCounters(state, *report);
    state.counters["sequence_ms"] = 1000 * sinceStart(report->SequenceEndNs);
    state.counters["peak_mib"] = report->PeakMiB;
    for (int i = 0; i < report->StepCount; ++i) {
      const StepReport& step = report->Steps[static_cast<std::size_t>(i)];
      char key[64];
      std::snprintf(key, sizeof key, "step %02d %s", i + 1, step.Name);
      state.counters[key] = 1000 * sinceStart(step.MonotonicNs);
      std::snprintf(key, sizeof key, "cpu step %02d %s", i + 1, step.Name);
      state.counters[key] = 1e-6 * static_cast<double>(step.CpuNs);
    }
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

// The benchmark program's own entry: a start-up child when started with the
// child switch, else the benchmarks.
int main(int argc, char** argv) {
  platform::MarkStartupStep("main entered");
  if (argc == 4 && std::strcmp(argv[1], kChildSwitch) == 0) {
    RunStartupChild(argv[2], argv[3]);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
