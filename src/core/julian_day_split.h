// The split of a Julian day into its calendar date and time of day: the
// calendar texts of astro/calendar.h and the clock-time text of
// text_helpers.h both take it from here.
//
// Julian calendar dates before 1582 October 15 (Julian day 2299160.5),
// Gregorian dates from that day on; years are astronomical (the year before 1
// is 0).
#pragma once

namespace core {

// The calendar date and time of day of a Julian day: the whole day of the
// month and the hours from 0 up to 24.
struct CalendarDate {
  double Year = 0;
  double Month = 0;
  double Day = 0;
  double Hours = 0;
};
// A Julian day beyond the range of the calendar arithmetic (about +-2e9 days)
// or NaN gives all zeros.
//
// Tested from -4712 to 3501: the same Gregorian date as ERFA's eraJd2cal from
// 1582 October 15 on, hours within 1e-6
// (Calendar.SplitFromOctober15Of1582IsGregorianAsErfaReckonsIt), and the
// Julian calendar date of the Explanatory Supplement's day numbers before it
// (Calendar.SplitBeforeOctober15Of1582IsJulian).
CalendarDate SplitJulianDay(double jd);

}  // namespace core
