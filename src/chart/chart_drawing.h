// DrawChart: one complete sky chart of CurrentChartState on one surface, in
// one of six modes (the main map, over the viewer's picture, a print, the
// viewer's small chart, a finder chart or the navigator inset, the eyepiece
// view). It sets the drawing up (pens, fonts, the limiting magnitude, the user
// scale in chart-plane degrees, the projection, the sky window, the grid
// steps), runs the layers in the order of its mode, and writes back the
// values the rest of the program reads.
//
// A drawing never yields to the event loop and never shows a message; a
// layer that fails is abandoned and the drawing goes on with the next one.
#pragma once

#include "chart/drawing_context.h"
#include "chart/render_options.h"
#include "core/colour_tables.h"
#include "platform/drawing_surface.h"

#include <cstdint>

namespace chart {

// Draws the chart of CurrentChartState on target. Nothing is drawn and no
// state changes while core::StartingUp is -1, while RedrawEnabled is 0, or
// for a mode outside 0..5; the result's Drawn is then false. Modes 0 and 1
// leave RedrawEnabled at -1; modes 2 to 5 leave it at 0 for the caller to
// restore with the chart state it saved. colours is only read.
ChartDrawing DrawChart(int16_t mode, const core::ColourTable& colours, platform::DrawingSurface& target,
                       const ChartOwner& owner, const RenderOptions& options = {});

// Puts every program-wide value a drawing reads into its state at start:
// the built-in chart state and colours, no hooks and no toolbox controls, the
// real layers, a zero site and sky time, and no cached file, resource
// section, plotted object, outline path or sky outline data. For a drawing
// made outside the program's windows (a tool, a fuzz input).
void ResetDrawingState();

// In a print (mode 2) the line width just set becomes the one chosen in the
// toolbox's print list; in the other modes nothing changes.
void PrintLineWidth(int16_t mode, platform::DrawingSurface& target, const RenderOptions& options);

// The automatic limiting magnitude for a vertical field of f degrees: 4.5 from
// 203 up, 15.5 below 1.5, a broken line in between.
float AutomaticStarLimit(float field);

// The declination grid step (degrees) for a field of f degrees.
float DecGridStepForField(float field);
// The finest declination grid step the charts draw, degrees (that of the
// smallest fields). A print run's own step below it is not taken: the grid
// and label loops could not advance in single precision.
inline constexpr float kFinestDecGridStep = 0.01f;

// The RA grid step (hours) for a Dec step at the centre's declination: as
// far apart on the sky as the Dec lines, raised to 1, 5, 10, 20 or 30 minutes
// (60 in place of 30 in a print run), at most 1 hour.
float RaGridStepFor(float decStep, float centreDec, bool printRun);

}  // namespace chart
