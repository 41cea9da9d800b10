// The outline being edited (the path of sky positions the outline editor
// builds on the main map) and its overlay on the main chart.
#pragma once

#include "chart/drawing_context.h"

#include <array>

namespace chart {

inline constexpr int kMaxOutlinePoints = 15000;

struct OutlinePoint {
  float Ra = 0;   // hours; below 0 marks a break between pieces
  float Dec = 0;  // degrees
};

// A point with RA -1 and Dec 0 is a break; any negative RA is read as one.
struct OutlinePathTable {
  float PointCount = 0;    // number of points, 0 .. 15000, used as a whole number
  float CurrentPoint = 0;  // 0 = none
  std::array<OutlinePoint, kMaxOutlinePoints + 1> Points{};  // points 1 .. PointCount; index 0 unused
};

extern OutlinePathTable OutlinePath;

// Empties the outline.
void ResetOutlinePath();

// The number of points of the outline, rounded and kept within 0 .. 15000.
int OutlinePointCount(const OutlinePathTable& outline);
int OutlinePointCount();

// Overlays the outline on the chart: a red circle at every point within the
// sky window (widened by 1 h and 5 degrees), joined by green lines within a
// piece where the point lies inside the frame.
void DrawOutlineOverlay(DrawingContext& drawing);

}  // namespace chart
