#include "core/julian_day_split.h"

#include <cmath>
#include <cstdint>

namespace core {

namespace {

// First day of the Gregorian calendar in the day count of the split (the whole
// part of jd + 0.5 on 1582 October 15).
constexpr double kFirstGregorianDay = 2299161;
// Beyond this many days from the origin the split's 32-bit day count and its
// arithmetic are no longer meaningful.
constexpr double kSplitLimit = 2.0e9;

}  // namespace

CalendarDate SplitJulianDay(double jd) {
  const double t = jd + 0.5;
  if (!(std::fabs(t) < kSplitLimit)) {
    return {};
  }
  const std::int32_t z = static_cast<std::int32_t>(std::trunc(t));
  const double f = t - z;
  double a = z;
  if (z >= kFirstGregorianDay) {
    const double alpha = std::trunc((z - 1867216.25) / 36524.25);
    a = z + 1 + alpha - std::trunc(alpha * 0.25);
  }
  const double b = a + 1524;
  const double c = std::trunc((b - 122.1) / 365.25);
  const double d = std::trunc(365.25 * c);
  const double e = std::trunc((b - d) / 30.6001);
  const double dayWithFraction = b - d - std::trunc(30.6001 * e) + f;

  CalendarDate date;
  date.Day = std::trunc(dayWithFraction);
  date.Hours = (dayWithFraction - date.Day) * 24;
  date.Month = e < 14 ? e - 1 : e - 13;
  date.Year = date.Month < 2.5 ? c - 4715 : c - 4716;
  return date;
}

}  // namespace core
