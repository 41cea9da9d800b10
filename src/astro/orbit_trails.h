// Trails: the apparent path of a body over an interval, sampled into the
// program-wide table `OrbitTrack` that the chart renderer draws over the main
// map. A trail of a comet or minor planet comes from its elements
// (`OrbitTrail`); a trail of a planet, Pluto or the Moon from the body chosen
// in the solar-system controls (`PlanetTrail`).
//
// Both sample the instants refJd - span / 2, then every step days (the
// instant accumulated by repeated addition) while the instant does not
// exceed refJd + 1.5 span, and append each place after the rows already in
// the table; callers empty it first (`ResetOrbitTrack`).
#pragma once

#include "astro/body_records.h"

#include <array>
#include <cstdint>

namespace astro {

// One sampled place: the instant (Julian day, universal time), the right
// ascension (hours) and the declination (degrees) of J2000.0.
struct TrackPoint {
  double Jd = 0;
  double RA = 0;
  double Dec = 0;
};

// Rows 1 .. OrbitTrackCount are in use; row 0 is not used.
inline constexpr int16_t kOrbitTrackRows = 60;
extern std::array<TrackPoint, kOrbitTrackRows + 1> OrbitTrack;
extern int16_t OrbitTrackCount;

// Empties the table.
void ResetOrbitTrack();

enum class TrailEnd {
  Complete,      // every instant of the span was sampled
  TableFull,     // the table reached its 60 rows; the instants after were not sampled
  NotSampled,    // a step that is not a positive number, or no body chosen: nothing was sampled
  FileProblem,   // a series file was missing or unusable: reported once, the trail abandoned there
};

// The trail of the body of the elements. Each point is the place that
// `OrbitPosition` gives with the Sun of the VSOP87 series; an instant whose
// orbit gives no place is left out. The elements' output fields hold the last
// point's values.
// The places are as accurate as OrbitPosition's (TrailTest.OrbitPointsAreTheOrbitsPlaces).
TrailEnd OrbitTrail(OrbitalElements& elements, double refJd, double span, double step);

// The trail of the body chosen in the solar-system controls (TrailBody: a
// planet from the full theory or, with MeanElementTrails, from its mean
// elements; Pluto from its series; the Moon from its theory), read anew at
// each point. The planet and Moon reports are not touched.
// The places are as accurate as those of the computation used
// (PlanetEphemeris, PlanetByMeanElements, MoonEphemeris).
TrailEnd PlanetTrail(double refJd, double span, double step);

}  // namespace astro
