// The galaxy file GALXY/HLEDA.DAT with its number index HLEDA.IND as damaged
// files: the galaxy layer draws what it can read of the zones its charts
// cover, every galaxy it plots has a record that lies whole inside the file
// and loads as the active object, and a look-up by number stays within the
// files. An input holds both files, the DAT first, cut at the part separator;
// without one the IND is missing.
#include "fuzz_support.h"

#include "catalog/active_object.h"
#include "catalog/catalogue_files.h"
#include "catalog/name_lookup.h"
#include "chart/leda_layer.h"
#include "chart/plotted_objects.h"
#include "core/chart_state.h"

#include <QtEndian>
#include <algorithm>

namespace {

const QString kDat = QStringLiteral("GALXY/HLEDA.DAT");
const QString kInd = QStringLiteral("GALXY/HLEDA.IND");
constexpr int kIndexEntry = 8;

// Every galaxy the last drawing plotted: its record lies inside the file and
// loads.
void CheckPlottedGalaxies(qint64 datSize) {
  const int stored = std::min<int>(chart::PlottedCount, chart::kPlottedObjectCapacity);
  for (int i = 0; i < stored; ++i) {
    const chart::PlottedObject& plotted = chart::PlottedObjects[static_cast<std::size_t>(i)];
    if (plotted.DatabaseCode != chart::kLedaCode) continue;
    FUZZ_CHECK(plotted.RecordNumber >= 1);
    FUZZ_CHECK(plotted.RecordNumber - 1 + static_cast<qint64>(chart::kLedaRecordSize) <= datSize);
    FUZZ_CHECK(catalog::LoadObjectRecord(chart::kLedaCode, 0, plotted.RecordNumber).Status ==
               catalog::ObjectLoad::Loaded);
  }
}

// Looks up the first numbers of the index and one no index holds.
void LookUpNumbers(const QByteArray& ind, qint64 datSize) {
  std::vector<qint32> numbers = {0, -1, 2557};
  for (qsizetype at = 4; at + 4 <= ind.size() && numbers.size() < 8; at += kIndexEntry) {
    numbers.push_back(qFromLittleEndian<qint32>(ind.constData() + at));
  }
  for (const qint32 number : numbers) {
    QString typed = QStringLiteral("LEDA %1").arg(number);
    core::ChartState state = core::CurrentChartState;
    catalog::ObjectRecord rec;
    float ra = 0;
    float dec = 0;
    std::int16_t found = 0;
    catalog::FindObjectByName(typed, state, rec, ra, dec, found);
    if (found == 1) {
      FUZZ_CHECK(state.ActiveDatabase == catalog::kGalaxyFileDatabase);
      FUZZ_CHECK(state.ActiveRecordNumber >= 1 &&
                 state.ActiveRecordNumber - 1 + static_cast<qint64>(chart::kLedaRecordSize) <= datSize);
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
  const qint64 datSize = parts[0].size();

  // Narrow fields, where the layer runs: two of the seed's areas (Andromeda,
  // Virgo), one across 0 h and one at the pole; with every label.
  chart::RenderOptions options;
  options.ObjectLabels = 1;
  options.LedaLabels = 1;
  struct Field {
    float Ra, Dec, Size;
  };
  for (const Field& f : {Field{0.71f, 41.3f, 2}, Field{12.45f, 12.5f, 1.5f}, Field{0, 2, 2}, Field{3, 89.5f, 1}}) {
    fuzzsupport::DrawMainChart(f.Ra, f.Dec, f.Size, options);
    CheckPlottedGalaxies(datSize);
  }
  fuzzsupport::PaintMainChart(0.71f, 41.3f, 2, options);
  LookUpNumbers(parts.size() > 1 ? parts[1] : QByteArray(), datSize);
  return 0;
}
