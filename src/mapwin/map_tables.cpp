/*
 * Reads the map window's data below one root folder: two shared tables are filled in place, each
 * with its own success flag, and the notebook comes back as decoded text or not at all.
 */
#include "mapwin/map_tables.h"

#include "astro/sky_coordinates.h"
#include "catalog/atlas_charts.h"
#include "core/chart_state.h"
#include "platform/codepage.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>

namespace mapwin {

MapTablesLoad LoadMapTables(const QString& rootFolder) {
  MapTablesLoad result;
  result.AtlasBands = catalog::LoadAtlasBandTables(rootFolder, catalog::AtlasBandTables);
  result.ConstellationBoundaries = astro::LoadConstellationLimits(rootFolder, astro::ConstellationLimits);
  return result;
}

std::optional<QString> LoadNotebookText(const QString& rootFolder) {
  core::CurrentFileName = platform::JoinPath(rootFolder, QString::fromLatin1(kNotebookFileName));
  const QString path = platform::ResolvePath(rootFolder, QString::fromLatin1(kNotebookFileName));
  const QFileInfo info(path);
  if (!info.isFile() || info.size() <= 0 || info.size() >= kNotebookLimit) {
    return std::nullopt;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  // A read that yields another count than the size checked above, as after a read error or a
  // change of the file in between, gives no text rather than a partial one.
  if (bytes.size() != info.size()) {
    return std::nullopt;
  }
  return platform::DecodeCp1252(bytes);
}

}  // namespace mapwin
