// A catalogue volume (SAC.DAT and SAC.IND of GENERAL) as damaged files: a
// volume whose files do not fit together does not open and says why; one
// that opens gives every record, index lookups and name lookups stay within
// it, the records' texts are read as the program reads them, and an index
// rebuilt from the records is sorted. An input holds both files, the DAT
// first, cut at the part separator; without one the IND is missing.
#include "fuzz_support.h"

#include "catalog/catalogue_files.h"
#include "catalog/database_builder.h"
#include "catalog/name_lookup.h"
#include "catalog/object_summary.h"
#include "catalog/record_helpers.h"
#include "core/chart_state.h"

#include <optional>

namespace {

const QString kDat = QStringLiteral("GENERAL/SAC.DAT");
const QString kInd = QStringLiteral("GENERAL/SAC.IND");

// The records are used as every reader of a record uses them.
void UseRecord(catalog::ObjectRecord rec) {
  float ra = 0;
  float dec = 0;
  catalog::ParseRecordRaDec(rec, ra, dec);
  catalog::RecordSummary(rec);
  for (int style : {catalog::kSummaryStyle, catalog::kObjectListSummaryStyle}) {
    QString summary;
    catalog::ObjectRecord copy = rec;
    catalog::FormatObjectSummary(style, copy, summary, 40);
    FUZZ_CHECK(summary.size() == 40);
  }
}

void LookUpNames(catalog::CatalogueVolume& volume) {
  const int n = volume.RecordCount();
  for (int column = 0; column < catalog::kIndexColumns; ++column) {
    const int field = catalog::IndexedField(column);
    for (const char* text : {"M 31", "NGC 224", "1", "-05 23", "AND", "GALXY"}) {
      catalog::ObjectRecord scratch;
      const std::optional<int> lower = catalog::FindIndexPosition(volume, field, column, scratch,
                                                                  QString::fromLatin1(text), catalog::IndexBound::Lower);
      FUZZ_CHECK(!lower || (*lower >= 1 && *lower <= n + 1));
      catalog::ObjectRecord scratch2;
      const std::optional<int> upper = catalog::FindIndexPosition(volume, field, column, scratch2,
                                                                  QString::fromLatin1(text), catalog::IndexBound::Upper);
      FUZZ_CHECK(!upper || (*upper >= 0 && *upper <= n));
    }
  }
  for (const char* name : {"M 31", "m31", "NGC 7000", "R AND", "NSV 1234", "224"}) {
    QString typed = QString::fromLatin1(name);
    core::ChartState state = core::CurrentChartState;
    catalog::ObjectRecord rec;
    float ra = 0;
    float dec = 0;
    std::int16_t found = 0;
    catalog::FindObjectByName(typed, state, rec, ra, dec, found);
    FUZZ_CHECK(found == 0 || (state.ActiveRecordNumber >= 1 && state.ActiveRecordNumber <= n));
  }
}

// After a rebuild every index column is in the order of its keys.
void CheckRebuiltIndex(const QString& datPath, const QString& indPath) {
  catalog::CatalogueVolume volume;
  FUZZ_CHECK(volume.Open(datPath, indPath));
  const int n = volume.RecordCount();
  for (int column = 0; column < catalog::kIndexColumns; ++column) {
    const int field = catalog::IndexedField(column);
    std::int32_t previous = 0;
    for (int k = 1; k <= n; ++k) {
      catalog::ObjectRecord rec;
      const std::optional<std::int32_t> key =
          catalog::IndexKey(volume, k, rec, field, column, catalog::FieldWidth(field));
      FUZZ_CHECK(key.has_value());
      FUZZ_CHECK(k == 1 || *key >= previous);
      previous = *key;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::StartWithBareResourceFile();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<QByteArray> parts = fuzzsupport::ResetAndWriteParts(data, size, {kDat, kInd});
  const QString datPath = fuzzsupport::Root() + kDat;
  const QString indPath = fuzzsupport::Root() + kInd;

  catalog::CatalogueVolume volume;
  if (!volume.Open(datPath, indPath)) {
    FUZZ_CHECK(!volume.ErrorText().isEmpty());
    LookUpNames(volume);
  } else {
    const int n = volume.RecordCount();
    FUZZ_CHECK(n >= 0 && n <= catalog::kMaxVolumeRecords);
    FUZZ_CHECK(static_cast<qint64>(n) * catalog::kObjectRecordSize <= parts[0].size());
    catalog::ObjectRecord rec;
    FUZZ_CHECK(!volume.ReadRecord(0, rec) && !volume.ReadRecord(n + 1, rec));
    for (int r = 1; r <= n; ++r) {
      FUZZ_CHECK(volume.ReadRecord(r, rec));
      UseRecord(rec);
    }
    for (int column = 0; column < catalog::kIndexColumns; ++column) {
      for (int k = 1; k <= n; ++k) {
        int recNo = 0;
        if (volume.ReadIndexEntry(column, k, recNo)) {
          FUZZ_CHECK(recNo >= 1 && recNo <= n);
        }
      }
    }
    LookUpNames(volume);
  }
  volume.Close();

  // The index rebuilt from the records.
  if (catalog::RebuildIndex(datPath, {})) {
    CheckRebuiltIndex(datPath, indPath);
  }
  return 0;
}
