// The geometry of the all-sky (horizon) view: the quantities of one drawing,
// the user coordinates of its surface, and the projection of equatorial and
// horizontal places onto it.
//
// The view has two layouts. The full sky is a plain azimuth/altitude
// rectangle: x is the azimuth from the south, positive toward the west
// (-180 .. 180, north at both side edges), y the altitude. A quadrant shows
// one direction in a tilted frame: the horizontal sphere turned by the frame
// base L about the axis through the horizon points at relative azimuths -90
// and +90, so that along the view's middle y = h + L and the horizon points
// at the sides stay at y = 0; x is the longitude along the turned frame's
// equator, the chosen compass point at x = 0.
//
// Places handed to EquatorialToView are J2000; each frame holds one
// precession matrix to the mean equinox of the map time, applied before the
// hour angle is formed, so that a place meets the sidereal time of its own
// equinox. NearestHorizonObject hands back the catalogue's J2000 place.
//
// Singular points take limit values, so no NaN reaches a surface: where the
// azimuth's denominator is 0 the azimuth is 90 or 270 by the sign of sin H,
// at the zenith or nadir the altitude is +-90, where the frame's y reaches
// +-90 it is +-90, and where x's denominator is 0 x is +-90 by the sign of
// sin a.
//
// Checked against PyEphem (pressure 0, its universal time equal to our
// Julian day): the full-sky x and y of 50 places with |dec| <= 70 degrees at
// three sites and three dates (1950, 2025, 2100) equal their azimuth from the
// south and altitude within 1' (SkyProjectionTest.FullSkyMatchesPyEphem).
#pragma once

#include "astro/precession.h"
#include "chart/star_file.h"

#include <QSizeF>

#include <vector>

namespace skyview {

// The two surfaces the view is drawn on.
enum class SkySurface {
  MapWindow,       // the main map window, while it shows the all-sky view
  ToolboxPicture,  // the toolbox's sky picture Picture1
};

// The toolbox's zoom bar VScroll2 of the quadrant view: 10 .. 30, start 10.
inline constexpr int kZoomBarLowest = 10;
inline constexpr int kZoomBarHighest = 30;
// The tilt parameter a full-sky drawing leaves behind.
inline constexpr float kFullSkyAltitude = -12;

// What the view's controls say: the full-sky option Option5(1) and the zoom
// bar's value (a value outside 10 .. 30 counts as 10).
struct SkyViewControls {
  bool FullSky = false;
  int ZoomBar = kZoomBarLowest;
};

// The quantities of one drawing, and what the projection needs of the sky
// time and the site.
struct SkyViewFrame {
  bool FullSky = false;
  float HalfSpan = 90;     // ViewHalfSpan W, degrees
  float FrameBase = 0;     // ViewFrameBase L, degrees
  float Tilt = 90;         // ViewTiltDistance t = 90 - L
  float StarLimit = 5.0f;  // ViewStarLimit
  float SymbolScale = 18;  // ViewSymbolScale S
  float Azimuth = 0;       // HorizonAzimuth as drawn
  double SinTilt = 1;
  double CosTilt = 0;
  // GreenwichSiderealTime x 15 - SiteLongitude, degrees: the hour angle of a
  // place of date is this minus its right ascension x 15.
  double SiderealDegrees = 0;
  double SinLatitude = 0;
  double CosLatitude = 1;
  // J2000 to the mean equinox of the map time.
  astro::PrecessionMatrix ToDate;
};

// The frame of a drawing from the controls, HorizonAzimuth, HorizonAltitude,
// the sky time (GreenwichSiderealTime, CurrentJulianDay) and the site. A
// full-sky frame also stores HorizonAzimuth 0 and HorizonAltitude -12.
SkyViewFrame MakeSkyViewFrame(const SkyViewControls& controls, SkySurface surface);

// The frame's tilt for a frame base L (t = 90 - L).
void SetFrameBase(SkyViewFrame& frame, float frameBase);

// A projected point: the view's x and y, and the relative azimuth and the
// altitude (as clamped) it was projected from.
struct ViewPoint {
  float X = 0;
  float Y = 0;
  float RelativeAzimuth = 0;
  float Altitude = 0;
};

// A relative azimuth a (degrees, positive toward the west of the view's
// middle) and an altitude h onto the view. h is first kept within 0.001 and
// 89.99 of the horizon in size, with its sign (0 counts as positive).
ViewPoint HorizontalToView(const SkyViewFrame& frame, float a, float h);

// A J2000 place (ra hours, dec degrees) onto the view.
ViewPoint EquatorialToView(const SkyViewFrame& frame, float ra, float dec);

// The user scale of a surface (left, top, width, height; y grows upward).
struct SkyUserScale {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
};
// The user coordinates of the layout on a surface whose outer size is given
// in any one unit: the full sky spans 360 x 180 units; a quadrant is widened
// for a surface wider than its designed width-to-height ratio.
SkyUserScale UserScaleOf(const SkyViewFrame& frame, SkySurface surface, QSizeF outerSize);
// The designed width-to-height ratios C of the two surfaces.
inline constexpr double kToolboxPictureRatio = 1.807692;
inline constexpr double kMapWindowRatio = 1.383378;

// The position (J2000) of the star of `stars` whose projection lies nearest
// the view point (x, y) under the current view parameters: every entry but
// the last is visited, whatever its magnitude or altitude, and of equal
// distances the earlier entry wins. With fullSky, HorizonAzimuth becomes 0
// and HorizonAltitude -12 first. ra and dec keep their values when no entry
// is visited.
void NearestHorizonObject(const std::vector<chart::BrightStar>& stars, bool fullSky, float x, float y, float& ra,
                          float& dec);
// The entry NearestHorizonObject takes; -1 when no entry is visited.
int NearestHorizonStar(const std::vector<chart::BrightStar>& stars, bool fullSky, float x, float y);

}  // namespace skyview
