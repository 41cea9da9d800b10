// The batch visibility run on a list of 5,000 lines: names taken evenly from
// the six databases the lookup searches, repeated, each line with a tail as
// an observing list carries one. The prediction is a constant (every tested
// object reaches the threshold), so the figure is the run's own work: the
// lookups, the class rules, the report box after every line, the event loop
// and the five result files.
//
// The reference is the name lookups alone: the same 5,000 names through
// FindObjectByName into the active object. The aim is about 200 lines a
// second.
#include "bench_support.h"

#include "catalog/active_object.h"
#include "catalog/catalogue_files.h"
#include "catalog/field_text.h"
#include "catalog/name_lookup.h"
#include "core/control_names.h"
#include "planner/batch_run.h"
#include "platform/paths.h"
#include "toolbox/batch_panel.h"

#include <QStringList>
#include <QTemporaryDir>

namespace {

constexpr int kLines = 5000;
constexpr int kNamesPerDatabase = 15;

// Name1 of records spread evenly over each database's first volume.
QStringList DatabaseNames() {
  QStringList names;
  for (int slot = 1; slot <= catalog::kNameSearchSlots; ++slot) {
    const QString folder = platform::FolderText(
        platform::ResolvePath(benchsupport::DataRoot(), catalog::NameSearchFolderSlot(slot)));
    catalog::CatalogueVolume volume;
    if (!volume.OpenVolume(folder, 0)) continue;
    const int step = std::max(volume.RecordCount() / kNamesPerDatabase, 1);
    for (int k = 0; k < kNamesPerDatabase && k * step + 1 <= volume.RecordCount(); ++k) {
      catalog::ObjectRecord rec;
      if (volume.ReadRecord(k * step + 1, rec)) names.append(catalog::TrimFieldBlanks(rec.Name1));
    }
  }
  return names;
}

// The 5,000 names, the database names repeated.
QStringList ListNames() {
  const QStringList names = DatabaseNames();
  QStringList list;
  for (int i = 0; i < kLines && !names.isEmpty(); ++i) list.append(names[i % names.size()]);
  return list;
}

void BM_BatchVisibilityRun(benchmark::State& state) {
  if (!benchsupport::HasDataFiles(state, {"GENERAL/SAC.DAT", "TARVO.RES"})) return;
  benchsupport::SetReference(state, "BM_BatchNameLookups");
  benchsupport::UseDataRoot();
  benchsupport::UseToolboxDefaults();
  QTemporaryDir folder;
  QByteArray list;
  for (const QString& name : ListNames()) {
    list += name.toLatin1().leftJustified(17, ' ') + "00 00.0 +00 00 AND GALXY from the bench\r\n";
  }
  QFile file(folder.path() + QStringLiteral("/list.txt"));
  if (!file.open(QIODevice::WriteOnly) || file.write(list) != list.size()) {
    state.SkipWithError("could not write the list file");
    return;
  }
  file.close();
  core::ToolboxControlStore& store = core::ToolboxControls();
  store.SetText(core::kBatchProjectBox, folder.path() + u'/');
  store.SetText(core::kBatchListBox, file.fileName());
  store.SetText(toolbox::kBatchStemBox, QStringLiteral("bench"));
  const planner::BatchPrediction constant = [](const catalog::ObjectRecord&, float& index, float& best) {
    index = 1.0f;
    best = 50.0f;
  };
  for (auto _ : state) planner::RunBatchVisibility(constant);
  state.counters["lines"] = kLines;
  state.counters["lines_per_s"] =
      benchmark::Counter(static_cast<double>(kLines) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BatchVisibilityRun)->Unit(benchmark::kMillisecond);

void BM_BatchNameLookups(benchmark::State& state) {
  if (!benchsupport::HasDataFiles(state, {"GENERAL/SAC.DAT", "TARVO.RES"})) return;
  benchsupport::UseDataRoot();
  const QStringList names = ListNames();
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (const QString& typed : names) {
      QString name = typed;
      catalog::ActiveObject = catalog::ObjectRecord();
      float ra = 0;
      float dec = 0;
      std::int16_t hit = 0;
      catalog::FindObjectByName(name, core::CurrentChartState, catalog::ActiveObject, ra, dec, hit);
      found += hit;
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = found;
}
BENCHMARK(BM_BatchNameLookups)->Unit(benchmark::kMillisecond);

}  // namespace
