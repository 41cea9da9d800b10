// Lookup by name: 100 designations as a user types them, through
// FindObjectByName on the data folder's databases: 90 taken evenly from the
// six databases it searches (so that the later databases, reached only after
// the earlier ones missed, weigh as they do in use) and ten short forms,
// galaxy-file numbers and names no database holds.
//
// The reference is the bare index search: the same names, each binary-searched
// in the name columns of the volumes of the six databases in the lookup's
// order, with the volumes opened once beforehand, until the record the search
// lands on carries the name; no file is looked for or opened.
#include "bench_support.h"

#include "catalog/catalogue_files.h"
#include "catalog/field_text.h"
#include "catalog/name_lookup.h"
#include "platform/paths.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kNamesPerDatabase = 15;

// Typed forms: Messier, NGC and IC short forms, bare numbers, a variable-star
// name, galaxy-file numbers and names that are nowhere.
const QStringList kTypedNames = {
    QStringLiteral("m31"),      QStringLiteral("m 42"),     QStringLiteral("n7000"),  QStringLiteral("i434"),
    QStringLiteral("13"),       QStringLiteral("7331"),     QStringLiteral("leda 2557"), QStringLiteral("LEDA 99999999"),
    QStringLiteral("NGC 99999"), QStringLiteral("NOWHERE 1"),
};

QString DatabaseFolder(int slot) {
  return platform::FolderText(platform::ResolvePath(benchsupport::DataRoot(), catalog::NameSearchFolderSlot(slot)));
}

// Every volume of the six databases, opened.
std::vector<std::unique_ptr<catalog::CatalogueVolume>> OpenNameVolumes() {
  std::vector<std::unique_ptr<catalog::CatalogueVolume>> volumes;
  for (int slot = 1; slot <= catalog::kNameSearchSlots; ++slot) {
    const QString folder = DatabaseFolder(slot);
    const int extra = static_cast<int>(catalog::ListDatabaseVolumes(folder).size());
    for (int v = 0; v <= extra; ++v) {
      auto volume = std::make_unique<catalog::CatalogueVolume>();
      if (volume->OpenVolume(folder, v)) {
        volumes.push_back(std::move(volume));
      }
    }
  }
  return volumes;
}

// The 100 names: Name1 of records spread evenly over each database's first
// volume, then the typed forms.
QStringList LookupNames() {
  QStringList names;
  for (int slot = 1; slot <= catalog::kNameSearchSlots; ++slot) {
    catalog::CatalogueVolume volume;
    if (!volume.OpenVolume(DatabaseFolder(slot), 0)) {
      continue;
    }
    const int step = std::max(volume.RecordCount() / kNamesPerDatabase, 1);
    for (int k = 0; k < kNamesPerDatabase && k * step + 1 <= volume.RecordCount(); ++k) {
      catalog::ObjectRecord rec;
      if (volume.ReadRecord(k * step + 1, rec)) {
        names.append(catalog::TrimFieldBlanks(rec.Name1));
      }
    }
  }
  names.append(kTypedNames);
  return names;
}

void BM_FindObjectByName(benchmark::State& state) {
  if (!benchsupport::HasDataFiles(state, {"GENERAL/SAC.DAT", "TARVO.RES"})) {
    return;
  }
  benchsupport::SetReference(state, "BM_NameIndexSearch");
  benchsupport::UseDataRoot();
  const QStringList names = LookupNames();
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (const QString& typed : names) {
      QString name = typed;
      catalog::ObjectRecord rec;
      float ra = 0;
      float dec = 0;
      std::int16_t hit = 0;
      catalog::FindObjectByName(name, core::CurrentChartState, rec, ra, dec, hit);
      found += hit;
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["names"] = static_cast<double>(names.size());
  state.counters["found"] = found;
}
BENCHMARK(BM_FindObjectByName)->Unit(benchmark::kMillisecond);

void BM_NameIndexSearch(benchmark::State& state) {
  if (!benchsupport::HasDataFiles(state, {"GENERAL/SAC.DAT", "TARVO.RES"})) {
    return;
  }
  benchsupport::UseDataRoot();
  QStringList names = LookupNames();
  for (QString& name : names) {
    name = name.toUpper();
    catalog::NormalizeObjectName(name);
  }
  const auto volumes = OpenNameVolumes();
  int found = 0;
  // True when the search of one name column lands on a record of that name.
  const auto landsOnName = [](catalog::CatalogueVolume& volume, int field, const QString& name) {
    const int column = catalog::IndexColumn(field);
    catalog::ObjectRecord rec;
    const std::optional<int> position =
        catalog::FindIndexPosition(volume, field, column, rec, name, catalog::IndexBound::Lower);
    int recNo = 0;
    return position && *position <= volume.RecordCount() && volume.ReadIndexEntry(column, *position, recNo) &&
           volume.ReadRecord(recNo, rec) &&
           catalog::TrimTrailingBlanks(catalog::FieldText(rec, field).toUpper()) == name;
  };
  for (auto _ : state) {
    found = 0;
    for (const QString& name : names) {
      for (const auto& volume : volumes) {
        if (landsOnName(*volume, catalog::kFieldName1, name) || landsOnName(*volume, catalog::kFieldName2, name)) {
          ++found;
          break;
        }
      }
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = found;
}
BENCHMARK(BM_NameIndexSearch)->Unit(benchmark::kMillisecond);

}  // namespace
