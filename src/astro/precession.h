// Precession between equinoxes with the IAU 1976 angles, the mean and true
// obliquity of the ecliptic and the nutation in longitude and obliquity.
//
// Julian days are double precision; right ascension in hours, every other
// angle in degrees unless a comment says otherwise. One Julian day serves both
// as dynamical and as universal time: no correction between the two is made.
#pragma once

#include <QString>

#include <optional>

namespace astro {

// The precession angles zeta, z and theta in degrees from the mean equinox of
// jd0 to that of jd (T = (jd0 - J2000) / 36525, t = (jd - jd0) / 36525).
struct PrecessionAngles {
  double Zeta = 0;
  double Z = 0;
  double Theta = 0;
};
// Tested from the equinoxes of 1500, 2000 and 2050 to dates from 1300 to
// 2700: within 1e-6" of ERFA's eraPrec76 (PrecessionTest.PrecessionAnglesMatchErfaIau1976).
PrecessionAngles ComputePrecessionAngles(double jd0, double jd);

// The products A = cos dec sin a, B and C (cos dec cos a and sin dec turned by
// theta) with a = raDegrees + zeta: the precessed place has
// right ascension atan2(A, B) + z and declination asin C.
struct PrecessionProducts {
  double A = 0;
  double B = 0;
  double C = 0;
};
PrecessionProducts PrecessDirection(const PrecessionAngles& angles, double raDegrees, double dec);

// Arc sine in degrees computed as the arc tangent of x / sqrt(1 - x^2), with
// the limits +-90 at x = +-1 (the reduction the precessions and coordinate
// conversions use; no reduction into 0..360).
double ArcSineAsTangentDeg(double x);

// Rigorous precession of ra (hours) and dec (degrees) in place from the equinox
// of jd0 to that of jd; the new ra lies in 0 up to 24.
// Tested from J2000.0 to dates from 1300 to 2700: within 1e-6" of ERFA's
// IAU 1976 precession matrix (PrecessionTest.PrecessEquatorialMatchesErfaPrecessionMatrix).
void PrecessPlace(double jd0, double jd, double& ra, double& dec);

// A J2000 place referred to the equinox of the date jd, as a sidereal time of
// that date needs it; without a date (no map time set yet, see
// MapJulianDay) the place is left as it is.
void PrecessJ2000ToDate(std::optional<double> jd, double& ra, double& dec);

// Rigorous precession of ra (hours) and dec (degrees) in place from the equinox
// of jd0 to that of jd, after applying the proper motion pmRa (seconds of time
// a year) and pmDec (arc seconds a year) over the interval. The new ra lies in
// 0 up to 24. Returns "AR=" and the split of the new ra, " DEC=" and the split
// of the new dec.
// The place as PrecessPlace's; Meeus's example 21.b with its proper motion
// within 0.002 s and 0.02" (PrecessionTest.RigorousPrecessionWithProperMotionMatchesMeeus21b).
QString PrecessEquatorial(double jd0, double jd, double& ra, double pmRa, double& dec, double pmDec);
// The same place, without the text (for callers that draw thousands of
// places).
void PrecessWithMotion(double jd0, double jd, double& ra, double pmRa, double& dec, double pmDec);

// The rectangular equatorial vector (x, y, z) of the mean equinox of jdFrom
// precessed to that of jdTo, written to xOut, yOut, zOut. The inputs may be
// the same variables as the outputs.
// From J2000.0 to dates from 1500 to 2500: the direction agrees with
// PrecessPlace's within 5e-11 radian and the length is kept within 1e-12
// (PrecessionTest.RectangularPrecessionAgreesWithTheEquatorialOne).
void PrecessRectangular(double x, double y, double z, double& xOut, double& yOut, double& zOut,
                        double jdFrom, double jdTo);

// The rotation that PrecessRectangular applies, for callers that precess many
// places between the same two equinoxes (one matrix per drawing).
struct PrecessionMatrix {
  double M[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Turns (x, y, z) in place.
  void Apply(double& x, double& y, double& z) const;
  // Turns a place (ra hours, dec degrees) in place; the new ra lies in 0 up
  // to 24.
  void ApplyToPlace(double& ra, double& dec) const;
};
PrecessionMatrix ComputePrecessionMatrix(double jdFrom, double jdTo);

// Mean obliquity of the ecliptic of date (Laskar's polynomial), degrees.
// Tested 1300 to 2700: within 0.01" + 0.003" T^2 (T in centuries from
// J2000.0) of ERFA's IAU 1980 obliquity, from which it parts slowly
// (PrecessionTest.MeanObliquityAgreesWithErfaIau1980Obliquity); Meeus's
// example 22.a within 0.001" (PrecessionTest.MeanObliquityAtJ2000AndMeeus22a).
double MeanObliquity(double jd);

// One periodic term of the nutation series: the multiples of the fundamental
// arguments D, M, M', F, Omega, then the sine coefficient in longitude and the
// cosine coefficient in obliquity, each a constant and a multiple of T, in
// units of 0.0001 arc second.
struct NutationTerm {
  double Multiples[5] = {0, 0, 0, 0, 0};
  double SineConstant = 0;
  double SineT = 0;
  double CosineConstant = 0;
  double CosineT = 0;
};
inline constexpr int kNutationTermCount = 33;

// Reads the kNutationTermCount terms of the resource file section "nutacion:"
// of rootFolder. False when the file or the section is missing or holds fewer
// numbers than that.
bool ReadNutationTerms(const QString& rootFolder, NutationTerm (&terms)[kNutationTermCount]);

// Adds the nutation in obliquity and in longitude of jd (arc seconds) to dEps
// and dPsi, summed over the given terms, and returns the equation of the
// equinoxes in hours.
// With the resource file's 33 terms, tested 1300 to 2700: within 0.01" of
// ERFA's full IAU 1980 series and the equation of the equinoxes within
// 0.0005 s of eraEqeq94 (PrecessionTest.NutationMatchesErfaIau1980Series);
// Meeus's example 22.a within 0.01" (PrecessionTest.NutationMatchesMeeus22a).
double SumNutation(const NutationTerm (&terms)[kNutationTermCount], double jd, double& dEps, double& dPsi);

// The same with the terms of the resource file of the root folder of the
// current chart state. When the terms cannot be read, dEps and dPsi are left
// as they were, the result is 0 and *ok (when given) is set to false.
double Nutation(double jd, double& dEps, double& dPsi, bool* ok = nullptr);

// eps0 plus the nutation in obliquity of jd, degrees (eps0 when the terms
// cannot be read, with *ok set to false).
// Meeus's example 22.a within 0.01" (PrecessionTest.NutationMatchesMeeus22a).
double TrueObliquity(double jd, double eps0, bool* ok = nullptr);

}  // namespace astro
