// A track file (the user's text file of sky positions) as a damaged or
// hand-edited file: reading it position by position ends after at most one
// call per line, every call gives a position or a break, and the track is
// drawn over main charts without failing.
#include "fuzz_support.h"

#include "chart/track_overlays.h"

namespace {

const QString kTrack = QStringLiteral("TRACK.TXT");

void ReadEverything(const QString& path, qsizetype lineCount) {
  chart::TrackReading state;
  QString label;
  float ra = 0;
  float dec = 0;
  qint64 calls = 0;
  while (true) {
    int16_t penFlag = -1;
    chart::ReadTrackPoint(path, label, state, ra, dec, penFlag);
    if (state.State.isEmpty()) break;
    FUZZ_CHECK(penFlag == 0 || penFlag == 1);
    FUZZ_CHECK(++calls <= lineCount);
  }
  FUZZ_CHECK(state.Lines.isEmpty() && state.Next == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::StartWithBareResourceFile();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzzsupport::Bytes(data, size);
  fuzzsupport::ResetState();
  fuzzsupport::WriteRootFile(kTrack, bytes);
  const QString path = fuzzsupport::Root() + kTrack;
  ReadEverything(path, bytes.count('\n') + 1);

  chart::RenderOptions options;
  options.TrackFileName = path;
  fuzzsupport::DrawMainChart(0.71f, 41.3f, 10, options);
  fuzzsupport::DrawMainChart(0, -30, 90, options);
  fuzzsupport::PaintMainChart(0.71f, 41.3f, 10, options);
  return 0;
}
