#include "astro/rise_set.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "astro/angles.h"

namespace astro {

namespace {

constexpr double kSiderealDegreesPerDay = 360.985647;
constexpr double kSiderealHoursPerSolarHour = kSiderealDegreesPerDay / 360;
constexpr double kSecondsPerDay = 86400;
constexpr int kCorrectionPasses = 3;
// A correction divides by 360 cos(dec) cos(lat) sin(H); below this the
// quotient has no useful value (a body at a pole, an event on the meridian) and
// the pass leaves the time as it is.
constexpr double kSmallestDivisor = 1e-12;

double Sine(double degrees) { return std::sin(static_cast<double>(DegToRad(degrees))); }
double Cosine(double degrees) { return std::cos(static_cast<double>(DegToRad(degrees))); }

// The tabulated places for the corrections: right ascensions in degrees with the
// wrap through 0h removed, and declinations.
struct TabularPlaces {
  double ra[3];
  double dec[3];

  double RaAt(double n) const {
    double xm = 0;
    double ym = 0;
    return Interpolate3(n, -1, 0, 1, ra[0], ra[1], ra[2], xm, ym);
  }
  double DecAt(double n) const {
    double xm = 0;
    double ym = 0;
    return Interpolate3(n, -1, 0, 1, dec[0], dec[1], dec[2], xm, ym);
  }
};

}  // namespace

float RiseSetTime(int mode, float gst0, double ra, double dec, float latitude, float westLongitude, float& h0) {
  if (h0 == 0) {
    h0 = kDefaultStandardAltitude;
  }
  const float cosH0 = static_cast<float>((Sine(h0) - Sine(latitude) * Sine(dec)) / (Cosine(latitude) * Cosine(dec)));
  const float transitFraction = static_cast<float>((ra * 15 + westLongitude - gst0 * 15.0) / 360);

  float fraction = 0;
  if (mode == 0) {
    fraction = transitFraction;
  } else if (mode == 1 || mode == 2) {
    const double sinSquared = 1 - static_cast<double>(cosH0) * cosH0;
    if (sinSquared < 0) {
      return kRiseSetTimeNever;
    }
    // Arc cosine of cos H0 in degrees; a body that just grazes h0 takes the limit.
    float semiArc = 0;
    if (sinSquared == 0) {
      semiArc = cosH0 > 0 ? 0.0f : 180.0f;
    } else {
      semiArc = static_cast<float>(90 - std::atan(cosH0 / std::sqrt(sinSquared)) / kDegreesToRadians);
    }
    NormalizeAngle(semiArc, 1);
    fraction = mode == 1 ? transitFraction + semiArc / 360 : transitFraction - semiArc / 360;
  }
  // The fraction is of a turn of the sky, which takes a sidereal day: hours
  // of sidereal time within the turn, then hours of universal time.
  float siderealHours = fraction * 24;
  NormalizeAngle(siderealHours, 2);
  if (siderealHours >= 24) {
    siderealHours = 0;
  }
  return static_cast<float>(siderealHours / kSiderealHoursPerSolarHour);
}

float SunRiseSetTime(int mode, float gst0, double ra, double dec, float latitude, float westLongitude, float& h0) {
  const float hours = RiseSetTime(mode, gst0, ra, dec, latitude, westLongitude, h0);
  if (hours >= kMarkerThreshold) {
    return hours;
  }
  return static_cast<float>(hours * kSiderealHoursPerSolarHour);
}

double Interpolate3(double x, double x1, double x2, double /*x3*/, double y1, double y2, double y3, double& xm,
                    double& ym) {
  const double spacing = x2 - x1;
  const double n = (x - x2) / spacing;
  const double a = y2 - y1;
  const double b = y3 - y2;
  const double c = b - a;
  const bool largest = y2 >= y1 && y2 >= y3;
  const bool smallest = y2 <= y1 && y2 <= y3;
  if (largest || smallest) {
    if (c == 0) {
      ym = y2;
      xm = x2;
    } else {
      ym = y2 - (a + b) * (a + b) / (8 * c);
      xm = x2 + spacing * (-(a + b) / (2 * c));
    }
  }
  return y2 + (n / 2) * (a + b + n * c);
}

namespace {

// Slack around the day within which a corrected crossing is still taken as the
// day's: an event just before 0h or just after 24h belongs to it.
constexpr double kDaySlack = 1.0 / 24;
// A crossing is confirmed when the body is on either side of h0, in the
// direction of the event, this long before and after it (days).
constexpr double kConfirmStep = 20.0 / kSecondsPerDay;
// The altitude through the day is sampled at this step; a pair of crossings
// closer together than this lies around an extremum, which is found apart.
constexpr int kScanSteps = 144;
constexpr int kRefineSteps = 60;

// The body's place and the sky's turning on one day, for a time m in days
// from 0h UT.
struct DayGeometry {
  TabularPlaces places;
  double theta0 = 0;
  double westLongitude = 0;
  double sinLatitude = 0;
  double cosLatitude = 0;
  double dayShift = 0;

