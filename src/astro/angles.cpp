#include "astro/angles.h"

#include "core/number_text.h"

#include <cmath>
#include <limits>

namespace astro {

namespace {

// How far past +-1 an arc sine or arc cosine argument of the single-precision
// family may lie and still be taken as +-1: the rounding of a sine or a dot
// product computed in single precision stays well inside this.
constexpr double kDomainSlack = 1e-5;
constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();

// Arc sine in degrees as arc tangent of x / sqrt(1 - x^2), before any
// reduction; arguments at or beyond +-1 give the limit angle.
double ArcSinDegrees(double x) {
  if (x >= 1) {
    return 90;
  }
  if (x <= -1) {
    return -90;
  }
  return std::atan(x / std::sqrt(1 - x * x)) / kDegreesToRadians;
}

bool OutsideSingleDomain(double x) { return std::isnan(x) || std::fabs(x) > 1 + kDomainSlack; }

float ReduceRadians(float value) {
  if (!std::isfinite(value)) {
    return value;
  }
  // Far outside the usual few turns a single-precision step would no longer
  // change the value: bring it within one turn first.
  if (std::fabs(value) > 1000 * kTwoPiShort) {
    value = static_cast<float>(std::fmod(static_cast<double>(value), kTwoPiShort));
  }
  while (value < 0) {
    value = static_cast<float>(value + kTwoPiShort);
  }
  const float top = static_cast<float>(kTwoPiShort);
  while (value > top) {
    value = static_cast<float>(value - kTwoPiShort);
  }
  return value;
}

// The quadrant rules of ArcTan2 and ArcTan2Deg, applied in order with the last
// one that holds winning: the positive x axis gives `full`, the origin and the
// negative y axis three quarters of it.
double ResolveQuadrant(double y, double x, double base, double half, double full) {
  double result = base;
  if (y >= 0 && x >= 0) {
    result = base;
  }
  if (y <= 0 && x <= 0) {
    result = base + half;
  }
  if (y >= 0 && x <= 0) {
    result = half - base;
  }
  if (y <= 0 && x >= 0) {
    result = full - base;
  }
  return result;
}

}  // namespace

float SinD(double degrees) { return static_cast<float>(std::sin(degrees * kDegreesToRadians)); }
float CosD(double degrees) { return static_cast<float>(std::cos(degrees * kDegreesToRadians)); }
float TanD(double degrees) { return static_cast<float>(std::tan(degrees * kDegreesToRadians)); }

float ArcSinD(double x) {
  if (OutsideSingleDomain(x)) {
    return kNotANumber;
  }
  float angle = static_cast<float>(ArcSinDegrees(x));
  return NormalizeAngle(angle, 1);
}

float ArcCosD(double x) {
  if (OutsideSingleDomain(x)) {
    return kNotANumber;
  }
  float angle = static_cast<float>(90 - ArcSinDegrees(x));
  return NormalizeAngle(angle, 1);
}

float ArcTanD(double x) {
  float angle = static_cast<float>(std::atan(x) / kDegreesToRadians);
  return NormalizeAngle(angle, 1);
}

float DegToRad(double degrees) { return static_cast<float>(degrees * kPiShort / 180); }

float ArcTan2(double y, double x) {
  const float base = x == 0 ? static_cast<float>(kPiLong / 2) : static_cast<float>(std::atan(std::fabs(y / x)));
  return static_cast<float>(ResolveQuadrant(y, x, base, kPiLong, kTwoPi));
}

float ArcTan2Deg(double y, double x) {
  const float base = x == 0 ? 90.0f : static_cast<float>(std::atan(std::fabs(y / x)) * 180 / kPiShort);
  return static_cast<float>(ResolveQuadrant(y, x, base, 180, 360));
}

float ArcCosRatioDeg(float num, float den) {
  const float a = num / den;
  if (OutsideSingleDomain(a)) {
    return kNotANumber;
  }
  const float clamped = std::fmax(-1.0f, std::fmin(1.0f, a));
  const double cosine = static_cast<double>(clamped);
  float angle = static_cast<float>(90 - static_cast<double>(ArcTan2Deg(cosine, std::sqrt(1 - cosine * cosine))));
  return NormalizeAngle(angle, 1);
}

float NormalizeAngle(float& value, int mode) {
  switch (mode) {
    case 1:
      value = static_cast<float>(core::ReduceKeepingEnds(value, 360));
      break;
    case 2:
      value = static_cast<float>(core::ReduceKeepingEnds(value, 24));
      break;
    case 3:
      if (value > 90) {
        value = 180 - value;
      }
      break;
    case 4:
      value = ReduceRadians(value);
      break;
    case 5:
      value = static_cast<float>(core::ReduceKeepingEnds(value, 1));
      break;
    default:
      break;
  }
  return value;
}

double SinDeg(double degrees) { return std::sin(degrees * kDegreesToRadians); }
double CosDeg(double degrees) { return std::cos(degrees * kDegreesToRadians); }
double TanDeg(double degrees) { return std::tan(degrees * kDegreesToRadians); }

double AsinDeg(double x) { return NormalizeCycle(ArcSinDegrees(x), 2); }
double AcosDeg(double x) { return NormalizeCycle(90 - ArcSinDegrees(x), 2); }
double AtanDeg(double x) { return NormalizeCycle(std::atan(x) / kDegreesToRadians, 2); }

double Atan2Deg(double y, double x) {
  if (x == 0) {
    if (std::isnan(y)) {
      return y;
    }
    return y > 0 ? 90 : (y < 0 ? 270 : 0);
  }
  double angle = NormalizeCycle(std::atan(y / x) * kRadiansToDegrees, 2);
  if (x < 0) {
    angle = NormalizeCycle(angle + 180, 2);
  }
  return angle;
}

double LogBase(double x, double base) {
  if (x <= 0 || base <= 0 || base == 1) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return std::log(x) / std::log(base);
}

double Normalize360(double& angle) { return angle = core::ReduceKeepingEnds(angle, 360); }
double Normalize24(double& hours) { return hours = core::ReduceKeepingEnds(hours, 24); }
double NormalizeUnit(double& x) { return x = core::ReduceKeepingEnds(x, 1); }

double NormalizeCycle(double x, int mode) {
  const double cycle = mode == 2 ? 360 : 24;
  const double turns = x / cycle;
  const double reduced = cycle * (turns - std::floor(turns));
  // A value a hair below a whole turn can round up to the cycle itself.
  return reduced >= cycle ? 0 : reduced;
}

}  // namespace astro
