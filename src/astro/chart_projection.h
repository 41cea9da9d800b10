// The chart plane and the projection between it and the sky.
//
// Every chart is drawn on one plane measured in degrees with the chart centre
// at (180, 0): an oblique plate carree in which y is the angular distance from
// the great circle through the centre perpendicular to the centre's hour
// circle and x - 180 the angle along that circle. With no mirror and no
// rotation north lies toward larger y and east toward smaller x. The renderer
// and every overlay, click and frame use these functions, so that a click on a
// drawn object maps back onto that object.
//
// Single precision throughout, except the tangent of the declination. Degrees
// and radians are converted with 0.0174533, except the rotation angle of the
// main chart (0.0174532925199433).
#pragma once

#include "core/chart_state.h"

#include <cstdint>

namespace astro {

// Sets the projection fields of state from its centre: PoleDistance
// = 90 - CentreDec, ProjectionRA = CentreRA - 12 reduced into 0..24, and the
// sine and cosine of the pole distance.
void SetUpProjection(core::ChartState& state);

// Keeps a latitude away from the poles and from 0, where the projection's
// tangent and sign tests need it: beyond +-89.99 it becomes +-89.99, within
// 0.001 of 0 it becomes +-0.001 (0 counts as positive). Clamping twice
// gives what clamping once gives.
void ClampLatitude(float& angle);

// Projects ra (hours), dec (degrees) of CurrentChartState's chart onto the
// chart plane, mirrored when mirrorX or mirrorY is 1, then turned by rotation
// degrees about the centre. dec is the caller's variable and is clamped in
// place into +-0.001 .. +-89.99 (0 counts as north). Within 90 degrees of the
// centre along the vertical axis y cannot be computed and keeps its value.
void EquatorialToChart(float ra, float& dec, float rotation, int16_t mirrorX, int16_t mirrorY, float& x, float& y);

// The same for the main chart: the flips of the display options, and the
// rotation by the zenith angle in the zenith mode, else by MapRotation (which
// is reduced into 0..360 in CurrentChartState).
// A worked example, with and without a flip and a rotation, is met within
// 0.001 degree of the chart plane (ChartProjectionTest.WorkedExample).
void EquatorialToMainChart(float ra, float& dec, float& x, float& y);

// The sky position of the chart-plane point (x, y) of a chart drawn with
// state and the display options. Within 8 degrees of a celestial pole the
// declination is taken from both its sine and its cosine, so that it holds at
// and around the pole as well (at the pole itself any right ascension is
// right); elsewhere from its sine alone. The right ascension lies in
// 0 .. 24 hours, 24 excluded.
// Undoes EquatorialToMainChart within 0.0005 degree (about 2") over a grid of
// places up to about 35 degrees from the centre, with every flip, a map
// rotation and the zenith mode (ChartProjectionTest.InverseUndoesTheMainChartProjection).
void ChartToEquatorial(float x, float y, float& ra, float& dec, const core::ChartState& state);

// The drawing angle on the chart plane (degrees counter-clockwise from the +x
// axis, 0..360) of a position angle on the sky (degrees from north through
// east), mirrored as the chart is. The rotation is not applied.
void ConvertPositionAngle(float angle, float& result, int16_t mirrorX, int16_t mirrorY);

}  // namespace astro
