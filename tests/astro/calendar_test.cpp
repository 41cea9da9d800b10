#include "astro/calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#ifdef ORVANTIX_HAVE_ERFA
#include <erfa.h>
#endif

namespace {

using namespace astro;

QString Text(const char16_t* text) { return QString::fromUtf16(text); }

// Julian day number (the day whose noon it counts) of a Julian-calendar date,
// by the integer formula of the Explanatory Supplement as given by Tøndering;
// independent of the code under test.
long JulianCalendarDayNumber(long year, long month, long day) {
  const long a = (14 - month) / 12;
  const long y = year + 4800 - a;
  const long m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083;
}

int DaysInJulianMonth(long year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = ((year % 4) + 4) % 4 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

int DaysInGregorianMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

TEST(Calendar, JulianDayOfPublishedDates) {
  // The worked examples and Meeus, Astronomical Algorithms, chapter 7 (example
  // 7.a and the Gregorian dates of the chapter's list).
  const struct {
    double Year, Month, Day, JulianDay;
  } cases[] = {
      {2000, 1, 1.5, 2451545.0},   {2008, 1, 5.5625, 2454471.0625}, {1582, 10, 15, 2299160.5},
      {1582, 10, 4, 2299149.5},    {2000, 2, 29, 2451603.5},        {2100, 3, 1, 2488128.5},
      {1957, 10, 4.81, 2436116.31}, {1999, 1, 1, 2451179.5},        {1987, 1, 27, 2446822.5},
      {1987, 6, 19.5, 2446966.0},  {1988, 1, 27, 2447187.5},        {1988, 6, 19.5, 2447332.0},
      {1900, 1, 1, 2415020.5},     {1600, 1, 1, 2305447.5},         {1600, 12, 31, 2305812.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Year) + "-" + std::to_string(c.Month) + "-" + std::to_string(c.Day));
    EXPECT_NEAR(JulianDay(c.Year, c.Month, c.Day), c.JulianDay, 1e-8);
  }
}

#ifdef ORVANTIX_HAVE_ERFA
TEST(Calendar, JulianDayIsGregorianForEveryDateAsErfaReckonsIt) {
  for (int year = 1; year <= 4000; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (const int day : {1, 15, DaysInGregorianMonth(year, month)}) {
        double djm0 = 0, djm = 0;
        ASSERT_EQ(eraCal2jd(year, month, day, &djm0, &djm), 0);
        ASSERT_EQ(JulianDay(year, month, day), djm0 + djm) << year << "-" << month << "-" << day;
      }
    }
  }
  // The fraction of the day is carried as it is.
  double djm0 = 0, djm = 0;
  eraCal2jd(2024, 7, 14, &djm0, &djm);
  EXPECT_NEAR(JulianDay(2024, 7, 14.8125), djm0 + djm + 0.8125, 1e-9);
}

TEST(Calendar, SplitFromOctober15Of1582IsGregorianAsErfaReckonsIt) {
  int checked = 0;
  for (double jd = 2299160.5; jd < 3000000; jd += 13.3731) {
    int year = 0, month = 0, day = 0;
    double fraction = 0;
    ASSERT_EQ(eraJd2cal(jd, 0, &year, &month, &day, &fraction), 0);
    if (fraction < 1e-6 || fraction > 1 - 1e-6) {
      continue;  // too close to midnight for the comparison to mean anything
    }
    const core::CalendarDate date = core::SplitJulianDay(jd);
    ASSERT_EQ(date.Year, year) << jd;
    ASSERT_EQ(date.Month, month) << jd;
    ASSERT_EQ(date.Day, day) << jd;
    ASSERT_NEAR(date.Hours, fraction * 24, 1e-6) << jd;
    ++checked;
  }
  EXPECT_GT(checked, 50000);
}
#endif

TEST(Calendar, SplitBeforeOctober15Of1582IsJulian) {
  for (long year = -4712; year <= 1582; ++year) {
    for (int month = 1; month <= 12; ++month) {
      if (year == 1582 && month > 10) {
        break;
      }
      for (const int day : {1, 17, DaysInJulianMonth(year, month)}) {
        if (year == 1582 && month == 10 && day > 4) {
          continue;
        }
        const double jd0h = static_cast<double>(JulianCalendarDayNumber(year, month, day)) - 0.5;
        const double hours = (year + 4713) % 23 + 0.25;
        const core::CalendarDate date = core::SplitJulianDay(jd0h + hours / 24);
        ASSERT_EQ(date.Year, year);
        ASSERT_EQ(date.Month, month) << year;
        ASSERT_EQ(date.Day, day) << year << "-" << month;
        ASSERT_NEAR(date.Hours, hours, 1e-6) << year << "-" << month << "-" << day;
      }
    }
  }
}

