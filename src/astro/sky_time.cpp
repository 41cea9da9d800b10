#include "astro/sky_time.h"

namespace astro {

double JulianDayAt0h = 0;
double CurrentJulianDay = 0;
float LocalClockHours = 0;
double SiderealTimeAt0h = 0;
double GreenwichSiderealTime = 0;
double LocalSiderealTime = 0;

std::optional<double> MapJulianDay() {
  if (CurrentJulianDay == 0) return std::nullopt;
  return CurrentJulianDay;
}

void ResetSkyTime() {
  JulianDayAt0h = 0;
  CurrentJulianDay = 0;
  LocalClockHours = 0;
  SiderealTimeAt0h = 0;
  GreenwichSiderealTime = 0;
  LocalSiderealTime = 0;
}

}  // namespace astro
