// Two-body orbits: the place of a comet, a minor planet or a planet from mean
// elements, after Meeus (Astronomical Algorithms): elliptic motion through
// the equatorial orientation constants of the orbit, parabolic motion by the
// cubic in s, near-parabolic and hyperbolic motion by Landgraf's series.
//
// Elements are referred to the ecliptic and equinox J2000.0, rectangular
// coordinates to the mean equator and equinox J2000.0. The places allow for
// the light time and for the observer's position on the Earth; nutation and
// aberration are not applied. One Julian day serves both as dynamical and as
// universal time.
#pragma once

#include "astro/body_records.h"

#include <cstdint>

namespace astro {

// Gaussian gravitational constant k (radians a day at 1 AU).
inline constexpr double kGaussianGravitation = 0.01720209895;
// Light time, days per astronomical unit.
inline constexpr double kLightTimeDaysPerAu = 0.0057755183;
// Sine and cosine of the obliquity of J2000.0 as the orbit orientation uses them.
inline constexpr double kOrbitSinObliquity = 0.39777716;
inline constexpr double kOrbitCosObliquity = 0.91748206;

// The eccentric anomaly E (radians) of Kepler's equation E - e sin E = M for
// the eccentricity e and the mean anomaly M (radians): Newton's iteration to
// 1e-9 degree, at most 1000 steps, started from M or, for e > 0.975 within 30
// degrees of perihelion, from Mikkola's cubic. e > 1 gives 0; e = 1 with
// M = 0 gives 0.
// Valid for 0 <= e <= 1 and any M: within 1e-10 radian of a bisection
// solution, also at e = 1, near perihelion and beyond one revolution
// (SolveKepler.AgreesWithBisection, tools/oracle/kepler_solutions.py); Meeus's
// chapter 30 values to his last digit (SolveKepler.MeeusChapter30).
double SolveKepler(double e, double M);

// True anomaly v (degrees, 0 .. 360) and radius vector r (AU) for the
// perihelion distance q (AU), the eccentricity e (near 1, or above 1) and the
// time t in days since perihelion, by Landgraf's series. Returns false, with
// v and r untouched, when the series does not converge (more than 50 terms, a
// term above 10000 in magnitude, or more than 50 passes).
// Where it converges: within 1e-6 degree in v and 1e-9 of r of a
// universal-variable propagation for e from 0.98 to 3.36
// (NearParabolic.AgreesWithUniversalVariables); Meeus's chapter 35 cases (e
// from 0.967 to 1.057) within 5e-6 degree and 5e-7 AU (NearParabolic.MeeusChapter35).
bool NearParabolic(double q, double e, double t, double& v, double& r);

// Julian day of a perihelion time written as the number YYYYMMDD.DDD (year,
// month, day and its fraction).
// Exact as JulianDay is (PerihelionJulianDay.SplitsTheDateNumber).
double PerihelionJulianDay(double yyyymmdd);

// Heliocentric rectangular equatorial coordinates (AU, J2000.0) of the body of
// the elements at the instant jd, without light time. Returns false, with the
// outputs untouched, when the orbit cannot be computed there (see
// `OrbitPosition`).
// A two-body orbit, without perturbations. Measured against a two-body
// propagation with universal variables of comets and minor planets of every
// kind of orbit, 1977 to 2028: worst 4.4e-10 AU (asserted within 1e-8 AU);
// HeliocentricOrbitPoint.AgreesWithTwoBodyPropagation.
bool HeliocentricOrbitPoint(const OrbitalElements& elements, double jd, double& x, double& y, double& z);

// The place of the body of the elements at the instant jd, for the geocentric
// rectangular equatorial coordinates of the Sun (sunX, sunY, sunZ; AU,
// J2000.0) at that instant.
//
// Two passes, the second at jd less the light time of the first. The record
// receives Name, RA (hours 0 .. 24) and Dec, the topocentric astrometric place
// of J2000.0 for the observing site at the sidereal time of jd; for comets
// TailRA and TailDec, the end of a tail of the length in the solar-system
// controls pointing away from the Sun (0 for the other kinds); Elongation,
// PhaseAngle, EarthDistance, SunDistance and Magnitude (geocentric). The
// elements receive HelioX..Z (the body's heliocentric coordinates at the
// instant of the light) and SunX..Z. Magnitudes use MagH and MagG, or the
// defaults of the solar-system controls when MagH is 0.
//
// ok is 1 when the place was computed. It is 0, with both records unchanged,
// when the near-parabolic series does not converge, when a minor planet or a
// planet has an eccentricity of 1 or more (its elements hold no perihelion
// time), or when the numbers give no place (a zero distance, a negative
// semi-major axis).
// Against PyEphem's astrometric places of bodies built from the same
// elements, 1977 to 2028 (OrbitOnPipelineData.AgreesWithPyEphem): the
// geocentric place within 0.5" + 1" / distance (AU), the topocentric place
// within 15" beyond 0.5 AU (the parallax), the distances within 3e-6 of
// themselves plus 5e-6 AU, the magnitude within 0.011. Meeus's example 33.b
// (Encke) within 0.06 s and 0.6" (OrbitOnPipelineData.MeeusExample33b).
void OrbitPosition(OrbitalElements& elements, double jd, double sunX, double sunY, double sunZ, BodyPosition& body,
                   int16_t& ok);

// Bounds that hold for every place OrbitPosition gives the body of the
// elements while the Sun is sunDistance AU from the observer, whatever the
// instant: the least distance from the Sun (AU) and the least magnitude
// (with the defaults of the solar-system controls as OrbitPosition takes
// them). Each is a little below the true least value, so that a rounding of
// the full computation never falls below it; -infinity where the elements
// give no bound (a comet's magnitude, a slope parameter outside 0 .. 1, an
// orbit that can reach the observer) and both -infinity for an orbit that
// OrbitPosition refuses or that holds no finite numbers.
// OrbitBounds.HoldForEveryPlace checks them against OrbitPosition.
struct OrbitLowerBounds {
  double SunDistance = 0;
  double Magnitude = 0;
};
OrbitLowerBounds LeastSunDistanceAndMagnitude(const OrbitalElements& elements, double sunDistance);

}  // namespace astro
