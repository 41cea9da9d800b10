// The comet and minor-planet tables: a default load of COM_JPL.TXT and of
// AST0_JPL.TXT (target 0.2 s each), a first load of a synthetic file of
// 750,000 minor planets (target 5 s, progress at least every 0.25 s: the
// counter max_progress_gap_s; as the load runs, with "only in the map" so that
// every place is computed, and the plain load for comparison), a reload of it from the file kept in memory
// and the recompute of 2500 loaded entries for a new map time (target 1 s),
// against a bare read of the same file's lines.
#include "bench_support.h"
#include "program_runs.h"

#include "astro/sky_coordinates.h"
#include "astro/sky_time.h"
#include "solarsys/element_files.h"
#include "solarsys/minor_body_tables.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

namespace {

using solarsys::MinorBodyTable;

constexpr double kBenchJd = 2460000.5;
constexpr int kSyntheticLines = 750000;

// Keeps the longest time between two progress steps.
class TimedDisplay final : public solarsys::MinorBodyDisplay {
 public:
  TimedDisplay() { clock_.start(); }
  void ShowStatus(const QString&) override {}
  void ShowProgress(double) override {}
  void ShowLines(const QStringList&) override {}
  void EnableTableControls() override {}
  void ProcessEvents() override {
    const double now = clock_.nsecsElapsed() / 1e9;
    maxGap = std::max(maxGap, now - last_);
    last_ = now;
  }
  double Finish() {
    ProcessEvents();
    return maxGap;
  }
  double maxGap = 0;

 private:
  QElapsedTimer clock_;
  double last_ = 0;
};

bool UseDataRoot(benchmark::State& state) {
  if (!benchsupport::HasDataFiles(state, {"EPHEM/VSOP87.BIN", "EPHEM/COM_JPL.TXT", "EPHEM/AST0_JPL.TXT",
                                          "TARVO.RES"})) {
    return false;
  }
  benchsupport::UseDataRoot();
  // A message (the table full, a file missing) is written out, never waited for.
  static benchsupport::NoPrompts prompts;
  platform::SetPrompts(&prompts);
  astro::LoadConstellationLimits(benchsupport::DataRoot(), astro::ConstellationLimits);
  astro::CurrentJulianDay = kBenchJd;
  core::CurrentChartState.RedrawEnabled = 0;
  return true;
}

solarsys::MinorBodyLoadSettings Settings(MinorBodyTable table, const QString& limit = QString()) {
  solarsys::MinorBodyLoadSettings settings;
  settings.Limit = limit.isEmpty() ? solarsys::InitialLimitText(table) : limit;
  return settings;
}

// A default load, the file already in memory.
void LoadDefault(benchmark::State& state, MinorBodyTable table) {
  if (!UseDataRoot(state)) return;
  benchsupport::SetReference(state, "BM_ReadElementLines");
  TimedDisplay display;
  for (auto _ : state) {
    solarsys::LoadMinorBodyTable(table, Settings(table), display);
  }
  state.counters["stored"] = table == MinorBodyTable::Comets ? core::CometCount : core::AsteroidCount;
}
void BM_LoadComets(benchmark::State& state) { LoadDefault(state, MinorBodyTable::Comets); }
BENCHMARK(BM_LoadComets)->Unit(benchmark::kMillisecond);
void BM_LoadAsteroids(benchmark::State& state) { LoadDefault(state, MinorBodyTable::Asteroids); }
BENCHMARK(BM_LoadAsteroids)->Unit(benchmark::kMillisecond);

// Reference: the body lines of COM_JPL.TXT read from its bytes, no orbit.
void BM_ReadElementLines(benchmark::State& state) {
  if (!UseDataRoot(state)) return;
  QFile file(benchsupport::DataRoot() + QStringLiteral("EPHEM/COM_JPL.TXT"));
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  for (auto _ : state) {
    solarsys::ElementFile parsed(bytes, astro::kCometOrbit);
    parsed.ReadAllLines();
    benchmark::DoNotOptimize(parsed.LineCount());
  }
}
BENCHMARK(BM_ReadElementLines)->Unit(benchmark::kMillisecond);

// A root whose AST2_JPL.TXT holds 750,000 lines: the body lines of
// AST0_JPL.TXT over and over.
class SyntheticRoot {
 public:
  bool Make() {
    if (!dir_.isValid()) return false;
    root_ = dir_.path() + u'/';
    QDir().mkpath(root_ + QStringLiteral("EPHEM"));
    QFile::link(benchsupport::DataRoot() + QStringLiteral("EPHEM/VSOP87.BIN"), root_ + QStringLiteral("EPHEM/VSOP87.BIN"));
    QFile source(benchsupport::DataRoot() + QStringLiteral("EPHEM/AST0_JPL.TXT"));
    if (!source.open(QIODevice::ReadOnly)) return false;
    const QList<QByteArray> lines = source.readAll().split('\n');
    qsizetype marker = 0;
    while (marker < lines.size() && lines[marker].trimmed().toUpper() != "[DATA]") ++marker;
    if (marker + 2 >= lines.size()) return false;
    QByteArray out = "[DATA]\r\n" + lines[marker + 1] + '\n';
    const QList<QByteArray> bodies = lines.mid(marker + 2);
    for (int i = 0; i < kSyntheticLines; ++i) {
      out += bodies[i % (bodies.size() - 1)];
      out += '\n';
    }
    QFile target(root_ + QStringLiteral("EPHEM/AST2_JPL.TXT"));
    return target.open(QIODevice::WriteOnly) && target.write(out) == out.size();
  }
  const QString& Root() const { return root_; }

