// The names of the 88 constellations, from the resource file's "constelac:"
// section, in the alphabetical order of their abbreviations: entry k is the
// constellation whose ConstellationIndex is k (1..88); entry 0 is not used.
// Filled once when the toolbox starts and only read after.
#pragma once

#include <QString>

#include <array>

namespace catalog {

inline constexpr int kConstellationNameCount = 88;

extern std::array<QString, kConstellationNameCount + 1> ConstellationNames;

// Fills ConstellationNames from the first 88 lines of "constelac:" of the
// root folder's resource file: columns 72 to 94 of each line, trimmed and in
// lower case. False, with the table emptied, when the file or the section is
// missing or holds fewer lines.
bool LoadConstellationNames(const QString& rootFolder);

// The name of constellation k (1..88) as loaded; empty for any other k or
// before the table was loaded.
QString ConstellationName(int k);

}  // namespace catalog
