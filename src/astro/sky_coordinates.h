// Conversions of a sky position between equatorial, ecliptic and galactic
// coordinates, and the constellation that holds a position.
//
// Right ascension in hours, every other angle in degrees. The ecliptic
// conversions use the fixed obliquity of J2000.0; the galactic conversion
// precesses to B1950.0 and the constellation look-up to B1875.0, the equinoxes
// of those systems. Single precision as the chart code uses it.
#pragma once

#include <QString>

#include <array>

namespace astro {

// The obliquity of the ecliptic at J2000.0, degrees.
inline constexpr double kJ2000Obliquity = 23.4392911;

// Ecliptic latitude (-90..90) and longitude (0..360) of a J2000.0 position.
// Any date (the obliquity is fixed): Meeus's example 13.a within 5e-5 degree,
// the single-precision limit (SkyCoordinatesTest.EquatorialToEclipticMatchesMeeus13a).
void EquatorialToEcliptic(float ra, float dec, float& lat, float& lon);

// On entry pos1 is the ecliptic latitude and pos2 the longitude; on return
// pos1 is the right ascension (0..24, 24 on the positive x axis) and pos2 the
// declination. The intermediate values are single precision.
// Undoes EquatorialToEcliptic within 2e-4 degree
// (SkyCoordinatesTest.EclipticToEquatorialEdgeCasesAndRoundTrip).
void EclipticToEquatorial(double& pos1, double& pos2);

// Galactic latitude and longitude (0..360) of a J2000.0 position.
// Within 5e-4 degree of ERFA's eraIcrs2g over the whole sky: the FK4 to FK5
// corrections (under 1") are left out (SkyCoordinatesTest.EquatorialToGalacticMatchesErfa).
void EquatorialToGalactic(float ra, float dec, float& lat, float& lon);

// The constellation boundary table of equinox B1875.0: rows 1..473 of a lower
// and an upper right ascension limit (hours), a lower declination limit
// (degrees) and the constellation's abbreviation; index 0 is not used. Rows
// keep the order of the resource file: a position belongs to the first row
// that holds it.
inline constexpr int kConstellationLimitRows = 473;
inline constexpr int kConstellationLimitRowsFilled = 357;
struct ConstellationLimitTable {
  std::array<float, kConstellationLimitRows + 1> RaLow{};
  std::array<float, kConstellationLimitRows + 1> RaHigh{};
  std::array<float, kConstellationLimitRows + 1> DecLow{};
  std::array<QString, kConstellationLimitRows + 1> Names;
};

// The program's table, filled when the map window loads and only read after.
extern ConstellationLimitTable ConstellationLimits;

// Fills table from the resource file section "limcons:" of rootFolder: the
// 357 rows of four items (RA low, RA high, Dec low, abbreviation), the rest
// left empty. When the file or the section is missing or holds fewer items,
// the table is left empty and the result is false.
bool LoadConstellationLimits(const QString& rootFolder, ConstellationLimitTable& table);

// The upper-case abbreviation of the constellation that holds the J2000.0
// position (ra, dec), or "" when no row of the table holds it.
// Measured on 2500 random positions against astropy's constellations: 1
// differs, within 1' of a boundary (ConstellationTest.MatchesTheOracleTableAwayFromBoundaries).
QString FindConstellation(float ra, float dec, const ConstellationLimitTable& limits);

}  // namespace astro
