// Rise, transit and set times.
//
// Site longitudes are measured westward (0 up to 360 degrees), latitudes north
// positive. Times are hours of universal time from 0h of the day whose
// Greenwich sidereal time at 0h is passed. An event that does not happen is
// reported by a marker, never by an hour: `RiseSetTime` gives
// `kRiseSetTimeNever` (999) and `RiseTransitSet` gives `kNoEvent` (9999);
// callers test for the marker before turning an hour into a date or a text.
#pragma once

#include <vector>

namespace astro {

inline constexpr float kRiseSetTimeNever = 999;
inline constexpr float kNoEvent = 9999;
// Results at or above this are markers, not hours.
inline constexpr double kMarkerThreshold = 990;

// Standard altitude that replaces an altitude of 0 in `RiseSetTime`, degrees.
inline constexpr float kDefaultStandardAltitude = -0.5667f;

// Transit (mode 0), set (1) or rise (2) of a body at a fixed right ascension
// (hours) and declination (degrees), from the Greenwich sidereal time at 0h
// (hours), in one evaluation: the hour angle the sky has to turn through is
// turned into time at the sidereal rate (a fixed body transits 3m56s earlier
// each day). h0 is the standard altitude in degrees; 0 is replaced by -0.5667
// in the caller's variable. Result: hours 0..24 (the first event of the
// universal day), or `kRiseSetTimeNever` for a set or rise of a body that never
// crosses h0 (also when it is circumpolar); any other mode gives 0. A moving
// body's events are those of its place as passed.
//
// For fixed stars against PyEphem at sites from 70 S to 70 N through a year
// (RiseSetTime.AgreesWithPyEphemForFixedBodies): transit within 2 s, rise and
// set within 10 s away from grazing. Meeus's example 15.a (first
// approximation) within 1e-5 day (RiseSetTime.MeeusExample15aFirstApproximation).
float RiseSetTime(int mode, float gst0, double ra, double dec, float latitude, float westLongitude, float& h0);

// `RiseSetTime` for the Sun given by its place at one instant of the day. The
// Sun moves eastward by about as much as the sky gains on the clock each day,
// so from its place its events come at nearly the same hour of the sky's turn
// counted in solar hours: the hour angle is turned into time at the solar
// rate (within half a minute of the Sun's true time plus its motion between
// the instant of the place and 0h UT).
float SunRiseSetTime(int mode, float gst0, double ra, double dec, float latitude, float westLongitude, float& h0);

// Three-point interpolation: the value at x of the parabola through
// (x1, y1), (x2, y2), (x3, y3), the arguments equally spaced with the spacing
// x2 - x1 (x3 is not read). When y2 is the largest or the smallest of the three
// values, xm and ym receive the extremum of the parabola; otherwise they are
// left alone.
double Interpolate3(double x, double x1, double x2, double x3, double y1, double y2, double y3, double& xm,
                    double& ym);

// Every crossing of an altitude on one day: the rising and the setting
// crossings between 0h and 24h, in hours of universal time and in time order.
// A day may hold two crossings of one kind (a rise just after 0h and another
// just before 24h) where `RiseTransitSet` gives one; the night information
// keeps them all.
struct DayCrossings {
  std::vector<double> Rises;
  std::vector<double> Sets;
};

// Rise, transit and set of a moving body on one day, from three places
// tabulated one day apart (at -1, 0 and +1 day from 0h of the day): right
// ascensions in hours (a wrap through 0h between them is removed; the body is
// taken to move eastward), declinations in degrees. h0 is the standard altitude
// of the event in degrees, deltaT = TT - UT in seconds (the tabulated instants
// are dynamical time), theta0 the Greenwich sidereal time at 0h UT of the day in
// hours, latitude and westLongitude the site in degrees. Three fixed passes of
// corrections follow the first approximation; each rise and set they give is
// then checked against the altitude the body has 20 s before and after it.
// Where one is missing or is no crossing of h0 on the day (a body culminating
// near h0, or a declination that changes enough during the day to make or
// unmake the crossings), which happens mostly at high latitudes, the day's
// crossings of that kind are found as below and the one nearest to the first
// approximation is given in its place; elsewhere the three passes stand, with
// no iteration to convergence. The results are hours of universal time from 0h
// of the day and are not brought back into 0..24 (an event just before 0h comes
// out slightly negative); rise and set are `kNoEvent` only when the body does
// not cross h0 in that direction on that day, and the transit is always given.
//
// With everyCrossing, every crossing of the day is given there as well: a day
// may hold a second crossing of a kind that the single rise and set leave out.
// The day's crossings are looked for only when a rise or set of the passes is
// not confirmed or every crossing is asked for, and only as far as they have
// to be: from bounds on the body's declination and motion over the universal
// day, h0 is either never crossed, or crossed once in each turn of the sky in
// each direction (the crossings then follow from the hour angle and the
// semi-arc, and a confirmed rise or set of the passes is listed as it is), or
// neither can be shown and the altitude through the day is sampled every 10
// minutes with its turning points located between the samples, so that a rise
// and a set close around a culmination are both found. Crossings that have to
// be found are bracketed to about 10 s and placed inside the bracket by linear
// interpolation.
//
// Against PyEphem's events, 2000 to 2030 at sites from 70 S to 70 N
// (RiseTransitSet.AgreesWithPyEphem): the Sun within 15 s, the Moon within 1
// minute; the Sun and the Moon at 69.65 N through a year, grazing events
// included (RiseTransitSet.HighLatitudeCrossingsAgreeWithPyEphem,
// CrossingsOfDay.FindsEveryCrossingOfTheDayAtHighLatitude); every crossing
// of the same places seen from latitudes between the poles against the
// altitude sampled every two minutes
// (CrossingsOfDay.AgreeWithTheAltitudeSampledEveryTwoMinutesAtEveryLatitude).
// Meeus's example 15.a within 1e-5 day (RiseTransitSet.MeeusExample15a).
void RiseTransitSet(double h0, double deltaT, double theta0, double ra1, double dec1, double ra2, double dec2,
                    double ra3, double dec3, double latitude, double westLongitude, float& rise, float& transit,
                    float& set, DayCrossings* everyCrossing = nullptr);

// Every crossing of the altitude h0 on one day, as `RiseTransitSet` gives it.
DayCrossings CrossingsOfDay(double h0, double deltaT, double theta0, double ra1, double dec1, double ra2,
                            double dec2, double ra3, double dec3, double latitude, double westLongitude);

}  // namespace astro
