#include "toolbox/map_time.h"

#include "astro/calendar.h"
#include "astro/night_info.h"
#include "astro/sky_time.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "core/sequence_step.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "platform/clock.h"
#include "platform/prompts.h"

#include <QStringList>

#include <cmath>
#include <utility>

namespace toolbox {

namespace {

constexpr int kMinutesPerDay = 1440;
constexpr int kTenthsOfMinutePerDay = kMinutesPerDay * 10;
constexpr int kSecondsPerDay = 86400;
// The Enter key's ranges of the five date fields.
constexpr std::array<std::pair<double, double>, 5> kFieldRanges = {
    {{1900, 2150}, {1, 12}, {1, 31}, {0, 24}, {0, 60}}};
// Minutes the minute buttons Command15(24..27) add.
constexpr std::array<int, 4> kMinuteSteps = {30, 15, 10, 5};
// The fraction of a day an hour button adds past the full hour.
constexpr double kPastTheHour = 0.00002;
// The clock follow redraws at most once in this many milliseconds.
constexpr qint64 kSkyClockIntervalMs = 60000;
constexpr const char* kMonthAbbreviations = "JanFebMarAprMayJunJulAugSepOctNovDec";

using core::Controls;

using core::Step;
using core::StepHook;

// Set while SetTime writes the box and reloads the comets and asteroids
// itself: the box's change handling then leaves them alone.
bool reloadFollows = false;
// Set while SetTime writes the box: it draws the day plot itself once the
// box's mirrors are all written, so the change handling draws none.
bool setTimeWritesBox = false;

// The calendar date of a Julian day's split, as a date of the box (Julian
// calendar dates before 1582 are the split's own).
core::MapTimeFields DateOf(const core::CalendarDate& date) {
  core::MapTimeFields fields;
  fields.Year = static_cast<int>(date.Year);
  fields.Month = static_cast<int>(date.Month);
  fields.Day = static_cast<int>(date.Day);
  return fields;
}

// The date after the one that begins at Julian day jd0 (0h).
core::MapTimeFields NextDate(double jd0) { return DateOf(core::SplitJulianDay(jd0 + 1.5)); }

// The date and time of the box text, when it reads.
std::optional<core::MapTimeFields> BoxTime() {
  core::MapTimeFields time;
  if (!core::ParseMapTime(core::MapTimeText, time)) return std::nullopt;
  return time;
}

// The box's date as a calendar date (the calendar shows years 1 to 9999).
std::optional<QDate> BoxDate() {
  const std::optional<core::MapTimeFields> time = BoxTime();
  if (!time || time->Year < 1) return std::nullopt;
  const QDate date(time->Year, time->Month, time->Day);
  if (!date.isValid()) return std::nullopt;
  return date;
}

void ShowCalendarFromBox() {
  const std::optional<QDate> date = BoxDate();
  if (date && MapTimeWindowCalls().ShowCalendarDate) MapTimeWindowCalls().ShowCalendarDate(*date);
}

// The redraw idiom: the all-sky view while it shows, else the main chart.
void RedrawMap() {
  const core::AppHooks& hooks = core::Hooks();
  if (core::HorizonViewActive == -1) {
    StepHook(hooks.SkyView.DrawHorizonView);
  } else {
    StepHook(hooks.Map.RedrawMainChart, core::RedrawMode::Normal);
  }
}

// Writes the box (its change handling runs when the text changes). A box
// that keeps its text still has its fields rewritten, so that they mirror it.
void WriteBox(const QString& text) {
  const bool changes = text != core::MapTimeText;
  Controls().SetText(core::kDateTimeBox, text);
  if (!changes) SyncDateFields(0);
}

// A text that holds a number: blanks, an optional sign, then a digit, or a
// decimal separator and a digit.
bool HoldsNumber(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
  if (i < t.size() && (t[i] == u'.' || t[i] == u',')) ++i;
  return i < t.size() && t[i].isDigit();
}

DateFieldValues ReadDateFields() {
  DateFieldValues values{};
  for (std::size_t i = 0; i < kDateFields.size(); ++i) {
    values[i] = core::ParseNumber(Controls().Text(core::ControlName(QStringLiteral("Text1"), kDateFields[i])));
  }
  return values;
}

}  // namespace

// ---------------------------------------------------------------------------
// Computations

SetTimeSplit SplitSetTime(double localJulianDay) {
  SetTimeSplit split;
  double year = 0, month = 0, day = 0, hours = 0;
  astro::JdToText(localJulianDay, year, month, day, hours);
  if (year < 0 || !std::isfinite(hours)) return split;
  split.Valid = true;
  const double jd0 = localJulianDay - hours / 24;
  const core::MapTimeFields date = DateOf({year, month, day, 0});

  // The box: whole hours, whole minutes (of the minutes as a Single) and the
  // seconds rounded, carried on when they reach 60.
  const double wholeHours = std::trunc(hours);
  const float minutes = static_cast<float>((hours - wholeHours) * 60);
  const double wholeMinutes = std::trunc(minutes);
  const double seconds = std::round((static_cast<double>(minutes) - wholeMinutes) * 60);
  int total = static_cast<int>(wholeHours * 3600 + wholeMinutes * 60 + seconds);
  split.Box = date;
  if (total >= kSecondsPerDay) {
    split.Box = NextDate(jd0);
    total -= kSecondsPerDay;
  }
  split.Box.Hour = total / 3600;
  split.Box.Minute = total / 60 % 60;
  split.Box.Second = total % 60;

  // The question's text: the minutes to one decimal, carried when they
  // round to 60.0.
  int tenths = static_cast<int>(std::lround(hours * 600));
  core::MapTimeFields shown = date;
  double shownJd0 = jd0;
  if (tenths >= kTenthsOfMinutePerDay) {
    shown = NextDate(jd0);
    shownJd0 += 1;
    tenths -= kTenthsOfMinutePerDay;
  }
  const int shownHours = tenths / 600;
  const double shownMinutes = (tenths % 600) / 10.0;
  split.HourText = core::Format(shownHours, u"#0");
  split.MinuteText = core::Format(shownMinutes, u"#0.0");
  const QString abbreviations = QString::fromLatin1(kMonthAbbreviations);
  const QString weekday = core::StripBlanks(astro::WeekdayName(shownJd0));
  const QString text = core::FormatFixedWidth(shown.Year, 4, core::kAlignRight, u"####") + u' ' +
                       abbreviations.mid((shown.Month - 1) * 3, 3) + u' ' +
                       core::FormatFixedWidth(shown.Day, 2, core::kAlignRight, u"00") + QStringLiteral(" (") +
                       weekday + QStringLiteral(") ") + core::FitToWidth(split.HourText, 2, core::kAlignLeft) +
                       QStringLiteral("h ") + core::FitToWidth(split.MinuteText, 4, core::kAlignRight) + u'm';
  split.QuestionDate = text.trimmed();
  return split;
}

QString TimeModeQuestion(const QString& dateText) {
  return QStringList{QStringLiteral("Do you want to disable the time autoupdate to the PC clock,"),
                     QStringLiteral("switching the time mode to manual instead?"),
                     QString(),
                     QStringLiteral("The new date/time will be: ") + dateText,
                     QString(),
                     QStringLiteral("Asteroids and comets will be reloaded with the current parameters"),
                     QStringLiteral("The Sun, the Moon and main planets do not require updating."),
                     QStringLiteral("Click the clock icon (Main/Viewer tab) when you wish to return"),
                     QStringLiteral("to the time autoupdate mode again")}
      .join(QStringLiteral("\r\n"));
}

DateFieldValues CheckDateFieldRanges(DateFieldValues values, const QDateTime& now) {
  const DateFieldValues clock = {static_cast<double>(now.date().year()), static_cast<double>(now.date().month()),
                                 static_cast<double>(now.date().day()), static_cast<double>(now.time().hour()),
                                 static_cast<double>(now.time().minute())};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto [low, high] = kFieldRanges[i];
    if (!(values[i] >= low && values[i] <= high)) values[i] = clock[i];
  }
  return values;
}

