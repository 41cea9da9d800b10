#include "chart/sky_window.h"

#include "astro/angles.h"
#include "astro/chart_projection.h"
#include "astro/precession.h"
#include "core/display_options.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace {

constexpr float kPoleLimit = 89.99f;
constexpr float kCentreEquatorLimit = 0.01f;
// Star-file cells: 0.25 h of RA by 3.75 degrees of Dec.
constexpr float kRaCell = 0.25f;
constexpr float kDecCell = 3.75f;

float Sign(float value) { return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f); }

// The cell edge at or below a declination; the offset keeps the floor of
// every declination from -90 on a plain truncation.
float DecCellFloor(float dec) { return kDecCell * (std::floor(dec / kDecCell + 24) - 24); }
// The cell index at or below an RA in hours (from -24 h on).
float RaCellFloor(float ra) { return std::floor(4 * ra + 96) - 96; }

// The sky position of a chart-plane point of a chart mirrored by flipH and
// flipV and turned by rotation degrees. The one inverse projection undoes a
// rotation and then the mirrors of the display options; where the drawing's
// mirrors differ from those, the point is mirrored first: both mirrors
// together are a half turn about the centre, which commutes with the
// rotation, and one mirror alone reverses the rotation's sense.
void SkyOfChartPoint(int16_t flipH, int16_t flipV, float rotation, float x, float y, float& ra, float& dec) {
  const core::DisplayOptions& shown = core::CurrentDisplayOptions;
  const bool mirrorX = (flipH == 1) != (shown.FlipH == 1);
  const bool mirrorY = (flipV == 1) != (shown.FlipV == 1);
  const float u = mirrorX ? 360 - x : x;
  const float v = mirrorY ? -y : y;
  const float turn = mirrorX != mirrorY ? -rotation : rotation;
  core::ChartState state = core::CurrentChartState;
  // Whichever of the two rotations the inverse reads (the zenith option's or
  // the map rotation), it undoes `turn`.
  state.MapRotation = turn;
  state.ZenithAngle = -turn;
  astro::ChartToEquatorial(u, v, ra, dec, state);
}

}  // namespace

float ComputeZenithAngle(const core::ChartState& state, double localSiderealTime, std::optional<double> julianDay,
                         float siteLatitude) {
  // The sidereal time is of date: the J2000 centre is referred to the
  // equinox of date before its hour angle is formed.
  double ra = state.CentreRA;
  double dec = state.CentreDec;
  astro::PrecessJ2000ToDate(julianDay, ra, dec);
  float hourAngle = static_cast<float>((localSiderealTime - ra) * 15);
  astro::NormalizeAngle(hourAngle, 1);
  const double h = astro::DegToRad(hourAngle);
  const double phi = astro::DegToRad(siteLatitude);
  const double delta = astro::DegToRad(dec);
  const float den = static_cast<float>(std::tan(phi) * std::cos(delta) - std::sin(delta) * std::cos(h));
  if (den == 0) {
    return 180;
  }
  float angle = astro::ArcTan2Deg(static_cast<float>(std::sin(h)), den);
  return astro::NormalizeAngle(angle, 1);
}

void PrepareProjection() {
  core::ChartState& s = core::CurrentChartState;
  const float sign = Sign(s.CentreDec);
  if (std::fabs(s.CentreDec) > kPoleLimit) {
    s.CentreDec = sign * kPoleLimit;
  }
  if (std::fabs(s.CentreDec) < kCentreEquatorLimit) {
    s.CentreDec = sign * kCentreEquatorLimit;
  }
  astro::SetUpProjection(s);
}

void ProjectPoint(const WorkingValues& values, float ra, float& dec, float& x, float& y) {
  // At a pole of the projection frame (90 degrees from the centre along the
  // vertical axis) the projection leaves y as it finds it. That point lies on
  // the side of the centre's declination circle where its own declination
  // is, so it starts at the frame's pole on that side.
  y = dec < 0 ? -90.0f : 90.0f;
  astro::EquatorialToChart(ra, dec, values.ChartRotation, values.FlipH, values.FlipV, x, y);
}

