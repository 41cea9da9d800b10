// The settings file ORVANTIX.INI as a damaged or hand-made file: the reader
// takes it whole or refuses it with one message, every value it takes lies
// in its range, and what it took survives a write and a second read.
#include "fuzz_support.h"

#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/observer_site.h"
#include "core/settings_file.h"

#include <cmath>
#include <initializer_list>

namespace {

bool Within(float value, float low, float high) { return value >= low && value <= high; }

template <class T>
bool OneOf(T value, std::initializer_list<T> allowed) {
  for (T a : allowed) {
    if (a == value) return true;
  }
  return false;
}

void CheckTakenValues() {
  const core::ChartState& c = core::CurrentChartState;
  FUZZ_CHECK(Within(c.FieldOfView, 0.01f, 360));
  FUZZ_CHECK(Within(c.StarLimit, 0, 20));
  FUZZ_CHECK(Within(c.StarLimitOffset, -10, 10));
  FUZZ_CHECK(Within(c.StarSizeOffset, -10, 10));
  FUZZ_CHECK(Within(c.MagnitudeContrast, 1, 10));
  FUZZ_CHECK(OneOf<int16_t>(c.DsoDisplay, {1, 0, -1, -2}));
  FUZZ_CHECK(Within(c.CentreRA, 0, 24));
  FUZZ_CHECK(Within(c.CentreDec, -90, 90));
  FUZZ_CHECK(Within(core::TimeZoneOffset, -14, 14));
  FUZZ_CHECK(OneOf<int16_t>(c.InstrumentType, {0, 1, 2, 3}));
  FUZZ_CHECK(core::MapViewField > 0 && core::MapViewField <= 360);
  FUZZ_CHECK(Within(core::FindViewField, 0.01f, 360));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::Start();
  // The settings are only trusted in a complete data root.
  for (const char* name : {"TARVO.RES", "GENERAL/SAC.DAT", "GENERAL/SAC.IND"}) {
    fuzzsupport::WriteRootFile(QString::fromLatin1(name), QByteArray());
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::ResetState();
  const QByteArray input = fuzzsupport::Bytes(data, size);
  fuzzsupport::WriteRootFile(QString::fromLatin1(core::kSettingsFileName), input);

  const core::ChartState before = core::CurrentChartState;
  const core::ColourTable coloursBefore = core::ScreenColours;
  const int16_t taken = core::ReadIniFile();
  if (taken != 1) {
    // Refused: one message, and nothing of the file taken.
    FUZZ_CHECK(taken == 0);
    FUZZ_CHECK(fuzzsupport::MessageCount() == 1);
    FUZZ_CHECK(core::CurrentChartState == before);
    FUZZ_CHECK(core::ScreenColours == coloursBefore);
    return 0;
  }
  FUZZ_CHECK(input.size() >= core::kSettingsFileMinimumSize);
  FUZZ_CHECK(fuzzsupport::MessageCount() == 0);
  CheckTakenValues();

  // What was taken is written back and read again unchanged (the centre
  // object is written as the custom position).
  FUZZ_CHECK(core::WriteIniFile(2));
  core::ChartState first = core::CurrentChartState;
  const core::ColourTable firstColours = core::ScreenColours;
  FUZZ_CHECK(core::ReadIniFile() == 1);
  first.CentreObjectName = core::CurrentChartState.CentreObjectName;
  FUZZ_CHECK(core::CurrentChartState == first);
  FUZZ_CHECK(core::ScreenColours == firstColours);
  return 0;
}
