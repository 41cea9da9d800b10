// The Sun, the Moon and the planets on a chart: a disc per body in its own
// colour, sized from the chart scale and the body's apparent size, its name
// below it, and on the Moon the outline of its lit part.
#pragma once

#include "astro/body_records.h"
#include "astro/planet_table.h"
#include "chart/drawing_context.h"

#include <QString>

namespace chart {

// Body numbers of the layer: 1 Mercury .. 8 Pluto, 9 the Sun, 10 the Moon
// (the planet table row is the number - 1).
inline constexpr int kFirstSolarBody = 1;
inline constexpr int kPlutoBody = 8;
inline constexpr int kSunBody = 9;
inline constexpr int kMoonBody = 10;

// The fixed look of a body: its printed name and its colour.
struct SolarBodyStyle {
  QString Name;
  platform::Colour Colour = 0;
};
SolarBodyStyle SolarBodyStyleOf(int body);

// True when the drawing computes the bodies again with the full theories
// instead of taking the planet table: at fields of 25 degrees or less, or
// when the toolbox's "Always use VSOP87" is selected
// (core::CurrentDisplayOptions.AlwaysFullTheory).
bool UseFullTheories(float fieldOfView);

// Draws body number `body` (1..10) when it is in view; counts it in
// PlanetsDrawn, stores its place in PlanetBodies and, on the main map,
// appends it to the plotted objects. A series file the full theory needs and
// does not find is noted in the drawing's missing files and the body is drawn
// at its planet-table place.
void DrawSolarBody(DrawingContext& drawing, int body);

// Draws the outline of the Moon's lit part about (x, y) for a disc of the
// given radius: the bright limb (a half circle towards the lit side) and the
// terminator, in white. brightLimbAngle is the position angle of the bright
// limb (degrees from north through east); elongation the Moon's ecliptic
// longitude minus the Sun's (degrees). rotation and the mirror flags orient
// the chart.
void DrawMoonPhaseOutline(float x, float y, float radius, float brightLimbAngle, float elongation,
                          platform::DrawingSurface& surface, float rotation, int16_t mirrorX, int16_t mirrorY);

// The position angle (degrees 0..360, from north through east) of the
// midpoint of the bright limb of a body at (ra, dec) lit by the Sun at
// (sunRa, sunDec), hours and degrees (Meeus, Astronomical Algorithms, 48.5).
float BrightLimbAngle(double ra, double dec, double sunRa, double sunDec);

}  // namespace chart
