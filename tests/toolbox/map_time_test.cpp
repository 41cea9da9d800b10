// The map time in the toolbox: SetTime and increase_time, the date fields,
// the calendar, the all-sky clock and the hour and event buttons, with the
// real toolbox window over fake hooks and a fake clock. Dates and weekdays
// are checked against QDate (an independent calendar), the hour buttons
// against clock times worked out by hand.
#include "toolbox_fixture.h"

#include "astro/night_info.h"
#include "astro/series_fixture.h"
#include "astro/sky_time.h"
#include "core/control_names.h"
#include "skyview/sky_controls.h"
#include "toolbox/map_time.h"
#include "toolbox/time_colour_commands.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QLocale>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <utility>
#include <stdexcept>

namespace toolboxtest {
namespace {

using toolbox::ObjInfo;

// The local Julian day of a local date and clock time (QDate's own day
// count: its Julian day number is the day's noon).
double LocalJd(const QDate& date, int hour, int minute, double second = 0) {
  return static_cast<double>(date.toJulianDay()) - 0.5 + (hour + minute / 60.0 + second / 3600.0) / 24.0;
}

class MapTimeTest : public ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    core::CurrentChartState.RedrawEnabled = -1;
    core::HorizonViewActive = 0;
    core::CometCount = 0;
    core::AsteroidCount = 0;
    astro::ResetNightEvents();
    astro::ResetSkyTime();
    toolbox::RegisterMapTimeHooks();
    core::AppHooks& h = core::Hooks();
    h.Map.RedrawMainChart = [this](core::RedrawMode) {
      log_.push_back(QStringLiteral("redraw@%1").arg(core::CurrentChartState.RedrawEnabled));
    };
    h.SkyView.DrawHorizonView = [this] { log_.push_back(QStringLiteral("sky")); };
    h.TimePlots.ShowHorizontalEphemeris = [this](core::EphemerisMode) { log_.push_back(QStringLiteral("dayplot")); };
    h.ToolboxPanels.RefreshQuickFinder = [this](int tab) { log_.push_back(QStringLiteral("finder%1").arg(tab)); };
    h.SolarSystem.CometsAsteroidsCommand = [this](core::MinorBodyCommandId id) {
      log_.push_back(QStringLiteral("reload%1").arg(static_cast<int>(id)));
    };
    h.SolarSystem.RecomputeCometsAsteroids = [this] { ++recomputes_; };
    h.SkyView.SetSkyViewDirection = [this](core::SkyDirection d) {
      log_.push_back(QStringLiteral("direction%1").arg(static_cast<int>(d)));
    };
    h.SkyView.FollowMapTime = [this] { log_.push_back(QStringLiteral("followtime")); };
    h.ToolboxPanels.BuildMagnificationTable = [this] { log_.push_back(QStringLiteral("magnification")); };
    h.Viewer.ShowObjectViewer = [this](core::ViewerOption, const QString&) { log_.push_back(QStringLiteral("viewer")); };
  }

  // The toolbox in the manual time mode at +1 h, the log emptied.
  ObjInfo& Ready(const QString& offset = QStringLiteral("+1")) {
    ObjInfo& box = Create();
    box.HideToolboxSplash();
    toolbox::Controls(box).Text1[toolbox::kGmtOffsetBoxIndex]->setText(offset);
    core::TimeZoneOffset = core::ParseNumber(offset);
    toolbox::Controls(box).Check1[toolbox::kAutoupdateSolarBox]->setChecked(false);
    // Without ephemeris files the night's events are not computed; the
    // night's instant follows the box all the same, as with them.
    core::Hooks().ToolboxPanels.MapTimeChanged = [] {
      toolbox::MapTimeChanged();
      astro::NightInfoJD = astro::CurrentJulianDay;
    };
    log_.clear();
    commands_.clear();
    recomputes_ = 0;
    return box;
  }

