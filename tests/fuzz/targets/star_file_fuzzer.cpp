// A zoned star file (CONSTEL.DAT) as a damaged file: every block the reader
// hands out lies inside the file and within its table bounds, and the star
// pass of a chart draws from it without failing.
#include "fuzz_support.h"

#include "chart/star_file.h"
#include "core/chart_state.h"

namespace {

void ReadEverything(const QString& path, qint64 size) {
  chart::StarFile file;
  FUZZ_CHECK(file.Open(path));
  FUZZ_CHECK(file.RecordLength() == 0 || file.RecordLength() == 5 || file.RecordLength() == 7);

  const std::vector<chart::FigureSegment> figures = file.ReadFigures();
  FUZZ_CHECK(figures.size() <= static_cast<std::size_t>(chart::kMaxFigureSegments));
  FUZZ_CHECK(static_cast<qint64>(figures.size()) * chart::kFigureSegmentSize <= size);

  const int bright = file.BrightCount();
  FUZZ_CHECK(bright >= 0 && bright <= chart::kMaxBrightStars);
  FUZZ_CHECK(static_cast<qint64>(bright) * chart::kBrightStarSize <= size);
  const std::vector<chart::BrightStar> stars = file.ReadBrightStars(-5, bright + 5);
  FUZZ_CHECK(static_cast<int>(stars.size()) == bright);
  float ra = 0;
  FUZZ_CHECK(!file.ReadBrightRa(-1, ra) && !file.ReadBrightRa(bright, ra));
  if (bright > 0) {
    FUZZ_CHECK(file.ReadBrightRa(bright - 1, ra));
  }

  if (!file.ReadZoneIndex()) return;
  std::vector<chart::ZoneStar> zone;
  for (int k = 0; k < chart::kZoneCount; ++k) {
    const chart::ZoneEntry entry = file.Zone(k);
    FUZZ_CHECK(entry.Count >= 0 && entry.Count <= chart::kMaxZoneRecords);
    if (entry.Count == 0) continue;
    FUZZ_CHECK(entry.FirstRecord >= 1);
    FUZZ_CHECK(entry.FirstRecord - 1 + static_cast<qint64>(entry.Count) * file.RecordLength() <= size);
    FUZZ_CHECK(file.ReadZone(k, 0, entry.Count + 10, zone));
    FUZZ_CHECK(static_cast<int>(zone.size()) == entry.Count);
    chart::ZoneStar last;
    FUZZ_CHECK(file.ReadLastRecord(k, last));
  }
  FUZZ_CHECK(file.Zone(-1).Count == 0 && file.Zone(chart::kZoneCount).Count == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::StartWithBareResourceFile();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::ResetState();
  fuzzsupport::WriteRootFile(QStringLiteral("CONSTEL.DAT"), fuzzsupport::Bytes(data, size));
  ReadEverything(fuzzsupport::Root() + QStringLiteral("CONSTEL.DAT"), static_cast<qint64>(size));

  // The star pass over a wide field, a small one near the pole and one
  // across 0 h, with the bright-star block and the zones.
  core::CurrentChartState.StarLimit = 8;
  chart::RenderOptions options;
  options.ShowMagnitudeLabels = 1;
  options.SpectralColours = 1;
  fuzzsupport::DrawMainChart(6, 10, 60, options);
  fuzzsupport::DrawMainChart(2.5f, 89, 5, options);
  fuzzsupport::DrawMainChart(0, -20, 20, options);
  return 0;
}
