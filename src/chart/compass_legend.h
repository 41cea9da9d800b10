// Two overlays near the end of a chart: the compass rose in the bottom-right
// corner of the main map, which shows where north, east, south and west point
// on a chart that may be turned or mirrored, and the magnitude legend, a
// column of sample stars with their magnitudes along the right edge.
#pragma once

#include "chart/drawing_context.h"

#include <cstdint>

namespace chart {

// The compass: spokes and letters "N", "E", "S", "W" about a circle, sized
// by the field, in colour entry 41.
void DrawCompass(DrawingContext& drawing);

// The faintest and brightest magnitudes of the legend for a limit and the
// faintest star magnitude of the chart's zones: the limit + 0.5 rounded
// half to even, at most the whole part of the faintest magnitude; the
// brightest 10 magnitudes above.
void LegendMagnitudes(float limit, float faintestStarMagnitude, int16_t& faintest, int16_t& brightest);

// The legend: a box along the right edge holding up to 11 sample stars, the
// faintest at the top, each with its magnitude; it ends before reaching
// three quarters of the chart's height below the top edge.
void DrawLegend(DrawingContext& drawing);

}  // namespace chart
