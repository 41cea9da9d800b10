// The equatorial grid of a chart: meridians and parallels drawn early among
// the layers, and their labels drawn after the stars. While the celestial
// pole is well away from the chart the labels sit where the grid lines meet
// the frame; near the pole they run along the lower edge and one meridian.
#pragma once

#include "chart/drawing_context.h"

#include <QString>
#include <vector>

namespace chart {

// The first grid declination: a whole multiple of the step about two steps
// below the sky window's Dec low.
float FirstGridDeclination(float decLow, float decStep);
// The first grid hour: the first whole hour at or above the window's RA low - 1.
float FirstGridHour(float raLow);

// The grid lines layer; draws nothing when EquatorialGrid is below 0.
void DrawGridLines(DrawingContext& drawing);

// The grid labels layer; draws nothing in a print run or when
// EquatorialGrid is below 1.
void DrawGridLabels(DrawingContext& drawing);

// The labels where the grid lines meet the surface's scale edges: Dec labels
// on the left and right edges, RA labels on the bottom and top edges (only
// the left and bottom edges in mode 4).
void DrawBorderLabels(DrawingContext& drawing, float raStep, float decStep);

// The index of the value nearest to target among values[from .. to], scanned
// in that direction (from may lie above to): a later value replaces the
// candidate only when it is strictly nearer.
int NearestValueIndex(const std::vector<float>& values, float target, int from, int to);

// The same over all the values, scanned upward (first to last) or downward,
// for many targets: the values are sorted once and each target costs a
// bisection. The answer is the scan's, ties and rounding included.
class NearestValueFinder {
 public:
  explicit NearestValueFinder(std::vector<float> values);
  int Find(float target, bool upward) const;

 private:
  std::vector<float> values_;
  std::vector<int> order_;  // indexes of values_, by value then index
  bool scanOnly_ = false;   // a value that is not finite: the plain scan
};

// A grid label. Kind 2: a declination, text1 such as "+30º" or "-7.5º" and
// text2 empty. Any other kind: a right ascension in hours, text1 the hours
// ("5h") and text2 the minutes ("30m", "59.5m").
void FormatGridLabel(int kind, float value, QString& text1, QString& text2);

}  // namespace chart
