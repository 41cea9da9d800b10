#include "astro/rise_set.h"

#include <algorithm>
#include <cmath>
#include <optional>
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
// Where the altitude through the day has to be searched, it is sampled at this
// step; a pair of crossings closer together than this lies around an
// extremum, which is found apart.
constexpr int kScanSteps = 144;
// Crossings and turning points are located to this span (days), about 10 s,
// well inside the minute the times are shown to; a crossing is then placed
// inside its span by linear interpolation.
constexpr double kRefineSpan = 10.0 / kSecondsPerDay;
// A day counts as regular when the semi-arc changes at most this share of
// the rate at which the sky turns; the bounds compared are upper and lower
// bounds, and the share leaves room for rounding.
constexpr double kRegularRateShare = 0.9;

// The altitude h0 in the day, as far as bounds on the body's declination and
// motion tell it: never crossed, crossed regularly (once rising and once
// setting in each turn of the sky, each crossing where the hour angle plus or
// minus the semi-arc passes a multiple of 360 degrees, both steadily
// growing), or neither of the two can be shown and the altitude is searched.
enum class DayKind { NoCrossing, Regular, Irregular };

// The parabola `Interpolate3` passes through three values tabulated at -1, 0
// and +1: its slope at n, and its lowest and highest values for n between
// from and to.
double ParabolaSlope(const double (&y)[3], double n) {
  const double a = y[1] - y[0];
  const double b = y[2] - y[1];
  return (a + b) / 2 + n * (b - a);
}

void ParabolaRange(const double (&y)[3], double from, double to, double& low, double& high) {
  double xm = 0;
  double ym = 0;
  const double atFrom = Interpolate3(from, -1, 0, 1, y[0], y[1], y[2], xm, ym);
  const double atTo = Interpolate3(to, -1, 0, 1, y[0], y[1], y[2], xm, ym);
  low = std::min(atFrom, atTo);
  high = std::max(atFrom, atTo);
  const double curvature = (y[2] - y[1]) - (y[1] - y[0]);
  if (curvature != 0) {
    const double vertex = -ParabolaSlope(y, 0) / curvature;
    if (vertex > from && vertex < to) {
      const double atVertex = Interpolate3(vertex, -1, 0, 1, y[0], y[1], y[2], xm, ym);
      low = std::min(low, atVertex);
      high = std::max(high, atVertex);
    }
  }
}

// A root of f between lo and hi, where f has the values flo and fhi of
// opposite sides (one below zero, the other at or above it): the bracket is
// halved down to `kRefineSpan` and the root interpolated inside it.
template <typename Function>
double RefineRoot(const Function& f, double lo, double flo, double hi, double fhi) {
  while (hi - lo > kRefineSpan) {
    const double mid = (lo + hi) / 2;
    const double fmid = f(mid);
    if ((fmid >= 0) == (flo >= 0)) {
      lo = mid;
      flo = fmid;
    } else {
      hi = mid;
      fhi = fmid;
    }
  }
  return flo == fhi ? (lo + hi) / 2 : lo + (hi - lo) * flo / (flo - fhi);
}

// The body's place and the sky's turning on one day, for a time m in days
// from 0h UT.
struct DayGeometry {
  TabularPlaces places;
  double theta0 = 0;
  double westLongitude = 0;
  double sinLatitude = 0;
  double cosLatitude = 0;
  double dayShift = 0;

  // The local hour angle at m, not reduced, so that it grows steadily
  // through the day (degrees), and the declination then.
  double TurnAt(double m, double& declination) const {
    const double n = m + dayShift;
    declination = places.DecAt(n);
    return 15 * theta0 + kSiderealDegreesPerDay * m - westLongitude - places.RaAt(n);
  }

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

