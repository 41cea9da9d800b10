// What users do on the map, each measured as the user meets it: from the
// event to the chart image ready (the map window's drawing finished):
//   - a pan step of the toolbar (its right and left buttons by turns),
//   - a mouse drag of 10 pixels on the map (press, move, release: the chart
//     is recentred on the pressed point, 10 pixels right and left by turns),
//   - a step of the zoom bar (up and down by turns),
//   - a change of zoom tab (the 10 and 4 degree tabs by turns).
// The program runs once in this process on a root folder linked to the data
// folder: the start-up sequence with the program's windows, offscreen, the
// map window 1920 x 1080 pixels, then M 42 typed into the toolbox's name box
// at a field of 10 degrees, with the clock stopped at the bench map time.
//
// Times are the process's CPU time from the first event of the gesture until
// the map window reports its drawing done (the wall time is the counter
// wall_ms); the window's repaint happens after. The reference of every
// figure is the same chart drawn alone into an image of the same size with
// the same options.
#include "chart_fields.h"
#include "program_runs.h"

#include "app/startup.h"
#include "mapwin/map_window.h"
#include "platform/clock.h"
#include "platform/painter_surface.h"
#include "toolbox/obj_info.h"
#include "core/commands.h"
#include "core/control_names.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <sys/resource.h>