  QString Box() const { return toolbox::Controls(*toolbox_).Text1[toolbox::kDateTimeBoxIndex]->text(); }
  QStringList Fields() const {
    QStringList texts;
    for (int i : toolbox::kDateFields) texts << toolbox::Controls(*toolbox_).Text1[i]->text();
    return texts;
  }
  // The box, its mirrors and the text the model keeps all agree.
  void ExpectMirrors() const {
    SCOPED_TRACE(Box().toStdString());
    EXPECT_EQ(core::MapTimeText, Box());
    EXPECT_EQ(toolbox::Controls(*toolbox_).Text3[0]->text(), Box());
    EXPECT_EQ(toolbox::Controls(*toolbox_).Label11[1]->text(), Box());
    EXPECT_EQ(toolbox::Controls(*toolbox_).Label11[1]->toolTip(), Box());
    const QDateTime shown = QDateTime::fromString(Box(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(shown.isValid());
    EXPECT_EQ(toolbox::Controls(*toolbox_).MonthView1->selectedDate(), shown.date());
    EXPECT_EQ(Fields(), (QStringList{QString::number(shown.date().year()), QString::number(shown.date().month()),
                                     QString::number(shown.date().day()), QString::number(shown.time().hour()),
                                     QString::number(shown.time().minute())}));
  }
  void PressEnter(int index) { QTest::keyClick(toolbox::Controls(*toolbox_).Text1[index], Qt::Key_Return); }
  void LeaveBox(int index) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(toolbox::Controls(*toolbox_).Text1[index], &out);
  }
  void SetBox(const QString& text) { core::ToolboxControls().SetText(core::kDateTimeBox, text); }
  int Count(const QString& entry) const { return static_cast<int>(std::count(log_.begin(), log_.end(), entry)); }
  // A minute of the all-sky clock while the all-sky view shows.
  void SkyClockMinute() {
    core::HorizonViewActive = -1;
    clock_.Advance(60000);
    toolbox::SkyClockTick();
    core::HorizonViewActive = 0;
  }

  std::vector<QString> log_;
  int recomputes_ = 0;
};

// --- SetTime ----------------------------------------------------------------

TEST_F(MapTimeTest, SetTimeWritesTheBoxAndTheSkyTimeFollows) {
  Ready();
  struct Case {
    double Jd;
    const char* Box;
  };
  const Case cases[] = {
      {2454469.25, "2008-01-03 18:00:00"},
      // 18:30 and 0.7 of a minute: whole minutes are cut, the seconds rounded.
      {2454469.25 + 30.7 / 1440, "2008-01-03 18:30:42"},
      // Seconds that round to 60 carry on into the next day.
      {LocalJd(QDate(2008, 1, 3), 23, 59, 59.7), "2008-01-04 00:00:00"},
      {LocalJd(QDate(1999, 12, 31), 23, 59, 59.6), "2000-01-01 00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Box);
    toolbox::SetTime(c.Jd, 0, 0);
    EXPECT_EQ(Box(), QString::fromLatin1(c.Box));
    ExpectMirrors();
  }
  toolbox::SetTime(2454469.25, 0, 0);
  EXPECT_FLOAT_EQ(astro::LocalClockHours, 18.0f);
  EXPECT_DOUBLE_EQ(astro::JulianDayAt0h, 2454468.5);
  EXPECT_NEAR(astro::CurrentJulianDay, 2454469.25 - 1.0 / 24, 1e-9);
  EXPECT_EQ(Fields(), (QStringList{"2008", "1", "3", "18", "0"}));
  EXPECT_EQ(core::CurrentChartState.RedrawEnabled, -1);
}

TEST_F(MapTimeTest, SetTimeOfANegativeYearChangesNothing) {
  ObjInfo& box = Ready();
  toolbox::SetTime(2454469.25, 0, 0);
  log_.clear();
  const QString before = Box();
  const QStringList fields = Fields();
  toolbox::SetTime(1000000.0, 1, 1);  // 1975 BC
  EXPECT_EQ(Box(), before);
  EXPECT_EQ(Fields(), fields);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(toolbox::Controls(box).Text3[0]->text(), before);
}

TEST_F(MapTimeTest, QuestionDateTextNamesTheDateAsQDateDoes) {
  // The worked example, and minutes that round to 60.0 carrying on.
  EXPECT_EQ(toolbox::SplitSetTime(LocalJd(QDate(2008, 1, 3), 5, 7, 18)).QuestionDate,
            QStringLiteral("2008 Jan 03 (Thursday) 5 h  7.3m"));
  EXPECT_EQ(toolbox::SplitSetTime(LocalJd(QDate(2008, 1, 3), 18, 30, 42)).QuestionDate,
            QStringLiteral("2008 Jan 03 (Thursday) 18h 30.7m"));
  EXPECT_EQ(toolbox::SplitSetTime(LocalJd(QDate(2008, 1, 3), 23, 59, 58)).QuestionDate,
            QStringLiteral("2008 Jan 04 (Friday) 0 h  0.0m"));
  EXPECT_EQ(toolbox::SplitSetTime(LocalJd(QDate(2008, 1, 3), 9, 59, 57)).QuestionDate,
            QStringLiteral("2008 Jan 03 (Thursday) 10h  0.0m"));
  // A spread of dates: the year, month, day and weekday of QDate.
  const QLocale english = QLocale::c();
  for (QDate date(1900, 1, 1); date.year() <= 2150; date = date.addDays(367)) {
    for (const double hours : {0.25, 11.5, 23.9}) {
      SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
      const QString text = toolbox::SplitSetTime(LocalJd(date, 0, 0) + hours / 24).QuestionDate;
      EXPECT_TRUE(text.startsWith(english.toString(date, QStringLiteral("yyyy MMM dd")) + QStringLiteral(" (") +
                                  english.dayName(date.dayOfWeek()) + QStringLiteral(") ")))
          << text.toStdString();
    }
  }
}

TEST_F(MapTimeTest, AutomaticModeAsksAndNoChangesNothing) {
  ObjInfo& box = Ready();
  toolbox::SetTime(2454469.25, 0, 0);
  toolbox::Controls(box).Check1[toolbox::kAutoupdateSolarBox]->setChecked(true);
  toolbox::Controls(box).Check1[toolbox::kAutoupdateHorizonBox]->setChecked(true);
  toolbox::Controls(box).Timer4->start();
  log_.clear();
  const QString question = QStringLiteral(
      "Do you want to disable the time autoupdate to the PC clock,\r\n"
      "switching the time mode to manual instead?\r\n\r\n"
      "The new date/time will be: 2008 Jan 03 (Thursday) 5 h  7.3m\r\n\r\n"
      "Asteroids and comets will be reloaded with the current parameters\r\n"
      "The Sun, the Moon and main planets do not require updating.\r\n"
      "Click the clock icon (Main/Viewer tab) when you wish to return\r\n"
      "to the time autoupdate mode again");
  const double jd = LocalJd(QDate(2008, 1, 3), 5, 7, 18);
  prompts_.ExpectMessage(question, QStringLiteral("Change of date/time request"), platform::Buttons::YesNo,
                         platform::Answer::No);
  const QString before = Box();
  const QStringList fields = Fields();
  toolbox::SetTime(jd, 1, 1);
  EXPECT_EQ(Box(), before);
  EXPECT_EQ(Fields(), fields);
  EXPECT_TRUE(toolbox::Controls(box).Check1[toolbox::kAutoupdateSolarBox]->isChecked());
  EXPECT_TRUE(toolbox::Controls(box).Check1[toolbox::kAutoupdateHorizonBox]->isChecked());
  EXPECT_TRUE(toolbox::Controls(box).Timer4->isActive());
  EXPECT_TRUE(log_.empty());

  prompts_.ExpectMessage(question, QStringLiteral("Change of date/time request"), platform::Buttons::YesNo,
                         platform::Answer::Yes);
  toolbox::SetTime(jd, 0, 0);
  EXPECT_EQ(Box(), QStringLiteral("2008-01-03 05:07:18"));
  EXPECT_FALSE(toolbox::Controls(box).Check1[toolbox::kAutoupdateSolarBox]->isChecked());
  EXPECT_FALSE(toolbox::Controls(box).Check1[toolbox::kAutoupdateHorizonBox]->isChecked());
  EXPECT_FALSE(toolbox::Controls(box).Timer4->isActive());
  EXPECT_FALSE(toolbox::Controls(box).Frame13->isHidden()) << "the manual mode shows the date fields";
  prompts_.VerifyDone();
}

TEST_F(MapTimeTest, RedrawGuardEndsSetEvenWhenAStepFails) {
  Ready();
  core::Hooks().TimePlots.ShowHorizontalEphemeris = [](core::EphemerisMode) { throw std::runtime_error("plot failed"); };
  core::CometCount = 3;
  core::Hooks().SolarSystem.CometsAsteroidsCommand = [](core::MinorBodyCommandId) { throw std::runtime_error("no file"); };
  toolbox::SetTime(2454469.25, 1, 1);
  EXPECT_EQ(core::CurrentChartState.RedrawEnabled, -1);
  EXPECT_EQ(Box(), QStringLiteral("2008-01-03 18:00:00"));
  // The steps after the failing ones ran: the map was redrawn (with the
  // guard set, or the redraw would refuse) and the Quick Finder followed.
  EXPECT_EQ(Count(QStringLiteral("redraw@-1")), 1);
  EXPECT_EQ(Count(QStringLiteral("finder-3")), 1);
}

TEST_F(MapTimeTest, IncreaseTimeStepsWholeHoursAcrossDates) {
  Ready();
  struct Case {
    const char* From;
    double Hours;
    const char* To;
  };
  const Case cases[] = {{"2024-06-21 22:00:00", 1, "2024-06-21 23:00:00"},
                        {"2024-06-21 00:30:00", -1, "2024-06-20 23:30:00"},
                        {"2024-12-31 23:30:00", 1, "2025-01-01 00:30:00"},
                        {"2024-03-01 00:15:00", -1, "2024-02-29 23:15:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.From);
    SetBox(QString::fromLatin1(c.From));
    log_.clear();
    core::Hooks().ToolboxPanels.IncreaseTime(c.Hours);
    EXPECT_EQ(Box(), QString::fromLatin1(c.To));
    ExpectMirrors();
    EXPECT_EQ(Count(QStringLiteral("redraw@-1")), 0) << "the caller redraws";
  }
}

// --- the date fields and the box -------------------------------------------

TEST_F(MapTimeTest, EnterInADateFieldChecksTheFieldsAndBuildsTheBox) {
  ObjInfo& box = Ready();
  struct Case {
    int Field;
    const char* Typed;
    const char* Box;
  };
  // The fake clock reads 2024-06-21 22:30; the other fields hold 2008-01-03 18:00.
  const Case cases[] = {
      {toolbox::kYearField, "1850", "2024-01-03 18:00:00"},
      {toolbox::kMonthField, "13", "2008-06-03 18:00:00"},
      {toolbox::kDayField, "abc", "2008-01-21 18:00:00"},
      {toolbox::kHourField, "24", "2008-01-04 00:00:00"},
      {toolbox::kMinuteField, "60", "2008-01-03 19:00:00"},
      {toolbox::kDayField, "3.6", "2008-01-04 18:00:00"},
      {toolbox::kHourField, "17.5", "2008-01-03 18:00:00"},
      {toolbox::kDayField, "31", "2008-01-31 18:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Typed) + " in " + std::to_string(c.Field));
    SetBox(QStringLiteral("2008-01-03 18:00:00"));
    log_.clear();
    toolbox::Controls(box).Text1[c.Field]->setText(QString::fromLatin1(c.Typed));
    PressEnter(c.Field);
    EXPECT_EQ(Box(), QString::fromLatin1(c.Box));
    ExpectMirrors();
    // The sky views follow the new time without taking the map's view.
    EXPECT_EQ(Count(QStringLiteral("followtime")), 1);
    EXPECT_EQ(Count(QStringLiteral("direction2")), 0);
    EXPECT_EQ(Count(QStringLiteral("redraw@-1")), 1);
  }
  // A day past the month's end rolls into the next month.
  SetBox(QStringLiteral("2008-04-03 18:00:00"));
  toolbox::Controls(box).Text1[toolbox::kDayField]->setText(QStringLiteral("31"));
  PressEnter(toolbox::kDayField);
  EXPECT_EQ(Box(), QStringLiteral("2008-05-01 18:00:00"));
  // With the all-sky view showing, the view is redrawn instead.
  core::HorizonViewActive = -1;
  log_.clear();
  PressEnter(toolbox::kHourField);
  EXPECT_EQ(Count(QStringLiteral("sky")), 1);
  EXPECT_EQ(Count(QStringLiteral("redraw@-1")), 0);
}

TEST_F(MapTimeTest, TheBoxTakesNoTypingAndEnterElsewhereAppliesTheToolbox) {
  ObjInfo& box = Ready();
  SetBox(QStringLiteral("2008-01-03 18:00:00"));
  QTest::keyClicks(toolbox::Controls(box).Text1[toolbox::kDateTimeBoxIndex], QStringLiteral("abc9"));
  QTest::keyClick(toolbox::Controls(box).Text1[toolbox::kDateTimeBoxIndex], Qt::Key_Backspace);
  EXPECT_EQ(Box(), QStringLiteral("2008-01-03 18:00:00"));
  for (int index : {1, 2, 4, 8, 10, 12, 17}) {
    SCOPED_TRACE(index);
    log_.clear();
    commands_.clear();
    PressEnter(index);
    EXPECT_EQ(log_, (std::vector<QString>{QStringLiteral("magnification"), QStringLiteral("viewer")}));
    EXPECT_EQ(commands_, (std::vector<int16_t>{-1}));
  }
}

TEST_F(MapTimeTest, LeavingABoxRecomputesOrRebuildsTheBox) {
  ObjInfo& box = Ready();
  SetBox(QStringLiteral("2008-01-03 18:00:42"));
  // Boxes 8, 10 and 12 recompute the night for the box.
  for (int index : {8, 10, 12}) {
    SCOPED_TRACE(index);
    astro::CurrentJulianDay = 0;
    LeaveBox(index);
    // The clock hours are a Single: within 0.01 s.
    EXPECT_NEAR(astro::CurrentJulianDay, 2454469.25 - 1.0 / 24 + 42.0 / 86400, 1e-7);
  }
  // Leaving a box that holds no part of the date (the limiting magnitude,
  // the print circle) leaves the map time alone: it keeps its seconds.
  for (int index : {4, 17}) {
    SCOPED_TRACE(index);
    LeaveBox(index);
    EXPECT_EQ(Box(), QStringLiteral("2008-01-03 18:00:42"));
  }
  // A date field rebuilds the box from the fields, without the range check.
  toolbox::Controls(box).Text1[toolbox::kHourField]->setText(QStringLiteral("20"));
  LeaveBox(toolbox::kHourField);
  EXPECT_EQ(Box(), QStringLiteral("2008-01-03 20:00:00"));
  ExpectMirrors();
  toolbox::Controls(box).Text1[toolbox::kYearField]->setText(QStringLiteral("1850"));
  LeaveBox(toolbox::kYearField);
  EXPECT_EQ(Box(), QStringLiteral("1850-01-03 20:00:00"));
  // A field that holds no number: the fields show the box again.
  toolbox::Controls(box).Text1[toolbox::kDayField]->setText(QString());
  toolbox::Controls(box).Text1[toolbox::kMonthField]->setText(QStringLiteral("x"));
  LeaveBox(toolbox::kDayField);
  EXPECT_EQ(Box(), QStringLiteral("1850-01-03 20:00:00"));
  ExpectMirrors();
}

// --- the calendar and the all-sky clock ------------------------------------

TEST_F(MapTimeTest, CalendarClickChangesOnlyTheDate) {
  ObjInfo& box = Ready();
  SetBox(QStringLiteral("2008-01-03 18:30:42"));
  log_.clear();
  Q_EMIT toolbox::Controls(box).MonthView1->clicked(QDate(2009, 2, 28));
  EXPECT_EQ(Box(), QStringLiteral("2009-02-28 18:30:42"));
  ExpectMirrors();
  EXPECT_EQ(log_, std::vector<QString>{QStringLiteral("dayplot")}) << "no map redraw";
  // Setting the calendar from the box is no click.
  SetBox(QStringLiteral("2010-05-06 07:08:09"));
  EXPECT_EQ(toolbox::Controls(box).MonthView1->selectedDate(), QDate(2010, 5, 6));
  EXPECT_EQ(Box(), QStringLiteral("2010-05-06 07:08:09"));
}

TEST_F(MapTimeTest, SkyClockRedrawsTheAllSkyViewOncePerMinuteAcrossMidnight) {
  ObjInfo& box = Ready();
  clock_.SetNow(QDateTime(QDate(2024, 6, 21), QTime(23, 58, 30)));
  core::ClockUpdateTimer = clock_.MonotonicMs();
  SetBox(QStringLiteral("2008-01-03 18:00:00"));
  log_.clear();
  EXPECT_EQ(toolbox::Controls(box).Timer4->interval(), 1000);
  // The normal chart: nothing, however long.
  for (int second = 0; second < 150; ++second) {
    clock_.Advance(1000);
    toolbox::SkyClockTick();
  }
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(Box(), QStringLiteral("2008-01-03 18:00:00"));
  // The all-sky view: a redraw a minute with the clock's time, past midnight.
  core::HorizonViewActive = -1;
  core::ClockUpdateTimer = clock_.MonotonicMs();  // 00:01:00
  std::vector<QString> boxes;
  core::Hooks().SkyView.DrawHorizonView = [&] { boxes.push_back(Box()); };
  for (int second = 0; second < 180; ++second) {
    clock_.Advance(1000);
    toolbox::SkyClockTick();
  }
  EXPECT_EQ(boxes, (std::vector<QString>{QStringLiteral("2024-06-22 00:02:00"), QStringLiteral("2024-06-22 00:03:00"),
                                         QStringLiteral("2024-06-22 00:04:00")}));
  ExpectMirrors();
  // A clock set back across midnight changes nothing: the minute is counted
  // on the monotonic clock.
  clock_.SetNow(QDateTime(QDate(2024, 6, 21), QTime(23, 0, 0)));
  clock_.Advance(30000);
  toolbox::SkyClockTick();
  EXPECT_EQ(boxes.size(), 3u);
}

// --- the hour and event buttons ----------------------------------------------

TEST_F(MapTimeTest, HourButtonsSetTheClockTimesOfTheNight) {
  ObjInfo& box = Ready();
  struct Case {
    const char* Offset;
    const char* From;
    int Button;
    const char* To;
  };
  const Case cases[] = {
      {"+1", "2024-06-21 22:15:00", 27, "2024-06-21 22:20:00"},   // "+5m"
      {"+1", "2024-06-21 22:15:00", 24, "2024-06-21 22:45:00"},   // "+30m"
      {"+1", "2024-06-22 02:00:00", 8, "2024-06-21 20:00:02"},    // "20:00" of the evening before
      {"+1", "2024-06-22 02:00:00", 12, "2024-06-22 00:00:02"},   // "24:00" begins the date
      {"+1", "2024-06-22 02:00:00", 13, "2024-06-22 01:00:02"},   // "1:00"
      {"+1", "2024-06-21 20:00:00", 0, "2024-06-21 12:00:02"},    // "12:00"
      {"+10", "2024-06-21 20:00:00", 9, "2024-06-21 21:00:02"},   // far east: the same evening
      {"-8", "2024-06-21 23:00:00", 23, "2024-06-22 11:00:02"},   // "11:00" next morning
      {"-8", "2024-06-22 03:00:00", 6, "2024-06-21 18:00:02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.From) + " button " + std::to_string(c.Button) + " at " + c.Offset);
    toolbox::Controls(box).Text1[toolbox::kGmtOffsetBoxIndex]->setText(QString::fromLatin1(c.Offset));
    core::TimeZoneOffset = core::ParseNumber(QString::fromLatin1(c.Offset));
    SetBox(QString::fromLatin1(c.From));
    log_.clear();
    toolbox::Controls(box).Command15[c.Button]->click();
    EXPECT_EQ(Box(), QString::fromLatin1(c.To));
    ExpectMirrors();
    EXPECT_EQ(Count(QStringLiteral("redraw@-1")), 1);
    // The universal time of the new instant, as the button computed it.
    const QDateTime local = QDateTime::fromString(QString::fromLatin1(c.To), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_NEAR(astro::CurrentJulianDay,
                LocalJd(local.date(), local.time().hour(), local.time().minute()) - core::TimeZoneOffset / 24.0 +
                    (c.Button < 24 ? 0.00002 : 0),
                1e-9);
  }
  // Twelve presses of "+5m" make an hour; then increase_time moves one hour.
  toolbox::Controls(box).Text1[toolbox::kGmtOffsetBoxIndex]->setText(QStringLiteral("+1"));
  core::TimeZoneOffset = 1;
  SetBox(QStringLiteral("2024-06-21 22:15:00"));
  for (int i = 0; i < 12; ++i) toolbox::Controls(box).Command15[27]->click();
  EXPECT_EQ(Box(), QStringLiteral("2024-06-21 23:15:00"));
  toolbox::Controls(box).Command15[9]->click();  // 21:00:02
  core::Hooks().ToolboxPanels.IncreaseTime(1);
  EXPECT_EQ(Box(), QStringLiteral("2024-06-21 22:00:02"));
}

TEST_F(MapTimeTest, EventButtonsSetTheNightsEvents) {
  ObjInfo& box = Ready();
  SetBox(QStringLiteral("2024-06-21 22:15:00"));
  // Without ephemeris files the night information keeps the events set
  // here (a failing step changes nothing).
  const double night = astro::NightInfoJD = astro::CurrentJulianDay;
  astro::SunsetJD = 2460483.3123;
  astro::SunriseJD = 2460483.6712;
  astro::AstronomicalDuskJD = 2460483.4011;
  astro::MidnightJD = 2460483.5;
  astro::MoonriseJD = astro::kNoEventJD;
  astro::MoonTransitJD = 2460483.45;
  struct Case {
    int Button;
    const double* Event;  // UT; the night's instant for the day buttons
    double Days;
  };
  const Case cases[] = {{toolbox::kSunsetButton, &astro::SunsetJD, 0},
                        {toolbox::kSunriseButton, &astro::SunriseJD, 0},
                        {toolbox::kAstronomicalDuskButton, &astro::AstronomicalDuskJD, 0},
                        {toolbox::kMidnightButton, &astro::MidnightJD, 0},
                        {toolbox::kMoonTransitButton, &astro::MoonTransitJD, 0},
                        {toolbox::kTomorrowButton, &astro::NightInfoJD, 1},
                        {toolbox::kYesterdayButton, &astro::NightInfoJD, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Button);
    SetBox(QStringLiteral("2024-06-21 22:15:00"));
    astro::NightInfoJD = night;
    // The button computes the night for the box first (midnight comes
    // from the low-accuracy Sun, which needs no file).
    astro::ComputeNightInfo(astro::kNightInfoFull);
    const double event = *c.Event + c.Days;
    log_.clear();
    toolbox::Controls(box).Command16[c.Button]->click();
    // The box shows the event's local time to the second.
    const double local = event + 1.0 / 24;
    const QDateTime expected = QDateTime(QDate::fromJulianDay(static_cast<qint64>(std::floor(local + 0.5))),
                                         QTime(0, 0))
                                   .addSecs(std::lround((local + 0.5 - std::floor(local + 0.5)) * 86400));
    EXPECT_EQ(Box(), expected.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    EXPECT_NEAR(astro::CurrentJulianDay, event, 1e-9);
    EXPECT_EQ(Count(QStringLiteral("redraw@-1")), 1);
    ExpectMirrors();
  }
  EXPECT_EQ(toolbox::Controls(box).Command16[toolbox::kTomorrowButton]->text(), QStringLiteral("Tomorrow"));
  // "Tomorrow" is a day later at the same clock time, "Yesterday" a day earlier.
  SetBox(QStringLiteral("2024-06-21 22:15:00"));
  astro::NightInfoJD = night;
  toolbox::Controls(box).Command16[toolbox::kTomorrowButton]->click();
  EXPECT_EQ(Box(), QStringLiteral("2024-06-22 22:15:00"));
  // An event that does not happen: nothing at all.
  log_.clear();
  const QString before = Box();
  toolbox::Controls(box).Command16[toolbox::kMoonriseButton]->click();
  EXPECT_EQ(Box(), before);
  EXPECT_TRUE(log_.empty());
}

TEST_F(MapTimeTest, ButtonRefusedInAutomaticModeRedrawsNothing) {
  ObjInfo& box = Ready();
  SetBox(QStringLiteral("2024-06-21 22:15:00"));
  toolbox::Controls(box).Check1[toolbox::kAutoupdateSolarBox]->setChecked(true);
  log_.clear();
  prompts_.ExpectMessage(toolbox::TimeModeQuestion(QStringLiteral("2024 Jun 21 (Friday) 22h 20.0m")),
                         QStringLiteral("Change of date/time request"), platform::Buttons::YesNo,
                         platform::Answer::No);
  toolbox::Controls(box).Command15[27]->click();
  EXPECT_EQ(Box(), QStringLiteral("2024-06-21 22:15:00"));
  EXPECT_TRUE(log_.empty());
  prompts_.VerifyDone();
}

// --- every writer of the box ---------------------------------------------------

TEST_F(MapTimeTest, EveryWriterOfTheBoxRunsItsChangeHandlingOnce) {
  ObjInfo& box = Ready();
  core::CometCount = 2;
  core::AsteroidCount = 5;
  SetBox(QStringLiteral("2024-06-21 22:15:00"));
  struct Writer {
    const char* Name;
    std::function<void()> Write;
  };
  const Writer writers[] = {
      {"store", [this] { SetBox(QStringLiteral("2024-06-21 23:00:00")); }},
      {"widget", [&box] { toolbox::Controls(box).Text1[toolbox::kDateTimeBoxIndex]->setText(QStringLiteral("2024-06-21 23:30:00")); }},
      {"increase_time", [] { toolbox::increase_time(1); }},
      {"SetTime without reload", [] { toolbox::SetTime(LocalJd(QDate(2024, 7, 1), 21, 0), 1, 0); }},
      {"date field",
       [&box, this] {
         toolbox::Controls(box).Text1[toolbox::kMinuteField]->setText(QStringLiteral("45"));
         PressEnter(toolbox::kMinuteField);
       }},
      {"calendar", [&box] { Q_EMIT toolbox::Controls(box).MonthView1->clicked(QDate(2024, 8, 2)); }},
      {"all-sky clock", [this] { SkyClockMinute(); }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.Name);
    const QString before = Box();
    recomputes_ = 0;
    log_.clear();
    w.Write();
    EXPECT_NE(Box(), before);
    EXPECT_EQ(recomputes_, 1);
    EXPECT_EQ(Count(QStringLiteral("reload0")), 0);
    ExpectMirrors();
  }
  // SetTime that reloads the tables (the buttons) reloads instead.
  recomputes_ = 0;
  log_.clear();
  toolbox::Controls(box).Command15[27]->click();
  EXPECT_EQ(recomputes_, 0);
  EXPECT_EQ(Count(QStringLiteral("reload0")), 1);
  EXPECT_EQ(Count(QStringLiteral("reload1")), 1);
  // The same text again is no change.
  recomputes_ = 0;
  SetBox(Box());
  EXPECT_EQ(recomputes_, 0);
}

// --- the day plot follows the map time -------------------------------------------

// Whichever control changes the map time, the Info tab's day plot is drawn
// once for the new time, after the night information (its "now" line and
// its read-out then belong to the new day too).
TEST_F(MapTimeTest, DayPlotFollowsEveryChangeOfTheMapTime) {
  ObjInfo& box = Ready();
  skyview::SetSkyPictureSource([] { return skyview::SkyPicture{}; });
  std::vector<std::pair<QString, double>> drawn;  // the map time and the instant at each drawing
  core::Hooks().TimePlots.ShowHorizontalEphemeris = [&drawn](core::EphemerisMode mode) {
    if (mode == core::EphemerisMode::DayPlot) drawn.emplace_back(core::MapTimeText, astro::CurrentJulianDay);
  };
  struct Writer {
    const char* Name;
    std::function<void()> Write;
  };
  const Writer writers[] = {
      {"date field",
       [&box, this] {
         toolbox::Controls(box).Text1[toolbox::kDayField]->setText(QStringLiteral("5"));
         PressEnter(toolbox::kDayField);
       }},
      {"calendar", [&box] { Q_EMIT toolbox::Controls(box).MonthView1->clicked(QDate(2024, 8, 2)); }},
      {"Set time to Now", [] { toolbox::TimeColourFileCommand(core::ToolboxCommandId::TimeNow); }},
      {"<<", [] { skyview::StepSkyTime(0); }},
      {"Now", [] { skyview::StepSkyTime(1); }},
      {">>", [] { skyview::StepSkyTime(2); }},
      {"all-sky clock", [this] { SkyClockMinute(); }},
      {"SetTime", [] { toolbox::SetTime(LocalJd(QDate(2024, 7, 1), 21, 0), 1, 0); }},
      {"increase_time", [] { toolbox::increase_time(1); }},
      {"+5m", [&box] { toolbox::Controls(box).Command15[27]->click(); }},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.Name);
    SetBox(QStringLiteral("2024-03-10 20:00:00"));
    drawn.clear();
    w.Write();
    EXPECT_NE(Box(), QStringLiteral("2024-03-10 20:00:00"));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].first, Box());
    // The buttons then take the instant they set, to the second the box holds.
    EXPECT_NEAR(drawn[0].second, astro::CurrentJulianDay, 1.0 / 86400);
  }
  // The same text again is no change.
  drawn.clear();
  SetBox(Box());
  EXPECT_TRUE(drawn.empty());
  skyview::SetSkyPictureSource(nullptr);
}

// --- with the pipeline's ephemeris ----------------------------------------------

class MapTimePipelineDataTest : public MapTimeTest {
 protected:
  void SetUp() override {
    MapTimeTest::SetUp();
    if (const std::string missing = seriestest::MissingPipelineEphemeris(); !missing.empty()) {
      GTEST_SKIP() << missing;
    }
  }
};

TEST_F(MapTimePipelineDataTest, SunsetTwiceGivesTheSameTimeAndTheNightsEvent) {
  ObjInfo& box = Ready();
  core::CurrentChartState.RootFolder = seriestest::PipelineDataRoot();
  // 40.4 N, 3.7 W.
  toolbox::Controls(box).Text13[core::kLatitudeDegreesBox]->setText(QStringLiteral("40"));
  toolbox::Controls(box).Text13[core::kLatitudeMinutesBox]->setText(QStringLiteral("24"));
  toolbox::Controls(box).Text13[core::kLongitudeDegreesBox]->setText(QStringLiteral("3"));
  toolbox::Controls(box).Text13[core::kLongitudeMinutesBox]->setText(QStringLiteral("42"));
  SetBox(QStringLiteral("2024-06-21 15:00:00"));
  toolbox::Controls(box).Command16[toolbox::kSunsetButton]->click();
  const QString first = Box();
  EXPECT_NEAR(astro::CurrentJulianDay, astro::SunsetJD, 1e-9);
  toolbox::Controls(box).Command16[toolbox::kSunsetButton]->click();
  EXPECT_EQ(Box(), first);
  // An independent reference: the sunrise equation of NOAA's solar
  // calculator puts the sunset at 40.4 N, 3.7 W on 2024 June 21 at 19:49.4 UT
  // (20:49.4 at +1 h); the two methods agree within 2 minutes.
  const QDateTime set = QDateTime::fromString(first, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  EXPECT_EQ(set.date(), QDate(2024, 6, 21));
  EXPECT_LE(std::abs(set.time().secsTo(QTime(20, 49, 24))), 120) << first.toStdString();
}

}  // namespace
}  // namespace toolboxtest
