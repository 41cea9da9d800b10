#include "mapwin/chart_centre.h"

#include "catalog/active_object.h"
#include "catalog/catalogue_files.h"
#include "catalog/record_helpers.h"
#include "core/chart_state.h"
#include "core/number_text.h"
#include "mapwin/map_tools.h"

#include <algorithm>
#include <cmath>

namespace mapwin {

namespace {

const QString kCustomCentreName = QStringLiteral("[CUSTOM]");

void SetCentre(float ra, float dec, const QString& name) {
  for (core::ChartState* state : {&core::SavedChartState, &core::CurrentChartState}) {
    state->CentreRA = ra;
    state->CentreDec = dec;
    state->CentreObjectName = name;
  }
}

}  // namespace

void MoveChartCentre(float ra, float dec, CentreObject follows) {
  if (!std::isfinite(ra)) ra = 0;
  if (!std::isfinite(dec)) dec = 0;
  ra = std::fmod(ra, 24.0f);
  if (ra < 0) ra += 24;
  // A right ascension a hair below 0 h comes out of the sum above as 24 h.
  if (ra >= 24) ra = 0;
  dec = std::clamp(dec, -90.0f, 90.0f);
  if (follows == CentreObject::Named) {
    SetCentre(ra, dec, catalog::ActiveObject.Name1);
    return;
  }
  const catalog::PlaceTexts texts = catalog::DecimalPlaceTexts(ra, dec);
  // The place the record gives is the centre: a right ascension that float
  // arithmetic leaves a hair from 0 h (or 24 h) reads 0 h in both.
  if (core::ParseNumber(QStringView(texts.RaText)) == 0) ra = 0;
  SetCentre(ra, dec, kCustomCentreName);
  catalog::ObjectRecord& a = catalog::ActiveObject;
  catalog::RecordField(catalog::kFieldRaText, a, texts.RaText);
  catalog::RecordField(catalog::kFieldDecText, a, texts.DecText);
  ShowCustomActiveObject();
}

void MoveChartCentreToActiveObject() {
  float ra = 0;
  float dec = 0;
  catalog::ParseRecordRaDec(catalog::ActiveObject, ra, dec);
  MoveChartCentre(ra, dec, catalog::IsCustomPosition(catalog::ActiveObject) ? CentreObject::Custom : CentreObject::Named);
}

}  // namespace mapwin
