// The table of the Moon's principal phases: 25 lunations from the New Moon
// that falls shortly before the first day of the month after the map time's
// month, each as four lines (New Moon, First Quarter, Full Moon, Last
// Quarter) and a line of 200 "-". The instants are the mean phases of Meeus
// (Astronomical Algorithms, formula 49.1) without the periodic terms: the true
// phase lies within about 0.6 day (new and full moons) or 0.8 day (the
// quarters), as the test against PyEphem's true phases measures
// (MoonPhasesTable.MeanPhasesLieNearPyEphemsTruePhases).
#pragma once

#include "timeplots/ephemeris_table.h"

namespace timeplots {

inline constexpr char kMoonPhasesCaption[] = "Phases of the Moon (low accuracy) - right click to save";
inline constexpr int kLunationsListed = 25;

// The Julian day (dynamical time) of the mean phase k: an integer k is a New
// Moon, k + 0.25 a First Quarter, k + 0.5 a Full Moon, k + 0.75 a Last Quarter;
// k = 0 is the New Moon of 2000 January 6.
double MeanLunarPhaseJD(double k);

// The first lunation listed for a map time in the month `month` of `year`:
// the greatest integer not above (year + month / 12 + 1.5 / 365 - 2000) x 12.3685.
int FirstLunation(int year, int month);

// The table for the map time (core::MapTimeText's year and month): 125
// lines; the selected line is the phase nearest CurrentJulianDay (the first
// of equal distances). The sky time and the night are put back for the map
// time (ComputeNightInfo(0)) before it returns.
TableLines MoonPhasesTable(const TableProgress& progress = {});

}  // namespace timeplots
