// The places of the Sun, the Moon and the planets at the map time from which
// every chart and the all-sky view draw them (`PlanetTable`), and the fast
// low-precision table of all planets that fills its planet rows
// (`AllPlanetsTable` from the mean elements, `PlutoTableRow` from Pluto's
// series).
#pragma once

#include "astro/series_file.h"

#include <array>

namespace astro {

// One row of the planet table.
struct PlanetTableEntry {
  float RA = 0;                  // hours
  float Dec = 0;                 // degrees
  float Size = 0;                // rows 0 .. 7: equatorial diameter, arc seconds; 8 and 9: semidiameter, arc minutes
  float LongitudeFromSun = 0;    // row 9: the Moon's ecliptic longitude minus the Sun's, degrees, not reduced
  float IlluminatedPercent = 0;  // row 9: illuminated part of the Moon's disc, percent
};

// Rows 0 .. 6 Mercury .. Neptune, 7 Pluto, 8 the Sun, 9 the Moon (the rows of
// `PlanetTableRow`). A row keeps its values until a writer replaces them.
inline constexpr int kPlanetTableRows = 10;
extern std::array<PlanetTableEntry, kPlanetTableRows> PlanetTable;

// Empties the planet table (all zero).
void ResetPlanetTable();

// The circumstances of one planet.
struct PlanetCircumstances {
  double RA = 0;                  // hours
  double Dec = 0;                 // degrees
  double PhaseAngle = 0;          // degrees
  double Elongation = 0;          // degrees
  double EquatorialDiameter = 0;  // arc seconds
  double PolarDiameter = 0;       // arc seconds (Jupiter and Saturn; the equatorial one for the others)
  double Magnitude = 0;
};

// Rows 1 .. 7 Mercury .. Neptune (planet number = row - 1), 8 Pluto; row 0 is
// not used.
inline constexpr int kPlutoCircumstanceRow = 8;
using PlanetCircumstanceTable = std::array<PlanetCircumstances, kPlutoCircumstanceRow + 1>;

// Fills rows 1 .. 7 for the instant jd from the mean elements
// (`MeanElementTable`), the Sun's place from the Earth's mean elements. A row
// whose orbit gives no place keeps what the table held.
// Low precision. Measured 1900 to 2100 against PyEphem's astrometric places
// (PlanetTableTest.AgreesWithPyEphemAsMeasured): worst Mercury 45", Venus 38",
// Mars 164", Jupiter 1010", Saturn 2980", Uranus 3650", Neptune 2290".
void AllPlanetsTable(double jd, PlanetCircumstanceTable& table);

// Fills row 8 from Pluto's series; on any status but Ok the row is unchanged.
// The place is PlanetEphemeris's for Pluto (PlutoRowOnPipelineData.RowOfTheGoldenTable).
SeriesFileStatus PlutoTableRow(double jd, PlanetCircumstanceTable& table);

}  // namespace astro
