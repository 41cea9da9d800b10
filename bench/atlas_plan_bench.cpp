// The atlas tiling at its largest: a vertical zoom of 2.78 degrees plans 4992
// charts. The figure is the atlas window's planning with its listing (the
// plan list filled and repainted while it grows; target about 0.5 s), against
// the tiling alone of the same zoom.
#include "bench_support.h"

#include "atlas/atlas_plan.h"
#include "atlas/atlas_window.h"

#include <QLineEdit>
#include <QTemporaryDir>

namespace {

constexpr float kLargestZoom = 2.78f;

void BM_AtlasPlanListedInWindow(benchmark::State& state) {
  benchsupport::SetReference(state, "BM_AtlasTiling");
  benchsupport::EnsureGuiApplication();
  // A root of its own: the window reads and writes its default setup there.
  QTemporaryDir root;
  core::CurrentChartState.RootFolder = root.path() + QLatin1Char('/');
  atlas::Atlas& window = atlas::Atlas::Open();
  window.Text1[atlas::kZoomBox]->setText(QStringLiteral("2.78"));
  for (auto _ : state) {
    window.PlanAtlasCharts();
    benchmark::DoNotOptimize(window.Plan().AtlasChartCount);
  }
  if (window.Plan().AtlasChartCount != 4992) state.SkipWithError("the plan does not hold 4992 charts");
  delete &window;
}
BENCHMARK(BM_AtlasPlanListedInWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// Reference: the tiling of the same zoom, without listing it.
void BM_AtlasTiling(benchmark::State& state) {
  for (auto _ : state) {
    const atlas::PlanOutcome outcome = atlas::PlanAtlas(kLargestZoom);
    benchmark::DoNotOptimize(outcome.Plan.AtlasChartCount);
  }
}
BENCHMARK(BM_AtlasTiling)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
