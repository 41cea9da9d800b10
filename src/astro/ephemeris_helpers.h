// Small pieces shared by the ephemerides of the Sun, the Moon and the planets.
#pragma once

#include <QString>
#include <initializer_list>

namespace astro {

inline constexpr double kJ2000 = 2451545.0;           // Julian day of J2000.0
inline constexpr double kDaysPerJulianCentury = 36525.0;
inline constexpr double kKilometresPerAu = 149597870.0;  // as the ephemerides use it

// A declination from `AsinDeg` (0 .. 90 or 270 .. 360) brought into -90 .. 90.
double SignedDeclination(double asinDegrees);

// Right ascension (hours, 0 .. 24) and declination (degrees, -90 .. 90) of an
// ecliptic longitude and latitude (degrees) for the obliquity eps (degrees).
// Exact formulas in double precision, any date; tested through
// PlanetGeocentric's apparent places (PlanetOnPipelineData.GeocentricPlacesAgreeWithPyEphem).
void EclipticToRaDec(double longitude, double latitude, double eps, double& ra, double& dec);

// Whether every value is a finite number (no overflow, no NaN): a
// computation whose results are not is abandoned before it writes them.
bool AllFinite(std::initializer_list<double> values);

// A report line's label padded on the right with dots to 25 characters; the
// value follows it directly.
QString DottedLabel(const QString& label);

// The value of a report's rise, transit or set line: the hour (universal
// time) as "5h30m", or "NO" for an event that does not happen.
QString EventHoursText(float hours);

// A report's right ascension or declination: the `SplitSexagesimal` text.
QString SexagesimalText(double value);

}  // namespace astro
