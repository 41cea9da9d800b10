// The ephemeris series: the Sun's place (the Earth's complete VSOP87 series),
// a full evaluation of the Moon, all planets, the Sun, the Moon and the
// planets of one instant, the night information of one date and the night
// reports of a year at two latitudes, each against a bare pass over series in
// memory or one place of the Sun, so that the figures compare on a noisy
// machine.
//
// The series files come from the data root folder (bench_support.h);
// bench/run.sh builds it and runs this program with the others.
#include "bench_support.h"

#include "astro/body_records.h"
#include "astro/moon_ephemeris.h"
#include "astro/night_info.h"
#include "astro/planet_ephemeris.h"
#include "astro/planet_magnitudes.h"
#include "astro/vsop87.h"
#include "core/map_time.h"

namespace {

using namespace astro;

constexpr double kStartJd = 2460000.5;

bool UseDataRoot(benchmark::State& state) {
  if (!benchsupport::HasDataFiles(state, {"EPHEM/VSOP87.BIN", "EPHEM/MOON.BIN", "TARVO.RES"})) {
    return false;
  }
  benchsupport::UseDataRoot();
  return true;
}

// The Sun's place: the Earth's complete series, the FK5 correction, the
// obliquity and the precession to J2000.0.
void BM_SunPosition(benchmark::State& state) {
  if (!UseDataRoot(state)) {
    return;
  }
  benchsupport::SetReference(state, "BM_Vsop87EarthInMemory");
  BodyPosition sun;
  double jd = kStartJd;
  for (auto _ : state) {
    double ra = 0;
    double dec = 0;
    benchmark::DoNotOptimize(SunPosition(jd, ra, dec, sun));
    benchmark::DoNotOptimize(ra);
    jd += 0.37;
  }
}
BENCHMARK(BM_SunPosition);

// The series of VSOP87 bodies first .. last (the file's order, the Earth
// first) summed from memory, no file look-up.
void SumSeriesInMemory(benchmark::State& state, int first, int last) {
  if (!UseDataRoot(state)) {
    return;
  }
  std::shared_ptr<const Vsop87Series> series;
  if (LoadSeriesFile(EphemerisFilePath(QString::fromLatin1(kVsop87FileName)), series) != SeriesFileStatus::Ok) {
    state.SkipWithError("the series file could not be read");
    return;
  }
  double jd = kStartJd;
  for (auto _ : state) {
    for (int index = first; index <= last; ++index) {
      double L = 0;
      double B = 0;
      double R = 0;
      Vsop87Evaluate(*series, jd, index, Fk5::Apply, L, B, R);
      benchmark::DoNotOptimize(L);
    }
    jd += 0.37;
  }
}

// Reference for the Sun: the Earth's series.
void BM_Vsop87EarthInMemory(benchmark::State& state) { SumSeriesInMemory(state, 0, 0); }
BENCHMARK(BM_Vsop87EarthInMemory);

// The full Moon: its 120 terms, nutation (from the resource file), the
// parallax, precession, the Sun of the date, the phase, rise, transit and set
// and the report text.
void BM_MoonEphemerisFull(benchmark::State& state) {
  if (!UseDataRoot(state)) {
    return;
  }
  benchsupport::SetReference(state, "BM_MoonEphemerisPlaceOnly");
  BodyPosition moon;
  QString report;
  double jd = kStartJd;
  for (auto _ : state) {
    double ra = 0;
    double dec = 0;
    benchmark::DoNotOptimize(MoonEphemeris(jd, 0, ra, dec, moon, &report));
    benchmark::DoNotOptimize(report);
    jd += 0.37;
  }
}
BENCHMARK(BM_MoonEphemerisFull);

// Reference for the Moon: the place-only mode (no Sun, no report).
void BM_MoonEphemerisPlaceOnly(benchmark::State& state) {
  if (!UseDataRoot(state)) {
    return;
  }
  BodyPosition moon;
  double jd = kStartJd;
  for (auto _ : state) {
    double ra = 0;
    double dec = 0;
    benchmark::DoNotOptimize(MoonEphemeris(jd, kMoonPlaceOnly, ra, dec, moon));
    benchmark::DoNotOptimize(ra);
    jd += 0.37;
  }
}
BENCHMARK(BM_MoonEphemerisPlaceOnly);

// Mercury to Pluto at one instant with the full theory (light time,
// aberration, nutation, parallax, rise and set, magnitudes).
void AllPlanets(double jd) {
  BodyPosition body;
  for (int16_t planet = 0; planet <= 7; ++planet) {
    double ra = 0;
    double dec = 0;
    benchmark::DoNotOptimize(PlanetEphemeris(planet, jd, ra, dec, body));
    benchmark::DoNotOptimize(ra);
  }
}

// One place of every body, so that the series files are read before the
// timing.
void ReadSeriesFiles() {
  BodyPosition body;
  double ra = 0;
  double dec = 0;
  SunPosition(kStartJd - 1, ra, dec, body);
  MoonEphemeris(kStartJd - 1, 0, ra, dec, body);
  for (int16_t planet = 0; planet <= 7; ++planet) {
    PlanetEphemeris(planet, kStartJd - 1, ra, dec, body);
  }
}

// The Sun, the full Moon and every planet of one instant: what a chart with
// the solar system needs.
void SunMoonAndPlanets(double jd) {
  BodyPosition sun;
  BodyPosition moon;
  double ra = 0;
  double dec = 0;
  benchmark::DoNotOptimize(SunPosition(jd, ra, dec, sun));
  benchmark::DoNotOptimize(MoonEphemeris(jd, 0, ra, dec, moon));
  AllPlanets(jd);
}

// Times `places` over a run of instants, against every VSOP87 body summed
// once.
void TimePlacesAgainstVsop87(benchmark::State& state, void (*places)(double jd)) {
  if (!UseDataRoot(state) || !benchsupport::HasDataFiles(state, {"EPHEM/PLUTO.BIN"})) {
    return;
  }
  benchsupport::SetReference(state, "BM_Vsop87AllBodiesInMemory");
  ReadSeriesFiles();
  double jd = kStartJd;
  for (auto _ : state) {
    places(jd);
    jd += 0.37;
  }
}

void BM_AllPlanets(benchmark::State& state) { TimePlacesAgainstVsop87(state, AllPlanets); }
BENCHMARK(BM_AllPlanets);

void BM_SunMoonAndPlanets(benchmark::State& state) { TimePlacesAgainstVsop87(state, SunMoonAndPlanets); }
BENCHMARK(BM_SunMoonAndPlanets);

// Reference for the planets: every body of the VSOP87 file (the Earth and
// the planets) summed once.
void BM_Vsop87AllBodiesInMemory(benchmark::State& state) {
  int last = 0;
  while (BodyFromVsop87Index(last + 1)) {
    ++last;
  }
  SumSeriesInMemory(state, 0, last);
}
BENCHMARK(BM_Vsop87AllBodiesInMemory);

// The night information of one date: the sky time from the map time text,
// the Sun's and the Moon's events of the night and every planet-table row.
// Compared with one place of the Sun.
void BM_NightInformation(benchmark::State& state) {
  if (!UseDataRoot(state) || !benchsupport::HasDataFiles(state, {"EPHEM/PLUTO.BIN"})) {
    return;
  }
  benchsupport::SetReference(state, "BM_SunPosition");
  core::SiteBoxes.Text13[core::kLatitudeDegreesBox] = QStringLiteral("40.4");
  core::SiteBoxes.Text13[core::kLongitudeDegreesBox] = QStringLiteral("3.7");
  core::SiteBoxes.GmtOffset = QStringLiteral("+1");
  core::MapTimeText = QStringLiteral("2026-03-20 22:00:00");
  for (auto _ : state) {
    ComputeNightInfo(kNightInfoFull);
    benchmark::DoNotOptimize(SunsetJD);
  }
}
BENCHMARK(BM_NightInformation);

// The night-information report as the toolbox's command lists it, M 31 the
// active object: the reports of 22:00 on the 15th of each month of 2025 (GMT
// offset +1), at the benchmarks' site and at 69.65 N 18.96 E, where the Sun
// and the Moon culminate close to the horizon on many days and their
// crossings have to be looked for through the day. Compared with one place
// of the Sun.
void NightReportsOfAYear(benchmark::State& state, const QString& latitude, const QString& westLongitude) {
  if (!UseDataRoot(state) || !benchsupport::HasDataFiles(state, {"EPHEM/PLUTO.BIN"})) {
    return;
  }
  benchsupport::SetReference(state, "BM_SunPosition");
  LoadMeanElementTable(benchsupport::DataRoot());
  core::SiteBoxes.Text13[core::kLatitudeDegreesBox] = latitude;
  core::SiteBoxes.Text13[core::kLongitudeDegreesBox] = westLongitude;
  core::SiteBoxes.GmtOffset = QStringLiteral("+1");
  const NightTarget m31{QStringLiteral("NGC 224"), 0.7117, 41.27};
  for (auto _ : state) {
    for (int month = 1; month <= 12; ++month) {
      core::MapTimeText = QStringLiteral("2025-%1-15 22:00:00").arg(month, 2, 10, QLatin1Char('0'));
      benchmark::DoNotOptimize(NightInformationReport(m31).size());
    }
  }
}

void BM_NightReports40North(benchmark::State& state) {
  NightReportsOfAYear(state, QStringLiteral("40.4"), QStringLiteral("3.7"));
}
BENCHMARK(BM_NightReports40North)->Unit(benchmark::kMillisecond);

void BM_NightReports69North(benchmark::State& state) {
  NightReportsOfAYear(state, QStringLiteral("69.65"), QStringLiteral("341.04"));
}
BENCHMARK(BM_NightReports69North)->Unit(benchmark::kMillisecond);

}  // namespace