TEST(Calendar, JdToTextOfMeeusChapter7DatesAndTheCalendarSwitch) {
  // Meeus, chapter 7: the Julian-calendar dates before 1582 and the Gregorian
  // ones after it, and the switch itself.
  const struct {
    double JulianDay;
    double Year, Month, Day, Hours;
    const char16_t* Text;
  } cases[] = {
      {2299160.5, 1582, 10, 15, 0, u"1582 October 15 00:00"},
      {2299159.5, 1582, 10, 4, 0, u"1582 October 4 00:00"},
      {2436116.31, 1957, 10, 4, 19.44, u"1957 October 4 19:26"},
      {1842713.0, 333, 1, 27, 12, u"333 January 27 12:00"},
      {2026871.8, 837, 4, 10, 7.2, u"837 April 10 07:12"},
      {1676496.5, -123, 12, 31, 0, u"-123 December 31 00:00"},
      {1676497.5, -122, 1, 1, 0, u"-122 January 1 00:00"},
      {1356001.0, -1000, 7, 12, 12, u"-1000 July 12 12:00"},
      {1355866.5, -1000, 2, 29, 0, u"-1000 February 29 00:00"},
      {1355671.4, -1001, 8, 17, 21.6, u"-1001 August 17 21:36"},
      {1507900.13, -584, 5, 28, 15.12, u"-584 May 28 15:07"},
      {0.0, -4712, 1, 1, 12, u"-4712 January 1 12:00"},
      {2305447.5, 1600, 1, 1, 0, u"1600 January 1 00:00"},
      {2305812.5, 1600, 12, 31, 0, u"1600 December 31 00:00"},
      {2415020.5, 1900, 1, 1, 0, u"1900 January 1 00:00"},
      {2446966.0, 1987, 6, 19, 12, u"1987 June 19 12:00"},
      {2447332.0, 1988, 6, 19, 12, u"1988 June 19 12:00"},
      {2451179.5, 1999, 1, 1, 0, u"1999 January 1 00:00"},
      // The worked examples.
      {2454471.0625, 2008, 1, 5, 13.5, u"2008 January 5 13:30"},
      {2451544.5, 2000, 1, 1, 0, u"2000 January 1 00:00"},
      {2451545.999, 2000, 1, 2, 11.976, u"2000 January 2 11:59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.JulianDay));
    double year = 0, month = 0, day = 0, hours = 0;
    EXPECT_EQ(JdToText(c.JulianDay, year, month, day, hours), Text(c.Text));
    EXPECT_EQ(year, c.Year);
    EXPECT_EQ(month, c.Month);
    EXPECT_EQ(day, c.Day);
    EXPECT_NEAR(hours, c.Hours, 1e-6);
  }
}

TEST(Calendar, JdToTextRoundsTheInstantToTheShownMinute) {
  // The minute is rounded before date and time are split, so no text shows
  // 60 minutes or 24 hours; the outputs keep the exact instant.
  const struct {
    double JulianDay;
    const char16_t* Text;
    double Day;
  } cases[] = {
      {2451544.5 + (23 + 59.7 / 60) / 24, u"2000 January 2 00:00", 1},
      {2451544.5 + (11 + 59.7 / 60) / 24, u"2000 January 1 12:00", 1},
      {2451544.5 + (11 + 59.4 / 60) / 24, u"2000 January 1 11:59", 1},
      {2451543.5 + (23 + 59.8 / 60) / 24, u"2000 January 1 00:00", 31},
      {2451602.5 + (23 + 59.6 / 60) / 24, u"2000 February 29 00:00", 28},
      {2299159.5 + (23 + 59.9 / 60) / 24, u"1582 October 15 00:00", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.Text).toStdString());
    double year = 0, month = 0, day = 0, hours = 0;
    EXPECT_EQ(JdToText(c.JulianDay, year, month, day, hours), Text(c.Text));
    EXPECT_EQ(day, c.Day);
    EXPECT_GT(hours, 11.98);
  }
}

