#include "catalog/constellation_names.h"

#include "core/resource_file.h"
#include "platform/codepage.h"

#include <QByteArrayView>

namespace catalog {

std::array<QString, kConstellationNameCount + 1> ConstellationNames;

namespace {

constexpr qsizetype kNameColumn = 72;
constexpr qsizetype kNameWidth = 23;

}  // namespace

bool LoadConstellationNames(const QString& rootFolder) {
  ConstellationNames.fill(QString());
  std::string key = "constelac:";
  core::ResourceReader reader;
  if (!core::OpenResourceSection(key, reader, rootFolder)) {
    return false;
  }
  std::array<QString, kConstellationNameCount + 1> names;
  for (int k = 1; k <= kConstellationNameCount; ++k) {
    std::string line;
    if (!reader.ReadLine(line)) {
      return false;
    }
    const QByteArrayView bytes(line);
    if (bytes.size() >= kNameColumn) {
      const qsizetype width = std::min(kNameWidth, bytes.size() - kNameColumn + 1);
      names[static_cast<std::size_t>(k)] =
          platform::DecodeCp1252(bytes.sliced(kNameColumn - 1, width)).trimmed().toLower();
    }
  }
  ConstellationNames = names;
  return true;
}

QString ConstellationName(int k) {
  if (k < 1 || k > kConstellationNameCount) {
    return {};
  }
  return ConstellationNames[static_cast<std::size_t>(k)];
}

}  // namespace catalog
