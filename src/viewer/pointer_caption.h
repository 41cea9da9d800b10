// The undocked viewer's caption while the pointer is over its chart: the sky
// position under the pointer.
#pragma once

#include <QString>

namespace viewer {

// "[RA,DEC]=[5h30.0m,-12:30.0]", the declination signed when southern.
QString ViewerPointerCaption(float ra, float dec);

// The caption for the pointer at (x, y), chart units of the viewer's chart
// (core::DetailChartState).
QString ViewerChartPointerCaption(float x, float y);

}  // namespace viewer
