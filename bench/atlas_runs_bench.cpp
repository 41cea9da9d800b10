// The sky atlas runs on the real data folder, into PDF files at 1200 dpi:
// one 25 degree page at magnitude 11 (chart 42 of the 25 degree plan; target
// about 2 s) and the whole 84-chart atlas of that zoom (target about 3
// minutes). The reference of each is the same run on recording surfaces: the
// same charts worked out (star zones read, objects chosen and projected) with
// nothing painted, so the ratio is the cost of painting the pages.
#include "bench_support.h"

#include "atlas/atlas_runs.h"
#include "atlas/atlas_window.h"
#include "platform/drawing_surface.h"
#include "printing/print_target.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>

namespace {

constexpr int kPageChart = 42;
constexpr int kDotsPerInch = 1200;

// A page that paints nothing and keeps only a count of what it was given.
class CountingSurface final : public platform::DrawingSurface {
 public:
  int PixelWidth() const override { return 14032; }  // A4 landscape at 1200 dpi
  int PixelHeight() const override { return 9921; }
  long long Primitives = 0;

 protected:
  void Emit(const platform::SurfacePrimitive&) override { ++Primitives; }
  double TextWidthPixels(const QString& text) const override { return 0.6 * 133 * text.size(); }
  double TextHeightPixels(const QString&) const override { return 1.2 * 133; }
};

// The atlas window on the data root, planned at 25 degrees with stars to
// magnitude 11, printing everything into one document; `select` chooses the
// lines to print. The window is deleted without closing, so that the data
// root keeps its setup file.
template <class Body>
void WithAtlasWindow(benchmark::State& state, bool wholeAtlas, Body body) {
  benchsupport::EnsureGuiApplication();
  benchsupport::UseDataRoot();
  if (!benchsupport::HasDataFiles(state, {"CONSTEL.DAT"})) return;
  atlas::Atlas& window = atlas::Atlas::Open();
  window.Text1[atlas::kZoomBox]->setText(QStringLiteral("25"));
  window.Text1[atlas::kStarLimitBox]->setText(QStringLiteral("11"));
  window.Check1[atlas::kDumpCheck]->setChecked(false);
  window.Option1[static_cast<std::size_t>(atlas::PrintingMode::WhenFinished)]->setChecked(true);
  window.PlanAtlasCharts();
  if (window.Plan().AtlasChartCount != 84) {
    state.SkipWithError("the 25 degree plan does not hold 84 charts");
  } else {
    auto select = [&window, wholeAtlas] {
      QListWidget& list = *window.List1;
      list.clearSelection();
      list.setCurrentRow(wholeAtlas ? 0 : kPageChart, QItemSelectionModel::ClearAndSelect);
    };
    body(window, select);
  }
  delete &window;
}

void RunIntoPdf(benchmark::State& state, bool wholeAtlas) {
  WithAtlasWindow(state, wholeAtlas, [&state](atlas::Atlas& window, const std::function<void()>& select) {
    QTemporaryDir dir;
    for (auto _ : state) {
      select();
      printing::ScopedPdfTarget target(dir.filePath(QStringLiteral("atlas.pdf")), QPageSize(QPageSize::A4),
                                       kDotsPerInch);
      atlas::MakeSkyAtlas(window);
    }
  });
}

void RunOnRecordings(benchmark::State& state, bool wholeAtlas) {
  WithAtlasWindow(state, wholeAtlas, [&state](atlas::Atlas& window, const std::function<void()>& select) {
    for (auto _ : state) {
      select();
      CountingSurface page;
      printing::ScopedSurfaceTarget target([&page]() -> platform::DrawingSurface& { return page; });
      atlas::MakeSkyAtlas(window);
      benchmark::DoNotOptimize(page.Primitives);
    }
  });
}

void BM_AtlasPageIntoPdf(benchmark::State& state) {
  benchsupport::SetReference(state, "BM_AtlasPageOnRecording");
  RunIntoPdf(state, false);
}
BENCHMARK(BM_AtlasPageIntoPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AtlasPageOnRecording(benchmark::State& state) { RunOnRecordings(state, false); }
BENCHMARK(BM_AtlasPageOnRecording)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WholeAtlasIntoPdf(benchmark::State& state) {
  benchsupport::SetReference(state, "BM_WholeAtlasOnRecordings");
  RunIntoPdf(state, true);
}
BENCHMARK(BM_WholeAtlasIntoPdf)->Unit(benchmark::kSecond)->Iterations(1);

void BM_WholeAtlasOnRecordings(benchmark::State& state) { RunOnRecordings(state, true); }
BENCHMARK(BM_WholeAtlasOnRecordings)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
