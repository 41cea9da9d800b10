// The orbit explorer: its activation on a minor planet (the 73 rows of the
// ephemeris, the list, the brightest row and the physical data), and a save
// of one body into an element file of 750,000 lines (target 5 s: the copy,
// the read-back check and the renames).
#include "bench_support.h"

#include "astro/body_records.h"
#include "core/map_time.h"
#include "solarsys/element_save.h"
#include "solarsys/orbit_explorer.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {

constexpr int kSaveFileLines = 750000;

// No reference benchmark is set here, so the time stands alone. The elements are filled in before
// the loop, so filling them is not timed.
void BM_ExplorerActivation(benchmark::State& state) {
  if (!benchsupport::HasDataFiles(state, {"EPHEM/VSOP87.BIN"})) return;
  benchsupport::EnsureGuiApplication();
  benchsupport::UseDataRoot();
  core::MapTimeText = QStringLiteral("2024-03-15 21:40:00");
  // A reference to the shared record, not a copy: these values stay in place after the benchmark
  // ends.
  astro::OrbitalElements& ceres = astro::LastAsteroidElements;
  ceres.Kind = astro::kMinorPlanetOrbit;
  ceres.Name = QStringLiteral("Ceres");
  ceres.EpochJD = 2460600.5;
  ceres.PerihelionOrAxis = 2.7663;
  ceres.Eccentricity = 0.0786;
  ceres.Inclination = 10.5868;
  ceres.ArgPerihelion = 73.298;
  ceres.AscendingNode = 80.255;
  ceres.PerihelionTimeOrMeanAnomaly = 200;
  ceres.MagH = 3.34;
  ceres.MagG = 0.12;
  for (auto _ : state) {
    // Each pass builds a new window, so its construction and destruction are timed along with the
    // activation.
    solarsys::edelorb window;
    window.Label1[2]->setText(QStringLiteral("Semimajor axis in astronomical units"));
    window.Activate();
    benchmark::DoNotOptimize(window.ExplorerRowCount);
    window.ExitExplorer();
  }
}
BENCHMARK(BM_ExplorerActivation)->Unit(benchmark::kMillisecond);

void BM_SaveInto750000Lines(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/AST2_JPL.TXT");
  // The widths of the letter runs set the columns the body lines must keep. The name takes 20
  // places and a blank, hence the padding to 21, and the epoch 60600 fills the five of JJJJJ
  // (2460600.5 - 2400000.5).
  const QByteArray key = "LLLLLLLLLLLLLLLLLLLL JJJJJ AAAAAAAAAA EEEEEEEEEE IIIIIIIIII WWWWWWWWWW NNNNNNNNNN "
                         "MMMMMMMMMMMMMM HHHHH GGGGG RRRRR";
  {
    QByteArray out = "Synthetic minor planets\r\n[DATA]\r\n" + key + "\r\n";
    // A line takes 116 bytes with its line end, so 130 leaves room for the heading too and the
    // text never has to move while it grows.
    out.reserve(kSaveFileLines * 130);
    for (int i = 0; i < kSaveFileLines; ++i) {
      out += QByteArray::number(i).leftJustified(21, ' ') +
             "60600 2.7663     0.0786     10.5868    73.2980    80.2550    200.0          3.34  0.12  MPC  \r\n";
    }
    // Leaving this block closes the file, which writes out what is still buffered, and frees the
    // text before the timing starts.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
      state.SkipWithError("the synthetic file could not be written");
      return;
    }
  }
  // In the order of the key line's columns. The name 375000 is that of the line halfway down the
  // file.
  const solarsys::ElementFieldTexts fields = {
      QStringLiteral("375000"), QStringLiteral("2460600.5"), QStringLiteral("2.7675"), QStringLiteral("0.0789"),
      QStringLiteral("10.59"),  QStringLiteral("73.3"),      QStringLiteral("80.26"),  QStringLiteral("205.5"),
      QStringLiteral("3.3"),    QStringLiteral("0.15"),      QStringLiteral("MPC")};
  for (auto _ : state) {
    const solarsys::ElementSaveResult result = solarsys::SaveElementLine(path, astro::kMinorPlanetOrbit, fields);
    if (result.Status != solarsys::ElementSaveStatus::Saved) state.SkipWithError("the save failed");
  }
}
// The count is fixed so that the large file is built only once; the second pass saves into the
// file the first one left.
BENCHMARK(BM_SaveInto750000Lines)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
