// The visibility prediction of one object with the contrast table already
// kept: report mode with the built-in accessory list (its 27 rows and the
// three searches) and silent mode with the batch run's fixed series.
//
// The reference is the bare lookup: the threshold contrast at 100
// magnifications of the same object, with the table in hand, which is about
// the number of lookups one prediction makes; the ratio shows what the
// rows, the searches and the report cost beyond their lookups.
#include "bench_support.h"

#include "catalog/catalogue_files.h"
#include "objects/magnification_search.h"
#include "objects/visibility_prediction.h"
#include "toolbox/visibility_hooks.h"

#include <QStringList>

namespace {

// The toolbox's built-in accessory list.
const QStringList kDefaultAccessories = toolbox::BuiltInAccessoryLines();

// M 57, as its catalogue record gives it.
catalog::ObjectRecord RingNebula() {
  catalog::ObjectRecord rec;
  catalog::RecordField(1, rec, QStringLiteral("M 57"));
  catalog::RecordField(3, rec, QStringLiteral("PLNNB"));
  catalog::RecordField(4, rec, QStringLiteral("LYR"));
  catalog::RecordField(5, rec, QStringLiteral("18 53.6"));
  catalog::RecordField(6, rec, QStringLiteral("+33 02"));
  catalog::RecordField(7, rec, QStringLiteral("8.8"));
  catalog::RecordField(11, rec, QStringLiteral("1.4'X1.0'"));
  return rec;
}

bool UseDataRoot(benchmark::State& state, objects::VisibilityInputs& inputs) {
  if (!benchsupport::HasDataFiles(state, {"TARVO.RES"})) {
    return false;
  }
  benchsupport::UseDataRoot();
  inputs.AccessoryLines = kDefaultAccessories;
  inputs.RootFolder = benchsupport::DataRoot();
  // The table is read before the timing starts.
  if (objects::LoadContrastTable(inputs.RootFolder) == nullptr) {
    state.SkipWithError("no contrast table in TARVO.RES");
    return false;
  }
  return true;
}

void Predict(benchmark::State& state, objects::PredictionMode mode) {
  objects::VisibilityInputs inputs;
  if (!UseDataRoot(state, inputs)) {
    return;
  }
  benchsupport::SetReference(state, "BM_ThresholdContrastLookups");
  const catalog::ObjectRecord rec = RingNebula();
  for (auto _ : state) {
    float visibility = 0;
    float best = 0;
    objects::VisibilityReport report;
    objects::PredictVisibility(rec, visibility, best, mode, inputs, &report);
    benchmark::DoNotOptimize(visibility);
    benchmark::DoNotOptimize(report.Lines.size());
  }
}

void BM_PredictVisibilityReport(benchmark::State& state) { Predict(state, objects::PredictionMode::Report); }
BENCHMARK(BM_PredictVisibilityReport)->Unit(benchmark::kMicrosecond);

void BM_PredictVisibilitySilent(benchmark::State& state) { Predict(state, objects::PredictionMode::Silent); }
BENCHMARK(BM_PredictVisibilitySilent)->Unit(benchmark::kMicrosecond);

// Reference: 100 threshold-contrast lookups of M 57 between 34x and 635x
// with the table in hand.
void BM_ThresholdContrastLookups(benchmark::State& state) {
  objects::VisibilityInputs inputs;
  if (!UseDataRoot(state, inputs)) {
    return;
  }
  const auto table = objects::LoadContrastTable(inputs.RootFolder);
  objects::PredictionValues values;
  values.Table = table.get();
  values.Aperture = 254;
  values.Transmission = 0.7f;
  values.SkyBrightness = objects::SkyBrightnessFromLimit(6.5f);
  values.MajorAxis = 1.4f;
  values.MinorAxis = 1.0f;
  values.Magnitude = 8.8f;
  for (auto _ : state) {
    float sum = 0;
    for (int i = 0; i < 100; ++i) {
      sum += objects::ContrastDeficit(values, 34.0f + 6.0f * static_cast<float>(i)).Deficit;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ThresholdContrastLookups)->Unit(benchmark::kMicrosecond);

}  // namespace
