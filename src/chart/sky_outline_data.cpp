#include "chart/sky_outline_data.h"

#include "core/chart_state.h"
#include "core/number_text.h"
#include "core/resource_file.h"
#include "platform/cached_file.h"
#include "platform/codepage.h"
#include "platform/paths.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace chart {

std::array<ConstellationEntry, kConstellationCount> ConstellationTable;
std::array<SkyPoint, kBoundaryRecords + 1> BoundaryPoints;
std::array<SkyPoint, kMilkyWayOutlineRecords + 1> MilkyWayOutline;
std::array<SkyPoint, kMilkyWayContourRows> MilkyWayContours;
int MilkyWayContourCount = 0;

namespace {

// Columns (1-based) of a "constelac:" line.
constexpr std::size_t kDecColumn = 49;
constexpr std::size_t kDecWidth = 7;
constexpr std::size_t kRaColumn = 57;

// The records of a point file, as many whole records as it holds.
struct SkyPointFile {
  std::vector<SkyPoint> Points;

  static std::shared_ptr<const SkyPointFile> Parse(const QByteArray& bytes) {
    auto file = std::make_shared<SkyPointFile>();
    const qsizetype count = bytes.size() / kSkyPointSize;
    file->Points.reserve(static_cast<std::size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
      const char* at = bytes.constData() + i * kSkyPointSize;
      SkyPoint point;
      const quint32 ra = qFromLittleEndian<quint32>(at);
      const quint32 dec = qFromLittleEndian<quint32>(at + 4);
      std::memcpy(&point.Ra, &ra, sizeof ra);
      std::memcpy(&point.Dec, &dec, sizeof dec);
      file->Points.push_back(point);
    }
    return file;
  }
};

// Columns `from` (1-based) on of a line, at most `width` of them.
QString Columns(const std::string& line, std::size_t from, std::size_t width = std::string::npos) {
  if (line.size() < from) {
    return {};
  }
  return platform::DecodeCp1252(QByteArrayView(line).sliced(static_cast<qsizetype>(from - 1),
                                                            static_cast<qsizetype>(std::min(width, line.size() - from + 1))));
}

// The label positions; false when the resource file could not be opened.
bool LoadConstellationLabels(const QString& root) {
  std::string key = "constelac:";
  core::ResourceReader reader;
  if (!core::OpenResourceSection(key, reader, root)) {
    return false;
  }
  for (ConstellationEntry& entry : ConstellationTable) {
    std::string line;
    if (!reader.ReadLine(line)) {
      break;
    }
    entry.Ra = core::ParseNumber(Columns(line, kRaColumn));
    entry.Dec = core::ParseNumber(Columns(line, kDecColumn, kDecWidth));
    // The first letter keeps its case, the other two are lower case.
    const QString abbreviation = Columns(line, 1, 3);
    entry.Abbreviation = abbreviation.left(1) + abbreviation.mid(1).toLower();
  }
  return true;
}

std::shared_ptr<const SkyPointFile> LoadPoints(const QString& path) {
  std::shared_ptr<const SkyPointFile> file;
  platform::LoadCachedFile(path, file);
  return file;
}

// Copies points [from, from + count) of file into rows [row, ...) of table,
// as far as the file holds them.
template <std::size_t N>
void CopyPoints(const SkyPointFile& file, std::size_t from, std::size_t count, std::array<SkyPoint, N>& table,
                std::size_t row) {
  const std::size_t available = file.Points.size() > from ? file.Points.size() - from : 0;
  const std::size_t n = std::min({count, available, N - row});
  if (n == 0) {
    // A file shorter than `from` records: no iterator may point past its end.
    return;
  }
  std::copy_n(file.Points.begin() + static_cast<std::ptrdiff_t>(from), n, table.begin() + static_cast<std::ptrdiff_t>(row));
}

}  // namespace

bool SkyOutlineDataMissing() { return ConstellationTable[0].Ra == 0; }

void ResetSkyOutlineData() {
  ConstellationTable.fill({});
  BoundaryPoints.fill({});
  MilkyWayOutline.fill({});
  MilkyWayContours.fill({});
  MilkyWayContourCount = 0;
}

QStringList LoadSkyOutlineData() {
  ResetSkyOutlineData();
  QStringList missing;
  const QString root = core::CurrentChartState.RootFolder;
  if (!LoadConstellationLabels(root)) {
    missing.append(platform::ResolvePath(root, QString::fromLatin1(core::kResourceFileName)));
  }
  const QString boundaryPath = platform::ResolvePath(root, QStringLiteral("CMBound.dat"));
  if (const auto boundaries = LoadPoints(boundaryPath)) {
    CopyPoints(*boundaries, 0, kBoundaryRecords, BoundaryPoints, 1);
    CopyPoints(*boundaries, kBoundaryRecords, kMilkyWayOutlineRecords, MilkyWayOutline, 0);
  } else {
    missing.append(boundaryPath);
  }
  if (const auto contours = LoadPoints(platform::ResolvePath(root, QStringLiteral("MWAY.dat")))) {
    CopyPoints(*contours, 0, kMilkyWayContourRows, MilkyWayContours, 0);
    MilkyWayContourCount = static_cast<int>(std::min<std::size_t>(contours->Points.size(), kMilkyWayContourRows));
  }
  return missing;
}

}  // namespace chart
