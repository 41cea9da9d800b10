// Two small pieces of the planetary theory that the planet computations share:
// the planets' visual magnitudes and apparent sizes, and the low-precision
// places of the planets from their mean orbital elements.
//
// Planet numbers: 0 Mercury, 1 Venus, 2 Mars, 3 Jupiter, 4 Saturn, 5 Uranus,
// 6 Neptune, 7 Pluto (see `PlanetNumber` for the body of each).
#pragma once

#include "astro/body_records.h"
#include "astro/series_file.h"

#include <QString>
#include <array>
#include <cstdint>

namespace astro {

inline constexpr int16_t kLastPlanet = 7;  // Pluto

// Visual magnitude of a planet at the phase angle i (degrees), the distance r
// from the Sun and the distance delta from the Earth (AU); 0 for a number
// outside 0 .. 7.
double PlanetMagnitude(int planet, double phaseAngle, double r, double delta);

// Equatorial and polar semidiameters at 1 AU, arc seconds; the polar one is 0
// for the planets that have none listed (all but Jupiter and Saturn).
float EquatorialSemiDiameter(int planet);
float PolarSemiDiameter(int planet);

// Writes the record's Magnitude from its SunDistance, EarthDistance and
// PhaseAngle, and the semidiameters at 1 AU to s and (Jupiter and Saturn only)
// sp; the caller divides by the distance (apparent diameter 2 s / delta). A
// number outside 0 .. 7 sets Magnitude to 0 and leaves s and sp alone.
void PlanetMagnitudeSize(int16_t planet, BodyPosition& body, float& s, float& sp);

// The mean elements of the Earth and the planets referred to the ecliptic and
// equinox J2000.0: MeanElementTable[body][element][power], body 0 the Earth
// and 1 .. 7 Mercury .. Neptune (planet p is body p + 1); elements 1 .. 6
// (index 0 is not used) as below; each element is c0 + c1 T + c2 T^2 + c3 T^3
// with T in Julian centuries from J2000.0.
inline constexpr int kMeanElementBodies = 8;
inline constexpr int kMeanLongitude = 1;        // L, degrees
inline constexpr int kSemiMajorAxis = 2;        // a, AU
inline constexpr int kEccentricity = 3;         // e
inline constexpr int kInclination = 4;          // i, degrees
inline constexpr int kAscendingNode = 5;        // Omega, degrees
inline constexpr int kPerihelionLongitude = 6;  // varpi, degrees
using MeanElementCoefficients = std::array<std::array<std::array<double, 4>, 7>, kMeanElementBodies>;
extern MeanElementCoefficients MeanElementTable;

// Fills MeanElementTable from the 192 numbers of the section "el2000:" of the
// resource file of rootFolder (body 0 .. 7, element 1 .. 6, c0 .. c3). Returns
// false, with the table unchanged, when the file or the section is missing or
// holds fewer numbers.
bool LoadMeanElementTable(const QString& rootFolder);
// Empties the table (all zero).
void ResetMeanElementTable();

// The six elements of a body of the table at jd, index 1 .. 6, each reduced
// into 0 .. 360 (which leaves a and e as they are).
std::array<double, 7> MeanElementsAt(int body, double jd);

// The elements of planet 0 .. 6 built from its mean elements at an instant:
// kind 2, named "Planet #" and the number, with the mean anomaly L - varpi at
// that instant and the argument of perihelion varpi - Omega.
OrbitalElements PlanetMeanOrbit(int planet, const std::array<double, 7>& values);

// The place of planet 0 .. 6 at jd from its mean elements, computed as a
// two-body orbit (`OrbitPosition`) with the Sun of the VSOP87 series, its
// magnitude from the planet table. The record receives what `OrbitPosition`
// writes. ok is 0 (record unchanged) for another planet number or when the
// orbit gives no place; the status is that of the series file.
// Low precision. Measured 1900 to 2100 against PyEphem's astrometric places
// (MeanElementsOnPipelineData.AgreesWithPyEphemAsMeasured, held to these):
// Mercury 45", Venus 31", Mars 166", Jupiter 1012", Saturn 2983", Uranus
// 3648", Neptune 2295".
SeriesFileStatus PlanetByMeanElements(int16_t planet, double jd, BodyPosition& body, int16_t& ok);

}  // namespace astro
