#include "astro/chart_projection.h"

#include "astro/angles.h"
#include "core/display_options.h"

#include <algorithm>
#include <cmath>

namespace astro {

namespace {

// The projection's own degree-radian factor; results depend on it in the last
// digits, so it is kept apart from the astronomy functions' factor.
constexpr double kChartRadians = 0.0174533;
constexpr float kPoleClamp = 89.99f;
constexpr float kEquatorClamp = 0.001f;
// Below this sine the arc sine of a single-precision sine (off by about
// 1.5e-7) gives a declination within 0.25" (within 8 degrees of a pole, where
// the sine's error grows as 1 / cos dec, the inverse takes the cosine too).
constexpr float kPreciseSine = 0.99f;

bool Ticked(int16_t flag) { return flag == 1; }

float SinChart(double degrees) { return static_cast<float>(std::sin(degrees * kChartRadians)); }
float CosChart(double degrees) { return static_cast<float>(std::cos(degrees * kChartRadians)); }

// Arc tangent of num / den in degrees, reduced into 0..360. A zero
// denominator gives the limit, 90 for a positive numerator and 270 for a
// negative one (0 when both are zero).
float QuotientAngle(float num, float den) {
  float angle = 0;
  if (den != 0) {
    angle = static_cast<float>(std::atan(num / den) / kChartRadians);
  } else if (num != 0) {
    angle = num > 0 ? 90.0f : 270.0f;
  }
  return NormalizeAngle(angle, 1);
}

// One spherical rotation serves both directions: from the equatorial frame to
// the chart frame (angle = the hour angle from ProjectionRA, latitude = dec)
// and back (angle = x - 180, latitude = y). The returned quotient angle still
// needs the half-turn for a negative denominator, which the callers apply in
// their own way.
struct FrameTurn {
  float Angle = 0;        // arc tangent of sin(angle) / D, 0..360
  float Denominator = 0;  // D
  float Sine = 0;         // the sine of the other frame's latitude
};

FrameTurn TurnFrame(float angle, float latitude, const core::ChartState& state) {
  const float sinAngle = SinChart(angle);
  const float cosAngle = CosChart(angle);
  const double tanLatitude = std::tan(latitude * kChartRadians);
  FrameTurn turn;
  turn.Denominator =
      static_cast<float>(state.PoleDistanceSin * cosAngle - state.PoleDistanceCos * tanLatitude);
  turn.Angle = QuotientAngle(sinAngle, turn.Denominator);
  turn.Sine = SinChart(latitude) * state.PoleDistanceSin + state.PoleDistanceCos * CosChart(latitude) * cosAngle;
  return turn;
}

// The arc sine of s in degrees when |s| < 1; otherwise the target keeps its
// value.
void AssignArcSine(float s, float& target) {
  if (std::fabs(s) < 1) {
    target = static_cast<float>(std::atan(s / std::sqrt(1 - static_cast<double>(s) * s)) / kChartRadians);
  }
}

// Forward projection onto the chart plane, then the mirrors and a rotation by
// theta degrees (converted with radiansPerDegree) about the centre.
void Project(float ra, float& dec, float theta, double radiansPerDegree, int16_t mirrorX, int16_t mirrorY, float& x,
             float& y) {
  const core::ChartState& state = core::CurrentChartState;
  ClampLatitude(dec);
  const float hourAngle = (state.ProjectionRA - ra) * 15;
  const FrameTurn turn = TurnFrame(hourAngle, dec, state);
  float a = turn.Angle;
  if (turn.Denominator < 0) {
    a += 180;
    NormalizeAngle(a, 1);
  }
  x = a;
  AssignArcSine(turn.Sine, y);
  if (Ticked(mirrorX)) {
    x = 360 - x;
  }
  if (Ticked(mirrorY)) {
    y = -y;
  }
  if (theta != 0) {
    const float u = x - 180;
    const float r = std::sqrt(u * u + y * y);
    const float phi = static_cast<float>(ArcTan2Deg(y, u) * kChartRadians);
    const float t = static_cast<float>(theta * radiansPerDegree);
    x = static_cast<float>(r * std::cos(phi + t) + 180);
    y = static_cast<float>(r * std::sin(phi + t));
  }
}

}  // namespace

void SetUpProjection(core::ChartState& state) {
  state.PoleDistance = 90 - state.CentreDec;
  float projectionRa = state.CentreRA - 12;
  state.ProjectionRA = NormalizeAngle(projectionRa, 2);
  state.PoleDistanceCos = CosChart(state.PoleDistance);
  state.PoleDistanceSin = SinChart(state.PoleDistance);
}

void ClampLatitude(float& angle) {
  const float sign = angle < 0 ? -1.0f : 1.0f;
  if (std::fabs(angle) > kPoleClamp) {
    angle = sign * kPoleClamp;
  }
  if (std::fabs(angle) < kEquatorClamp) {
    angle = sign * kEquatorClamp;
  }
}

void EquatorialToChart(float ra, float& dec, float rotation, int16_t mirrorX, int16_t mirrorY, float& x, float& y) {
  Project(ra, dec, rotation, kChartRadians, mirrorX, mirrorY, x, y);
}

void EquatorialToMainChart(float ra, float& dec, float& x, float& y) {
  const core::DisplayOptions& options = core::CurrentDisplayOptions;
  float theta = 0;
  if (Ticked(options.Zenith)) {
    theta = -core::CurrentChartState.ZenithAngle;
    NormalizeAngle(theta, 1);
  } else {
    theta = NormalizeAngle(core::CurrentChartState.MapRotation, 1);
  }
  Project(ra, dec, theta, kDegreesToRadians, options.FlipH, options.FlipV, x, y);
}

void ChartToEquatorial(float x, float y, float& ra, float& dec, const core::ChartState& state) {
  const core::DisplayOptions& options = core::CurrentDisplayOptions;
  float u = x - 180;
  float v = y;
  float psi = 0;
  bool turned = false;
  if (Ticked(options.Zenith) && state.ZenithAngle != 0) {
    psi = ArcTan2Deg(v, u) + state.ZenithAngle;
    turned = true;
  } else if (!Ticked(options.Zenith) && state.MapRotation != 0) {
    psi = ArcTan2Deg(v, u) - state.MapRotation;
    turned = true;
  }
  if (turned) {
    const float r = std::sqrt(u * u + v * v);
    u = r * CosChart(psi);
    v = r * SinChart(psi);
  }
  if (Ticked(options.FlipH)) {
    u = -u;
  }
  if (Ticked(options.FlipV)) {
    v = -v;
  }
  // The chart latitude is clamped as a declination is: kept off the chart
  // frame's poles, where its tangent has no value, and moved off 0.
  float latitude = v;
  ClampLatitude(latitude);
  FrameTurn turn = TurnFrame(u, latitude, state);
  if (std::fabs(turn.Sine) < kPreciseSine) {
    AssignArcSine(turn.Sine, dec);
  } else {
    // Near a celestial pole the shift off 0 (up to 0.001 degree) would turn
    // the right ascension read a hair from the pole by many minutes: there
    // the latitude is only kept off the frame's poles.
    const float unshifted = std::clamp(v, -kPoleClamp, kPoleClamp);
    if (unshifted != latitude) {
      turn = TurnFrame(u, unshifted, state);
    }
    // The sine alone rounds to +-1 in single precision and gives nothing (at
    // the pole) or a declination off by up to a few hundredths of a degree;
    // the declination comes from its sine and its cosine, cos(latitude)
    // times the length of (sin(angle), D).
    const float cosine = CosChart(unshifted) * std::hypot(SinChart(u), turn.Denominator);
    dec = static_cast<float>(std::atan2(turn.Sine, cosine) / kChartRadians);
  }
  float centre = state.CentreRA * 15;
  if (turn.Denominator < 0) {
    centre += 180;
  }
  float degrees = centre - turn.Angle;
  ra = NormalizeAngle(degrees, 1) / 15;
  // The reduction keeps 360 degrees, and a hair below it divides to 24 hours
  // in single precision: the right ascension is brought into 0 .. 24 h.
  if (ra >= 24) {
    ra -= 24;
  }
}

void ConvertPositionAngle(float angle, float& result, int16_t mirrorX, int16_t mirrorY) {
  float a = angle + 90;
  NormalizeAngle(a, 1);
  if (Ticked(mirrorX)) {
    a = a < 180 ? 180 - a : 540 - a;
  }
  if (Ticked(mirrorY)) {
    a = 360 - a;
  }
  result = a;
}

}  // namespace astro
