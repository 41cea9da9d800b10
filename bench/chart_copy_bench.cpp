// The toolbar's chart copy (black on white): the whole main chart drawn afresh
// into the viewer's work picture at the export size, put on the clipboard,
// and everything put back. Measured at the largest export size, 4096 x 2896,
// and at "Screen" (a 1920 x 1080 map window), on Orion at 30 degrees with the
// layers the main map shows by default.
//
// Each copy is compared with a main-map drawing of the same chart on an image
// of the same size: the ratio shows what the copy costs beyond drawing the
// chart (the work picture, the clipboard, the state kept and restored).
#include "chart_fields.h"

#include "platform/clipboard.h"
#include "platform/painter_surface.h"
#include "viewer/chart_copies.h"
#include "viewer/photo.h"

#include <string>

namespace {

constexpr benchsupport::ChartCentre kCentre = benchsupport::kChartCentres[0];  // Orion
constexpr float kField = 30;

struct CopySize {
  const char* Name;
  int Width;
  int Height;
};
constexpr CopySize kSizes[] = {{"4096x2896", 4096, 2896}, {"Screen", benchsupport::kChartWidth, benchsupport::kChartHeight}};

bool HasChartData(benchmark::State& state) {
  return benchsupport::HasDataFiles(state, {"CONSTEL.DAT", "CMBound.dat", "MWAY.dat", "TARVO.RES"});
}

void BM_ChartCopy(benchmark::State& state, CopySize size, const std::string& reference) {
  if (!HasChartData(state)) {
    return;
  }
  benchsupport::SetReference(state, reference);
  const core::ChartState start = benchsupport::ChartStateFor(kCentre, kField);
  const QSize exportSize(size.Width, size.Height);
  core::Hooks().Printing.GetExportSize = [exportSize] { return exportSize; };
  platform::FakeClipboard clipboard;
  platform::ScopedClipboard useClipboard(clipboard);
  viewer::Photo::Instance();
  // The first drawing loads the sky outline tables, once per program.
  core::CurrentChartState = start;
  viewer::ChartCopyCommand(core::ToolbarButton::CopyMapMonochrome);
  if (clipboard.Image().size() != exportSize) {
    state.SkipWithError("the chart copy was not drawn");
    return;
  }
  for (auto _ : state) {
    core::CurrentChartState = start;
    viewer::ChartCopyCommand(core::ToolbarButton::CopyMapMonochrome);
    benchmark::DoNotOptimize(clipboard.Image());
  }
  core::ResetHooks();
}

// A main-map drawing of the same chart on an image of the copy's size.
void BM_MainDrawingOfCopySize(benchmark::State& state, CopySize size) {
  if (!HasChartData(state)) {
    return;
  }
  const core::ChartState start = benchsupport::ChartStateFor(kCentre, kField);
  const chart::RenderOptions options = mapwin::MainMapRenderOptions();
  platform::PainterSurface image(size.Width, size.Height);
  benchsupport::DrawMainChart(start, options, image);
  for (auto _ : state) {
    benchmark::DoNotOptimize(benchsupport::DrawMainChart(start, options, image));
    image.Flush();
  }
}

const bool kRegistered = [] {
  for (const CopySize& size : kSizes) {
    const std::string reference = std::string("BM_MainDrawingOfCopySize/") + size.Name;
    benchmark::RegisterBenchmark((std::string("BM_ChartCopy/") + size.Name).c_str(), BM_ChartCopy, size, reference)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(reference.c_str(), BM_MainDrawingOfCopySize, size)->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
