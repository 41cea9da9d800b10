#include "chart/sky_outline_data.h"

#include "core/chart_state.h"
#include "core/number_text.h"
#include "core/resource_file.h"
#include "platform/codepage.h"
#include "platform/paths.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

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

// Reads the records of a point file straight into the tables they fill:
// `parts` are (table rows, row count) in the order the file holds them. A
// file shorter than all of them fills what its whole records reach; the rest
// stays as it is. The file is read once, with no buffer of its own, and
// kept no longer than the reading (the tables are loaded once a run).
// Returns the records read, -1 when the file cannot be opened.
struct PointRows {
  SkyPoint* Rows;
  std::size_t Count;
};
qint64 ReadPoints(const QString& path, std::initializer_list<PointRows> parts) {
  static_assert(sizeof(SkyPoint) == kSkyPointSize && sizeof(float) == sizeof(quint32));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    return -1;
  }
  qint64 records = file.size() / kSkyPointSize;
  qint64 total = 0;
  for (const PointRows& part : parts) {
    const std::size_t n = std::min(part.Count, static_cast<std::size_t>(std::max<qint64>(records, 0)));
    if (n == 0) {
      break;
    }
    const qint64 bytes = static_cast<qint64>(n) * kSkyPointSize;
    const qint64 read = file.read(reinterpret_cast<char*>(part.Rows), bytes);
    // Only whole records count: what a short read leaves of one goes back to 0.
    const std::size_t whole = read > 0 ? static_cast<std::size_t>(read / kSkyPointSize) : 0;
    std::fill(part.Rows + whole, part.Rows + n, SkyPoint{});
    for (std::size_t i = 0; i < whole; ++i) {
      // The file's values are little-endian.
      SkyPoint& point = part.Rows[i];
      quint32 ra = 0;
      quint32 dec = 0;
      std::memcpy(&ra, &point.Ra, sizeof ra);
      std::memcpy(&dec, &point.Dec, sizeof dec);
      ra = qFromLittleEndian(ra);
      dec = qFromLittleEndian(dec);
      std::memcpy(&point.Ra, &ra, sizeof ra);
      std::memcpy(&point.Dec, &dec, sizeof dec);
    }
    total += static_cast<qint64>(whole);
    if (whole < n) {
      break;
    }
    records -= static_cast<qint64>(n);
  }
  return total;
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
  if (ReadPoints(boundaryPath, {{BoundaryPoints.data() + 1, kBoundaryRecords},
                                {MilkyWayOutline.data(), kMilkyWayOutlineRecords}}) < 0) {
    missing.append(boundaryPath);
  }
  const qint64 contours =
      ReadPoints(platform::ResolvePath(root, QStringLiteral("MWAY.dat")), {{MilkyWayContours.data(), kMilkyWayContourRows}});
  MilkyWayContourCount = static_cast<int>(std::max<qint64>(contours, 0));
  return missing;
}

}  // namespace chart
