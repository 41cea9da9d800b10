/*
 * Turns sky places into the coordinates of the horizon view and picks the star nearest a view
 * point. MakeSkyViewFrame first takes a snapshot of the time, site and view direction from shared
 * state, so a frame has to be made again after any of these change. EquatorialToView carries a
 * place through precession, hour angle and horizontal coordinates, then hands it to
 * HorizontalToView for the tilt. UserScaleOf sets the matching surface coordinates from the same
 * frame.
 */
#include "skyview/sky_projection.h"

#include "astro/angles.h"
#include "astro/ephemeris_helpers.h"
#include "astro/sky_time.h"
#include "core/chart_state.h"
#include "core/observer_site.h"

#include <cmath>

namespace skyview {

namespace {

constexpr float kQuadrantSpanNumerator = 500;
constexpr float kFrameBaseOffset = 30;
constexpr float kFullSkyStarLimit = 5.0f;
constexpr float kQuadrantStarLimit = 6.5f;
constexpr float kMapSymbolScale = 18;
constexpr float kToolboxFullSkySymbolScale = 54;
constexpr float kToolboxQuadrantSymbolScale = 36;
// An altitude is kept this far from the horizon and from the zenith.
constexpr float kNearestHorizon = 0.001f;
constexpr float kHighestAltitude = 89.99f;
constexpr double kFarDistance = 1e32;

double Rad(double degrees) { return degrees * astro::kDegreesToRadians; }
double Deg(double radians) { return radians * astro::kRadiansToDegrees; }

// The arc sine of s written as atan(s / sqrt(1 - s^2)), with the limits
// +-90 where |s| reaches 1.
double ArcSineLimited(double s) {
  // Written as a negated comparison so that a NaN also lands here; it comes out as -90.
  if (!(std::fabs(s) < 1)) return s > 0 ? 90 : -90;
  return Deg(std::atan(s / std::sqrt(1 - s * s)));
}

}  // namespace

// Tilt, sine and cosine are set together because the projection reads the sine and cosine, not the
// angle. Base 0 gives tilt 90, where the projection reduces to x = a and y = h.
void SetFrameBase(SkyViewFrame& frame, float frameBase) {
  frame.FrameBase = frameBase;
  frame.Tilt = 90 - frameBase;
  frame.SinTilt = std::sin(Rad(frame.Tilt));
  frame.CosTilt = std::cos(Rad(frame.Tilt));
}

SkyViewFrame MakeSkyViewFrame(const SkyViewControls& controls, SkySurface surface) {
  SkyViewFrame frame;
  frame.FullSky = controls.FullSky;
  const bool map = surface == SkySurface::MapWindow;
  if (controls.FullSky) {
    // Stored before HorizonAzimuth is copied into the frame below, so a full-sky frame has azimuth
    // 0.
    core::HorizonAzimuth = 0;
    core::HorizonAltitude = kFullSkyAltitude;
    frame.HalfSpan = 90;
    SetFrameBase(frame, 0);
    frame.StarLimit = kFullSkyStarLimit;
    frame.SymbolScale = map ? kMapSymbolScale : kToolboxFullSkySymbolScale;
  } else {
    int bar = controls.ZoomBar;
    if (bar < kZoomBarLowest || bar > kZoomBarHighest) bar = kZoomBarLowest;
    // Bar 10 gives a half span of 50 degrees and bar 30 about 16.7, so a larger value zooms in.
    frame.HalfSpan = kQuadrantSpanNumerator / static_cast<float>(bar);
    SetFrameBase(frame, core::HorizonAltitude - kFrameBaseOffset);
    frame.StarLimit = kQuadrantStarLimit;
    frame.SymbolScale = map ? kMapSymbolScale : kToolboxQuadrantSymbolScale;
  }
  frame.Azimuth = core::HorizonAzimuth;
  // The site longitude is subtracted, so it counts as positive toward the west.
  frame.SiderealDegrees = astro::GreenwichSiderealTime * 15 - core::SiteLongitude;
  frame.SinLatitude = std::sin(Rad(core::SiteLatitude));
  frame.CosLatitude = std::cos(Rad(core::SiteLatitude));
  if (const std::optional<double> jd = astro::MapJulianDay()) {
    frame.ToDate = astro::ComputePrecessionMatrix(astro::kJ2000, *jd);
  }
  return frame;
}

ViewPoint HorizontalToView(const SkyViewFrame& frame, float a, float h) {
  const float g = h < 0 ? -1.0f : 1.0f;
  // Near 90 degrees the tangent below grows without bound, and the clamp keeps it finite.
  if (std::fabs(h) > kHighestAltitude) h = kHighestAltitude * g;
  if (std::fabs(h) < kNearestHorizon) h = kNearestHorizon * g;
  const double sinA = std::sin(Rad(a));
  const double cosA = std::cos(Rad(a));
  const double d = cosA * frame.SinTilt - frame.CosTilt * std::tan(Rad(h));
  double x = 0;
  if (d == 0) {
    x = sinA < 0 ? -90 : 90;
  } else {
    x = Deg(std::atan(sinA / d));
    // The arc tangent covers just half a turn, so a negative d needs the other half. In a full-sky
    // frame, a = 200 gives atan 20, then 200, which folds to -160.
    if (d < 0) x += 180;
    x = astro::NormalizeCycle(x, 2);
    if (x > 180) x -= 360;
    if (x < -180) x += 360;
  }
  // This is the sine of the height above the turned equator. On the middle line, a = 0, it equals
  // sin(h + L): h = 20 with base 15 gives y = 35.
  const double u = std::sin(Rad(h)) * frame.SinTilt + frame.CosTilt * std::cos(Rad(h)) * cosA;
  ViewPoint p;
  p.X = static_cast<float>(x);
  p.Y = static_cast<float>(ArcSineLimited(u));
  p.RelativeAzimuth = a;
  p.Altitude = h;
  return p;
}

ViewPoint EquatorialToView(const SkyViewFrame& frame, float ra, float dec) {
  double raOfDate = ra;
  double decOfDate = dec;
  frame.ToDate.ApplyToPlace(raOfDate, decOfDate);
  const double hourAngle = astro::NormalizeCycle(frame.SiderealDegrees - raOfDate * 15, 2);
  const double sinH = std::sin(Rad(hourAngle));
  const double cosH = std::cos(Rad(hourAngle));
  const double q = cosH * frame.SinLatitude - std::tan(Rad(decOfDate)) * frame.CosLatitude;
  // ArcTan2Deg gives 90 or 270 by the sign of sin H where q is 0.
  const double azimuth = astro::NormalizeCycle(astro::ArcTan2Deg(sinH, q), 2);
  const double s = frame.SinLatitude * std::sin(Rad(decOfDate)) + frame.CosLatitude * std::cos(Rad(decOfDate)) * cosH;
  const auto altitude = static_cast<float>(ArcSineLimited(s));
  // Adding the view's azimuth brings the chosen direction to x = 0. The sum may pass 360; the sine
  // and cosine don't mind, but RelativeAzimuth keeps it unfolded.
  return HorizontalToView(frame, static_cast<float>(azimuth + frame.Azimuth), altitude);
}

SkyUserScale UserScaleOf(const SkyViewFrame& frame, SkySurface surface, QSizeF outerSize) {
  if (frame.FullSky) return SkyUserScale{-180, 90, 360, -180};
  const bool map = surface == SkySurface::MapWindow;
  const double ratio = map ? kMapWindowRatio : kToolboxPictureRatio;
  const double height = outerSize.height() > 0 ? outerSize.height() : 1;
  // 1 at the designed shape. A wider surface stretches the horizontal range alone, so the vertical
  // range stays put. With half span 50 at the designed shape, the map runs from -100 to 100 across
  // and from 65 down to -60.
  const double x = outerSize.width() / (ratio * height);
  const double w = frame.HalfSpan;
  if (map) return SkyUserScale{-2 * w * x, w + 15, 4 * w * x, -2.5 * w};
  return SkyUserScale{-2.2 * w * x, w + 15, 4.4 * w * x, -2 * w};
}

int NearestHorizonStar(const std::vector<chart::BrightStar>& stars, bool fullSky, float x, float y) {
  SkyViewControls controls;
  // The zoom bar can stay at its default, since it affects the half span and the projection
  // doesn't read that.
  controls.FullSky = fullSky;
  const SkyViewFrame frame = MakeSkyViewFrame(controls, SkySurface::MapWindow);
  double best = kFarDistance;
  int nearest = -1;
  // The table's last slot is not visited.
  for (std::size_t i = 0; i + 1 < stars.size(); ++i) {
    const ViewPoint p = EquatorialToView(frame, stars[i].Ra, stars[i].Dec);
    const double dx = static_cast<double>(x) - p.X;
    const double dy = static_cast<double>(y) - p.Y;
    // The square root is left out because squared distances have the same order.
    const double distance = dx * dx + dy * dy;
    if (distance < best) {
      best = distance;
      nearest = static_cast<int>(i);
    }
  }
  return nearest;
}

void NearestHorizonObject(const std::vector<chart::BrightStar>& stars, bool fullSky, float x, float y, float& ra,
                          float& dec) {
  const int i = NearestHorizonStar(stars, fullSky, x, y);
  if (i < 0) return;
  ra = stars[static_cast<std::size_t>(i)].Ra;
  dec = stars[static_cast<std::size_t>(i)].Dec;
}

}  // namespace skyview