TEST(Calendar, JdToDateWritesNumbers) {
  const struct {
    double JulianDay;
    const char16_t* Text;
  } cases[] = {
      {2454471.0625, u"2008  1  5 13.5"},
      {2451545.0, u"2000  1  1 12"},
      {2451544.5, u"2000  1  1 0"},
      {2451544.5 + 0.5 / 24, u"2000  1  1 .5"},
      {2299159.5, u"1582 10  4 0"},
      {2451888.75, u"2000 12 10 6"},
      {2451545.5 - 1e-7, u"2000  1  2 0"},  // 23.999998 h would read 24
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.Text).toStdString());
    EXPECT_EQ(JdToDate(c.JulianDay), Text(c.Text));
  }
  double year = 0, month = 0, day = 0, hours = 0;
  JdToDate(2454471.0625, year, month, day, hours);
  EXPECT_EQ(year, 2008);
  EXPECT_EQ(month, 1);
  EXPECT_EQ(day, 5);
  EXPECT_NEAR(hours, 13.5, 1e-9);
}

TEST(Calendar, WeekdayNames) {
  const struct {
    double X;
    const char* Name;
  } cases[] = {
      {2451544.0, "Saturday"},   // 2000 January 1 0h minus 0.5
      {2451545.0, "Sunday"},     // 2000 January 2 0h minus 0.5: names that day
      {2451544.5, "Saturday"},   // 2000 January 1 0h passed as it is
      {2451545.5, "Sunday"},     // 2000 January 2 0h passed as it is
      {2451544.75, "Saturday"},  // 2000 January 1 6h minus 0.5
      {2451545.499, "Sunday"},
      {2299160.0, "Friday"},  // 1582 October 15
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.X);
    EXPECT_EQ(WeekdayName(c.X), QString::fromLatin1(c.Name));
  }
  EXPECT_EQ(DateWeekdayName(2451545.0), QStringLiteral("Saturday"));
  EXPECT_EQ(DateWeekdayName(2299160.5), QStringLiteral("Friday"));
  EXPECT_EQ(WeekdayName(std::nan("")), QString());
}

TEST(Calendar, WeekdayNamesFollowTheSevenDayCycle) {
  // Julian day number 0 was a Monday, so day number n falls on weekday
  // (n + 1) mod 7 counted from Sunday.
  const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  for (long n = 2299161; n < 2299161 + 200000; n += 11) {
    SCOPED_TRACE(n);
    const QString expected = QString::fromLatin1(names[(n + 1) % 7]);
    const double midnight = static_cast<double>(n) - 0.5;
    EXPECT_EQ(WeekdayName(midnight - 0.5), expected);
    EXPECT_EQ(WeekdayName(midnight), expected);
    EXPECT_EQ(WeekdayName(midnight + 0.9 - 0.5), expected);
    EXPECT_EQ(DateWeekdayName(midnight + 0.3), expected);
  }
}

TEST(Calendar, MonthNames) {
  const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(MonthName(month), QString::fromLatin1(names[month - 1]));
  }
  for (const double month : {0.0, 13.0, 2.5, -1.0, 1.0000001, std::nan("")}) {
    SCOPED_TRACE(month);
    EXPECT_EQ(MonthName(month), QString());
  }
}

TEST(Calendar, SplitSexagesimal) {
  const struct {
    double Value, Whole, Minutes, Seconds;
    const char* Text;
  } cases[] = {
      {5.5, 5, 30, 0, "5 30 00.00"},
      {-12.5125, -12, -30, -45, "-12 30 45.00"},
      {0, 0, 0, 0, "0 0 00.00"},
      {-0.25, 0, -15, 0, "-0 15 00.00"},
      {1.9999999, 1, 59, 59.99964, "2 0 00.00"},  // seconds that round to 60 carry
      {23.999999999, 23, 59, 59.9999964, "24 0 00.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    double whole = 0, minutes = 0, seconds = 0;
    EXPECT_EQ(SplitSexagesimal(c.Value, whole, minutes, seconds), QString::fromLatin1(c.Text));
    EXPECT_EQ(whole, c.Whole);
    EXPECT_EQ(minutes, c.Minutes);
    EXPECT_NEAR(seconds, c.Seconds, 1e-4);
  }
}

}  // namespace