namespace {

constexpr int kZoomInTab = 3;   // 4 degrees
constexpr int kZoomOutTab = 2;  // 10 degrees

// The program, started once for the process.
struct RunningProgram {
  bool Ok = false;
  std::string Problem;
  benchsupport::NoPrompts Prompts;
  std::unique_ptr<platform::FakeClock> Clock;
  std::unique_ptr<platform::ScopedClock> UseClock;
  std::unique_ptr<app::ProgramWindows> Windows;
  toolbox::ObjInfo* Box = nullptr;
  // When the last main drawing finished, and how many there were.
  benchsupport::WallClock::time_point DrawnAt;
  double DrawnCpu = 0;
  int Drawings = 0;
};

mapwin::MapWindow& Map() { return mapwin::MapWindow::Instance(); }

// Types text into the toolbox's box of that name as a user would, then
// presses Enter when asked.
void TypeIntoBox(toolbox::ObjInfo& box, const QString& name, const QString& text, bool enter) {
  auto* edit = box.findChild<QLineEdit*>(name);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
  if (enter) QTest::keyClick(edit, Qt::Key_Return);
}

RunningProgram& Program() {
  static RunningProgram program = [] {
    RunningProgram p;
    benchsupport::EnsureGuiApplication();
    const QString root = benchsupport::ProgramRoot();
    if (root.isEmpty()) {
      p.Problem = "the benchmark's root folder could not be made";
      return p;
    }
    platform::SetPrompts(&p.Prompts);
    QDateTime now = QDateTime::fromString(benchsupport::kBenchMapTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    p.Clock = std::make_unique<platform::FakeClock>(now);
    p.UseClock = std::make_unique<platform::ScopedClock>(*p.Clock);
    core::StartupRootChoice = core::RootFolderChoice{};
    core::StartupRootChoice.overrideFolder = root;
    app::RegisterProgramHooks();
    p.Windows = std::make_unique<app::ProgramWindows>();
    app::Main(*p.Windows);
    p.Box = toolbox::ObjInfo::Existing();
    if (p.Box == nullptr || p.Prompts.Asked) {
      p.Problem = "the start-up did not end with the toolbox shown and no question asked";
      return p;
    }
    // The map keeps itself at least as tall as the toolbox docked in it;
    // offscreen the toolbox takes its full natural height (about 1700
    // pixels), which no screen gives it, so the map is told of no toolbox.
    core::Hooks().Program.ToolboxFrame = nullptr;
    Map().resize(benchsupport::kChartWidth, benchsupport::kChartHeight);
    QCoreApplication::processEvents();
    TypeIntoBox(*p.Box, core::kFieldBox, QStringLiteral("10"), false);
    TypeIntoBox(*p.Box, core::kNameBox, QStringLiteral("M 42"), true);
    QCoreApplication::processEvents();
    const platform::DrawingSurface& surface = Map().ChartSurface();
    if (surface.PixelWidth() != benchsupport::kChartWidth || surface.PixelHeight() != benchsupport::kChartHeight) {
      p.Problem = "the map's chart is " + std::to_string(surface.PixelWidth()) + " x " +
                  std::to_string(surface.PixelHeight()) + " pixels (the toolbox " +
                  std::to_string(p.Box->frameGeometry().width()) + " x " +
                  std::to_string(p.Box->frameGeometry().height()) + ")";
      return p;
    }
    if (!Map().LastDrawing().Drawn || Map().LastDrawing().DrawnState.FieldOfView != 10.0f) {
      p.Problem = "M 42 at 10 degrees was not drawn";
      return p;
    }
    QObject::connect(&Map(), &mapwin::MapWindow::chartDrawn, [] {
      RunningProgram& q = Program();
      q.DrawnAt = benchsupport::WallClock::now();
      q.DrawnCpu = benchsupport::ProcessCpuSeconds();
      ++q.Drawings;
    });
    p.Ok = true;
    return p;
  }();
  return program;
}

bool ProgramReady(benchmark::State& state) {
  if (!benchsupport::HasDataFiles(state, {"TARVO.RES", "CONSTEL.DAT", "EPHEM/VSOP87.BIN", "GENERAL/SAC.IND"})) {
    return false;
  }
  if (!Program().Ok) {
    state.SkipWithError(Program().Problem.c_str());
    return false;
  }
  return true;
}

// Times `gesture(k)` for iterations k = 0, 1, ...: from its start until the
// map's drawing is done; exactly one drawing must come of it.
template <class Gesture>
void TimeGesture(benchmark::State& state, Gesture gesture) {
  if (!ProgramReady(state)) {
    return;
  }
  benchsupport::SetReference(state, "BM_ChartAlone/manual_time");
  RunningProgram& p = Program();
  double wallSeconds = 0;
  int k = 0;
  for (auto _ : state) {
    p.Drawings = 0;
    const benchsupport::WallClock::time_point start = benchsupport::WallClock::now();
    const double startCpu = benchsupport::ProcessCpuSeconds();
    gesture(k++);
    if (p.Drawings != 1) {
      state.SkipWithError(("the gesture drew the chart " + std::to_string(p.Drawings) + " times").c_str());
      return;
    }
    state.SetIterationTime(p.DrawnCpu - startCpu);
    wallSeconds += std::chrono::duration<double>(p.DrawnAt - start).count();
    // The window's repaint, outside the timing.
    QCoreApplication::processEvents();
  }
  state.counters["wall_ms"] = benchmark::Counter(1000 * wallSeconds, benchmark::Counter::kAvgIterations);
}

void BM_ToolbarPanStep(benchmark::State& state) {
  TimeGesture(state, [](int k) {
    // The toolbar's pan buttons: right is Command5(7), left Command5(2).
    const QString name = k % 2 == 0 ? QStringLiteral("Command5(7)") : QStringLiteral("Command5(2)");
    auto* button = Program().Box->findChild<QAbstractButton*>(name);
    QTest::mouseClick(button, Qt::LeftButton);
  });
}
BENCHMARK(BM_ToolbarPanStep)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MapDrag10Pixels(benchmark::State& state) {
  TimeGesture(state, [](int k) {
    const QPoint centre(benchsupport::kChartWidth / 2, benchsupport::kChartHeight / 2);
    const QPoint step(k % 2 == 0 ? 10 : -10, 0);
    QTest::mousePress(&Map(), Qt::LeftButton, {}, centre + step);
    QTest::mouseMove(&Map(), centre + 2 * step);
    QTest::mouseRelease(&Map(), Qt::LeftButton, {}, centre + 2 * step);
  });
}
BENCHMARK(BM_MapDrag10Pixels)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ZoomBarStep(benchmark::State& state) {
  TimeGesture(state, [](int k) {
    auto* bar = Program().Box->findChild<QScrollBar*>(QStringLiteral("HScroll5"));
    bar->triggerAction(k % 2 == 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
  });
}
BENCHMARK(BM_ZoomBarStep)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ZoomTabChange(benchmark::State& state) {
  TimeGesture(state, [](int k) {
    QTabBar* tabs = Program().Box->findChild<QTabWidget*>(QStringLiteral("SSTab16"))->tabBar();
    const int tab = k % 2 == 0 ? kZoomInTab : kZoomOutTab;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
  });
}
BENCHMARK(BM_ZoomTabChange)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reference: the chart the map shows after the start (M 42 at 10
// degrees), drawn alone into an image of the same size with the options the
// map draws with.
void BM_ChartAlone(benchmark::State& state) {
  if (!ProgramReady(state)) {
    return;
  }
  const core::ChartState saved = core::CurrentChartState;
  core::ChartState start = saved;
  start.CentreRA = Map().LastDrawing().DrawnState.CentreRA;
  start.CentreDec = Map().LastDrawing().DrawnState.CentreDec;
  start.FieldOfView = 10;
  start.RedrawEnabled = -1;
  const chart::RenderOptions options = mapwin::MainMapRenderOptions();
  platform::PainterSurface image(benchsupport::kChartWidth, benchsupport::kChartHeight);
  for (auto _ : state) {
    const double startCpu = benchsupport::ProcessCpuSeconds();
    benchsupport::DrawMainChart(start, options, image);
    image.Flush();
    state.SetIterationTime(benchsupport::ProcessCpuSeconds() - startCpu);
  }
  core::CurrentChartState = saved;
}
BENCHMARK(BM_ChartAlone)->UseManualTime()->Unit(benchmark::kMillisecond);

// The program's peak memory: every field of the benchmark set drawn by the
// map window (the program's redraw), then the process's largest resident
// size (counter peak_mib). The time is that of the whole set.
void BM_AllFieldsPeakMemory(benchmark::State& state) {
  if (!ProgramReady(state)) {
    return;
  }
  const core::ChartState saved = core::CurrentChartState;
  for (auto _ : state) {
    for (const benchsupport::ChartCentre& centre : benchsupport::kChartCentres) {
      for (const float field : benchsupport::kChartFields) {
        core::CurrentChartState.CentreRA = centre.Ra;
        core::CurrentChartState.CentreDec = centre.Dec;
        core::CurrentChartState.FieldOfView = field;
        core::CurrentChartState.StarLimit = 0;
        core::CurrentChartState.DsoLevel = 0;
        core::Hooks().Map.RedrawMainChart(core::RedrawMode::Normal);
      }
    }
  }
  core::CurrentChartState = saved;
  core::Hooks().Map.RedrawMainChart(core::RedrawMode::Normal);
  QCoreApplication::processEvents();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_mib"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_AllFieldsPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
