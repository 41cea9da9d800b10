// The map time as the toolbox sets it: `SetTime` and `increase_time`, the
// mirrors of the date and time box (`SyncDateFields` and the box's change
// handling), the date fields' keys and focus, the month calendar's date click,
// the clock follow of the all-sky view (Timer4) and the hour and event buttons
// of the sky page.
//
// The box's text is the master copy (core::MapTimeText, kept in step with the
// box by the control store). Everything here reads and writes the toolbox's
// controls through the control store by name and reads the clock through
// platform::clock(), so it runs the same with or without the window; the
// window forwards its events here and shows what the store holds. What the
// store cannot show (the calendar, the year monitor's picture) goes through
// MapTimeWindowCalls, which the window fills.
#pragma once

#include "core/map_time.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace toolbox {

// --- computations ---

// The new map time of SetTime, split from a local Julian day.
struct SetTimeSplit {
  // False when the calendar year is negative (SetTime then does nothing).
  bool Valid = false;
  // The date and the time of day, whole hours and whole minutes with the
  // seconds rounded (60 seconds carry into the minute, and on into the next
  // day), as the box shows them.
  core::MapTimeFields Box;
  // The date text of the question: "2008 Jan 03 (Thursday) 5 h  7.3m", the
  // minutes to one decimal; minutes that round to 60.0 carry into the hour
  // and on into the next date.
  QString QuestionDate;
  // The whole hours ("#0") and the minutes ("#0.0") of that text.
  QString HourText;
  QString MinuteText;
};
SetTimeSplit SplitSetTime(double localJulianDay);

// The question SetTime asks in the automatic time mode, with its title.
QString TimeModeQuestion(const QString& dateText);
inline constexpr const char* kTimeModeTitle = "Change of date/time request";

// The five date fields' values: year, month, day, hour, minutes.
using DateFieldValues = std::array<double, 5>;
// The Enter key's check: a value outside its range (year 1900 to 2150, month
// 1 to 12, day 1 to 31, hour 0 to 24, minutes 0 to 60) takes the same part of
// `now`.
DateFieldValues CheckDateFieldRanges(DateFieldValues values, const QDateTime& now);
// The box text of the date fields: each value rounded to a whole number,
// 0 seconds, and the calendar normalised (day 31 of a 30-day month is the 1st
// of the next month, hour 24 and minute 60 carry into the next day and hour).
// nullopt when the date lies outside the years 1 to 9999.
std::optional<QString> MapTimeFromDateFields(const DateFieldValues& values);

// Captions of the hour buttons Command15(0..27) and of the event buttons
// Command16(0..15) (index 2 has no button: an empty caption).
inline constexpr int kHourButtonCount = 28;
inline constexpr int kEventButtonCount = 16;
QString HourButtonCaption(int index);
QString EventButtonCaption(int index);
// Event buttons by index.
inline constexpr int kMoonTransitButton = 0;
inline constexpr int kMidnightButton = 1;
inline constexpr int kTomorrowButton = 3;
inline constexpr int kMoonsetButton = 4;
inline constexpr int kMoonriseButton = 5;
inline constexpr int kNoonButton = 6;
inline constexpr int kYesterdayButton = 7;
inline constexpr int kSunsetButton = 8;
inline constexpr int kSunriseButton = 9;
inline constexpr int kCivilDawnButton = 10;
inline constexpr int kNauticalDawnButton = 11;
inline constexpr int kAstronomicalDawnButton = 12;
inline constexpr int kAstronomicalDuskButton = 13;
inline constexpr int kNauticalDuskButton = 14;
inline constexpr int kCivilDuskButton = 15;

// The local Julian day an hour button sets for the night of nightInfoJd (UT).
// Indices 0..23 give the clock hours 12:00 .. 11:00 of the local night: the
// local noon that opens it is the whole part of the night's local Julian day,
// and 0.00002 day (1.7 s) keeps the clock past the full hour. Indices 24..27
// add 30, 15, 10 and 5 minutes to the night's instant. nullopt for another
// index.
std::optional<double> HourButtonJulianDay(int index, double nightInfoJd, double timeZoneOffset);
// The local Julian day an event button sets, from the night events of
// astro/night_info.h: the event plus the offset; "Tomorrow" and "Yesterday"
// the night's instant one day later and earlier. nullopt for an event that
// does not happen (9999) and for an index without a button.
std::optional<double> EventButtonJulianDay(int index, double timeZoneOffset);

// Whether the clock follow of the all-sky view redraws: a minute (60000 ms of
// the monotonic clock) or more has passed since the view was last drawn.
bool SkyClockDue(qint64 nowMs, qint64 lastDrawnMs);

// --- operations ---

// Sets the map time to a local Julian day. replot 1 redraws the map (or the
// all-sky view) at the end; upcomast 1 reloads the loaded comets and
// asteroids for the new time; other values mean no. In the automatic time
// mode the user is asked first; No changes nothing. Every step that fails is
// skipped, and RedrawEnabled ends at -1.
void SetTime(double djnow, int replot, int upcomast);
// Moves the map time by a number of hours (negative goes back), no redraw.
void increase_time(float horas);
// Mode 0: the five date fields take the box's date and time; mode 1: the box
// is built from the fields. Both: the date label follows the box.
void SyncDateFields(int mode);
// The box's change handling (the hook MapTimeChanged): the sky date box, the
// date fields, the date label and the calendar mirror the box; the sky time
// and the night are recomputed; past the start-up, the loaded comets and
// asteroids follow (except inside a SetTime that reloads them) and the day
// plot is drawn for the new time (SetTime draws it itself).
void MapTimeChanged();

// Indexes of the toolbox's Text1 boxes that the handlers tell apart.
inline constexpr int kYearField = 0;
inline constexpr int kMonthField = 13;
inline constexpr int kDayField = 14;
inline constexpr int kHourField = 15;
inline constexpr int kMinuteField = 16;
inline constexpr int kDateTimeBoxIndex = 10;
inline constexpr int kGmtOffsetBoxIndex = 12;
inline constexpr std::array<int, 5> kDateFields = {kYearField, kMonthField, kDayField, kHourField, kMinuteField};
bool IsDateField(int index);

// Enter in box Text1(index): in a date field the fields are checked, the box
// is built from them and the map redrawn; in any other box the magnification
// table, the toolbox's fields and the viewer are applied.
void TimeBoxEnter(int index);
// Box Text1(index) lost the focus: boxes 8, 10 and 12 recompute the night; a
// date field rebuilds the box from the fields (a field that holds no number
// rewrites the fields from the box instead, and the box stays). The
// instrument boxes 1 and 2 store their texts in the window
// (ObjInfo::StoreInstrumentText); the other boxes do nothing here.
void TimeBoxLostFocus(int index);
// A date clicked in the month calendar: the box takes that date and keeps its
// clock time. No redraw.
void CalendarDateClicked(const QDate& date);
// The tick of Timer4.
void SkyClockTick();
// Clicks of the hour buttons Command15(index) and the event buttons
// Command16(index).
void HourButtonClick(int index);
void EventButtonClick(int index);

// What the toolbox window shows that the control store does not hold; empty
// members do nothing.
struct MapTimeWindow {
  std::function<void(const QDate& date)> ShowCalendarDate;  // MonthView1 selects the date
  std::function<void()> BlankYearMonitor;  // Picture7 cleared, its lines hidden, its labels emptied
};
MapTimeWindow& MapTimeWindowCalls();

// Registers the hooks IncreaseTime and MapTimeChanged.
void RegisterMapTimeHooks();

}  // namespace toolbox
