// The cross search over every database of the real data folder, against a
// bare pass that reads every record of the same volumes once, so that the
// figures compare on a noisy machine. Also the Quick Finder's query of one
// type in one constellation.
//
// The databases come from the data pipeline: the root folder is
// $ORVANTIX_ROOT, else pipeline-data/root/ in the build folder.
//
//   cmake -S . -B build/bench -DORVANTIX_BENCH=ON -DORVANTIX_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/bench && python3 tools/datagen/build.py --root build/bench/pipeline-data/root --offline --build-dir build/bench
//   build/bench/bench/cross_search_bench
#include <benchmark/benchmark.h>

#include <QString>

#include "bench_support.h"
#include "catalog/catalogue_files.h"
#include "catalog/cross_search.h"
#include "catalog/quick_finder.h"
#include "core/chart_state.h"

namespace {

using namespace catalog;

using benchsupport::DataRoot;

// Every database of the table whose files exist.
bool UseAllDatabases(benchmark::State& state, std::array<bool, kSearchDatabaseCount>& use) {
  const QString root = DataRoot();
  core::CurrentChartState.RootFolder = root;
  int found = 0;
  for (int k = 0; k < kSearchDatabaseCount; ++k) {
    use[static_cast<std::size_t>(k)] = SearchDatabaseExists(root, k);
    found += use[static_cast<std::size_t>(k)] ? 1 : 0;
  }
  if (found == 0) {
    state.SkipWithError("no database in the root folder: build the data first (see the file's comment)");
    return false;
  }
  return true;
}

// Globular clusters of magnitude 5 to 10 (type, then a magnitude filter).
CrossSearchConditions ClusterConditions() {
  CrossSearchConditions conditions;
  conditions.Type = QStringLiteral("GLOCL");
  conditions.Magnitude = {QStringLiteral("5"), QStringLiteral("10")};
  return conditions;
}

// A wide window: right ascension 5 h to 7 h, declination -10 to +30, brighter
// than magnitude 12 (many candidates, two filters).
CrossSearchConditions WindowConditions() {
  CrossSearchConditions conditions;
  conditions.RightAscension = {QStringLiteral("05 00.0"), QStringLiteral("07 00.0")};
  conditions.Declination = {QStringLiteral("-10 00"), QStringLiteral("+30 00")};
  conditions.Magnitude = {QStringLiteral("-2"), QStringLiteral("12")};
  return conditions;
}

void RunSearch(benchmark::State& state, const CrossSearchConditions& conditions) {
  std::array<bool, kSearchDatabaseCount> use{};
  if (!UseAllDatabases(state, use)) return;
  qsizetype hits = 0;
  for (auto _ : state) {
    const CrossSearchResult result = CrossSearch(DataRoot(), use, conditions);
    hits = result.Lines.size();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = static_cast<double>(hits);
}

void BM_CrossSearchClusters(benchmark::State& state) { RunSearch(state, ClusterConditions()); }
void BM_CrossSearchWindow(benchmark::State& state) { RunSearch(state, WindowConditions()); }

// The reference: every record of every database read once.
void BM_ReadEveryRecord(benchmark::State& state) {
  std::array<bool, kSearchDatabaseCount> use{};
  if (!UseAllDatabases(state, use)) return;
  qint64 records = 0;
  for (auto _ : state) {
    records = 0;
    for (int k = 0; k < kSearchDatabaseCount; ++k) {
      if (!use[static_cast<std::size_t>(k)]) continue;
      CatalogueVolume volume;
      if (!volume.OpenVolume(SearchDatabaseFolder(DataRoot(), k), SearchDatabaseAt(k).Volume)) continue;
      ObjectRecord rec;
      for (int recNo = 1; recNo <= volume.RecordCount(); ++recNo) {
        if (volume.ReadRecord(recNo, rec)) ++records;
      }
    }
    benchmark::DoNotOptimize(records);
  }
  state.counters["records"] = static_cast<double>(records);
}

void BM_QuickFinderQuery(benchmark::State& state) {
  std::array<bool, kSearchDatabaseCount> use{};
  if (!UseAllDatabases(state, use)) return;
  qsizetype lines = 0;
  for (auto _ : state) {
    const std::optional<QStringList> found = QuickFinderQuery(DataRoot(), QStringLiteral("GALXY"), QStringLiteral("VIR"));
    lines = found ? found->size() : -1;
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
}

BENCHMARK(BM_ReadEveryRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossSearchClusters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossSearchWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickFinderQuery)->Unit(benchmark::kMillisecond);

}  // namespace
