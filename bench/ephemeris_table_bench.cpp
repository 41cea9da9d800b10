// The day-by-day ephemeris table: one year (368 rows) with every column and
// all eight planets ticked (target about 3 s), against the night information
// of the same 368 dates alone, which every row computes first; and that night
// information at 69.65 N against the same at the table's site.
//
// The series files and the constellation limits come from the data root
// folder (bench_support.h); bench/run.sh builds it and runs this program with
// the others.
#include "bench_support.h"

#include "astro/night_info.h"
#include "astro/sky_coordinates.h"
#include "astro/sky_time.h"
#include "core/map_time.h"
#include "core/observer_site.h"
#include "timeplots/ephemeris_table.h"

namespace {

constexpr int kYear = 366;

bool UseDataRoot(benchmark::State& state) {
  if (!benchsupport::HasDataFiles(state, {"EPHEM/VSOP87.BIN", "EPHEM/MOON.BIN", "EPHEM/PLUTO.BIN", "TARVO.RES"})) {
    return false;
  }
  benchsupport::UseDataRoot();
  core::SiteBoxes.Text13[core::kLatitudeDegreesBox] = QStringLiteral("40.4");
  core::SiteBoxes.Text13[core::kLongitudeDegreesBox] = QStringLiteral("3.7");
  core::SiteBoxes.GmtOffset = QStringLiteral("+1");
  core::MapTimeText = QStringLiteral("2026-03-20 22:00:00");
  return true;
}

void BM_EphemerisTableOneYearAllPlanets(benchmark::State& state) {
  if (!UseDataRoot(state)) {
    return;
  }
  benchsupport::SetReference(state, "BM_NightInformationOfAYear");
  astro::ConstellationLimitTable limits;
  astro::LoadConstellationLimits(benchsupport::DataRoot(), limits);
  timeplots::EphemerisTableOptions options;
  options.Ticked.fill(true);
  options.SpanDays = kYear;
  for (auto _ : state) {
    const timeplots::TableLines table = timeplots::MakeEphemerisTable(limits, options);
    benchmark::DoNotOptimize(table.Lines.size());
  }
}
BENCHMARK(BM_EphemerisTableOneYearAllPlanets)->Unit(benchmark::kMillisecond)->Iterations(1);

// The night information (mode 10) of the table's 368 dates.
void NightInformationOfAYear(benchmark::State& state) {
  for (auto _ : state) {
    astro::ComputeNightInfo(astro::kNightInfoFull);
    const double start = astro::JulianDayAt0h;
    for (int i = -1; i <= kYear; ++i) {
      astro::JulianDayAt0h = start + i;
      astro::CurrentJulianDay = astro::JulianDayAt0h;
      astro::ComputeNightInfo(astro::kNightInfoFromJulianDay);
    }
    benchmark::DoNotOptimize(astro::SunsetJD);
  }
}

// Reference: the night information of the table's dates at its site.
void BM_NightInformationOfAYear(benchmark::State& state) {
  if (!UseDataRoot(state)) {
    return;
  }
  NightInformationOfAYear(state);
}
BENCHMARK(BM_NightInformationOfAYear)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same at 69.65 N 18.96 E, where the Sun and the Moon culminate close to
// the horizon on many days and their crossings have to be looked for through
// the day.
void BM_NightInformationOfAYearAt69North(benchmark::State& state) {
  if (!UseDataRoot(state)) {
    return;
  }
  benchsupport::SetReference(state, "BM_NightInformationOfAYear");
  core::SiteBoxes.Text13[core::kLatitudeDegreesBox] = QStringLiteral("69.65");
  core::SiteBoxes.Text13[core::kLongitudeDegreesBox] = QStringLiteral("341.04");
  NightInformationOfAYear(state);
}
BENCHMARK(BM_NightInformationOfAYearAt69North)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
