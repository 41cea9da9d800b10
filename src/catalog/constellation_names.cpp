/*
 * Turns fixed-column lines of one text resource into constellation names and map views. Loading
 * takes 88 lines in order, and a line's position becomes its index in the shared table that
 * ConstellationName reads. The search for a view does not touch that table: each call opens the
 * section again and compares abbreviations line by line.
 */
#include "catalog/constellation_names.h"

#include "catalog/field_text.h"
#include "core/number_text.h"
#include "core/resource_file.h"
#include "platform/codepage.h"

#include <QByteArrayView>

namespace catalog {

std::array<QString, kConstellationNameCount + 1> ConstellationNames;

namespace {

constexpr qsizetype kNameColumn = 72;
constexpr qsizetype kNameWidth = 23;

// The go-to's lines of "constelac:": how many are scanned, and their columns.
constexpr int kViewLinesScanned = 135;
constexpr int kViewLineWidth = 100;
constexpr qsizetype kDecColumn = 49;
constexpr qsizetype kDecWidth = 7;
constexpr qsizetype kRaColumn = 57;
constexpr qsizetype kFieldColumn = 66;
constexpr qsizetype kFieldWidth = 4;

}  // namespace

bool LoadConstellationNames(const QString& rootFolder) {
  ConstellationNames.fill(QString());
  std::string key = "constelac:";
  core::ResourceReader reader;
  if (!core::OpenResourceSection(key, reader, rootFolder)) {
    return false;
  }
  // Names collect in a local array first, so a section that ends early, say after 50 lines, leaves
  // the shared table empty and not half filled.
  std::array<QString, kConstellationNameCount + 1> names;
  for (int k = 1; k <= kConstellationNameCount; ++k) {
    std::string line;
    if (!reader.ReadLine(line)) {
      return false;
    }
    const QByteArrayView bytes(line);
    if (bytes.size() >= kNameColumn) {
      // Columns count from 1: a line of 80 bytes has 80 - 72 + 1 = 9 bytes left, and the smaller
      // width keeps the slice inside it. A line under 72 bytes leaves its name empty without
      // failing the load.
      const qsizetype width = std::min(kNameWidth, bytes.size() - kNameColumn + 1);
      names[static_cast<std::size_t>(k)] =
          platform::DecodeCp1252(bytes.sliced(kNameColumn - 1, width)).trimmed().toLower();
    }
  }
  ConstellationNames = names;
  return true;
}

std::optional<ConstellationView> FindConstellationView(const QString& code, const QString& rootFolder) {
  std::string key = "constelac:";
  core::ResourceReader reader;
  if (!core::OpenResourceSection(key, reader, rootFolder)) {
    return std::nullopt;
  }
  for (int n = 0; n < kViewLinesScanned; ++n) {
    std::string raw;
    if (!reader.ReadLine(raw)) {
      return std::nullopt;
    }
    // Padding to 100 characters keeps the columns read below inside the line, however short it is.
    const QString line = platform::DecodeCp1252(QByteArrayView(raw)).leftJustified(kViewLineWidth, u' ');
    if (line.left(3) != code) {
      continue;
    }
    ConstellationView view;
    view.Ra = static_cast<float>(core::ParseNumber(Columns(line, kRaColumn)));
    view.Dec = static_cast<float>(core::ParseNumber(Columns(line, kDecColumn, kDecWidth)));
    view.Field = core::ParseNumber(Columns(line, kFieldColumn, kFieldWidth));
    return view;
  }
  return std::nullopt;
}

QString ConstellationName(int k) {
  if (k < 1 || k > kConstellationNameCount) {
    return {};
  }
  return ConstellationNames[static_cast<std::size_t>(k)];
}

}  // namespace catalog
