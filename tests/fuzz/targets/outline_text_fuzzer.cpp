// An outline text file as a damaged or hand-made file: the points read stay
// within the outline table, the compile reads the same pairs and its records
// read back as them, the loader keeps its count and current point
// within the table, and what the editor writes of the points reads back as
// the same points.
#include "fuzz_support.h"

#include "chart/outline_file.h"
#include "chart/outline_overlay.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Seven digits of a value near the end of the Single range may round past
// it; such values are no sky positions and are not compared.
bool Close(float a, float b) {
  if (std::fabs(b) > 1e37f) return true;
  return std::fabs(a - b) <= 1e-6f * std::max(std::fabs(a), std::fabs(b)) + 1e-37f;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::ResetState();
  const QByteArray bytes = fuzzsupport::Bytes(data, size);
  const std::vector<chart::OutlinePoint> points = chart::ReadOutlineTextPoints(bytes);
  FUZZ_CHECK(points.size() <= static_cast<std::size_t>(chart::kMaxOutlinePoints));
  FUZZ_CHECK(points.size() <= size);

  // The compile's reading: the same pairs without a limit, and records that
  // read back as those points (a value that is no finite number as a break).
  std::vector<chart::OutlinePoint> pairs;
  const bool whole = chart::ReadOutlineTextPairs(bytes, pairs);
  const std::vector<chart::OutlinePoint> unlimited = chart::ReadOutlineTextPoints(bytes, std::numeric_limits<int>::max());
  FUZZ_CHECK(pairs.size() == unlimited.size());
  FUZZ_CHECK(pairs.size() <= size);
  // A text of blanks and line ends alone is a whole, empty source.
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; })) {
    FUZZ_CHECK(whole && pairs.empty());
  }
  const QByteArray records = chart::OutlineRecordBytes(pairs);
  FUZZ_CHECK(records.size() == static_cast<qsizetype>(pairs.size()) * 8);
  const std::vector<chart::OutlinePoint> back = chart::ReadOutlineRecords(records, std::numeric_limits<int>::max());
  FUZZ_CHECK(back.size() == pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const chart::OutlinePoint& p = pairs[i];
    if (std::isfinite(p.Ra) && std::isfinite(p.Dec)) FUZZ_CHECK(back[i].Ra == p.Ra && back[i].Dec == p.Dec);
  }

  const QString name = QStringLiteral("OUTLINES/FUZZ.TXT");
  fuzzsupport::WriteRootFile(name, bytes);
  chart::OutlinePathTable outline;
  outline.CurrentPoint = 7;
  FUZZ_CHECK(chart::LoadOutlineFile(fuzzsupport::Root() + name, outline));
  const int count = chart::OutlinePointCount(outline);
  FUZZ_CHECK(outline.PointCount == static_cast<float>(count));
  FUZZ_CHECK(count == static_cast<int>(points.size()) || count + 1 == static_cast<int>(points.size()));
  FUZZ_CHECK(outline.CurrentPoint >= 0 && outline.CurrentPoint <= outline.PointCount);

  // The written text reads back as the same points, within the seven
  // significant digits the file keeps.
  const std::vector<chart::OutlinePoint> again = chart::ReadOutlineTextPoints(chart::OutlineText(outline, false));
  FUZZ_CHECK(static_cast<int>(again.size()) == count);
  for (int i = 0; i < count; ++i) {
    const chart::OutlinePoint& p = outline.Points[static_cast<std::size_t>(i + 1)];
    FUZZ_CHECK(Close(again[static_cast<std::size_t>(i)].Ra, p.Ra));
    FUZZ_CHECK(Close(again[static_cast<std::size_t>(i)].Dec, p.Dec));
  }
  fuzzsupport::RemoveRootFile(name);
  return 0;
}
