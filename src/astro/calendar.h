// Julian days and calendar dates, and the texts of dates, weekdays, month names
// and sexagesimal splits.
//
// Julian days are double precision and carry the time of day as their fraction
// (a Julian day ending in .5 is 0h). `JulianDay` reads every date in the
// Gregorian calendar, also before 1582; `JdToText` and `JdToDate` give Julian
// calendar dates before 1582 October 15 (Julian day 2299160.5) and Gregorian
// dates from that day on. Years are astronomical (the year before 1 is 0).
//
// No text shows 60 minutes or 60 seconds, nor a time of 24h: `JdToText` writes
// the instant rounded to the shown minute, so 23:59.7 on 1 January reads
// "2000 January 2 00:00". The numeric outputs keep the exact instant, so that
// callers can rebuild it from the date and the hours.
#pragma once

#include "core/julian_day_split.h"

#include <QString>

namespace astro {

// Julian day of a Gregorian calendar date; the day may carry a fraction.
// Exact for every Gregorian date from year 1 to 4000: equal to ERFA's
// eraCal2jd (Calendar.JulianDayIsGregorianForEveryDateAsErfaReckonsIt), and
// to Meeus's chapter 7 dates within 1e-8 day (Calendar.JulianDayOfPublishedDates).
double JulianDay(double year, double month, double day);

// The Julian day of the epoch J2000.0, reckoned by JulianDay.
inline double J2000Day() { return JulianDay(2000, 1, 1.5); }

// The split of a Julian day into a calendar date that `JdToText` and
// `JdToDate` use is core::SplitJulianDay (core/julian_day_split.h).

// "2008 January 5 13:30": year, month name, day and clock time, the instant
// rounded to the minute. The outputs receive the exact split.
// The date is core::SplitJulianDay's (accuracy noted there); Meeus's chapter
// 7 dates and the calendar switch give their published dates
// (Calendar.JdToTextOfMeeusChapter7DatesAndTheCalendarSwitch).
QString JdToText(double jd, double& year, double& month, double& day, double& hours);
QString JdToText(double jd);

// "2008  1  5 13.5": year, month and day right-aligned in 3 characters, a blank
// and the hours as a Single in plain number text. A time that would read 24 is
// written as 0 of the next day. The outputs receive the exact split.
QString JdToDate(double jd, double& year, double& month, double& day, double& hours);
QString JdToDate(double jd);

// Weekday of the date on which the instant x + 0.5 falls: pass a Julian day
// minus 0.5, or the Julian day of 0h of a date.
QString WeekdayName(double x);
// Weekday of the calendar date of a Julian day (exact from 1582 October 15 on).
QString DateWeekdayName(double jd);
// "January" .. "December" for 1 .. 12 exactly, else an empty text.
QString MonthName(double month);

// Splits a value into whole part, minutes and seconds, each keeping the value's
// sign, and returns "-12 30 45.00": the sign when negative, the whole part, the
// whole minutes and the seconds rounded to two decimals (carried into the
// minutes and the whole part when they round to 60).
QString SplitSexagesimal(double value, double& whole, double& minutes, double& seconds);

}  // namespace astro
