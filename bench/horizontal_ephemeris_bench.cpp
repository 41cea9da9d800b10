// The horizontal ephemerides: one sample of a target with the Sun and the Moon
// against the Moon's place alone (the sample's costliest step), and the
// 97-row list against one sample, so that the figures compare on a noisy
// machine.
//
// The Moon's series file comes from the data root folder (bench_support.h);
// bench/run.sh builds it and runs this program with the others.
#include "bench_support.h"

#include "astro/body_records.h"
#include "astro/moon_ephemeris.h"
#include "astro/night_info.h"
#include "catalog/active_object.h"
#include "core/map_time.h"
#include "core/observer_site.h"
#include "timeplots/horizontal_ephemeris.h"
#include "timeplots/horizontal_sample.h"

namespace {

constexpr double kStartJd = 2460000.5;

bool UseDataRoot(benchmark::State& state) {
  if (!benchsupport::HasDataFiles(state, {"EPHEM/MOON.BIN", "TARVO.RES"})) {
    return false;
  }
  benchsupport::UseDataRoot();
  core::SiteLatitude = 40;
  core::SiteLongitude = 3.7f;
  core::TimeZoneOffset = 1;
  return true;
}

// Reference: the Moon's topocentric place of one instant.
void BM_MoonPlaceOnly(benchmark::State& state) {
  if (!UseDataRoot(state)) {
    return;
  }
  astro::BodyPosition body;
  double jd = kStartJd;
  for (auto _ : state) {
    double ra = 0;
    double dec = 0;
    benchmark::DoNotOptimize(astro::MoonEphemeris(jd, astro::kMoonPlaceOnly, ra, dec, body));
    benchmark::DoNotOptimize(ra);
    jd += 0.021;
  }
}
BENCHMARK(BM_MoonPlaceOnly);

// One sample: the target precessed to the date, the low-accuracy Sun and the
// Moon, each turned to the horizon.
void BM_HorizontalSample(benchmark::State& state) {
  if (!UseDataRoot(state)) {
    return;
  }
  benchsupport::SetReference(state, "BM_MoonPlaceOnly");
  double jd = kStartJd;
  for (auto _ : state) {
    benchmark::DoNotOptimize(timeplots::ComputeHorizontalSample(jd, 0.7117f, 41.27f));
    jd += 0.021;
  }
}
BENCHMARK(BM_HorizontalSample);

// The list of 97 rows with its heading, for M 31 at the map time.
void BM_HorizontalEphemerisList(benchmark::State& state) {
  if (!UseDataRoot(state)) {
    return;
  }
  benchsupport::SetReference(state, "BM_HorizontalSample");
  core::MapTimeText = QStringLiteral("2024-03-15 21:40:00");
  catalog::ActiveObject.Name1 = QStringLiteral("NGC 224");
  catalog::ActiveObject.RaText = QStringLiteral("00 42.7");
  catalog::ActiveObject.DecText = QStringLiteral("+41 16");
  catalog::ActiveObject.Magnitude = QStringLiteral(" 3.4");
  const timeplots::EphemerisRun run = timeplots::BeginEphemerisRun();
  for (auto _ : state) {
    benchmark::DoNotOptimize(timeplots::HorizontalEphemerisLines(run));
  }
}
BENCHMARK(BM_HorizontalEphemerisList);

}  // namespace
