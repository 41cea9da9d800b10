#include "astro/rise_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "astro/oracle_table.h"

namespace {

using namespace astro;

// ---- Interpolate3 ----

TEST(Interpolate3, MeeusExample3a) {
  // Meeus, Astronomical Algorithms, example 3.a: the Moon's distance on 1992
  // November 7, 8 and 9 at 0h, interpolated at November 8, 4h21m.
  double xm = -7;
  double ym = -7;
  const double y = Interpolate3(4.35 / 24, -1, 0, 1, 0.884226, 0.877366, 0.870531, xm, ym);
  EXPECT_NEAR(y, 0.876125, 5e-7);
  // y2 lies between the others: the extremum outputs are left alone.
  EXPECT_EQ(xm, -7);
  EXPECT_EQ(ym, -7);
}

TEST(Interpolate3, MeeusExample3bExtremumWithFourDaySpacing) {
  // Example 3.b: Mars's distance on 1992 November 12, 16 and 20; the least
  // distance is 1.3812030 on November 17.5864 (n = 0.39660 of the spacing).
  double xm = 0;
  double ym = 0;
  Interpolate3(16, 12, 16, 20, 1.3814294, 1.3812213, 1.3812453, xm, ym);
  EXPECT_NEAR(ym, 1.3812030, 5e-8);
  EXPECT_NEAR(xm, 16 + 4 * 0.39660, 4 * 5e-6);
}

TEST(Interpolate3, PassesThroughTheTabularPointsAndFindsTheVertex) {
  double xm = 0;
  double ym = 0;
  EXPECT_DOUBLE_EQ(Interpolate3(-1, -1, 0, 1, 1, 3, 2, xm, ym), 1);
  EXPECT_DOUBLE_EQ(Interpolate3(0, -1, 0, 1, 1, 3, 2, xm, ym), 3);
  EXPECT_DOUBLE_EQ(Interpolate3(1, -1, 0, 1, 1, 3, 2, xm, ym), 2);
  EXPECT_DOUBLE_EQ(Interpolate3(0.5, -1, 0, 1, 1, 3, 2, xm, ym), 2.875);
  EXPECT_NEAR(ym, 3 + 1.0 / 24, 1e-12);
  EXPECT_NEAR(xm, 1.0 / 6, 1e-12);

  // A minimum is found as well; a flat table gives its middle point.
  Interpolate3(0, -1, 0, 1, 4, 1, 2, xm, ym);
  EXPECT_NEAR(xm, 0.25, 1e-12);
  EXPECT_NEAR(ym, 0.875, 1e-12);
  Interpolate3(0.3, 10, 11, 12, 5, 5, 5, xm, ym);
  EXPECT_EQ(xm, 11);
  EXPECT_EQ(ym, 5);
}

// ---- RiseTransitSet: Meeus, Astronomical Algorithms, example 15.a ----
// Venus at Boston (42.3333 N, 71.0833 W) on 1988 March 20, apparent sidereal
// time at 0h UT 11h50m58.10s, Delta T 56 s, standard altitude -0.5667.

struct Venus1988 {
  double Theta0 = (11 + 50.0 / 60 + 58.10 / 3600);
  double Ra[3] = {40.68021 / 15, 41.73129 / 15, 42.78204 / 15};
  double Dec[3] = {18.04761, 18.44092, 18.82742};
  double Latitude = 42.3333;
  double WestLongitude = 71.0833;
};

// Sidereal hours in an hour of universal time.
constexpr double kSiderealRate = 1.00273790935;

int ClockMinutes(float hours) { return static_cast<int>(std::lround(hours * 60.0)); }

TEST(RiseTransitSet, MeeusExample15a) {
  const Venus1988 v;
  float rise = 0;
  float transit = 0;
  float set = 0;
  RiseTransitSet(-0.5667, 56, v.Theta0, v.Ra[0], v.Dec[0], v.Ra[1], v.Dec[1], v.Ra[2], v.Dec[2], v.Latitude,
                 v.WestLongitude, rise, transit, set);
  // The book: rising 12h25m UT, transit 19h41m, setting 2h55m (m = 0.51766,
  // 0.81980, 0.12130 after its correction).
  EXPECT_EQ(ClockMinutes(rise), 12 * 60 + 25) << rise;
  EXPECT_EQ(ClockMinutes(transit), 19 * 60 + 41) << transit;
  EXPECT_EQ(ClockMinutes(set), 2 * 60 + 55) << set;
  EXPECT_NEAR(rise / 24, 0.51766, 1e-5);
  EXPECT_NEAR(transit / 24, 0.81980, 1e-5);
  EXPECT_NEAR(set / 24, 0.12130, 1e-5);
}

TEST(RiseSetTime, MeeusExample15aFirstApproximation) {
  // With the place of the middle day alone the book finds m0 = 0.81965,
  // m1 = 0.51817 and m2 = 0.12113 (H0 = 108.5344 degrees).
  const Venus1988 v;
  float h0 = -0.5667f;
  const float gst0 = static_cast<float>(v.Theta0);
  const float lat = static_cast<float>(v.Latitude);
  const float lon = static_cast<float>(v.WestLongitude);
  // Those are fractions of a turn of the sky; the times are the same
  // fractions of a sidereal day.
  EXPECT_NEAR(RiseSetTime(0, gst0, v.Ra[1], v.Dec[1], lat, lon, h0) / 24 * kSiderealRate, 0.81965, 1e-5);
  EXPECT_NEAR(RiseSetTime(2, gst0, v.Ra[1], v.Dec[1], lat, lon, h0) / 24 * kSiderealRate, 0.51817, 1e-5);
  EXPECT_NEAR(RiseSetTime(1, gst0, v.Ra[1], v.Dec[1], lat, lon, h0) / 24 * kSiderealRate, 0.12113, 1e-5);
  EXPECT_EQ(h0, -0.5667f);
}

// ---- RiseSetTime: markers, modes and limits ----

TEST(RiseSetTime, ZeroStandardAltitudeIsReplacedInTheCallersVariable) {
  float h0 = 0;
  RiseSetTime(1, 5, 3, 10, 45, 0, h0);
  EXPECT_EQ(h0, -0.5667f);
  float other = -6;
  RiseSetTime(1, 5, 3, 10, 45, 0, other);
  EXPECT_EQ(other, -6.0f);
}

TEST(RiseSetTime, CircumpolarBodyHasNoRiseOrSetButATransit) {
  float h0 = -0.5667f;
  EXPECT_EQ(RiseSetTime(1, 6, 10, 80, 50, 0, h0), kRiseSetTimeNever);
  EXPECT_EQ(RiseSetTime(2, 6, 10, 80, 50, 0, h0), kRiseSetTimeNever);
  EXPECT_EQ(RiseSetTime(1, 6, 10, -80, 50, 0, h0), kRiseSetTimeNever);  // never rises
  // Transit: (10 - 6) sidereal hours after 0h.
  EXPECT_NEAR(RiseSetTime(0, 6, 10, 80, 50, 0, h0), 4 / kSiderealRate, 1e-5);
}

TEST(RiseSetTime, TransitAtTheSiderealTimeIsMidnightAndOtherModesGiveZero) {
  float h0 = -0.5667f;
  EXPECT_EQ(RiseSetTime(0, 7.5f, 7.5, 20, 40, 0, h0), 0);
  // West longitude delays the transit by the longitude in sidereal hours;
  // the result wraps into the day.
  EXPECT_NEAR(RiseSetTime(0, 7.5f, 7.5, 20, 40, 90, h0), 6 / kSiderealRate, 1e-5);
  EXPECT_NEAR(RiseSetTime(0, 7.5f, 1.5, 20, 40, 0, h0), 18 / kSiderealRate, 1e-5);
  EXPECT_EQ(RiseSetTime(3, 7.5f, 1.5, 20, 40, 0, h0), 0);
  EXPECT_EQ(RiseSetTime(-1, 7.5f, 1.5, 20, 40, 0, h0), 0);
}

TEST(RiseSetTime, AtTheEquatorTheDayIsALittleOverTwelveHours) {
  float h0 = -0.5667f;
  const float rise = RiseSetTime(2, 3, 9, 0, 0, 0, h0);
  const float set = RiseSetTime(1, 3, 9, 0, 0, 0, h0);
  // Counted modulo a sidereal day: each is the first of its kind in the
  // universal day, and the rise here comes just before the sky has turned once.
  const double siderealDay = 24 / kSiderealRate;
  const double day = std::fmod(set - rise + siderealDay, siderealDay);
  // H0 = 90.5667 degrees: 2 x 0.5667 / 15 sidereal hours more than 12.
  EXPECT_NEAR(day, (12 + 2 * 0.5667 / 15) / kSiderealRate, 1e-4);
  EXPECT_GT(day, 12);
  EXPECT_GE(rise, 0);
  EXPECT_LE(set, 24);
}

// ---- RiseTransitSet: behaviour ----

struct Events {
  float Rise = 0;
  float Transit = 0;
  float Set = 0;
};

Events Compute(double h0, double theta0, const double (&ra)[3], const double (&dec)[3], double lat, double lon) {
  Events e;
  RiseTransitSet(h0, 0, theta0, ra[0], dec[0], ra[1], dec[1], ra[2], dec[2], lat, lon, e.Rise, e.Transit, e.Set);
  return e;
}

TEST(RiseTransitSet, SiteLongitudeNear360KeepsTheDay) {
  // A fixed place like the Sun's in early February (21.2 h, -16 degrees) seen
  // from latitude 40 and 3 degrees east (357 west), sidereal time 8.95 h at
  // 0h UT. The transit comes when the Greenwich sidereal time reaches
  // 21.2 + 23.8 hours, 12.05 sidereal hours after 0h UT, and the rise and set
  // a semi-diurnal arc H0 before and after it.
  constexpr double kRadians = 3.14159265358979323846 / 180;
  constexpr double kSiderealRate = 1.00273790935;
  const double semiArcHours =
      std::acos((std::sin(-0.8333 * kRadians) - std::sin(40 * kRadians) * std::sin(-16 * kRadians)) /
                (std::cos(40 * kRadians) * std::cos(-16 * kRadians))) /
      kRadians / 15;
  const Events e = Compute(-0.8333, 8.95, {21.2, 21.2, 21.2}, {-16, -16, -16}, 40, 357);
  EXPECT_NEAR(e.Transit, 12.05 / kSiderealRate, 1e-4);
  EXPECT_NEAR(e.Rise, (12.05 - semiArcHours) / kSiderealRate, 1e-4);
  EXPECT_NEAR(e.Set, (12.05 + semiArcHours) / kSiderealRate, 1e-4);
  EXPECT_NEAR(e.Rise, 6.9, 0.05);
  EXPECT_NEAR(e.Set, 17.15, 0.05);
}

TEST(RiseTransitSet, RightAscensionWrappingThroughZeroHours) {
  // A body moving 0.1 h a day through 0h gives the same times as the same
  // motion one hour further on seen one sidereal hour later, wherever the
  // wrap falls between the three places.
  const double dec[3] = {-3, -2.6, -2.2};
  for (const double first : {23.8, 23.85, 23.9, 23.95}) {
    SCOPED_TRACE(first);
    const double wrapped[3] = {first, std::fmod(first + 0.1, 24), std::fmod(first + 0.2, 24)};
    const double shifted[3] = {first - 23, first - 22.9, first - 22.8};
    const Events a = Compute(-0.8333, 10.2, wrapped, dec, 48, 350);
    const Events b = Compute(-0.8333, 11.2, shifted, dec, 48, 350);
    EXPECT_NEAR(a.Rise, b.Rise, 1e-5);
    EXPECT_NEAR(a.Transit, b.Transit, 1e-5);
    EXPECT_NEAR(a.Set, b.Set, 1e-5);
    EXPECT_GT(a.Set, a.Transit);
  }
}

TEST(RiseTransitSet, BodyAtThePoleHasNoRiseOrSet) {
  const Events e = Compute(-0.8333, 4, {2, 2, 2}, {90, 90, 90}, 50, 0);
  EXPECT_EQ(e.Rise, kNoEvent);
  EXPECT_EQ(e.Set, kNoEvent);
  EXPECT_TRUE(std::isfinite(e.Transit));
}

// ---- RiseTransitSet at a high latitude through a year ----
// tools/oracle/high_latitude_events.py: at 69.65 N, 18.96 E, every universal
// day of 2025, the Sun at its four standard altitudes and the Moon's
// geocentric place at +0.125 degrees: PyEphem's places at 0h of the day
// before, the day and the day after, and every crossing of the altitude by
// PyEphem's place of each instant between an hour before and an hour after the
// day. There the Moon culminates near the horizon every month and the Sun's
// declination moves its crossings in and out of existence within a day.

std::vector<double> HoursList(const std::string& text) {
  std::vector<double> values;
  std::stringstream stream(text);
  std::string item;
  while (std::getline(stream, item, ';')) {
    if (!item.empty()) {
      values.push_back(std::strtod(item.c_str(), nullptr));
    }
  }
  return values;
}

// How a computed crossing compares with the reference crossings of its kind.
enum class Verdict { Agrees, Wrong, Missed, Spurious };

Verdict Judge(float computed, const std::vector<double>& reference, double tolerance) {
  if (computed < kMarkerThreshold) {
    for (const double hours : reference) {
      if (std::fabs(hours - computed) <= tolerance) {
        return Verdict::Agrees;
      }
    }
    for (const double hours : reference) {
      if (hours > -1 && hours < 25) {
        return Verdict::Wrong;
      }
    }
    return Verdict::Spurious;
  }
  // No event reported: only right when no crossing falls clearly inside the
  // day (one within the tolerance of either end may belong to the next or the
  // previous day).
  for (const double hours : reference) {
    if (hours > tolerance && hours < 24 - tolerance) {
      return Verdict::Missed;
    }
  }
  return Verdict::Agrees;
}

TEST(RiseTransitSet, HighLatitudeCrossingsAgreeWithPyEphem) {
  static const oracle::Table table("high_latitude_events.csv");
  ASSERT_GE(table.RowCount(), 1800u);
  int withCrossings = 0;
  int withoutCrossings = 0;
  int pairsNearCulmination = 0;
  int grazing = 0;
  int grazingDisagreements = 0;
  for (size_t row = 0; row < table.RowCount(); ++row) {
    const std::string body = table.Text(row, "body");
    const double h0 = table.Number(row, "h0_deg");
    SCOPED_TRACE(body + " h0=" + table.Text(row, "h0_deg") + " jd0=" + table.Text(row, "jd0"));
    float rise = 0;
    float transit = 0;
    float set = 0;
    RiseTransitSet(h0, 0, table.Number(row, "theta0_h"), table.Number(row, "ra1_h"), table.Number(row, "dec1_deg"),
                   table.Number(row, "ra2_h"), table.Number(row, "dec2_deg"), table.Number(row, "ra3_h"),
                   table.Number(row, "dec3_deg"), table.Number(row, "lat_deg"), table.Number(row, "site_west_deg"),
                   rise, transit, set);
    const std::vector<double> rises = HoursList(table.Text(row, "rises_h"));
    const std::vector<double> sets = HoursList(table.Text(row, "sets_h"));
    const auto insideDay = [](const std::vector<double>& hours) {
      return std::count_if(hours.begin(), hours.end(), [](double h) { return h >= 0 && h < 24; });
    };
    if (insideDay(rises) + insideDay(sets) == 0) {
      ++withoutCrossings;
    } else {
      ++withCrossings;
    }
    for (const double r : rises) {
      for (const double s : sets) {
        if (r >= 0 && r < 24 && s >= 0 && s < 24 && std::fabs(r - s) < 2) {
          ++pairsNearCulmination;
        }
      }
    }
    // The Sun's places interpolate to a few thousandths of a degree, the
    // Moon's (three places a day apart) to a few hundredths: a culmination
    // within that of h0 is a graze, whose crossings may exist in one and not
    // in the other and move by many minutes for a small change of place.
    const double placeError = body == "sun" ? 0.005 : 0.1;
    const double highest = table.Number(row, "max_alt_deg");
    const double lowest = table.Number(row, "min_alt_deg");
    const bool grazes = std::fabs(highest - h0) < placeError || std::fabs(lowest - h0) < placeError;
    // Away from a graze the Sun's crossings within 15 s; the Moon's within a
    // minute and a half, its places a day apart being off by up to a few
    // hundredths of a degree between them, which the slow rise of a body at
    // this latitude turns into more than a minute. A grazing crossing may be
    // missing from one side, but where both have it, it lies within 2 (Sun)
    // or 5 (Moon) minutes.
    const double tolerance = body == "sun" ? 15.0 / 3600 : 1.5 / 60;
    const double grazingTolerance = body == "sun" ? 2.0 / 60 : 5.0 / 60;
    if (grazes) {
      ++grazing;
      const Verdict riseVerdict = Judge(rise, rises, grazingTolerance);
      const Verdict setVerdict = Judge(set, sets, grazingTolerance);
      EXPECT_NE(riseVerdict, Verdict::Wrong) << "rise " << rise << " reference " << table.Text(row, "rises_h");
      EXPECT_NE(setVerdict, Verdict::Wrong) << "set " << set << " reference " << table.Text(row, "sets_h");
      grazingDisagreements += (riseVerdict != Verdict::Agrees) + (setVerdict != Verdict::Agrees);
      continue;
    }
    const Verdict riseVerdict = Judge(rise, rises, tolerance);
    const Verdict setVerdict = Judge(set, sets, tolerance);
    EXPECT_EQ(riseVerdict, Verdict::Agrees) << "rise " << rise << " reference " << table.Text(row, "rises_h");
    EXPECT_EQ(setVerdict, Verdict::Agrees) << "set " << set << " reference " << table.Text(row, "sets_h");
    EXPECT_TRUE(std::isfinite(transit));
  }
  // The table holds days with crossings, days without, and days with a rise
  // and a set less than two hours apart around a culmination.
  EXPECT_GT(withCrossings, 500);
  EXPECT_GT(withoutCrossings, 100);
  EXPECT_GT(pairsNearCulmination, 5);
  // Grazing days are few, and even there most crossings agree.
  EXPECT_LT(grazing, 40);
  EXPECT_LE(grazingDisagreements, grazing / 2 + 1);
  std::printf("high latitude: %d days with crossings, %d without, %d close pairs, %d grazing (%d disagreeing)\n",
              withCrossings, withoutCrossings, pairsNearCulmination, grazing, grazingDisagreements);
}

TEST(CrossingsOfDay, FindsEveryCrossingOfTheDayAtHighLatitude) {
  // Every reference crossing inside the day, and no other, on every day of the
  // table away from a graze: two rises of the Sun on 2025 May 12 (0h08m and
  // 23h59m50s UT, the second the end of the last night before the midnight
  // Sun), and the rises and sets close around the Moon's culminations.
  static const oracle::Table table("high_latitude_events.csv");
  int twoOfAKind = 0;
  for (size_t row = 0; row < table.RowCount(); ++row) {
    const std::string body = table.Text(row, "body");
    const double h0 = table.Number(row, "h0_deg");
    SCOPED_TRACE(body + " h0=" + table.Text(row, "h0_deg") + " jd0=" + table.Text(row, "jd0"));
    const double placeError = body == "sun" ? 0.005 : 0.1;
    if (std::fabs(table.Number(row, "max_alt_deg") - h0) < placeError ||
        std::fabs(table.Number(row, "min_alt_deg") - h0) < placeError) {
      continue;
    }
    const DayCrossings found =
        CrossingsOfDay(h0, 0, table.Number(row, "theta0_h"), table.Number(row, "ra1_h"), table.Number(row, "dec1_deg"),
                       table.Number(row, "ra2_h"), table.Number(row, "dec2_deg"), table.Number(row, "ra3_h"),
                       table.Number(row, "dec3_deg"), table.Number(row, "lat_deg"), table.Number(row, "site_west_deg"));
    const double tolerance = body == "sun" ? 15.0 / 3600 : 1.5 / 60;
    for (const auto& [computed, column] :
         {std::pair{&found.Rises, "rises_h"}, std::pair{&found.Sets, "sets_h"}}) {
      std::vector<double> expected;
      for (const double h : HoursList(table.Text(row, column))) {
        // A crossing within the tolerance of either end may fall on either day.
        if (h > tolerance && h < 24 - tolerance) {
          expected.push_back(h);
        }
      }
      std::vector<double> inside;
      for (const double h : *computed) {
        EXPECT_GE(h, 0);
        EXPECT_LE(h, 24);
        if (h > tolerance && h < 24 - tolerance) {
          inside.push_back(h);
        }
      }
      EXPECT_TRUE(std::is_sorted(computed->begin(), computed->end()));
      ASSERT_EQ(inside.size(), expected.size()) << column << " " << table.Text(row, column);
      for (size_t i = 0; i < inside.size(); ++i) {
        EXPECT_NEAR(inside[i], expected[i], tolerance) << column;
      }
      twoOfAKind += expected.size() >= 2;
    }
  }
  EXPECT_GE(twoOfAKind, 2);
}

TEST(CrossingsOfDay, AgreeWithTheAltitudeSampledEveryTwoMinutesAtEveryLatitude) {
  // The Sun's and the Moon's places of the table, every day of 2025, seen
  // from Greenwich at latitudes between the poles (there the Sun's lower
  // culmination falls near 0h UT, so that near the midnight Sun and the polar
  // night the Sun rises or sets twice in some days): the crossings of the day
  // against the changes of side of the same interpolated altitude sampled
  // every two minutes. Most days need no search of the altitude; this checks
  // that none of them misses a crossing or gains one. Days with a turning
  // point of the altitude within 0.01 degree of h0 (where a pair of crossings
  // may hide between two samples) or with crossings within four minutes of
  // each other or of either end of the day are left out.
  static const oracle::Table table("high_latitude_events.csv");
  constexpr double kPerDegree = 3.14159265358979323846 / 180;
  constexpr int kSamples = 720;
  constexpr double kSampleHours = 24.0 / kSamples;
  int compared = 0;
  int twoOfAKind = 0;
  int without = 0;
  for (const double latitude : {-89.9, -66.6, -30.0, 0.0, 40.4, 60.0, 66.6, 69.65, 75.0, 89.9}) {
    for (size_t row = 0; row < table.RowCount(); ++row) {
      const double h0 = table.Number(row, "h0_deg");
      const double theta0 = table.Number(row, "theta0_h");
      const double west = 0;
      const double raHours[3] = {table.Number(row, "ra1_h"), table.Number(row, "ra2_h"), table.Number(row, "ra3_h")};
      const double dec[3] = {table.Number(row, "dec1_deg"), table.Number(row, "dec2_deg"),
                             table.Number(row, "dec3_deg")};
      double ra[3] = {15 * raHours[0], 15 * raHours[1], 15 * raHours[2]};
      if (ra[1] < ra[0]) {
        ra[1] += 360;
      }
      if (ra[2] < ra[1]) {
        ra[2] += 360;
      }
      const auto above = [&](double hours) {
        const double m = hours / 24;
        double xm = 0;
        double ym = 0;
        const double rightAscension = Interpolate3(m, -1, 0, 1, ra[0], ra[1], ra[2], xm, ym);
        const double hourAngle = (15 * theta0 + 360.985647 * m - west - rightAscension) * kPerDegree;
        const double d = Interpolate3(m, -1, 0, 1, dec[0], dec[1], dec[2], xm, ym) * kPerDegree;
        const double phi = latitude * kPerDegree;
        return std::asin(std::sin(phi) * std::sin(d) + std::cos(phi) * std::cos(d) * std::cos(hourAngle)) /
                   kPerDegree - h0;
      };
      std::vector<double> rises;
      std::vector<double> sets;
      bool unclear = false;
      double before = above(0);
      double previous = before;
      for (int i = 1; i <= kSamples; ++i) {
        const double value = above(i * kSampleHours);
        if ((value - previous) * (previous - before) < 0 && std::fabs(previous) < 0.01) {
          unclear = true;
        }
        if (previous < 0 && value >= 0) {
          rises.push_back((i - 0.5) * kSampleHours);
        } else if (previous >= 0 && value < 0) {
          sets.push_back((i - 0.5) * kSampleHours);
        }
        before = previous;
        previous = value;
      }
      std::vector<double> all = rises;
      all.insert(all.end(), sets.begin(), sets.end());
      all.push_back(0);
      all.push_back(24);
      std::sort(all.begin(), all.end());
      for (size_t i = 1; i < all.size(); ++i) {
        unclear = unclear || all[i] - all[i - 1] < 2 * kSampleHours;
      }
      if (unclear) {
        continue;
      }
      SCOPED_TRACE(table.Text(row, "body") + " h0=" + table.Text(row, "h0_deg") + " jd0=" + table.Text(row, "jd0") +
                   " latitude " + std::to_string(latitude));
      const DayCrossings found = CrossingsOfDay(h0, 0, theta0, raHours[0], dec[0], raHours[1], dec[1], raHours[2],
                                                dec[2], latitude, west);
      for (const auto& [computed, sampled] : {std::pair{&found.Rises, &rises}, std::pair{&found.Sets, &sets}}) {
        ASSERT_EQ(computed->size(), sampled->size());
        for (size_t i = 0; i < computed->size(); ++i) {
          EXPECT_NEAR((*computed)[i], (*sampled)[i], kSampleHours);
        }
        twoOfAKind += sampled->size() >= 2;
      }
      without += rises.empty() && sets.empty();
      ++compared;
    }
  }
  EXPECT_GT(compared, 15000);
  EXPECT_GE(twoOfAKind, 5);
  EXPECT_GT(without, 5000);
  std::printf("every latitude: %d days compared, %d with two crossings of a kind, %d without crossings\n", compared,
              twoOfAKind, without);
}

TEST(RiseTransitSet, MoonBelowTheHorizonAtHighLatitudeHasNoCrossings) {
  // 2025 May 12 and 13 at 69.65 N, 18.96 E: the Moon culminates below the
  // horizon on both days (PyEphem's place reaches +0.125 degrees only in a
  // setting 50 minutes before 0h UT on the 12th), while the fixed passes from
  // the first approximation land on a rise in the evening of the 12th and a
  // set after midnight.
  static const oracle::Table table("high_latitude_events.csv");
  int seen = 0;
  for (size_t row = 0; row < table.RowCount(); ++row) {
    const std::string day = table.Text(row, "jd0");
    if (table.Text(row, "body") != "moon" || (day != "2460807.500000" && day != "2460808.500000")) {
      continue;
    }
    SCOPED_TRACE(day);
    ++seen;
    ASSERT_TRUE(table.Text(row, "rises_h").empty());
    float rise = 0;
    float transit = 0;
    float set = 0;
    RiseTransitSet(0.125, 0, table.Number(row, "theta0_h"), table.Number(row, "ra1_h"), table.Number(row, "dec1_deg"),
                   table.Number(row, "ra2_h"), table.Number(row, "dec2_deg"), table.Number(row, "ra3_h"),
                   table.Number(row, "dec3_deg"), table.Number(row, "lat_deg"), table.Number(row, "site_west_deg"),
                   rise, transit, set);
    EXPECT_EQ(rise, kNoEvent);
    const std::vector<double> sets = HoursList(table.Text(row, "sets_h"));
    if (sets.empty()) {
      EXPECT_EQ(set, kNoEvent);
    } else {
      ASSERT_EQ(sets.size(), 1u);
      EXPECT_LT(sets[0], 0);
      EXPECT_TRUE(set == kNoEvent || std::fabs(set - sets[0]) < 1.0 / 60) << set;
    }
  }
  EXPECT_EQ(seen, 2);
}

// ---- RiseTransitSet and RiseSetTime against PyEphem ----
// tools/oracle/rise_transit_set.py: PyEphem's events for the Sun and the Moon
// on one UT day at several sites, with the apparent places of date it gives
// at 0h UT of the day before, the day and the day after.

const oracle::Table& Events() {
  static const oracle::Table table("rise_transit_set.csv");
  return table;
}

TEST(RiseTransitSet, AgreesWithPyEphem) {
  const oracle::Table& t = Events();
  ASSERT_GE(t.RowCount(), 100u);
  int markers = 0;
  int wraps = 0;
  for (size_t row = 0; row < t.RowCount(); ++row) {
    const std::string body = t.Text(row, "body");
    if (t.Number(row, "ra2_h") < t.Number(row, "ra1_h") || t.Number(row, "ra3_h") < t.Number(row, "ra2_h")) {
      ++wraps;
    }
    SCOPED_TRACE(t.Text(row, "case") + " " + t.Text(row, "site") + " " + t.Text(row, "jd0"));
    float rise = 0;
    float transit = 0;
    float set = 0;
    RiseTransitSet(t.Number(row, "h0_deg"), 0, t.Number(row, "theta0_h"), t.Number(row, "ra1_h"),
                   t.Number(row, "dec1_deg"), t.Number(row, "ra2_h"), t.Number(row, "dec2_deg"), t.Number(row, "ra3_h"),
                   t.Number(row, "dec3_deg"), t.Number(row, "lat_deg"), t.Number(row, "site_west_deg"), rise, transit,
                   set);
    // The Sun's times to a few seconds (15 s allowed); the Moon's to half a
    // minute (1 minute allowed), its geocentric standard altitude of +0.125
    // standing for a parallax that varies with its distance.
    const double tolerance = body == "sun" ? 15.0 / 3600 : 1.0 / 60;
    EXPECT_NEAR(transit, t.Number(row, "transit_h"), tolerance);
    if (t.Number(row, "rise_h") == kNoEvent) {
      ASSERT_EQ(t.Number(row, "set_h"), kNoEvent);
      EXPECT_EQ(rise, kNoEvent);
      EXPECT_EQ(set, kNoEvent);
      ++markers;
      continue;
    }
    EXPECT_NEAR(rise, t.Number(row, "rise_h"), tolerance);
    EXPECT_NEAR(set, t.Number(row, "set_h"), tolerance);
  }
  // The Sun at latitudes +70 and -70 at both solstices and at New Year.
  EXPECT_EQ(markers, 7);
  // The Sun on the two days around the 2024 March equinox and the Moon on two
  // days of January 2024 pass through 0h between their tabular places.
  EXPECT_GE(wraps, 20);
}

TEST(RiseTransitSet, SolsticesAtLatitude70GiveMarkersAndANoonTransit) {
  // Midsummer and midwinter at +70 and -70 degrees (2016 June 21, 2020
  // December 21): the Sun never sets or never rises on that day.
  const oracle::Table& t = Events();
  int seen = 0;
  for (size_t row = 0; row < t.RowCount(); ++row) {
    const std::string site = t.Text(row, "site");
    const std::string day = t.Text(row, "jd0");
    if ((site != "North70" && site != "South70") || (day != "2457560.500000" && day != "2459204.500000")) {
      continue;
    }
    SCOPED_TRACE(site + " " + day);
    ++seen;
    float rise = 0;
    float transit = 0;
    float set = 0;
    RiseTransitSet(-0.8333, 0, t.Number(row, "theta0_h"), t.Number(row, "ra1_h"), t.Number(row, "dec1_deg"),
                   t.Number(row, "ra2_h"), t.Number(row, "dec2_deg"), t.Number(row, "ra3_h"), t.Number(row, "dec3_deg"),
                   t.Number(row, "lat_deg"), t.Number(row, "site_west_deg"), rise, transit, set);
    EXPECT_EQ(rise, kNoEvent);
    EXPECT_EQ(set, kNoEvent);
    EXPECT_NEAR(transit, t.Number(row, "transit_h"), 15.0 / 3600);
    float h0 = -0.8333f;
    const float gst0 = static_cast<float>(t.Number(row, "theta0_h"));
    const float lat = static_cast<float>(t.Number(row, "lat_deg"));
    const float lon = static_cast<float>(t.Number(row, "site_west_deg"));
    EXPECT_EQ(RiseSetTime(1, gst0, t.Number(row, "ra2_h"), t.Number(row, "dec2_deg"), lat, lon, h0), kRiseSetTimeNever);
    EXPECT_EQ(RiseSetTime(2, gst0, t.Number(row, "ra2_h"), t.Number(row, "dec2_deg"), lat, lon, h0), kRiseSetTimeNever);
  }
  EXPECT_EQ(seen, 4);
}

TEST(RiseSetTime, AgreesWithPyEphemForTheSunAtItsPlaceOfTheEvent) {
  // One evaluation takes the body as fixed: for the Sun, which moves a degree
  // a day, it is right when the place passed is the Sun's at the event. Here
  // the place at 0h gives a first time and the place interpolated at that time
  // (a caller's single refinement) the second: the transit within 15 s; rise
  // and set within a minute below latitude 45 and two above it, the declination
  // still being the one of the first time. The markers agree everywhere.
  const oracle::Table& t = Events();
  int rows = 0;
  int markers = 0;
  for (size_t row = 0; row < t.RowCount(); ++row) {
    if (t.Text(row, "body") != "sun") {
      continue;
    }
    SCOPED_TRACE(t.Text(row, "site") + " " + t.Text(row, "jd0"));
    ++rows;
    const float gst0 = static_cast<float>(t.Number(row, "theta0_h"));
    const float lat = static_cast<float>(t.Number(row, "lat_deg"));
    const float lon = static_cast<float>(t.Number(row, "site_west_deg"));
    const double ra[3] = {t.Number(row, "ra1_h"), t.Number(row, "ra2_h"), t.Number(row, "ra3_h")};
    const double dec[3] = {t.Number(row, "dec1_deg"), t.Number(row, "dec2_deg"), t.Number(row, "dec3_deg")};
    const auto event = [&](int mode) {
      float h0 = static_cast<float>(t.Number(row, "h0_deg"));
      float hours = RiseSetTime(mode, gst0, ra[1], dec[1], lat, lon, h0);
      if (hours >= kRiseSetTimeNever) {
        return hours;
      }
      double xm = 0;
      double ym = 0;
      const double n = hours / 24.0;
      // The right ascensions here do not pass through 0h within a day.
      const double raThen = Interpolate3(n, -1, 0, 1, ra[0], ra[1], ra[2], xm, ym);
      const double decThen = Interpolate3(n, -1, 0, 1, dec[0], dec[1], dec[2], xm, ym);
      return RiseSetTime(mode, gst0, raThen, decThen, lat, lon, h0);
    };
    if (std::fabs(ra[2] - ra[0]) > 1) {
      continue;  // the place passes through 0h
    }
    EXPECT_NEAR(event(0), t.Number(row, "transit_h"), 15.0 / 3600);
    const float rise = event(2);
    const float set = event(1);
    if (t.Number(row, "rise_h") == kNoEvent) {
      EXPECT_EQ(rise, kRiseSetTimeNever);
      EXPECT_EQ(set, kRiseSetTimeNever);
      ++markers;
      continue;
    }
    const double tolerance = std::fabs(lat) < 45 ? 1.0 / 60 : 2.0 / 60;
    EXPECT_NEAR(rise, t.Number(row, "rise_h"), tolerance);
    EXPECT_NEAR(set, t.Number(row, "set_h"), tolerance);
  }
  EXPECT_GE(rows, 60);
  // Latitudes +70 and -70 at both solstices and at New Year.
  EXPECT_EQ(markers, 7);
}

TEST(RiseSetTime, AgreesWithPyEphemForFixedStars) {
  // tools/oracle/high_latitude_events.py: eight bright stars at 69.65 N,
  // 40.42 N and 33.87 S on the 15th of each month of 2025, their apparent
  // place of date at 0h UT against PyEphem's first rising, transit and
  // setting of the day: a fixed body turns with the sky once a sidereal day,
  // so the times agree to a few seconds; a star that never rises or never sets
  // has the marker in both.
  static const oracle::Table table("fixed_star_events.csv");
  ASSERT_GE(table.RowCount(), 250u);
  int markers = 0;
  int lateInTheDay = 0;
  for (size_t row = 0; row < table.RowCount(); ++row) {
    SCOPED_TRACE(table.Text(row, "star") + " " + table.Text(row, "site") + " " + table.Text(row, "jd0"));
    float h0 = static_cast<float>(table.Number(row, "h0_deg"));
    const float gst0 = static_cast<float>(table.Number(row, "theta0_h"));
    const float lat = static_cast<float>(table.Number(row, "lat_deg"));
    const float lon = static_cast<float>(table.Number(row, "site_west_deg"));
    const double ra = table.Number(row, "ra_h");
    const double dec = table.Number(row, "dec_deg");
    const double transit = table.Number(row, "transit_h");
    EXPECT_NEAR(RiseSetTime(0, gst0, ra, dec, lat, lon, h0), transit, 2.0 / 3600);
    lateInTheDay += transit > 20;
    const float rise = RiseSetTime(2, gst0, ra, dec, lat, lon, h0);
    const float set = RiseSetTime(1, gst0, ra, dec, lat, lon, h0);
    if (table.Number(row, "rise_h") == kNoEvent) {
      EXPECT_EQ(rise, kRiseSetTimeNever);
      EXPECT_EQ(set, kRiseSetTimeNever);
      ++markers;
      continue;
    }
    EXPECT_NEAR(rise, table.Number(row, "rise_h"), 10.0 / 3600);
    EXPECT_NEAR(set, table.Number(row, "set_h"), 10.0 / 3600);
  }
  // Circumpolar and never-rising stars at every site, and transits late in
  // the day, where taking hours of the sky's turn for solar hours was off by
  // more than three minutes.
  EXPECT_GE(markers, 30);
  EXPECT_GE(lateInTheDay, 30);
}

}  // namespace
