// One planet at one instant with the full theory: Mercury to Neptune from the
// VSOP87 series, Pluto from its periodic series. The reduction follows Meeus
// (Astronomical Algorithms): light time by two passes, annual aberration in
// ecliptic coordinates with the e-terms, nutation in longitude, the true
// obliquity, the observer's parallax, then precession of the apparent place
// to the equinox J2000.0. Pluto's place is astrometric (geometric place at
// the instant of the light, J2000.0, geocentric).
//
// One Julian day serves both as dynamical and as universal time.
#pragma once

#include "astro/body_records.h"
#include "astro/series_file.h"

#include <QString>
#include <cstdint>

namespace astro {

// The full path of the series file planet 0 .. 7 reads first: VSOP87.BIN for
// Mercury .. Neptune, PLUTO.BIN for Pluto; empty for another number.
QString PlanetSeriesFilePath(int16_t planet);

// The geocentric place of planet 0 .. 6 at the date jd, the planet taken at
// the instant its light left it: ecliptic places referred to the mean
// ecliptic and equinox of the date, the apparent place to the true equator
// and equinox of the date.
struct PlanetGeocentricPlace {
  double GeometricLongitude = 0;  // degrees, before aberration
  double GeometricLatitude = 0;
  double Longitude = 0;           // degrees, with the annual aberration
  double Latitude = 0;
  double Nutation = 0;            // nutation in longitude, arc seconds
  double ApparentRA = 0;          // hours, with aberration and nutation, true obliquity
  double ApparentDec = 0;         // degrees
  double EarthDistance = 0;       // AU
  double SunDistance = 0;         // AU, at the instant of the light
  double HelioLongitude = 0;      // the planet's heliocentric L, B of that instant, degrees
  double HelioLatitude = 0;
  double EarthLongitude = 0;      // the Earth's heliocentric L, B, R at jd
  double EarthLatitude = 0;
  double EarthRadius = 0;
};
// Tested 1900 to 2100 against PyEphem on the ecliptic of the date
// (PlanetOnPipelineData.GeocentricPlacesAgreeWithPyEphem): the place before
// aberration, after aberration and the apparent equatorial place each within
// 5". Meeus's example 33.a (Venus) within 0.06 s and 0.1"
// (PlanetOnPipelineData.MeeusExample33a).
SeriesFileStatus PlanetGeocentric(int16_t planet, double jd, PlanetGeocentricPlace& place);

// The planet 0 .. 7 at the instant jd for the observing site (SiteLatitude,
// SiteLongitude, SiteAltitude, TimeZoneOffset) at the sidereal time of that
// instant.
//
// ra and dec receive the place, hours and degrees, equinox J2000.0:
// topocentric apparent for Mercury .. Neptune, astrometric for Pluto. The
// record receives Name, RA, Dec, TailRA and TailDec (0), EarthDistance,
// SunDistance, Elongation, PhaseAngle, Illumination (percent), Magnitude,
// ApparentDiameter (equatorial, arc seconds) and RiseHours, TransitHours,
// SetHours: universal time on the local calendar date of jd, from the place
// referred to the equinox of date, or 999 when the planet does not reach the
// horizon that day. Other fields keep their values.
//
// report is filled only when given: the planet's report (lines ending in CR
// LF), which a user command shows under the planet's name in capitals
// (`PlanetReportBoxText`). Nothing is written unless the status is Ok; on any
// other status failedFile (when given) receives the full path of the file
// that is missing or could not be used. Pluto needs the VSOP87 series for the
// Earth as well.
//
// Tested 1900 to 2100 against PyEphem: Mercury .. Neptune within 5" plus the
// parallax (8.8" / distance in AU) of its apparent place precessed the same
// way, rise, transit and set within 8 minutes
// (PlanetOnPipelineData.FinalPlaceAndHorizonEvents), elongation within 0.001
// degree and illumination within 0.05 percent
// (PlanetOnPipelineData.GeocentricPlacesAgreeWithPyEphem); Pluto within 17"
// and 5" of Meeus's example 37.a (PlanetOnPipelineData.PlutoIsAstrometric).
SeriesFileStatus PlanetEphemeris(int16_t planet, double jd, double& ra, double& dec, BodyPosition& body,
                                 QString* report = nullptr, QString* failedFile = nullptr);

// The text the report box shows: the planet's name in capitals, a line break
// and the report.
QString PlanetReportBoxText(int16_t planet, const QString& report);

// The message about a series file that failed: "File " followed by the path
// and " not found" (or " could not be read" for a file that exists but is
// damaged or unreadable), titled by the theory: "VSOP87 theory not
// available", "Pluto ephemerides not available" or "Moon ephemerides not
// available" by the file's name. Shown through the program's prompts.
void ReportSeriesFileProblem(SeriesFileStatus status, const QString& path);

}  // namespace astro