std::optional<QString> MapTimeFromDateFields(const DateFieldValues& values) {
  double whole[5];
  for (std::size_t i = 0; i < values.size(); ++i) {
    whole[i] = core::RoundHalfEven(values[i]);
    if (!std::isfinite(whole[i]) || std::fabs(whole[i]) > 1e7) return std::nullopt;
  }
  // Minutes past the day's start, and the days they carry.
  const auto minutes = static_cast<long long>(whole[3] * 60 + whole[4]);
  long long carryDays = minutes / kMinutesPerDay;
  long long clockMinutes = minutes % kMinutesPerDay;
  if (clockMinutes < 0) {
    clockMinutes += kMinutesPerDay;
    carryDays -= 1;
  }
  // The month carried into the year, then the day counted from its 1st.
  const auto monthIndex = static_cast<long long>(whole[0]) * 12 + static_cast<long long>(whole[1]) - 1;
  long long year = monthIndex / 12;
  long long month = monthIndex % 12;
  if (month < 0) {
    month += 12;
    year -= 1;
  }
  if (year < 1 || year > 9999) return std::nullopt;
  const QDate date = QDate(static_cast<int>(year), static_cast<int>(month) + 1, 1)
                         .addDays(static_cast<qint64>(whole[2]) - 1 + carryDays);
  if (!date.isValid() || date.year() < 1 || date.year() > 9999) return std::nullopt;
  core::MapTimeFields fields;
  fields.Year = date.year();
  fields.Month = date.month();
  fields.Day = date.day();
  fields.Hour = static_cast<int>(clockMinutes / 60);
  fields.Minute = static_cast<int>(clockMinutes % 60);
  fields.Second = 0;
  return core::FormatMapTime(fields);
}

