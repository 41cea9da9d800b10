// The sky polyline files CMBound.dat (boundaries, then the coarse Milky Way)
// and MWAY.dat (Milky Way contours) as damaged files: the tables take at most
// their rows, and the boundary and Milky Way layers draw from them without
// failing. An input holds both files, CMBound.dat first, cut at the part
// separator; without one MWAY.dat is missing.
#include "fuzz_support.h"

#include "chart/sky_outline_data.h"

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::StartWithBareResourceFile();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<QByteArray> parts =
      fuzzsupport::ResetAndWriteParts(data, size, {QStringLiteral("CMBound.dat"), QStringLiteral("MWAY.dat")});

  const QStringList missing = chart::LoadSkyOutlineData();
  FUZZ_CHECK(!missing.contains(fuzzsupport::Root() + QStringLiteral("CMBound.dat")));
  const qsizetype contourRecords = parts.size() > 1 ? parts[1].size() / chart::kSkyPointSize : 0;
  FUZZ_CHECK(chart::MilkyWayContourCount == std::min<qsizetype>(contourRecords, chart::kMilkyWayContourRows));

  // The layers draw from the tables they load themselves.
  chart::ResetSkyOutlineData();
  chart::RenderOptions options;
  options.ConstellationBorders = 1;
  options.MilkyWay = 1;
  fuzzsupport::DrawMainChart(18, -25, 90, options);
  fuzzsupport::DrawMainChart(5.5f, 0, 8, options);
  fuzzsupport::DrawMainChart(0, 88, 30, options);
  fuzzsupport::DrawMainChart(23.9f, -89, 39, options);
  return 0;
}
