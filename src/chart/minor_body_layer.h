// The comets and asteroids of the solar-system tab on a chart: a comet's
// motion line, tail, coma discs and nucleus; an asteroid's motion line,
// rhombus and magnitude disc; faint bodies dropped by a cut-off that depends
// on the field.
#pragma once

#include "chart/drawing_context.h"

namespace chart {

// The faintest magnitude drawn of a comet or an asteroid at this field;
// nothing when no cut-off applies.
std::optional<float> MinorBodyCutOff(bool comet, float fieldOfView);

// The angular radius (degrees) of a coma of the given diameter (millions of
// km) seen from earthDistance AU.
float ComaRadius(float diameter, double earthDistance);

// The layer: every loaded comet, then every loaded asteroid, that lies in
// the frame and passes the cut-off, each appended to the plotted objects
// and labelled when the toolbox's "Labels" is ticked.
void DrawMinorBodies(DrawingContext& drawing);

}  // namespace chart