QString HourButtonCaption(int index) {
  if (index < 0 || index >= kHourButtonCount) return {};
  if (index >= 24) return QStringLiteral("+%1m").arg(kMinuteSteps[static_cast<std::size_t>(index - 24)]);
  return QStringLiteral("%1:00").arg(index <= 12 ? index + 12 : index - 12);
}

QString EventButtonCaption(int index) {
  static const std::array<const char*, kEventButtonCount> kCaptions = {
      "Moon Transit", "Midnight", "",     "Tomorrow", "Moon set", "Moon rise", "Noon",  "Yesterday",
      "Sun set",      "Sun rise", "Civil", "Naut",    "Astr",     "Astr",      "Naut", "Civil"};
  if (index < 0 || index >= kEventButtonCount) return {};
  return QString::fromLatin1(kCaptions[static_cast<std::size_t>(index)]);
}

std::optional<double> HourButtonJulianDay(int index, double nightInfoJd, double timeZoneOffset) {
  if (index < 0 || index >= kHourButtonCount) return std::nullopt;
  if (index >= 24) {
    return nightInfoJd + timeZoneOffset / 24 + kMinuteSteps[static_cast<std::size_t>(index - 24)] / 1440.0;
  }
  // The whole part of the night's local Julian day is the local noon that
  // opens the night: taken after adding the offset, an evening far east of
  // Greenwich stays on its own date.
  return core::Int(nightInfoJd + timeZoneOffset / 24) + index / 24.0 + kPastTheHour;
}

std::optional<double> EventButtonJulianDay(int index, double timeZoneOffset) {
  double event = astro::kNoEventJD;
  switch (index) {
    case kMoonTransitButton: event = astro::MoonTransitJD; break;
    case kMidnightButton: event = astro::MidnightJD; break;
    case kTomorrowButton: event = astro::NightInfoJD + 1; break;
    case kMoonsetButton: event = astro::MoonsetJD; break;
    case kMoonriseButton: event = astro::MoonriseJD; break;
    case kNoonButton: event = astro::NoonJD; break;
    case kYesterdayButton: event = astro::NightInfoJD - 1; break;
    case kSunsetButton: event = astro::SunsetJD; break;
    case kSunriseButton: event = astro::SunriseJD; break;
    case kCivilDawnButton: event = astro::CivilDawnJD; break;
    case kNauticalDawnButton: event = astro::NauticalDawnJD; break;
    case kAstronomicalDawnButton: event = astro::AstronomicalDawnJD; break;
    case kAstronomicalDuskButton: event = astro::AstronomicalDuskJD; break;
    case kNauticalDuskButton: event = astro::NauticalDuskJD; break;
    case kCivilDuskButton: event = astro::CivilDuskJD; break;
    default: return std::nullopt;
  }
  if (event == astro::kNoEventJD) return std::nullopt;
  return event + timeZoneOffset / 24;
}

bool SkyClockDue(qint64 nowMs, qint64 lastDrawnMs) { return nowMs - lastDrawnMs >= kSkyClockIntervalMs; }

