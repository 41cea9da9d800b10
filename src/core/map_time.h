// The map time: the instant every chart, the night information and the
// plots are drawn for. Its master copy is the text of the toolbox's date and
// time box, which the toolbox keeps here in step with the box; the
// computations read it from here and never from the window.
//
// The text is always "yyyy-MM-dd HH:mm:ss" ("2024-06-21 22:30:00"), written
// and read by the one pair of functions below whatever the computer's
// regional settings, so that a text written on one machine reads back the
// same on any other.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace core {

// The text of the date and time box.
extern QString MapTimeText;
// The caption of the date panel's label that repeats the map time; the
// light refresh of the sky time (the all-sky view's clock) copies the box's
// text into it.
extern QString MapTimeLabel;

// The monotonic clock's reading (platform::Clock::MonotonicMs) when the
// all-sky view was last drawn on the map window; the clock follow of the
// all-sky view redraws it at most once a minute after that. A monotonic count
// keeps the minute across midnight.
extern qint64 ClockUpdateTimer;

// Empties both texts and sets ClockUpdateTimer to 0.
void ResetMapTime();

// Every writer of the date and time box comes here with the box's new text
// (the control store's write of the box, and the box itself when its widget
// changes): when the text differs from MapTimeText, MapTimeText takes it and
// the box's change handling runs once (the hook MapTimeChanged). The same
// text again changes nothing, as a box whose text does not change reports no
// change.
void MapTimeBoxWritten(const QString& text);

// A calendar date (Gregorian, astronomical years: the year before 1 is 0)
// and a clock time.
struct MapTimeFields {
  int Year = 2000;
  int Month = 1;   // 1 .. 12
  int Day = 1;     // 1 .. days of the month
  int Hour = 0;    // 0 .. 23
  int Minute = 0;  // 0 .. 59
  int Second = 0;  // 0 .. 59

  bool operator==(const MapTimeFields&) const = default;
};

// "yyyy-MM-dd HH:mm:ss": the year in at least four digits (a minus sign
// before a negative year), every other field in two.
QString FormatMapTime(const MapTimeFields& time);
// The date and time of a QDateTime as its own clock shows them (the
// program's clock gives local time).
QString FormatMapTime(const QDateTime& time);

// Reads a text in the form FormatMapTime writes. Blanks around the text and
// one or more blanks between the date and the time are accepted, fields of
// one digit too ("2024-6-1 9:05:00"), and the seconds may be left out
// ("2024-06-21 22:30"). Anything else, or a date or time that does not exist
// (month 13, February 30, hour 24), gives false and leaves time alone.
bool ParseMapTime(QStringView text, MapTimeFields& time);

}  // namespace core
