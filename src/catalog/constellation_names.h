// The names of the 88 constellations, from the resource file's "constelac:"
// section, in the alphabetical order of their abbreviations: entry k is the
// constellation whose ConstellationIndex is k (1..88); entry 0 is not used.
// Filled once when the toolbox starts and only read after.
#pragma once

#include <QString>

#include <array>
#include <optional>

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

// Where the go-to to a constellation takes the map: the centre and field of
// its "constelac:" line (the abbreviation in columns 1-3, the declination in
// columns 49-55, the right ascension from column 57, the field in columns
// 66-69).
struct ConstellationView {
  float Ra = 0;      // hours
  float Dec = 0;     // degrees
  double Field = 0;  // degrees
};

// The view of the constellation whose abbreviation is `code` (in capitals),
// from the first 135 lines of the root folder's "constelac:" section;
// nullopt when the file, the section or the line is missing.
std::optional<ConstellationView> FindConstellationView(const QString& code, const QString& rootFolder);

}  // namespace catalog
