/*
 * Holds the shared map time state and converts between its text form and calendar fields. A new
 * box text is stored first and then announced through the hook, while a repeated text stops before
 * either step. Formatting a QDateTime goes through MapTimeFields, so both overloads share one
 * layout. Parsing runs the other way, splitting the text, reading digits and checking ranges
 * before the caller's fields change.
 */
#include "core/map_time.h"

#include "core/app_hooks.h"

#include <QStringList>

namespace core {

QString MapTimeText;
QString MapTimeLabel;
qint64 ClockUpdateTimer = 0;

void ResetMapTime() {
  MapTimeText.clear();
  MapTimeLabel.clear();
  ClockUpdateTimer = 0;
}

void MapTimeBoxWritten(const QString& text) {
  if (text == MapTimeText) return;
  // Stored before the hook runs, so a handler that reads MapTimeText sees the new text, and one
  // that writes the same text back stops at the test above.
  MapTimeText = text;
  CallHook(Hooks().ToolboxPanels.MapTimeChanged);
}

namespace {

// Digits of the year at most.
constexpr int kYearDigits = 6;

// Holds for year 0 and negative years too, as a multiple leaves remainder 0 whatever its sign: 0
// and -4 are leap years, -100 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table unchecked, so callers must make sure of 1 to 12 first.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Zero-padded text of a non-negative number.
QString Padded(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); }

// A field of ASCII digits only (at most maxDigits of them), read into value.
bool ReadDigits(QStringView field, int maxDigits, int& value) {
  // The length limit also keeps the sum below within an int: six digits reach 999999 at most.
  if (field.isEmpty() || field.size() > maxDigits) {
    return false;
  }
  int result = 0;
  for (const QChar c : field) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
      return false;
    }
    result = result * 10 + (c.unicode() - '0');
  }
  value = result;
  return true;
}

}  // namespace

QString FormatMapTime(const MapTimeFields& time) {
  // The sign stays outside the four padded places: year -5 gives "-0005".
  const QString year = time.Year < 0 ? QStringLiteral("-") + Padded(-time.Year, 4) : Padded(time.Year, 4);
  return year + QLatin1Char('-') + Padded(time.Month, 2) + QLatin1Char('-') + Padded(time.Day, 2) +
         QLatin1Char(' ') + Padded(time.Hour, 2) + QLatin1Char(':') + Padded(time.Minute, 2) + QLatin1Char(':') +
         Padded(time.Second, 2);
}

QString FormatMapTime(const QDateTime& time) {
  const QDate date = time.date();
  const QTime clock = time.time();
  MapTimeFields fields;
  // QDate counts no year 0: its year -1 is the astronomical year 0.
  fields.Year = date.year() < 0 ? date.year() + 1 : date.year();
  fields.Month = date.month();
  fields.Day = date.day();
  fields.Hour = clock.hour();
  fields.Minute = clock.minute();
  fields.Second = clock.second();
  return FormatMapTime(fields);
}

bool ParseMapTime(QStringView text, MapTimeFields& time) {
  const QStringView trimmed = text.trimmed();
  // The date and the time, separated by blanks.
  qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
  if (blank < 0) {
    return false;
  }
  const QStringView dateText = trimmed.left(blank);
  const QStringView clockText = trimmed.mid(blank).trimmed();

  // The year may carry a minus sign, which is not the date separator.
  const bool negativeYear = dateText.startsWith(QLatin1Char('-'));
  // With its sign left on, "-0004-03-01" would split into four fields, the first one empty.
  const QStringList dateFields = (negativeYear ? dateText.mid(1) : dateText).toString().split(QLatin1Char('-'));
  const QStringList clockFields = clockText.toString().split(QLatin1Char(':'));
  if (dateFields.size() != 3 || (clockFields.size() != 2 && clockFields.size() != 3)) {
    return false;
  }
  MapTimeFields read;
  if (!ReadDigits(dateFields[0], kYearDigits, read.Year) || !ReadDigits(dateFields[1], 2, read.Month) ||
      !ReadDigits(dateFields[2], 2, read.Day) || !ReadDigits(clockFields[0], 2, read.Hour) ||
      !ReadDigits(clockFields[1], 2, read.Minute)) {
    return false;
  }
  read.Second = 0;
  if (clockFields.size() == 3 && !ReadDigits(clockFields[2], 2, read.Second)) {
    return false;
  }
  if (negativeYear) {
    read.Year = -read.Year;
  }
  // The month is tested before DaysInMonth uses it. Hour, minute and second need no lower bound,
  // since ReadDigits accepts no sign.
  if (read.Month < 1 || read.Month > 12 || read.Day < 1 ||
      read.Day > DaysInMonth(read.Year, read.Month) || read.Hour > 23 || read.Minute > 59 || read.Second > 59) {
    return false;
  }
  time = read;
  return true;
}

}  // namespace core
