// The pieces of the all-sky view's layers that a caller or a test may want
// on their own: the horizon profile's height at an azimuth, the star sizes
// and shades, the place of an observing-list line and the Moon's phase
// outline. The layers themselves are DrawSkyLayers (sky_view.h).
#pragma once

#include "platform/drawing_surface.h"
#include "skyview/horizon_profile.h"
#include "skyview/sky_view.h"

#include <QString>

namespace skyview {

// The steps of the quadrant view that a quadrant picture drawn outside the
// view shares (the orbit explorer's horizon picture), in the drawing's frame
// and user scale: the background box in colour entry 15; the altitude
// circles every 10 degrees and the azimuth lines every 30 (the horizon in
// entry 13 width 4, the meridian width 2); the Milky Way in entry 44 width 2;
// the constellation figures in entry 24 with their copies 360 degrees to
// either side; the stars brighter than the frame's limit as discs of
// StarRadius filled in entry 17 and outlined in entry 16; the red compass
// letters in Arial at the surface's font size.
void DrawPictureBackground(const SkyViewDrawing& drawing, platform::DrawingSurface& surface);
void DrawPictureGrid(const SkyViewDrawing& drawing, platform::DrawingSurface& surface);
void DrawPictureMilkyWay(const SkyViewDrawing& drawing, platform::DrawingSurface& surface);
void DrawPictureFigures(const SkyViewDrawing& drawing, platform::DrawingSurface& surface);
void DrawPictureStars(const SkyViewDrawing& drawing, platform::DrawingSurface& surface);
void DrawPictureCompass(const SkyViewDrawing& drawing, platform::DrawingSurface& surface);

// The profile's height at an absolute azimuth z (degrees from the south),
// linear between the nodes that bracket z; of two nodes at one azimuth the
// later one counts there; before the first node and past the last one the
// end node's height holds. 0 for a profile without nodes.
float ProfileHeight(const HorizonProfileTable& profile, float z);

// A constellation segment on a picture whose x is an azimuth that wraps at
// +-180 (the north): its ends ordered by x; ends less than 100 degrees apart
// drawn three times, shifted by 0, -360 and +360; ends farther apart cross
// the north and are drawn as two lines, each leaving the picture at a side
// edge.
inline constexpr double kWrappedSegmentSpan = 100;
void DrawWrappedSegment(platform::DrawingSurface& surface, double x1, double y1, double x2, double y2,
                        platform::Colour colour);

// A colour with each of its red, green and blue parts divided by 2.3
// (truncated): the outline of the map window's stars.
platform::Colour DimmedColour(platform::Colour colour);
// The grey of a point star on the toolbox picture: (5.5 - m) x 31 rounded,
// plus 50, at most 255.
int PointStarGrey(float magnitude);
// The radius of a star disc of a magnitude, in frame degrees: the pixel size
// P x (1 + contrast / 5 x s), s = limit - m + size offset - 1, at least 0.5.
double StarRadius(const SkyViewDrawing& drawing, float magnitude);

// The place and colour of an observing-list line: the declination's sign is
// found in columns 12-31 (a " +" overrides a " -"); the Dec text is the 6
// characters from the sign, the RA text the 7 characters from 8 columns
// before it; the type in columns 37-41 gives the colour. A line without a
// sign there takes signColumn (1-based) from the line before; found lines
// set it. Found is false while no sign has been found yet.
struct ObservingListPlace {
  bool Found = false;
  float Ra = 0;
  float Dec = 0;
  platform::Colour Colour = 0;
};
ObservingListPlace ReadObservingListPlace(const QString& line, int& signColumn);

// The white outline of the Moon's phase for its elongation from the Sun
// (reduced into 0..360; 0 new, 180 full): the lit limb is the right half
// circle before full Moon and the left half after it; the terminator is half
// an ellipse of height r and width r |cos p| / 1.1, on the right for p < 90
// and 180 < p <= 270, else on the left; none at full Moon, a straight line
// at the quarters. Angles in radians, counter-clockwise from +x.
enum class TerminatorShape { None, HalfEllipse, Straight };
struct MoonPhaseArcs {
  double LimbStart = 0;
  double LimbEnd = 0;
  TerminatorShape Terminator = TerminatorShape::None;
  double TerminatorStart = 0;
  double TerminatorEnd = 0;
  double TerminatorAspect = 1;  // height / width
};
MoonPhaseArcs MoonPhaseOutline(float longitudeFromSun);

}  // namespace skyview
