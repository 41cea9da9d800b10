#include "chart/outline_overlay.h"

#include "chart/sky_window.h"
#include "core/number_text.h"

#include <algorithm>
#include <cmath>

namespace chart {

OutlinePathTable OutlinePath;

namespace {

const platform::Colour kPointColour = platform::PackColour(255, 0, 0);
const platform::Colour kLineColour = platform::PackColour(0, 255, 0);

// Whether a point lies near enough the sky window to be drawn: within 5
// degrees of its Dec range and 1 h of its RA range, the RA taken on the side
// of 0 h where the chart centre lies.
bool NearSkyWindow(const SkyWindow& window, float centreRa, float ra, float dec) {
  if (centreRa >= 12) {
    if (ra + 0.5f < window.RaLow) {
      ra += 24;
    }
  } else if (ra - 0.5f > window.RaHigh) {
    ra -= 24;
  }
  return dec >= window.DecLow - 5 && dec <= window.DecHigh + 5 && ra >= window.RaLow - 1 && ra <= window.RaHigh + 1;
}

}  // namespace

void ResetOutlinePath() { OutlinePath = OutlinePathTable{}; }

int OutlinePointCount() { return OutlinePointCount(OutlinePath); }

int OutlinePointCount(const OutlinePathTable& outline) {
  const double count = core::RoundHalfEven(outline.PointCount);
  if (!(count > 0)) {
    return 0;
  }
  return static_cast<int>(std::min<double>(count, kMaxOutlinePoints));
}

void DrawOutlineOverlay(DrawingContext& d) {
  const WorkingValues& v = d.Values;
  platform::DrawingSurface& surface = d.Surface;
  const float radius = 2 * v.DegreesPerPixel;
  const float centreRa = core::CurrentChartState.CentreRA;
  const int count = OutlinePointCount();
  // A line joins a point to the last point drawn of the same piece.
  bool pieceDrawn = false;
  for (int i = 1; i <= count; ++i) {
    if (OutlinePath.Points[static_cast<std::size_t>(i)].Ra < 0) {
      // A break (or a run of them): the next point starts a new piece.
      while (i <= count && OutlinePath.Points[static_cast<std::size_t>(i)].Ra < 0) {
        ++i;
      }
      if (i > count) {
        break;
      }
      pieceDrawn = false;
    }
    const OutlinePoint point = OutlinePath.Points[static_cast<std::size_t>(i)];
    if (!NearSkyWindow(v.Window, centreRa, point.Ra, point.Dec)) {
      continue;
    }
    float dec = point.Dec;
    float x = 0;
    float y = 0;
    ProjectPoint(v, point.Ra, dec, x, y);
    const bool insideFrame = x >= v.XMin && x <= v.XMax && y >= v.YMin && y <= v.YMax;
    if (pieceDrawn && insideFrame) {
      surface.LineTo(x, y, kLineColour);
    }
    surface.Circle(x, y, radius, kPointColour);
    pieceDrawn = true;
  }
}

}  // namespace chart