bool IsDateField(int index) {
  for (int field : kDateFields) {
    if (field == index) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Operations

void SetTime(double djnow, int replot, int upcomast) {
  const SetTimeSplit split = SplitSetTime(djnow);
  if (!split.Valid) return;
  core::ToolboxControlStore& c = Controls();
  if (c.Value(core::kAutoUpdateCheck) != 0) {
    const platform::Answer answer =
        platform::prompts().Message(TimeModeQuestion(split.QuestionDate), QString::fromLatin1(kTimeModeTitle),
                                    platform::Buttons::YesNo, platform::Icon::Question);
    if (answer != platform::Answer::Yes) return;
  }
  const core::AppHooks& hooks = core::Hooks();
  core::ChartState& state = core::CurrentChartState;
  state.RedrawEnabled = 0;

  // Manual mode: the clock follows stop. The boxes' own handlers run
  // (through the window) while redraws are held back.
  Step([&] { c.SetValue(core::kAutoHorizonCheck, 0); });
  Step([&] { c.SetValue(core::kSkyClockEnabled, 0); });
  Step([&] { c.SetValue(core::kAutoUpdateCheck, 0); });
  state.RedrawEnabled = 0;

  Step([&] {
    c.SetText(core::kYearBox, core::PlainNumberText(split.Box.Year));
    c.SetText(core::kMonthBox, core::PlainNumberText(split.Box.Month));
    c.SetText(core::kDayBox, core::PlainNumberText(split.Box.Day));
    c.SetText(core::kHourBox, split.HourText);
    c.SetText(core::kMinuteBox, split.MinuteText);
  });
  // The box; its change handling rewrites the fields and recomputes.
  Step([&] {
    reloadFollows = upcomast == 1;
    setTimeWritesBox = true;
    WriteBox(core::FormatMapTime(split.Box));
  });
  reloadFollows = false;
  setTimeWritesBox = false;
  Step(ShowCalendarFromBox);

  if (upcomast == 1) {
    const int16_t kept = state.RedrawEnabled;
    state.RedrawEnabled = 0;
    if (core::CometCount > 0) StepHook(hooks.SolarSystem.CometsAsteroidsCommand, core::MinorBodyCommandId::LoadComets);
    if (core::AsteroidCount > 0) StepHook(hooks.SolarSystem.CometsAsteroidsCommand, core::MinorBodyCommandId::LoadAsteroids);
    state.RedrawEnabled = kept;
  }
  if (MapTimeWindowCalls().BlankYearMonitor) Step(MapTimeWindowCalls().BlankYearMonitor);
  Step([&] { c.SetText(core::kSkyDateBox, core::MapTimeText); });
  StepHook(hooks.TimePlots.ShowHorizontalEphemeris, core::EphemerisMode::DayPlot);

  // A redraw refuses to start while the guard is clear: it is set again
  // before the map is redrawn.
  state.RedrawEnabled = -1;
  if (replot == 1) RedrawMap();
  state.RedrawEnabled = -1;
  StepHook(hooks.ToolboxWindow.ShowToolbox);
  StepHook(hooks.ToolboxPanels.RefreshQuickFinder, core::kQuickFinderFollows);
}

void increase_time(float horas) {
  SetTime(astro::CurrentJulianDay + horas / 24.0 + core::TimeZoneOffset / 24.0, 0, 0);
}

void SyncDateFields(int mode) {
  core::ToolboxControlStore& c = Controls();
  if (mode == 0) {
    if (const std::optional<core::MapTimeFields> time = BoxTime()) {
      c.SetText(core::kYearBox, core::PlainNumberText(time->Year));
      c.SetText(core::kMonthBox, core::PlainNumberText(time->Month));
      c.SetText(core::kDayBox, core::PlainNumberText(time->Day));
      c.SetText(core::kHourBox, core::PlainNumberText(time->Hour));
      c.SetText(core::kMinuteBox, core::PlainNumberText(time->Minute));
    }
  } else if (const std::optional<QString> text = MapTimeFromDateFields(ReadDateFields())) {
    WriteBox(*text);
    ShowCalendarFromBox();
  } else {
    // A date the box cannot hold: the fields show the box again.
    SyncDateFields(0);
    return;
  }
  core::MapTimeLabel = core::MapTimeText;
  c.SetText(core::kMapTimeLabel, core::MapTimeText);
}

void MapTimeChanged() {
  Step([] { Controls().SetText(core::kSkyDateBox, core::MapTimeText); });
  Step([] { SyncDateFields(0); });
  Step(ShowCalendarFromBox);
  Step([] { astro::ComputeNightInfo(astro::kNightInfoFull); });
  if (core::StartingUp != 0) return;
  if (!reloadFollows) StepHook(core::Hooks().SolarSystem.RecomputeCometsAsteroids);
  // The Info tab's day plot, its "now" line and its read-out follow every
  // new map time (the load draws the first plot itself).
  if (!setTimeWritesBox) StepHook(core::Hooks().TimePlots.ShowHorizontalEphemeris, core::EphemerisMode::DayPlot);
}

void TimeBoxEnter(int index) {
  const core::AppHooks& hooks = core::Hooks();
  if (!IsDateField(index)) {
    StepHook(hooks.ToolboxPanels.BuildMagnificationTable);
    StepHook(hooks.ToolboxWindow.ToolboxCommand, core::ToolboxCommandId::ApplyFields);
    StepHook(hooks.Viewer.ShowObjectViewer, core::ViewerOption::Refresh, QString());
    return;
  }
  const DateFieldValues values = CheckDateFieldRanges(ReadDateFields(), platform::clock().Now());
  for (std::size_t i = 0; i < values.size(); ++i) {
    Controls().SetText(core::ControlName(QStringLiteral("Text1"), kDateFields[i]), core::GeneralNumberText(values[i]));
  }
  SyncDateFields(1);
  astro::ComputeNightInfo(astro::kNightInfoFull);
  // The sky views follow the new time; a chart stays a chart.
  StepHook(hooks.SkyView.FollowMapTime);
  ShowCalendarFromBox();
  RedrawMap();
}

void TimeBoxLostFocus(int index) {
  if (index == 8 || index == kDateTimeBoxIndex || index == kGmtOffsetBoxIndex) {
    astro::ComputeNightInfo(astro::kNightInfoFull);
    return;
  }
  if (!IsDateField(index)) return;
  for (int field : kDateFields) {
    if (!HoldsNumber(Controls().Text(core::ControlName(QStringLiteral("Text1"), field)))) {
      SyncDateFields(0);
      return;
    }
  }
  SyncDateFields(1);
}

void CalendarDateClicked(const QDate& date) {
  if (!date.isValid()) return;
  core::MapTimeFields time = BoxTime().value_or(core::MapTimeFields{});
  time.Year = date.year();
  time.Month = date.month();
  time.Day = date.day();
  WriteBox(core::FormatMapTime(time));
}

void SkyClockTick() {
  if (core::HorizonViewActive == 0) return;
  const qint64 now = platform::clock().MonotonicMs();
  if (!SkyClockDue(now, core::ClockUpdateTimer)) return;
  Controls().SetText(core::kDateTimeBox, core::FormatMapTime(platform::clock().Now()));
  astro::ComputeNightInfo(astro::kNightInfoSkyTimeOnly);
  Controls().SetText(core::kMapTimeLabel, core::MapTimeLabel);
  StepHook(core::Hooks().SkyView.DrawHorizonView);
  // The view's drawing stamps the time too; stamped here as well, the
  // follow waits its minute whatever the drawing did.
  core::ClockUpdateTimer = now;
  StepHook(core::Hooks().ToolboxWindow.ShowToolbox);
}

namespace {

// The steps both button arrays end with, for the new local Julian day d.
void TimeButtonSteps(double d) {
  SetTime(d, 0, 1);
  core::ToolboxControlStore& c = Controls();
  if (c.Value(core::kAutoUpdateCheck) != 0) return;  // the user kept the automatic mode
  c.SetText(core::kSkyDateBox, core::MapTimeText);
  SyncDateFields(0);
  core::SavedChartState = core::LastDrawnChartState;
  core::LastDrawnChartState = core::CurrentChartState;
  RedrawMap();
  astro::CurrentJulianDay = d - core::TimeZoneOffset / 24.0;
  StepHook(core::Hooks().ToolboxWindow.ShowToolbox);
}

}  // namespace

void HourButtonClick(int index) {
  if (const std::optional<double> d = HourButtonJulianDay(index, astro::NightInfoJD, core::TimeZoneOffset)) {
    TimeButtonSteps(*d);
  }
}

void EventButtonClick(int index) {
  astro::ComputeNightInfo(astro::kNightInfoFull);
  if (const std::optional<double> d = EventButtonJulianDay(index, core::TimeZoneOffset)) TimeButtonSteps(*d);
}

MapTimeWindow& MapTimeWindowCalls() {
  static MapTimeWindow calls;
  return calls;
}

void RegisterMapTimeHooks() {
  core::Hooks().ToolboxPanels.IncreaseTime = [](double hours) { increase_time(static_cast<float>(hours)); };
  core::Hooks().ToolboxPanels.MapTimeChanged = [] { MapTimeChanged(); };
}

}  // namespace toolbox