  // Hour angle (degrees, 0..360) and declination at m.
  void HourAngleAt(double m, double& hourAngle, double& declination) const {
    const double n = m + dayShift;
    declination = places.DecAt(n);
    double theta = 15 * theta0 + kSiderealDegreesPerDay * m;
    Normalize360(theta);
    hourAngle = theta - westLongitude - places.RaAt(n);
  }

  // Altitude in degrees, -90..90, of a body at that hour angle and declination.
  double AltitudeOf(double hourAngle, double declination) const {
    double altitude =
        AsinDeg(sinLatitude * SinDeg(declination) + cosLatitude * CosDeg(declination) * CosDeg(hourAngle));
    if (altitude > 90) {
      altitude -= 360;
    }
    return altitude;
  }

  double AltitudeAt(double m) const {
    double hourAngle = 0;
    double declination = 0;
    HourAngleAt(m, hourAngle, declination);
    return AltitudeOf(hourAngle, declination);
  }

  // One correction of a rise or set time m towards the altitude h0.
  void CorrectCrossing(double& m, double h0) const {
    double hourAngle = 0;
    double declination = 0;
    HourAngleAt(m, hourAngle, declination);
    const double divisor = 360 * CosDeg(declination) * cosLatitude * SinDeg(hourAngle);
    if (std::fabs(divisor) >= kSmallestDivisor) {
      m += (AltitudeOf(hourAngle, declination) - h0) / divisor;
    }
  }

  // Whether m is a crossing of h0 on the day, rising or setting as asked.
  bool IsCrossing(double m, double h0, bool rising) const {
    if (!std::isfinite(m) || m < -kDaySlack || m > 1 + kDaySlack) {
      return false;
    }
    const double before = AltitudeAt(m - kConfirmStep) - h0;
    const double after = AltitudeAt(m + kConfirmStep) - h0;
    return rising ? before <= 0 && after >= 0 : before >= 0 && after <= 0;
  }

  // Every crossing of h0 in the direction asked between 0h and 24h, in time
  // order: the altitude sampled through the day, with its extrema found
  // between the samples (so that a rise and a set close around a culmination
  // are not missed), and each change of side refined by bisection.
  std::vector<double> ScanCrossings(double h0, bool rising) const {
    std::vector<std::pair<double, double>> points;  // time, altitude - h0
    points.reserve(kScanSteps + 8);
    for (int i = 0; i <= kScanSteps; ++i) {
      const double m = static_cast<double>(i) / kScanSteps;
      points.emplace_back(m, AltitudeAt(m) - h0);
    }
    std::vector<std::pair<double, double>> extrema;
    for (int i = 1; i < kScanSteps; ++i) {
      const double left = points[i - 1].second;
      const double middle = points[i].second;
      const double right = points[i + 1].second;
      const bool highest = middle >= left && middle >= right;
      const bool lowest = middle <= left && middle <= right;
      if (!highest && !lowest) {
        continue;
      }
      // Golden-section search for the extremum between the neighbours.
      const double sign = highest ? 1 : -1;
      double a = points[i - 1].first;
      double b = points[i + 1].first;
      constexpr double kGolden = 0.6180339887498949;
      double c = b - kGolden * (b - a);
      double d = a + kGolden * (b - a);
      double fc = sign * AltitudeAt(c);
      double fd = sign * AltitudeAt(d);
      for (int step = 0; step < kRefineSteps; ++step) {
        if (fc > fd) {
          b = d;
          d = c;
          fd = fc;
          c = b - kGolden * (b - a);
          fc = sign * AltitudeAt(c);
        } else {
          a = c;
          c = d;
          fc = fd;
          d = a + kGolden * (b - a);
          fd = sign * AltitudeAt(d);
        }
      }
      const double m = (a + b) / 2;
      extrema.emplace_back(m, AltitudeAt(m) - h0);
    }
    points.insert(points.end(), extrema.begin(), extrema.end());
    std::sort(points.begin(), points.end());

    std::vector<double> crossings;
    for (size_t i = 1; i < points.size(); ++i) {
      const double below = rising ? points[i - 1].second : points[i].second;
      const double above = rising ? points[i].second : points[i - 1].second;
      if (!(below < 0 && above >= 0)) {
        continue;
      }
      double lo = points[i - 1].first;
      double hi = points[i].first;
      for (int step = 0; step < kRefineSteps; ++step) {
        const double mid = (lo + hi) / 2;
        const bool midAbove = AltitudeAt(mid) - h0 >= 0;
        if (midAbove == rising) {
          hi = mid;
        } else {
          lo = mid;
        }
      }
      crossings.push_back((lo + hi) / 2);
    }
    return crossings;
  }

