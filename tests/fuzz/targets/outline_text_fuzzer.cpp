// An outline text file as a damaged or hand-made file: the points read stay
// within the outline table, the loader keeps its count and current point
// within the table, and what the editor writes of the points reads back as
// the same points.
#include "fuzz_support.h"

#include "chart/outline_file.h"
#include "chart/outline_overlay.h"

#include <algorithm>
#include <cmath>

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