  // The cosine of the semi-arc: of the hour angle at which a body of that
  // declination stands at the altitude whose sine is given. Beyond -1 it
  // stays above that altitude all day, beyond +1 below it.
  double SemiArcCosine(double sinAltitude, double declination) const {
    return (sinAltitude - sinLatitude * SinDeg(declination)) / (cosLatitude * CosDeg(declination));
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

  // What the altitude h0 does between 0h and 24h. Over the day the
  // declination keeps within the range of its parabola, so the cosine of the
  // semi-arc within the range it takes there (at the ends and where it turns,
  // sin dec = sin lat / sin h0). Wholly beyond -1 or +1, h0 is never crossed.
  // Wholly inside, the semi-arc changes at most by |d cos / d dec| |d dec /
  // dt| / sin(semi-arc), each factor bounded over the day; while that stays
  // below the rate of the hour angle, the hour angle plus and minus the
  // semi-arc both grow steadily, and the crossings are where they pass
  // multiples of 360 degrees, rising and setting alternately.
  DayKind Classify(double h0) const {
    if (!(cosLatitude > 0)) {
      return DayKind::Irregular;
    }
    const double from = dayShift;
    const double to = 1 + dayShift;
    double lowestDec = 0;
    double highestDec = 0;
    ParabolaRange(places.dec, from, to, lowestDec, highestDec);
    if (!(lowestDec > -90 && highestDec < 90)) {
      return DayKind::Irregular;
    }
    const double sinAltitude = SinDeg(h0);
    double lowest = SemiArcCosine(sinAltitude, lowestDec);
    double highest = SemiArcCosine(sinAltitude, highestDec);
    if (lowest > highest) {
      std::swap(lowest, highest);
    }
    if (sinAltitude != 0 && std::fabs(sinLatitude / sinAltitude) <= 1) {
      const double turning = std::asin(sinLatitude / sinAltitude) / kDegreesToRadians;
      if (turning > lowestDec && turning < highestDec) {
        const double atTurning = SemiArcCosine(sinAltitude, turning);
        lowest = std::min(lowest, atTurning);
        highest = std::max(highest, atTurning);
      }
    }
    if (lowest > 1 || highest < -1) {
      return DayKind::NoCrossing;
    }
    if (!(lowest > -1 && highest < 1)) {
      return DayKind::Irregular;
    }
    const double smallestSinSemiArc = std::sqrt(1 - std::max(lowest * lowest, highest * highest));
    // d cos / d dec = (sin h0 sin dec - sin lat) / (cos lat cos^2 dec) per
    // radian: the numerator is linear in sin dec, the denominator smallest
    // where |dec| is largest, both at an end of the range.
    const double numerator = std::max(std::fabs(sinAltitude * SinDeg(lowestDec) - sinLatitude),
                                      std::fabs(sinAltitude * SinDeg(highestDec) - sinLatitude));
    const double smallestCosDec = std::min(CosDeg(lowestDec), CosDeg(highestDec));
    const double decRate =
        std::max(std::fabs(ParabolaSlope(places.dec, from)), std::fabs(ParabolaSlope(places.dec, to))) *
        kDegreesToRadians;
    const double cosineRate = numerator / (cosLatitude * smallestCosDec * smallestCosDec) * decRate;
    const double turnRate =
        (kSiderealDegreesPerDay - std::max(ParabolaSlope(places.ra, from), ParabolaSlope(places.ra, to))) *
        kDegreesToRadians;
    return cosineRate < kRegularRateShare * smallestSinSemiArc * turnRate ? DayKind::Regular : DayKind::Irregular;
  }
};

// The crossings of one altitude on one day. Each rise and set of the fixed
// passes is confirmed against the altitude; beyond that, the day is looked
// at only as far as needed: on a regular day the crossings come from the
// hour angle and the semi-arc, and only on a day that is neither regular nor
// free of crossings is the altitude searched, once for rises and sets
// together.
class DayCrossingFinder {
 public:
  DayCrossingFinder(const DayGeometry& day, double h0) : day_(day), h0_(h0) {}

  // The crossing to report: the corrected time when it is a real crossing on
  // the day, otherwise the crossing of the day nearest to the first
  // approximation, or the marker when there is none.
  double Confirmed(double m, double firstApproximation, bool rising) {
    if (m < kMarkerThreshold && day_.IsCrossing(m, h0_, rising)) {
      return m;
    }
    const std::vector<double> found = Every(rising);
    double best = kNoEvent;
    for (const double candidate : found) {
      if (best == kNoEvent || std::fabs(candidate - firstApproximation) < std::fabs(best - firstApproximation)) {
        best = candidate;
      }
    }
    return best;
  }

