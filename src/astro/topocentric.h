// Corrections of a geocentric place for the observer's position on an oblate
// Earth (diurnal parallax), in equatorial and in ecliptic coordinates.
//
// The place must be referred to the equinox of date: it meets the local
// sidereal time of date through the hour angle.
#pragma once

namespace astro {

// Where and when the place is seen from: geodetic latitude (degrees, north
// positive), height above sea level (metres) and local sidereal time (hours).
struct TopocentricSite {
  double Latitude = 0;
  double Altitude = 0;
  double LocalSiderealTime = 0;
};

// The observing site of the program (SiteLatitude, SiteAltitude) at the local
// sidereal time of the map time (LocalSiderealTime).
TopocentricSite MapTimeSite();

// The observing site at the local sidereal time of the instant jd itself, for
// places computed for an instant other than the map time.
TopocentricSite SiteAtInstant(double jd);

// rho sin phi' and rho cos phi' of the site (Earth radii), from the flattening
// 1 / 298.257 and the equatorial radius 6378140 m.
struct GeocentricSiteTerms {
  double RhoSinPhi = 0;
  double RhoCosPhi = 0;
};
// Meeus's example 11.a within 1e-6 (TopocentricTest.SiteTermsMatchMeeus11a).
GeocentricSiteTerms SiteTerms(double latitude, double altitude);

// The topocentric place of a body at ra (hours), dec (degrees) and dist
// (astronomical units, > 0). raOut is ra plus the shift, not reduced into
// 0..24: a small westward shift gives ra + 24 minus the shift. The outputs may
// be the same variables as ra and dec.
// Any date; Meeus's example 40.a within 0.01 s and 0.1"
// (TopocentricTest.EquatorialCorrectionMatchesMeeus40a).
void TopocentricRaDec(const TopocentricSite& site, double ra, double dec, double dist, double& raOut, double& decOut);
// The same for the program's site at the map time.
void TopocentricRaDec(double ra, double dec, double dist, double& raOut, double& decOut);

// The topocentric ecliptic longitude, latitude and semidiameter (degrees) of a
// body at geocentric longitude lon, latitude lat and semidiameter sd (degrees),
// with the obliquity eps (degrees) and the horizontal parallax par (arc
// seconds). lonOut lies in 0..360 and latOut too: a latitude south of the
// ecliptic comes back as 360 plus the latitude.
// Any date; Meeus's example 40.b within 0.1"
// (TopocentricTest.EclipticCorrectionMatchesMeeus40b).
void TopocentricEcliptic(const TopocentricSite& site, double lon, double lat, double sd, double eps, double par,
                         double& lonOut, double& latOut, double& sdOut);
// The same for the program's site at the map time.
void TopocentricEcliptic(double lon, double lat, double sd, double eps, double par, double& lonOut, double& latOut,
                         double& sdOut);

}  // namespace astro
