// The altitude plots of the Info tab and their pointer: the day plot, the
// year night chart, the three plots a change of target list draws, and one
// read-out of the pointer over the day plot, each against one horizontal
// sample (a target with the Sun and the Moon), so that the figures compare
// on a noisy machine. Targets: the day plot 50 ms, the year chart 0.3 s, the
// three plots 1 s, a read-out 5 ms.
//
// The series files come from the data root folder (bench_support.h).
#include "bench_support.h"

#include "astro/planet_magnitudes.h"
#include "catalog/active_object.h"
#include "core/map_time.h"
#include "platform/painter_surface.h"
#include "timeplots/altitude_plots.h"
#include "timeplots/horizontal_ephemeris.h"
#include "timeplots/horizontal_sample.h"
#include "timeplots/plot_pointers.h"
#include "timeplots/time_cursor.h"

#include <map>
#include <memory>

namespace {

constexpr double kStartJd = 2460000.5;

// The toolbox's plots as pictures of its size, their target lists at one
// entry.
class BenchPlotHost final : public timeplots::AltitudePlotHost {
 public:
  BenchPlotHost() {
    for (int mode : {2, 3, 4, 5}) surfaces_[mode] = std::make_unique<platform::PainterSurface>(260, 193);
  }
  platform::DrawingSurface* PlotSurface(int mode) override {
    auto found = surfaces_.find(mode);
    return found != surfaces_.end() ? found->second.get() : nullptr;
  }
  bool PlotSurfaceHidden(int) const override { return false; }
  int TargetEntry(int) const override { return Entry; }
  int QuickFinderPage() const override { return 0; }
  void SetBusy(bool) override {}
  void Refresh(int mode) override { surfaces_[mode]->Flush(); }
  int Entry = 0;

 private:
  std::map<int, std::unique_ptr<platform::PainterSurface>> surfaces_;
};

BenchPlotHost* Host() {
  static BenchPlotHost* host = [] {
    benchsupport::EnsureGuiApplication();
    return new BenchPlotHost;
  }();
  return host;
}

// M 31 at the benchmarks' site on 15 March 2024, 21:40.
bool UseDataRoot(benchmark::State& state) {
  if (!benchsupport::HasDataFiles(state, {"EPHEM/MOON.BIN", "TARVO.RES"})) return false;
  benchsupport::UseDataRoot();
  astro::LoadMeanElementTable(benchsupport::DataRoot());
  core::MapTimeText = QStringLiteral("2024-03-15 21:40:00");
  catalog::ActiveObject.Name1 = QStringLiteral("NGC 224");
  catalog::ActiveObject.RaText = QStringLiteral("00 42.7");
  catalog::ActiveObject.DecText = QStringLiteral("+41 16");
  timeplots::SetAltitudePlotHost(Host());
  Host()->Entry = 0;
  return true;
}

// Reference: one sample of the target with the Sun and the Moon.
void BM_PlotSample(benchmark::State& state) {
  if (!UseDataRoot(state)) return;
  double jd = kStartJd;
  for (auto _ : state) {
    benchmark::DoNotOptimize(timeplots::ComputeHorizontalSample(jd, 0.7117f, 41.27f));
    jd += 0.021;
  }
}
BENCHMARK(BM_PlotSample);

void BM_DayPlot(benchmark::State& state) {
  if (!UseDataRoot(state)) return;
  benchsupport::SetReference(state, "BM_PlotSample");
  for (auto _ : state) timeplots::ShowHorizontalEphemeris(core::EphemerisMode::DayPlot);
}
BENCHMARK(BM_DayPlot)->Unit(benchmark::kMillisecond);

void BM_YearChart(benchmark::State& state) {
  if (!UseDataRoot(state)) return;
  benchsupport::SetReference(state, "BM_PlotSample");
  for (auto _ : state) timeplots::ShowHorizontalEphemeris(core::EphemerisMode::YearChart);
}
BENCHMARK(BM_YearChart)->Unit(benchmark::kMillisecond);

// A planet chosen in a target list: the day, month and year plots of it.
void BM_ThreePlotsOfAPlanet(benchmark::State& state) {
  if (!UseDataRoot(state)) return;
  benchsupport::SetReference(state, "BM_PlotSample");
  Host()->Entry = 4;  // Jupiter
  for (auto _ : state) {
    for (core::EphemerisMode mode :
         {core::EphemerisMode::DayPlot, core::EphemerisMode::MonthChart, core::EphemerisMode::YearChart}) {
      timeplots::ShowHorizontalEphemeris(mode);
    }
  }
  Host()->Entry = 0;
}
BENCHMARK(BM_ThreePlotsOfAPlanet)->Unit(benchmark::kMillisecond);

// One pointer move over the day plot: the cross-hair's place, the value and
// the time cursor's read-out.
void BM_HoverReadout(benchmark::State& state) {
  if (!UseDataRoot(state)) return;
  benchsupport::SetReference(state, "BM_PlotSample");
  timeplots::ShowHorizontalEphemeris(core::EphemerisMode::DayPlot);
  double x = timeplots::PlotStarts[timeplots::kPlotAltitudeDay];
  for (auto _ : state) {
    const timeplots::PlotPointerReadout readout =
        timeplots::ReadPlotPointer(timeplots::PlotPointerSurface::DayPlot, x, 30);
    benchmark::DoNotOptimize(timeplots::ShowTimeCursor(static_cast<float>(readout.X), 0));
    x += 0.01;
    if (x > timeplots::PlotEnds[timeplots::kPlotAltitudeDay]) x = timeplots::PlotStarts[timeplots::kPlotAltitudeDay];
  }
}
BENCHMARK(BM_HoverReadout)->Unit(benchmark::kMicrosecond);

}  // namespace