void UnprojectPoint(float x, float y, float& raDegrees, float& dec) {
  // The frame's poles (where the inverse leaves dec as it finds it) are the
  // points 90 degrees north and south of the centre on its hour circle.
  dec = (y < 0 ? -1.0f : 1.0f) * (90 - std::fabs(core::CurrentChartState.CentreDec));
  float ra = 0;
  SkyOfChartPoint(0, 0, 0, x, y, ra, dec);
  raDegrees = ra * 15;
}

void ChartPointToSky(const WorkingValues& values, float x, float y, float& ra, float& dec) {
  SkyOfChartPoint(values.FlipH, values.FlipV, values.ChartRotation, x, y, ra, dec);
}

SkyWindow ComputeChartRaDecBounds(std::array<SkySample, 6> samples, float northX, float northY, float southX,
                                  float southY, const WorkingValues& frame) {
  // RA falls from left to right in the unmirrored plane, so a rise along an
  // edge marks the 0 h line: the bottom edge P1-P5-P3, the top edge P2-P6-P4.
  auto unwrap = [&samples](int left, int middle, int right) {
    if (samples[left].Ra < samples[middle].Ra) {
      samples[left].Ra += 24;
    } else if (samples[middle].Ra < samples[right].Ra) {
      samples[right].Ra -= 24;
    }
  };
  unwrap(0, 4, 2);
  unwrap(1, 5, 3);

  const bool northInside = frame.YMin <= northY && northY < frame.YMax && frame.XMin <= northX && northX <= frame.XMax;
  const bool southInside = frame.YMin < southY && southY < frame.YMax && frame.XMin <= southX && southX <= frame.XMax;

  float raMin = 1e24f;
  float raMax = -1e24f;
  float decMin = 1e24f;
  float decMax = -1e24f;
  for (int k = 0; k < 6; ++k) {
    if (k < 4) {
      raMin = std::min(raMin, samples[k].Ra);
      raMax = std::max(raMax, samples[k].Ra);
    }
    decMin = std::min(decMin, samples[k].Dec);
    decMax = std::max(decMax, samples[k].Dec);
  }

  SkyWindow window;
  if (northInside) {
    window = {0, 24, DecCellFloor(decMin), 90, 1};
  } else if (southInside) {
    window = {0, 24, -90, DecCellFloor(decMax) + kDecCell, -1};
  } else {
    window.RaLow = RaCellFloor(raMin) * kRaCell;
    window.RaHigh = (RaCellFloor(raMax) + 1) * kRaCell;
    window.DecLow = DecCellFloor(decMin);
    window.DecHigh = DecCellFloor(decMax) + kDecCell;
    window.PoleInWindow = 0;
  }
  window.DecLow = std::max(window.DecLow, -90.0f);
  window.DecHigh = std::min(window.DecHigh, 90.0f);
  return window;
}

SkyWindow ComputeSkyWindow(const WorkingValues& values, float& gridLabelRa) {
  struct PlanePoint {
    float X;
    float Y;
  };
  std::array<PlanePoint, 6> points;
  if (values.ChartRotation == 0) {
    points[0] = {values.XMin, values.YMin};
    points[1] = {values.XMin, values.YMax};
    points[2] = {values.XMax, values.YMin};
    points[3] = {values.XMax, values.YMax};
  } else {
    // The square around the circle that holds the frame in any rotation.
    const float u = values.XMin - 180;
    const float r = std::sqrt(u * u + values.YMin * values.YMin);
    points[0] = {180 - r, -r};
    points[1] = {180 - r, r};
    points[2] = {180 + r, -r};
    points[3] = {180 + r, r};
  }
  points[4] = {180, values.YMin};
  points[5] = {180, values.YMax};

  std::array<SkySample, 6> samples;
  for (int k = 0; k < 6; ++k) {
    float raDegrees = 0;
    float dec = 0;
    UnprojectPoint(points[k].X, points[k].Y, raDegrees, dec);
    samples[k] = {raDegrees / 15, dec};
  }
  gridLabelRa = core::CurrentChartState.CentreDec < 0 ? samples[1].Ra : samples[0].Ra;

  float northDec = kPoleLimit;
  float southDec = -kPoleLimit;
  float northX = 0;
  float northY = 0;
  float southX = 0;
  float southY = 0;
  ProjectPoint(values, 0, northDec, northX, northY);
  ProjectPoint(values, 0, southDec, southX, southY);
  return ComputeChartRaDecBounds(samples, northX, northY, southX, southY, values);
}

}  // namespace chart
