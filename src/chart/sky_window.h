// The projection of one chart drawing and the part of the sky it covers.
//
// Every chart uses the one projection of astro/chart_projection.h (an oblique
// plate carree centred at (180, 0)); the functions here only bind it to a
// drawing's orientation (mirror flags and rotation) and compute what a
// drawing needs of it once: the projection constants, the direction of the
// zenith, and the sky window, the RA/Dec rectangle of whole star-file cells
// (0.25 h by 3.75 degrees) that holds the chart, which the layers use to read
// only what can be seen.
#pragma once

#include "chart/drawing_context.h"

#include <array>
#include <optional>

namespace chart {

// The zenith's direction at the chart centre for the map time and the site
// (the parallactic angle), degrees 0..360; 180 when its denominator is 0.
// The centre is J2000, the sidereal time of the date julianDay: the centre
// is referred to that date's equinox (without a date it is taken as it is).
float ComputeZenithAngle(const core::ChartState& state, double localSiderealTime, std::optional<double> julianDay,
                         float siteLatitude);

// The projection constants of CurrentChartState: the centre's declination
// is kept within +-89.99 and away from 0 by 0.01 (a centre exactly on the
// equator stays at 0), both stored; then ProjectionRA, PoleDistance and its
// sine and cosine.
void PrepareProjection();

// Projects ra (hours), dec (degrees) onto the chart plane of the drawing
// with values' mirror flags and rotation. dec is clamped in place into
// +-0.001 .. +-89.99 (0 counts as north). A point 90 degrees from the centre
// along the vertical axis goes to the top or bottom pole of the plane (y
// +-90, mirrored and turned as the chart is).
void ProjectPoint(const WorkingValues& values, float ra, float& dec, float& x, float& y);

// The sky position of a point of the unrotated, unmirrored chart plane: ra
// in degrees 0..360 and dec in degrees.
void UnprojectPoint(float x, float y, float& raDegrees, float& dec);

// The sky position (ra hours, dec degrees) of a point of the chart plane as
// the drawing shows it, its mirrors and rotation undone.
void ChartPointToSky(const WorkingValues& values, float x, float y, float& ra, float& dec);

// A point of the sky window's sampling: RA in hours and Dec in degrees.
struct SkySample {
  float Ra = 0;
  float Dec = 0;
};

// The sky window from the six unprojected sample points (the four corners
// bottom-left, top-left, bottom-right, top-right, then the bottom and top
// middles) and the projected north and south pole points.
SkyWindow ComputeChartRaDecBounds(std::array<SkySample, 6> samples, float northX, float northY, float southX,
                                  float southY, const WorkingValues& frame);

// Samples the chart of the drawing (its frame rectangle, orientation and the
// projection constants) and returns its sky window; gridLabelRa receives the
// RA of the chart's left corner on the equator side.
SkyWindow ComputeSkyWindow(const WorkingValues& values, float& gridLabelRa);

}  // namespace chart
