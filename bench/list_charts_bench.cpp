// The observing list's whole-sky plots: one plot with the full figure and
// bright-star tables of CONSTEL.DAT and a list of 3000 lines spread over the
// sky, painted into an image of the list window's picture size (664 x 460)
// as the window does (target about 100 ms), against the plot's frame and
// grid alone painted the same way, so that the figures compare on a noisy
// machine.
//
// The star tables come from the data root folder (bench_support.h); bench/
// run.sh builds it and runs this program with the others.
#include "bench_support.h"

#include "astro/sky_time.h"
#include "platform/painter_surface.h"
#include "planner/list_charts.h"
#include "toolbox/toolbox_tables.h"

#include <cstdlib>
#include <utility>

namespace {

constexpr int kPictureWidth = 664;
constexpr int kPictureHeight = 460;
constexpr int kListLines = 3000;
constexpr double kJd = 2460477.4;

bool UseStarTables(benchmark::State& state) {
  if (!benchsupport::HasDataFiles(state, {"CONSTEL.DAT", "TARVO.RES"})) return false;
  benchsupport::EnsureGuiApplication();
  benchsupport::UseDataRoot();
  if (toolbox::BrightStars.empty()) toolbox::LoadConstelTables(benchsupport::DataRoot());
  astro::CurrentJulianDay = kJd;
  astro::GreenwichSiderealTime = 14.5;
  core::CurrentChartState.StarSizeOffset = 0.5f;
  core::CurrentChartState.MagnitudeContrast = 5;
  return true;
}

// Lines in the list's layout on a grid over the whole sky, of a few types.
QStringList SpreadLines() {
  static const char* kTypes[] = {"GALXY", "OPNCL", "GLOCL", "PLNNB", "BRTNB"};
  QStringList lines;
  for (int i = 0; i < kListLines; ++i) {
    const int raMinutes = (i * 37) % 1440;
    const int decDegrees = (i * 13) % 179 - 89;
    const QString ra = QStringLiteral("%1 %2.0").arg(raMinutes / 60, 2, 10, QLatin1Char('0'))
                           .arg(raMinutes % 60, 2, 10, QLatin1Char('0'));
    const QString dec = QStringLiteral("%1%2 %3").arg(QLatin1Char(decDegrees < 0 ? '-' : '+'))
                            .arg(std::abs(decDegrees), 2, 10, QLatin1Char('0'))
                            .arg((i * 7) % 60, 2, 10, QLatin1Char('0'));
    lines << QStringLiteral("OBJ %1").arg(i).leftJustified(17, QLatin1Char(' ')) + ra + QLatin1Char(' ') + dec +
                 QStringLiteral(" AND ") + QLatin1String(kTypes[i % 5]) + QStringLiteral(" note");
  }
  return lines;
}

// Reference: the frame and grid alone (no table entries, no list).
void BM_ListPlotFrame(benchmark::State& state) {
  if (!UseStarTables(state)) return;
  std::vector<chart::FigureSegment> figures;
  std::vector<chart::BrightStar> stars;
  std::swap(figures, toolbox::FigureSegments);
  std::swap(stars, toolbox::BrightStars);
  platform::PainterSurface surface(kPictureWidth, kPictureHeight);
  const planner::ListChartInput input;
  for (auto _ : state) {
    planner::DrawListPlot(surface, planner::kEquatorialPlotTab, input);
    surface.Flush();
  }
  std::swap(figures, toolbox::FigureSegments);
  std::swap(stars, toolbox::BrightStars);
}
BENCHMARK(BM_ListPlotFrame)->Unit(benchmark::kMillisecond);

void DrawWholePlot(benchmark::State& state, int tab) {
  if (!UseStarTables(state)) return;
  benchsupport::SetReference(state, "BM_ListPlotFrame");
  platform::PainterSurface surface(kPictureWidth, kPictureHeight);
  planner::ListChartInput input;
  input.Lines = SpreadLines();
  input.Selected.assign(static_cast<std::size_t>(kListLines), false);
  input.Selected[10] = true;
  for (auto _ : state) {
    planner::DrawListPlot(surface, tab, input);
    surface.Flush();
  }
  state.counters["stars"] = static_cast<double>(toolbox::BrightStars.size());
  state.counters["figures"] = static_cast<double>(toolbox::FigureSegments.size());
}

void BM_ListPlotEquatorial3000(benchmark::State& state) { DrawWholePlot(state, planner::kEquatorialPlotTab); }
BENCHMARK(BM_ListPlotEquatorial3000)->Unit(benchmark::kMillisecond);

void BM_ListPlotHorizontal3000(benchmark::State& state) { DrawWholePlot(state, planner::kHorizontalPlotTab); }
BENCHMARK(BM_ListPlotHorizontal3000)->Unit(benchmark::kMillisecond);

}  // namespace