  // Every crossing of the kind between 0h and 24h, in time order, given the
  // one reported: on a regular day with one crossing of the kind, a reported
  // crossing well inside the day is that crossing.
  std::vector<double> Every(bool rising, double reported = kNoEvent) {
    // Classified only when asked: a day whose rise and set the passes
    // confirm needs no more.
    if (!kind_) {
      kind_ = day_.Classify(h0_);
    }
    switch (*kind_) {
      case DayKind::NoCrossing:
        return {};
      case DayKind::Irregular:
        Scan();
        return rising ? scannedRises_ : scannedSets_;
      case DayKind::Regular:
        break;
    }
    // The phase (hour angle plus or minus the semi-arc) at both ends of the
    // day; a crossing wherever it passes a multiple of 360 degrees.
    const double sinAltitude = SinDeg(h0_);
    const auto phase = [&](double m) {
      double declination = 0;
      const double turn = day_.TurnAt(m, declination);
      const double semiArc =
          std::acos(std::clamp(day_.SemiArcCosine(sinAltitude, declination), -1.0, 1.0)) / kDegreesToRadians;
      return rising ? turn + semiArc : turn - semiArc;
    };
    const double atStart = phase(0);
    const double atEnd = phase(1);
    const double firstTurn = std::ceil(atStart / 360);
    const double lastTurn = std::floor(atEnd / 360);
    std::vector<double> crossings;
    if (lastTurn == firstTurn && reported >= kConfirmStep && reported <= 1 - kConfirmStep) {
      crossings.push_back(reported);
      return crossings;
    }
    for (double turn = firstTurn; turn <= lastTurn; turn += 1) {
      const double target = 360 * turn;
      crossings.push_back(RefineRoot([&](double m) { return phase(m) - target; }, 0, atStart - target, 1,
                                     atEnd - target));
    }
    return crossings;
  }

 private:
  // The altitude through the day, sampled, with its extrema found between the
  // samples (so that a rise and a set close around a culmination are not
  // missed), and each change of side refined.
  void Scan() {
    if (scanned_) {
      return;
    }
    scanned_ = true;
    const auto above = [this](double m) { return day_.AltitudeAt(m) - h0_; };
    std::vector<std::pair<double, double>> points;  // time, altitude - h0
    points.reserve(kScanSteps + 8);
    for (int i = 0; i <= kScanSteps; ++i) {
      const double m = static_cast<double>(i) / kScanSteps;
      points.emplace_back(m, above(m));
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
      double fc = sign * above(c);
      double fd = sign * above(d);
      while (b - a > kRefineSpan) {
        if (fc > fd) {
          b = d;
          d = c;
          fd = fc;
          c = b - kGolden * (b - a);
          fc = sign * above(c);
        } else {
          a = c;
          c = d;
          fc = fd;
          d = a + kGolden * (b - a);
          fd = sign * above(d);
        }
      }
      const double m = (a + b) / 2;
      extrema.emplace_back(m, above(m));
    }
    points.insert(points.end(), extrema.begin(), extrema.end());
    std::sort(points.begin(), points.end());

    for (size_t i = 1; i < points.size(); ++i) {
      const auto [lo, flo] = points[i - 1];
      const auto [hi, fhi] = points[i];
      if (flo < 0 && fhi >= 0) {
        scannedRises_.push_back(RefineRoot(above, lo, flo, hi, fhi));
      } else if (flo >= 0 && fhi < 0) {
        scannedSets_.push_back(RefineRoot(above, lo, flo, hi, fhi));
      }
    }
  }

  const DayGeometry& day_;
  double h0_;
  std::optional<DayKind> kind_;
  bool scanned_ = false;
  std::vector<double> scannedRises_;
  std::vector<double> scannedSets_;
};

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

void RiseTransitSet(double h0, double deltaT, double theta0, double ra1, double dec1, double ra2, double dec2,
                    double ra3, double dec3, double latitude, double westLongitude, float& rise, float& transit,
                    float& set, DayCrossings* everyCrossing) {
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
  // the altitude the body has then, and the day is looked at where it fails.
  DayCrossingFinder finder(day, h0);
  mRise = finder.Confirmed(mRise, firstRise, true);
  mSet = finder.Confirmed(mSet, firstSet, false);
  if (everyCrossing != nullptr) {
    everyCrossing->Rises.clear();
    everyCrossing->Sets.clear();
    for (const double m : finder.Every(true, mRise)) {
      everyCrossing->Rises.push_back(m * 24);
    }
    for (const double m : finder.Every(false, mSet)) {
      everyCrossing->Sets.push_back(m * 24);
    }
  }

  auto toHours = [](double m) { return m < kMarkerThreshold ? static_cast<float>(m * 24) : kNoEvent; };
  rise = toHours(mRise);
  transit = toHours(mTransit);
  set = toHours(mSet);
}

DayCrossings CrossingsOfDay(double h0, double deltaT, double theta0, double ra1, double dec1, double ra2,
                            double dec2, double ra3, double dec3, double latitude, double westLongitude) {
  DayCrossings crossings;
  float rise = 0;
  float transit = 0;
  float set = 0;
  RiseTransitSet(h0, deltaT, theta0, ra1, dec1, ra2, dec2, ra3, dec3, latitude, westLongitude, rise, transit, set,
                 &crossings);
  return crossings;
}

}  // namespace astro