  // The crossing to report: the corrected time when it is a real crossing on
  // the day, otherwise the crossing found through the day nearest to the
  // first approximation, or the marker when there is none.
  double Confirmed(double m, double firstApproximation, double h0, bool rising) const {
    if (m < kMarkerThreshold && IsCrossing(m, h0, rising)) {
      return m;
    }
    const std::vector<double> found = ScanCrossings(h0, rising);
    double best = kNoEvent;
    for (const double candidate : found) {
      if (best == kNoEvent || std::fabs(candidate - firstApproximation) < std::fabs(best - firstApproximation)) {
        best = candidate;
      }
    }
    return best;
  }
};

}  // namespace

namespace {

// The geometry of one day from the tabulated places, the wrap through 0h
// removed.
DayGeometry MakeDayGeometry(double deltaT, double theta0, double ra1, double dec1, double ra2, double dec2,
                            double ra3, double dec3, double latitude, double westLongitude) {
  DayGeometry day;
  day.places = TabularPlaces{{15 * ra1, 15 * ra2, 15 * ra3}, {dec1, dec2, dec3}};
  TabularPlaces& places = day.places;
  if (places.ra[1] < places.ra[0]) {
    places.ra[1] += 360;
  }
  if (places.ra[2] < places.ra[1]) {
    places.ra[2] += 360;
  }
  day.theta0 = theta0;
  day.westLongitude = westLongitude;
  day.sinLatitude = SinDeg(latitude);
  day.cosLatitude = CosDeg(latitude);
  day.dayShift = deltaT / kSecondsPerDay;
  return day;
}

}  // namespace

DayCrossings CrossingsOfDay(double h0, double deltaT, double theta0, double ra1, double dec1, double ra2,
                            double dec2, double ra3, double dec3, double latitude, double westLongitude) {
  const DayGeometry day =
      MakeDayGeometry(deltaT, theta0, ra1, dec1, ra2, dec2, ra3, dec3, latitude, westLongitude);
  DayCrossings crossings;
  for (const double m : day.ScanCrossings(h0, true)) {
    crossings.Rises.push_back(m * 24);
  }
  for (const double m : day.ScanCrossings(h0, false)) {
    crossings.Sets.push_back(m * 24);
  }
  return crossings;
}

void RiseTransitSet(double h0, double deltaT, double theta0, double ra1, double dec1, double ra2, double dec2,
                    double ra3, double dec3, double latitude, double westLongitude, float& rise, float& transit,
                    float& set) {
  const DayGeometry day =
      MakeDayGeometry(deltaT, theta0, ra1, dec1, ra2, dec2, ra3, dec3, latitude, westLongitude);
  const TabularPlaces& places = day.places;

  const double cosH0 = (SinDeg(h0) - day.sinLatitude * SinDeg(dec2)) / (day.cosLatitude * CosDeg(dec2));

  double mTransit = (westLongitude + places.ra[1] - 15 * theta0) / 360;
  NormalizeUnit(mTransit);
  double mRise = kNoEvent;
  double mSet = kNoEvent;
  const bool crosses = std::fabs(cosH0) <= 1;
  if (crosses) {
    const double semiArc = AcosDeg(cosH0);
    mRise = mTransit - semiArc / 360;
    NormalizeUnit(mRise);
    mSet = mTransit + semiArc / 360;
    NormalizeUnit(mSet);
  }
  // Where no first approximation exists the crossings are looked for around
  // the lower culmination, half a day from the transit.
  const double firstRise = crosses ? mRise : mTransit + 0.5;
  const double firstSet = crosses ? mSet : mTransit + 0.5;

  for (int pass = 0; pass < kCorrectionPasses; ++pass) {
    if (crosses) {
      day.CorrectCrossing(mRise, h0);
      day.CorrectCrossing(mSet, h0);
    }
    double hourAngle = 0;
    double declination = 0;
    day.HourAngleAt(mTransit, hourAngle, declination);
    // Local hour angle brought into -180..+180.
    mTransit -= (NormalizeCycle(hourAngle + 180, 2) - 180) / 360;
  }

  // The fixed passes land on a crossing that does not exist, or miss one,
  // when the body culminates close to h0: every result is checked against
  // the altitude the body has then, and the day is searched where it fails.
  mRise = day.Confirmed(mRise, firstRise, h0, true);
  mSet = day.Confirmed(mSet, firstSet, h0, false);

  auto toHours = [](double m) { return m < kMarkerThreshold ? static_cast<float>(m * 24) : kNoEvent; };
  rise = toHours(mRise);
  transit = toHours(mTransit);
  set = toHours(mSet);
}

}  // namespace astro
