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
#include "bench_support.h"

#include "app/startup.h"
#include "chart/chart_drawing.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/display_options.h"
#include "core/settings_file.h"
#include "core/toolbox_controls.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_window.h"
#include "platform/painter_surface.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QDirIterator>
#include <QTemporaryDir>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// What a child reports: ok, the figure (wall seconds), its CPU seconds, the
// application object's construction, the whole start-up sequence, and the
// size of the first chart's image.
struct ChildReport {
  double Ok = 0;
  double Seconds = 0;
  double CpuSeconds = 0;
  double ApplicationSeconds = 0;
  double WholeSequenceSeconds = 0;
  double Width = 0;
  double Height = 0;
};

// The size of the first chart of the last start-up run, for the reference.
int gFirstChartWidth = 1920;
int gFirstChartHeight = 1080;

// A child never waits for a user: every prompt is written to stderr and
// cancelled, and the run counts as failed.
class NoPrompts final : public platform::Prompts {
 public:
  bool Asked = false;
  platform::Answer Message(const QString& text, const QString& title, platform::Buttons buttons,
                           platform::Icon) override {
    Note(title + QStringLiteral(": ") + text);
    return platform::ButtonsOffer(buttons, platform::Answer::Cancel) ? platform::Answer::Cancel
                                                                     : platform::Answer::Ok;
  }
  std::optional<QString> Input(const QString& prompt, const QString& title, const QString&) override {
    Note(title + QStringLiteral(": ") + prompt);
    return std::nullopt;
  }
  std::optional<QString> OpenFile(const QString& title, const QString&, const QString&, int,
                                  const QString&) override {
    Note(title);
    return std::nullopt;
  }
  std::optional<QString> SaveFile(const QString& title, const QString&, const QString&, int,
                                  const QString&) override {
    Note(title);
    return std::nullopt;
  }
  platform::Colour PickColour(platform::Colour initial) override {
    Note(QStringLiteral("colour"));
    return initial;
  }
  std::optional<platform::FontChoice> PickFont(const platform::FontChoice&) override {
    Note(QStringLiteral("font"));
    return std::nullopt;
  }
  bool SetupPrinter(QPrinter&) override {
    Note(QStringLiteral("printer"));
    return false;
  }
  std::optional<QString> PickFolder(const QString& title, const QString&) override {
    Note(title);
    return std::nullopt;
  }

 private:
  void Note(const QString& what) {
    Asked = true;
    std::fprintf(stderr, "startup bench: unexpected prompt: %s\n", what.toLocal8Bit().constData());
  }
};

// The offscreen platform and a private runtime folder, before the
// application object is made.
void UseOffscreenPlatform() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const QString runtimeDir = QDir::tempPath() + QStringLiteral("/orvantix-bench-runtime-%1").arg(getuid());
  QDir().mkpath(runtimeDir);
  QFile::setPermissions(runtimeDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  setenv("XDG_RUNTIME_DIR", runtimeDir.toLocal8Bit().constData(), 1);
}

// A root folder of the benchmark's own: the data root's entries linked into
// a temporary folder with a settings file of the built-in state, so that
// nothing is written into the data folder. Made once, in the parent.
const QString& StartupRoot() {
  static QTemporaryDir temp;
  static const QString root = [] {
    if (!temp.isValid()) {
      return QString();
    }
    const QString folder = temp.path() + QStringLiteral("/root/");
    QDir().mkpath(folder);
    QDirIterator entries(benchsupport::DataRoot(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    while (entries.hasNext()) {
      entries.next();
      if (entries.fileName().compare(QString::fromLatin1(core::kSettingsFileName), Qt::CaseInsensitive) == 0) {
        continue;
      }
      if (!QFile::link(entries.filePath(), folder + entries.fileName())) {
        return QString();
      }
    }
    core::StartupRootChoice = core::RootFolderChoice{};
    core::StartupRootChoice.overrideFolder = folder;
    if (!core::SetDefaults() || !core::WriteIniFile(1)) {
      return QString();
    }
    return folder;
  }();
  return root;
}

// Runs `child` in a fresh process and returns its report; nullopt when the
// process failed, reported nothing or ran past two minutes.
template <class Child>
std::optional<ChildReport> RunInChild(Child child) {
  std::fflush(nullptr);
  int fds[2];
  if (pipe(fds) != 0) {
    return std::nullopt;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    close(fds[0]);
    alarm(120);
    const ChildReport report = child();
    const ssize_t written = write(fds[1], &report, sizeof report);
    close(fds[1]);
    std::fflush(nullptr);
    _exit(written == static_cast<ssize_t>(sizeof report) ? 0 : 1);
  }
  close(fds[1]);
  ChildReport report;
  std::size_t got = 0;
  while (got < sizeof report) {
    const ssize_t n = read(fds[0], reinterpret_cast<char*>(&report) + got, sizeof report - got);
    if (n <= 0) {
      break;
    }
    got += static_cast<std::size_t>(n);
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (got != sizeof report || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || report.Ok == 0) {
    return std::nullopt;
  }
  return report;
}

// The child of a start-up: the application object, the program's hooks and
// windows, and the start-up sequence, timed until the first main chart is
// drawn. The sequence runs on to its end, as the program's does.
ChildReport StartUp(const QString& root) {
  ChildReport report;
  UseOffscreenPlatform();
  static int argc = 1;
  static char name[] = "orvantix";
  static char* argv[] = {name, nullptr};
  const Clock::time_point beforeApplication = Clock::now();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orvantix"));
  report.ApplicationSeconds = SecondsSince(beforeApplication);
  NoPrompts prompts;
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
  NoPrompts prompts;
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
  if (StartupRoot().isEmpty()) {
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
  const QString root = StartupRoot();
  for (auto _ : state) {
    const std::optional<ChildReport> report = RunInChild([&] { return StartUp(root); });
    if (!report) {
      state.SkipWithError("the start-up did not draw its first chart (see stderr)");
      return;
    }
    state.SetIterationTime(report->Seconds);
    SetCounters(state, *report);
    state.counters["sequence_ms"] = 1000 * report->WholeSequenceSeconds;
    gFirstChartWidth = static_cast<int>(report->Width);
    gFirstChartHeight = static_cast<int>(report->Height);
  }
}
BENCHMARK(BM_StartupToFirstChart)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FirstChartAlone(benchmark::State& state) {
  if (!HasStartupData(state)) {
    return;
  }
  const QString root = StartupRoot();
  for (auto _ : state) {
    const std::optional<ChildReport> report =
        RunInChild([&] { return DrawFirstChartAlone(root, gFirstChartWidth, gFirstChartHeight); });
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
