// Chart numbers of five printed star atlases for a J2000.0 position (right
// ascension in hours, declination in degrees): Uranometria 2000.0 first and
// second editions, Sky Atlas 2000.0, the Millennium Star Atlas (chart and
// volume) and the Herald-Bobroff AstroAtlas section C. The first edition of
// Uranometria and Sky Atlas 2000.0 are numbered from band tables of the
// resource file; the others by formula. The functions do not test their
// inputs: a position outside 0 <= ra < 24, |dec| <= 90 gives a number outside
// the atlas.
#pragma once

#include <QString>

#include <array>

namespace catalog {

inline constexpr int kUranometriaBands = 17;
inline constexpr int kSkyAtlasBands = 5;

// A declination band table: bands 1..Bands from north to south (index 0 is
// not used). Each band starts below DecLow (degrees), holds Count charts of
// 24 / Count hours numbered from FirstChart, and its chart boundaries start
// at RaStart (hours); the band's first chart straddles 0 h.
struct AtlasBandTable {
  int Bands = 0;
  std::array<float, kUranometriaBands + 1> DecLow{};
  std::array<float, kUranometriaBands + 1> FirstChart{};
  std::array<float, kUranometriaBands + 1> Count{};
  std::array<float, kUranometriaBands + 1> RaStart{};
};

struct AtlasBandTableSet {
  AtlasBandTable Uranometria{kUranometriaBands};  // resource section "uran:"
  AtlasBandTable SkyAtlas{kSkyAtlasBands};        // resource section "s2000:"
};

// The program's tables, filled once at start-up and only read after.
extern AtlasBandTableSet AtlasBandTables;

// Fills tables from the sections "uran:" (68 numbers: the 17 DecLow, then the
// FirstChart, Count and RaStart columns, RaStart in minutes of time) and
// "s2000:" (20 numbers, RaStart in hours) of the resource file of rootFolder.
// A table whose section is missing or short is left empty (all zero) and the
// result is false.
bool LoadAtlasBandTables(const QString& rootFolder, AtlasBandTableSet& tables);

// The chart of a band table: the first band from the north whose lower limit
// lies below dec (the last band below that), and in it the chart whose
// right-ascension range holds ra. An empty table gives a meaningless small
// number.
QString AtlasChartFromBands(const AtlasBandTable& table, float ra, float dec);

// Uranometria 2000.0 first edition ("uran:" table), 1..473.
QString AtlasChartU1(float ra, float dec);
// Sky Atlas 2000.0 ("s2000:" table), 1..26.
QString AtlasChartS2000(float ra, float dec);
// Millennium Star Atlas: chart 1..1548, "-" and volume 1..3 ("74-1"). Beyond
// 87° of declination every position gives 2-1 (north) or 516-1 (south).
QString AtlasChartMillennium(float ra, float dec);
// Uranometria 2000.0 second edition, 1..220.
QString AtlasChartU2(float ra, float dec);
// Herald-Bobroff AstroAtlas section C, 1..94.
QString AtlasChartHBC(float ra, float dec);
// The five chart numbers of a position as one text, each followed by its
// tag: U1 "u1/", U2 "u2/", Sky Atlas "s/", Millennium "m/", HBC "HBc".
QString AtlasChartText(float ra, float dec);

}  // namespace catalog