 private:
  QTemporaryDir dir_;
  QString root_;
};

// The data root with the synthetic file as the root folder.
bool UseSyntheticRoot(benchmark::State& state, SyntheticRoot& synthetic) {
  if (!UseDataRoot(state)) return false;
  benchsupport::SetReference(state, "BM_ReadElementLines");
  if (!synthetic.Make()) {
    state.SkipWithError("the synthetic file could not be written");
    return false;
  }
  core::CurrentChartState.RootFolder = synthetic.Root();
  return true;
}

// A magnitude limit that keeps nothing: every line passes the filters and
// its place is computed, nothing is stored.
solarsys::MinorBodyLoadSettings SyntheticSettings() {
  solarsys::MinorBodyLoadSettings settings = Settings(MinorBodyTable::Asteroids, QStringLiteral("-99"));
  settings.AsteroidDatabase = 2;
  return settings;
}

// helpers: the threads the load starts beside its own (-1: as many as the
// machine serves; 0: every place computed on the program's thread).
void FirstLoadOf750000Lines(benchmark::State& state, int helpers, bool onlyInMap = false) {
  SyntheticRoot synthetic;
  if (!UseSyntheticRoot(state, synthetic)) return;
  solarsys::SetMinorBodyLoadHelpers(helpers);
  double gap = 0;
  for (auto _ : state) {
    state.PauseTiming();
    solarsys::ClearElementFileCache();
    state.ResumeTiming();
    TimedDisplay display;
    solarsys::MinorBodyLoadSettings settings = SyntheticSettings();
    settings.OnlyInMap = onlyInMap;
    solarsys::LoadMinorBodyTable(MinorBodyTable::Asteroids, settings, display);
    gap = std::max(gap, display.Finish());
  }
  state.counters["max_progress_gap_s"] = gap;
  solarsys::SetMinorBodyLoadHelpers(-1);
}
void BM_FirstLoadOf750000Lines(benchmark::State& state) { FirstLoadOf750000Lines(state, -1); }
BENCHMARK(BM_FirstLoadOf750000Lines)->Unit(benchmark::kMillisecond)->Iterations(1);
// With "only in the map" (the map frame holds none of them): every place is
// computed, none is passed over by its orbit's bounds.
void BM_FirstLoadOf750000LinesOnlyInMap(benchmark::State& state) { FirstLoadOf750000Lines(state, -1, true); }
BENCHMARK(BM_FirstLoadOf750000LinesOnlyInMap)->Unit(benchmark::kMillisecond)->Iterations(1);
// The plain load: every place computed on the program's thread.
void BM_FirstLoadOf750000LinesOnOneThread(benchmark::State& state) { FirstLoadOf750000Lines(state, 0); }
BENCHMARK(BM_FirstLoadOf750000LinesOnOneThread)->Unit(benchmark::kMillisecond)->Iterations(1);

// The reload that a new map time asks for, the file kept in memory.
void BM_ReloadOf750000LinesFromMemory(benchmark::State& state) {
  SyntheticRoot synthetic;
  if (!UseSyntheticRoot(state, synthetic)) return;
  TimedDisplay first;
  solarsys::LoadMinorBodyTable(MinorBodyTable::Asteroids, SyntheticSettings(), first);
  for (auto _ : state) {
    astro::CurrentJulianDay += 1;
    TimedDisplay display;
    solarsys::LoadMinorBodyTable(MinorBodyTable::Asteroids, SyntheticSettings(), display);
  }
  solarsys::ClearElementFileCache();
}
BENCHMARK(BM_ReloadOf750000LinesFromMemory)->Unit(benchmark::kMillisecond)->Iterations(2);

// The recompute of 2500 loaded minor planets for a new map time.
void BM_Recompute2500Entries(benchmark::State& state) {
  if (!UseDataRoot(state)) return;
  benchsupport::SetReference(state, "BM_ReadElementLines");
  TimedDisplay display;
  solarsys::LoadMinorBodyTable(MinorBodyTable::Asteroids, Settings(MinorBodyTable::Asteroids, QStringLiteral("99")),
                               display);
  for (auto _ : state) {
    astro::CurrentJulianDay += 1;
    solarsys::RecomputeMinorBodyTable(MinorBodyTable::Asteroids, display);
  }
  state.counters["entries"] = core::AsteroidCount;
}
BENCHMARK(BM_Recompute2500Entries)->Unit(benchmark::kMillisecond);

}  // namespace
