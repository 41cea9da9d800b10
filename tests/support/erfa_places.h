// A J2000 place referred to the mean equinox of a date by ERFA's IAU 1976
// precession matrix: the independent reference for code that meets a sidereal
// time of date. Header only: the test folders that link ERFA define
// ORVANTIX_HAVE_ERFA.
#pragma once

#ifdef ORVANTIX_HAVE_ERFA
#include <erfa.h>

namespace testsupport {

// ra and dec in radians (J2000) to the place of the date jd (TT taken as the
// given Julian day), radians, the right ascension in 0 .. 2 pi.
inline void ErfaPlaceOfDate(double jd, double ra, double dec, double& raOut, double& decOut) {
  double p[3][3];
  eraPmat76(jd, 0, p);
  double v[3];
  eraS2c(ra, dec, v);
  eraRxp(p, v, v);
  eraC2s(v, &raOut, &decOut);
  raOut = eraAnp(raOut);
}

}  // namespace testsupport
#endif
