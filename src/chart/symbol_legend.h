// The key to the chart symbols shown on the "Key" page of the toolbox's Main
// tab: sample stars by magnitude, one symbol of every deep-sky type and the
// lines of the charts, each drawn by the renderer's own routines in the
// colours given.
#pragma once

#include "core/colour_tables.h"
#include "platform/drawing_surface.h"

namespace chart {

// Draws the key over the whole surface (cleared to the chart background,
// entry 15). The chart state is left as it was.
void DrawSymbolLegend(platform::DrawingSurface& surface, const core::ColourTable& colours);

}  // namespace chart
