// Low-accuracy places of the Sun and the Moon from short classical series with
// the epoch 1900 January 0.5 (Julian day 2415020). They serve where speed
// matters more than the last arc minute: the night's twilights and Moon phase,
// the time plots (hundreds of instants per plot) and the ecliptic line. They
// use no tables or files.
//
// The results are arrays indexed from 1, laid out so that elements 1 and 2
// (ecliptic latitude and longitude in degrees) can go straight into the
// ecliptic-to-equatorial conversion. The time argument is a Julian day used as
// it is: no correction from universal to dynamical time is made.
#pragma once

#include <array>

namespace astro {

// Elements of the Sun array (element 0 and element 9 are not written).
inline constexpr int kSunLatitude = 1;           // always 0
inline constexpr int kSunLongitude = 2;          // apparent ecliptic longitude, degrees
inline constexpr int kSunMeanLongitude = 3;      // L, degrees 0..360
inline constexpr int kSunMeanAnomaly = 4;        // M, degrees 0..360
inline constexpr int kSunEccentricAnomaly = 5;   // E, degrees
inline constexpr int kSunObliquity = 6;          // mean obliquity of the ecliptic, single precision
inline constexpr int kSunEccentricity = 7;       // eccentricity of the Earth's orbit
inline constexpr int kSunTrueAnomaly = 8;        // v, degrees 0..360
inline constexpr int kSunRadiusVector = 10;      // astronomical units
using SunArray = std::array<double, 11>;

// Elements of the Moon array (element 0 is not written).
inline constexpr int kMoonLatitude = 1;          // ecliptic latitude, degrees
inline constexpr int kMoonLongitude = 2;         // ecliptic longitude, degrees 0..360
inline constexpr int kMoonIlluminated = 3;       // illuminated percentage of the disc, 0..100
using MoonArray = std::array<double, 4>;

// The Sun's apparent ecliptic longitude and orbit quantities at the Julian day.
// The apparent longitude is not reduced again after the nutation and
// aberration terms, so just after the March equinox it may be a few thousandths
// of a degree below 0.
//
// Tested 1900 to 2100 against PyEphem (SunLowAccuracy.AgreesWithPyEphemOverTwoCenturies):
// the apparent longitude within 0.01 degree (about 0.007 measured), the radius
// vector within 1e-4 AU (about 6e-5 measured). The obliquity within 5e-5
// degree of ERFA's eraObl80 (SunLowAccuracy.ObliquityAgreesWithErfa).
void SunPositionLowAccuracy(double jd, SunArray& sun);

// The Moon's geocentric ecliptic longitude and latitude and its illuminated
// percentage at the Julian day, computed in single precision.
// Tested 1900 to 2100 against PyEphem (MoonLowAccuracy.AgreesWithPyEphemOverTwoCenturies):
// longitude and latitude within 0.5 degree (about 0.19 and 0.06 measured),
// the illuminated percentage within 1 point (about 0.3 measured).
void MoonPositionLowAccuracy(double jd, MoonArray& moon);

}  // namespace astro
