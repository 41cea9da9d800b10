#include "astro/sun_moon_low.h"

#include <cmath>

#include "astro/angles.h"

namespace astro {

namespace {

constexpr double kSunMoonEpoch1900 = 2415020;
constexpr double kSunMoonDaysPerCentury = 36525;
constexpr int kKeplerSteps = 50;
// Twice the degrees in a radian, for the half-angle formula of the true anomaly.
constexpr double kTwoRadiansInDegrees = 114.5915590261646;

// The series take the sine and cosine of the single-precision radian value.
double Sine(double degrees) { return std::sin(static_cast<double>(DegToRad(degrees))); }
double Cosine(double degrees) { return std::cos(static_cast<double>(DegToRad(degrees))); }
double Tangent(double degrees) { return std::tan(static_cast<double>(DegToRad(degrees))); }

// Stores an angle in single precision and brings it into 0..360.
float ReducedSingle(double degrees) {
  float value = static_cast<float>(degrees);
  return NormalizeAngle(value, 1);
}

double CenturiesFrom1900(double jd) { return (jd - kSunMoonEpoch1900) / kSunMoonDaysPerCentury; }

}  // namespace

void SunPositionLowAccuracy(double jd, SunArray& sun) {
  const double t = CenturiesFrom1900(jd);
  const double t2 = t * t;
  const double t3 = t2 * t;

  double meanLongitude = 279.69668 + 36000.76892 * t + 0.0003025 * t2;
  Normalize360(meanLongitude);
  double meanAnomaly = 358.47583 + 35999.04975 * t - 0.00015 * t2 - 0.0000033 * t3;
  Normalize360(meanAnomaly);
  sun[kSunMeanLongitude] = meanLongitude;
  sun[kSunMeanAnomaly] = meanAnomaly;

  const double centre = (1.91946 - 0.004789 * t - 0.000014 * t2) * Sine(meanAnomaly) +
                        (0.020094 - 0.0001 * t) * Sine(2 * meanAnomaly) + 0.000293 * Sine(3 * meanAnomaly);
  double trueLongitude = meanLongitude + centre;
  Normalize360(trueLongitude);
  sun[kSunLatitude] = 0;

  const float obliquity = static_cast<float>(23.452294 - 0.0130125 * t - 0.00000164 * t2 + 0.000000503 * t3);
  sun[kSunObliquity] = obliquity;
  const double e = 0.01675104 - 0.0000418 * t - 0.000000126 * t2;
  sun[kSunEccentricity] = e;

  // Nutation and aberration turn the true longitude into the apparent one.
  double node = 259.18 - 1934.142 * t;
  Normalize360(node);
  sun[kSunLongitude] = trueLongitude - 0.00569 - 0.00479 * Sine(node);

  // Kepler's equation with the eccentricity in degrees, a fixed number of steps.
  double eccentricAnomaly = meanAnomaly;
  for (int step = 0; step < kKeplerSteps; ++step) {
    eccentricAnomaly += (e * (180 / kPiLong) * Sine(eccentricAnomaly) + meanAnomaly - eccentricAnomaly) /
                        (1 - e * Cosine(eccentricAnomaly));
  }
  sun[kSunEccentricAnomaly] = eccentricAnomaly;

  float trueAnomaly = static_cast<float>(
      kTwoRadiansInDegrees * std::atan(std::sqrt((1 + e) / (1 - e)) * Tangent(eccentricAnomaly / 2)));
  sun[kSunTrueAnomaly] = NormalizeAngle(trueAnomaly, 1);
  sun[kSunRadiusVector] = (1 - e * Cosine(eccentricAnomaly)) * 1.0000002;
}

void MoonPositionLowAccuracy(double jd, MoonArray& moon) {
  const double t = CenturiesFrom1900(jd);
  const double t2 = t * t;
  const double t3 = t2 * t;

  // Additive terms of the mean elements.
  const float s1 = static_cast<float>(Sine(51.2 + 20.2 * t));
  const float q = static_cast<float>(0.003964 * Sine(346.56 + 132.87 * t - 0.0091731 * t2));
  const float node = static_cast<float>(259.183275 - 1934.142 * t + 0.002078 * t2 + 0.0000022 * t3);
  const float sinNode = static_cast<float>(Sine(node));
  const float nodeTerm = static_cast<float>(node + 275.05 - 2.3 * t);

  const float meanLongitude = ReducedSingle(270.434164 + 481267.8831 * t - 0.001133 * t2 + 0.0000019 * t3 +
                                            0.000233 * s1 + q + 0.001964 * sinNode);
  const float sunAnomaly =
      ReducedSingle(358.475833 + 35999.0498 * t - 0.00015 * t2 - 0.0000033 * t3 - 0.001778 * s1);
  const float moonAnomaly = ReducedSingle(296.104608 + 477198.8491 * t + 0.009192 * t2 + 0.0000144 * t3 +
                                          0.000817 * s1 + q + 0.002541 * sinNode);
  const float elongation = ReducedSingle(350.737486 + 445267.1142 * t - 0.001436 * t2 + 0.0000019 * t3 +
                                         0.002011 * s1 + q + 0.001964 * sinNode);
  const float latitudeArgument = ReducedSingle(11.250889 + 483202.0251 * t - 0.003211 * t2 - 0.0000003 * t3 + q -
                                               0.024691 * sinNode - 0.004328 * Sine(nodeTerm));
  const float e = static_cast<float>(1 - 0.002495 * t - 0.00000752 * t2);

  const double d2 = 2.0 * elongation;
  const float longitude = ReducedSingle(
      meanLongitude + 6.28875 * Sine(moonAnomaly) + 1.274018 * Sine(d2 - moonAnomaly) + 0.658309 * Sine(d2) +
      0.213616 * Sine(2.0 * moonAnomaly) - 0.185596 * e * Sine(sunAnomaly) - 0.114336 * Sine(2.0 * latitudeArgument) +
      0.058793 * Sine(d2 - 2.0 * moonAnomaly) + 0.057212 * e * Sine(d2 - sunAnomaly - moonAnomaly));
  moon[kMoonLongitude] = longitude;

  const float latitude = static_cast<float>(
      5.128189 * Sine(latitudeArgument) + 0.280606 * Sine(moonAnomaly + latitudeArgument) +
      0.277693 * Sine(moonAnomaly - latitudeArgument) + 0.173238 * Sine(d2 - latitudeArgument) +
      0.055413 * Sine(d2 + latitudeArgument - moonAnomaly) + 0.046272 * Sine(d2 - latitudeArgument - moonAnomaly) +
      0.032573 * Sine(d2 + latitudeArgument));
  moon[kMoonLatitude] =
      static_cast<float>(latitude * (1 - 0.0004664 * Cosine(node) - 0.0000654 * Cosine(nodeTerm)));

  // Phase angle (Sun-Moon-Earth) and the illuminated part of the disc.
  const float phaseAngle = ReducedSingle(180 - elongation - 6.289 * Sine(moonAnomaly) + 2.1 * Sine(sunAnomaly) -
                                         1.274 * Sine(d2 - moonAnomaly) - 0.658 * Sine(d2) -
                                         0.214 * Sine(2.0 * moonAnomaly) - 0.112 * Sine(elongation));
  moon[kMoonIlluminated] = static_cast<float>((1 + Cosine(phaseAngle)) * 50);
}

}  // namespace astro
