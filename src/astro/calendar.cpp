#include "astro/calendar.h"

#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace astro {

namespace {

// Each weekday name padded to 9 characters, Sunday first.
constexpr char kWeekdaySlots[] = "Sunday   Monday   Tuesday  WednesdayThursday Friday   Saturday ";
constexpr int kWeekdaySlotWidth = 9;

constexpr std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};

constexpr double kMinutesPerDay = 1440;

QString WeekdaySlot(double n) {
  if (!std::isfinite(n)) {
    return {};
  }
  double slot = std::fmod(n, 7.0);
  if (slot < 0) {
    slot += 7;
  }
  const QString name = QString::fromLatin1(kWeekdaySlots + static_cast<int>(slot) * kWeekdaySlotWidth,
                                           kWeekdaySlotWidth);
  return name.trimmed();
}

// 0h of the day after the one the split of jd falls on.
double NextDayStart(double jd) { return std::trunc(jd + 0.5) + 0.5; }

bool ShowsSixty(const QString& text) { return core::LenientNumber(text) >= 60; }

}  // namespace

double JulianDay(double year, double month, double day) {
  float y = 0;
  float m = 0;
  if (month > 2.5) {
    y = static_cast<float>(year);
    m = static_cast<float>(month + 1);
  } else {
    y = static_cast<float>(year - 1);
    m = static_cast<float>(month + 13);
  }
  const float t = y / 100.0f;
  const float b = 2 - std::trunc(t) + std::trunc(t / 4);
  return std::trunc(365.25 * static_cast<double>(y)) + std::trunc(30.6001 * static_cast<double>(m)) + day +
         1720994.5 + static_cast<double>(b);
}

namespace {
// The split of jd, also written to the caller's variables.
core::CalendarDate SplitInto(double jd, double& year, double& month, double& day, double& hours) {
  const core::CalendarDate date = core::SplitJulianDay(jd);
  year = date.Year;
  month = date.Month;
  day = date.Day;
  hours = date.Hours;
  return date;
}
}  // namespace

QString JdToText(double jd, double& year, double& month, double& day, double& hours) {
  const core::CalendarDate exact = SplitInto(jd, year, month, day, hours);

  // The instant rounded to the shown minute; at 24:00 the date moves on.
  double minutes = std::max(0.0, std::round(exact.Hours * 60));
  core::CalendarDate shown = exact;
  if (minutes >= kMinutesPerDay) {
    shown = core::SplitJulianDay(NextDayStart(jd));
    minutes = 0;
  }
  const double wholeHours = std::trunc(minutes / 60);
  return core::PlainNumberText(shown.Year) + u' ' + MonthName(shown.Month) + u' ' + core::PlainNumberText(shown.Day) +
         u' ' + core::Format(wholeHours, u"00") + u':' + core::Format(minutes - wholeHours * 60, u"00");
}

QString JdToText(double jd) {
  double year = 0, month = 0, day = 0, hours = 0;
  return JdToText(jd, year, month, day, hours);
}

QString JdToDate(double jd, double& year, double& month, double& day, double& hours) {
  const core::CalendarDate exact = SplitInto(jd, year, month, day, hours);

  core::CalendarDate shown = exact;
  QString hoursText = core::PlainNumberText(static_cast<float>(exact.Hours));
  if (core::LenientNumber(hoursText) >= 24) {
    shown = core::SplitJulianDay(NextDayStart(jd));
    hoursText = core::PlainNumberText(0.0f);
  }
  return core::PlainNumberText(shown.Year) + core::PlainNumberText(shown.Month).rightJustified(3, u' ') +
         core::PlainNumberText(shown.Day).rightJustified(3, u' ') + u' ' + hoursText;
}

QString JdToDate(double jd) {
  double year = 0, month = 0, day = 0, hours = 0;
  return JdToDate(jd, year, month, day, hours);
}

QString WeekdayName(double x) {
  // x + 1.5 rounded with a half going up: the 0h instant of a date (x a whole
  // number) names that date, not the day before.
  return WeekdaySlot(core::Int(x + 2));
}

QString DateWeekdayName(double jd) {
  const core::CalendarDate date = core::SplitJulianDay(jd);
  const double k = JulianDay(date.Year, date.Month, date.Day) - 0.5;
  return WeekdaySlot(k + 2);
}

QString MonthName(double month) {
  if (!(month >= 1 && month <= 12) || month != std::trunc(month)) {
    return {};
  }
  return QString::fromLatin1(kMonthNames[static_cast<std::size_t>(month) - 1]);
}

QString SplitSexagesimal(double value, double& whole, double& minutes, double& seconds) {
  whole = std::trunc(value);
  const double m = (value - whole) * 60;
  seconds = (m - std::trunc(m)) * 60;
  minutes = std::trunc(m);

  double shownWhole = std::fabs(whole);
  double shownMinutes = std::fabs(minutes);
  QString secondsText = core::Format(static_cast<float>(std::fabs(seconds)), u"00.00");
  if (ShowsSixty(secondsText)) {
    secondsText = core::Format(0.0f, u"00.00");
    shownMinutes += 1;
  }
  if (shownMinutes >= 60) {
    shownMinutes -= 60;
    shownWhole += 1;
  }
  return (value < 0 ? QStringLiteral("-") : QString()) + core::PlainNumberText(shownWhole) + u' ' +
         core::PlainNumberText(shownMinutes) + u' ' + secondsText;
}

}  // namespace astro
