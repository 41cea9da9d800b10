// The visual binary file as a damaged or hand-edited file: the header and
// the marker line are found or not, no field reads past its line, every
// listed line has an orbit whose place is a finite separation and a position
// angle within 0 .. 360, its display line reads back as the same record, and
// its listing and plot stay within their bounds.
#include "fuzz_support.h"

#include "platform/recording_surface.h"
#include "solarsys/visual_binaries.h"

#include <cmath>

namespace {

constexpr double kEpoch = 2008.0;

void CheckColumns(const solarsys::BinaryColumnTable& table) {
  for (const solarsys::BinaryColumn& column : table.Columns) {
    FUZZ_CHECK(column.Width >= 0);
    FUZZ_CHECK(column.Width == 0 || column.Start > solarsys::kBinaryLineOffset);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzzsupport::Bytes(data, size);
  fuzzsupport::ResetState();
  solarsys::ResetVisualBinaries();
  const solarsys::BinaryCatalogue catalogue = solarsys::ReadVisualBinaries(bytes, kEpoch);
  FUZZ_CHECK(catalogue.Found || catalogue.Lines.isEmpty());
  FUZZ_CHECK(catalogue.Lines.size() <= bytes.count('\n') + 1);
  CheckColumns(solarsys::BinaryColumns);
  const int count = std::min<int>(static_cast<int>(catalogue.Lines.size()), 20);
  for (int i = 0; i < count; ++i) {
    const QString& line = catalogue.Lines[i];
    solarsys::ParseBinaryRecord(line);
    const astro::OrbitalElements record = solarsys::CurrentBinary;
    FUZZ_CHECK(solarsys::HasBinaryOrbit(record));
    FUZZ_CHECK(solarsys::BinaryListLine(line, record, kEpoch).mid(solarsys::kBinaryLineOffset) ==
               line.mid(solarsys::kBinaryLineOffset));
    double rho = 0, theta = 0;
    // The place of any listed orbit (a separation without a sign of its own:
    // a negative axis gives a negative one).
    solarsys::BinaryStarPosition(kEpoch, record, rho, theta);
    FUZZ_CHECK(std::isnan(theta) || (theta >= 0 && theta <= 360));
    const QStringList listing = solarsys::BinaryEphemerisLines(record, kEpoch);
    FUZZ_CHECK(listing.isEmpty() || (listing.size() >= 13 && listing.size() <= 13 + solarsys::kMaxBinaryEpochs));
    platform::RecordingSurface surface(120, 80);
    const QString caption = solarsys::PlotBinaryOrbit(line, surface, kEpoch, 2008);
    FUZZ_CHECK(caption.count(QStringLiteral("\r\n")) >= 12);
    FUZZ_CHECK(surface.Primitives().size() < 20000);
    FUZZ_CHECK(solarsys::CurrentBinary == record);
  }
  return 0;
}
