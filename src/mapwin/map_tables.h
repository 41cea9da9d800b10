// What the map window loads when it is created: the atlas band tables and the
// constellation boundary table from the resource file, and the notebook text.
#pragma once

#include <QString>

#include <optional>

namespace mapwin {

// What creation found of the three resource sections.
struct MapTablesLoad {
  bool AtlasBands = false;             // "uran:" and "s2000:" read whole
  bool ConstellationBoundaries = false; // "limcons:" read whole
};

// Fills catalog::AtlasBandTables and astro::ConstellationLimits from the
// resource file of the root folder. A missing file or a short section leaves
// that table empty (the chart numbers and the constellation of the pointer
// line are then meaningless or empty) and is told in the result.
MapTablesLoad LoadMapTables(const QString& rootFolder);

// The notebook file's name in the root folder.
inline constexpr const char* kNotebookFileName = "notebook.txt";
// A notebook is loaded only when it holds 1 to 999,999 bytes.
inline constexpr qint64 kNotebookLimit = 1000000;

// The notebook text: core::CurrentFileName becomes the notebook's path in
// any case; the text is returned when the file exists, holds 1 to 999,999
// bytes and can be read (decoded from the single-byte code page).
std::optional<QString> LoadNotebookText(const QString& rootFolder);

}  // namespace mapwin
