// The position poll against the simulated mount: one "Update" cycle in every
// dialect, replies disturbed by stale answers, date replies, garbage, NUL and
// split writes, silent and damaged mounts with the time-out, the setting-
// circles loop that moves the telescope mark without redrawing the chart and
// stops whole when the mode ends, and unplugging.
#include "map_link_fixture.h"

#include "astro/chart_projection.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_tools.h"
#include "telescope/position_poll.h"
#include "toolbox/toolbox_tables.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>

namespace {

using mountsim::DegreeSign;
using mountsim::Dialect;
using mountsim::Precision;
using mountsim::SecondsMark;
using telescope::PositionPoll;


// The mount of the cycle tests: at R.A. 05h34m30s, Dec. +22 01 00, on the
// meridian (sidereal time = R.A.) at latitude 45: azimuth 180 00, altitude
// 90 - 45 + 22 01' = 67 01'.
constexpr double kRa = 5.575;
constexpr double kDec = 22 + 1 / 60.0;
const QStringList kCycleValues = {"05 34.5", "+22 01", "180 00", "+67 01", "05:34:30"};
// Text5 boxes in the order the cycle fills them.
const std::vector<int> kCycleBoxes = {0, 1, 5, 6, 2};

class PositionPollTest : public telescopetest::MapLinkTest {
 protected:
  // A mount on COM1, placed as the cycle tests want it, the port open and
  // the collector running as after connect.
  mountsim::MountSimulator& Mount(const Dialect& dialect = Dialect{}) {
    mountsim::MountSimulator& mount = ConnectMountOnCom1();
    mount.Model().SetSite(45, 0);
    mount.Model().SetPosition(kRa, kDec);
    mount.Model().SetSiderealTime(kRa);
    mount.SetDialect(dialect);
    toolbox::Controls(*toolbox_).Timer1->start();
    // Each box remembers the order it was written in.
    for (int box : kCycleBoxes) {
      QObject::connect(toolbox::Controls(*toolbox_).Text5[static_cast<std::size_t>(box)], &QLineEdit::textChanged,
                       [this, box] { written_.push_back(box); });
    }
    return mount;
  }

  PositionPoll& Poll() { return PositionPoll::Of(*toolbox::TelescopeTab()); }
  QString Box(int box) const { return toolbox::Controls(*toolbox_).Text5[static_cast<std::size_t>(box)]->text(); }
  QStringList CycleTexts() const {
    QStringList texts;
    for (int box : kCycleBoxes) texts.append(Box(box));
    return texts;
  }

  // Runs one "Update" cycle to its end.
  bool RunCycle() {
    Poll().Start();
    return QTest::qWaitFor([this] { return !Poll().IsRunning(); }, linktest::kWait);
  }

  // Waits until the poll awaits the reply to the query of `step`.
  bool AwaitingStep(int step) {
    return QTest::qWaitFor([&] { return Poll().Timer3->isActive() && Poll().PollStep == step; }, linktest::kWait);
  }

  std::vector<int> written_;
};

TEST_F(PositionPollTest, OneCycleFillsTheFiveBoxesInOrderInEveryDialect) {
  const Dialect dialects[] = {
      {DegreeSign::Byte0xDF, Precision::Short, SecondsMark::Apostrophe},
      {DegreeSign::Star, Precision::Short, SecondsMark::Apostrophe},
      {DegreeSign::Star, Precision::Long, SecondsMark::Apostrophe},
      {DegreeSign::Byte0xDF, Precision::Long, SecondsMark::Colon},
  };
  mountsim::MountSimulator& mount = Mount();
  for (const Dialect& dialect : dialects) {
    SCOPED_TRACE(testing::Message() << "sign " << static_cast<int>(dialect.degreeSign) << " precision "
                                    << static_cast<int>(dialect.precision));
    mount.SetDialect(dialect);
    mount.ClearRecord();
    written_.clear();
    for (int box : kCycleBoxes) toolbox::Controls(*toolbox_).Text5[static_cast<std::size_t>(box)]->clear();
    written_.clear();
    ASSERT_TRUE(RunCycle());
    EXPECT_EQ(CycleTexts(), kCycleValues);
    EXPECT_EQ(written_, kCycleBoxes);
    EXPECT_EQ(mount.Commands(), QList<QByteArray>({":GR#", ":GD#", ":GZ#", ":GA#", ":GS#"}));
    EXPECT_EQ(Poll().PollStep, 1);
    EXPECT_FALSE(Poll().Timer2->isActive());
    EXPECT_FALSE(Poll().Timer3->isActive());
    EXPECT_NE(Status(), telescope::kNoReplyText);
  }
}

TEST_F(PositionPollTest, LongRepliesAreRoundedToTheShownForm) {
  struct Case {
    QByteArray name;
    QByteArray reply;
    int box;
    QString shown;
  };
  const Case cases[] = {
      {"GR", "05:34:30#", 0, "05 34.5"},   {"GR", "05:34:27#", 0, "05 34.5"},
      {"GR", "05:59:57#", 0, "06 00.0"},   {"GD", "+22*01'30#", 1, "+22 02"},
      {"GD", "+22*01'29#", 1, "+22 01"},   {"GD", "+22\xDF" "01:30#", 1, "+22 02"},
      {"GZ", "360*00#", 5, "000 00"},      {"GZ", "359\xDF" "59'31#", 5, "000 00"},
      {"GA", "-00*30'00#", 6, "-00 30"},   {"GS", "23:59:59#", 2, "23:59:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.toStdString());
    toolbox_.reset();
    mounts_.clear();
    mountsim::MountSimulator& mount = Mount();
    linktest::ScriptReply(mount, c.name, c.reply);
    ASSERT_TRUE(RunCycle());
    EXPECT_EQ(Box(c.box), c.shown);
  }
}

// Replies that arrive among other characters are still read, each into its
// own box.
TEST_F(PositionPollTest, StaleAnswersDateRepliesGarbageAndSplitWritesAreDropped) {
  struct Case {
    const char* what;
    std::function<void(mountsim::MountSimulator&, telescope::SerialPorts&)> disturb;
  };
  const QByteArray nul(1, '\0');
  const Case cases[] = {
      {"a stale 1 before the R.A. reply",
       [](mountsim::MountSimulator& mount, telescope::SerialPorts&) {
         mountsim::ReplyFault fault;
         fault.before = "1";
         mount.SetReplyFault("GR", fault);
       }},
      {"the second part of a date reply mid-cycle",
       [](mountsim::MountSimulator& mount, telescope::SerialPorts& link) {
         mount.SetDateReplyDelay(250);
         link.SendCommand(QStringLiteral(":SC12/14/26#"));
       }},
      {"garbage and NUL between replies",
       [nul](mountsim::MountSimulator& mount, telescope::SerialPorts&) {
         mountsim::ReplyFault after;
         after.after = "zz" + nul + "#" + nul;
         mount.SetReplyFault("GR", after);
         mountsim::ReplyFault before;
         before.before = nul + "\x01garbage" + nul;
         mount.SetReplyFault("GD", before);
         mountsim::ReplyFault both;
         both.before = "0";
         both.after = "+99*99#";
         mount.SetReplyFault("GA", both);
       }},
      {"a reply split over three writes",
       [](mountsim::MountSimulator& mount, telescope::SerialPorts&) {
         mountsim::ReplyFault split;
         split.splitAt = {2, 4};
         split.pieceDelayMs = 150;  // longer than a collector tick
         mount.SetReplyFault("GD", split);
         mount.SetReplyFault("GS", split);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    toolbox_.reset();
    mounts_.clear();
    mountsim::MountSimulator& mount = Mount();
    c.disturb(mount, Link());
    ASSERT_TRUE(RunCycle());
    EXPECT_EQ(CycleTexts(), kCycleValues);
    EXPECT_NE(Status(), telescope::kNoReplyText);
  }
}

// A query without a valid reply ends after the time-out: the box keeps its
// value, the status line says "no reply", and the cycle still ends. After a
// query that got nothing at all, the next one waits one more reply wait for
// its late answer.
TEST_F(PositionPollTest, SilentDamagedAndOutOfRangeRepliesGiveNoReplyAfterTheTimeOut) {
  struct Case {
    const char* what;
    std::function<void(mountsim::MountSimulator&)> fault;
    bool silent = false;
  };
  const Case cases[] = {
      {"silent", [](mountsim::MountSimulator& mount) { mount.SetSilentCommands({"GR"}); }, true},
      {"damaged inside",
       [](mountsim::MountSimulator& mount) {
         mountsim::ReplyFault fault;
         fault.inside = "x";
         fault.insertAt = 3;
         mount.SetReplyFault("GR", fault);
       }},
      {"out of range", [](mountsim::MountSimulator& mount) { linktest::ScriptReply(mount, "GR", "25:00.0#"); }},
      {"NUL inside",
       [](mountsim::MountSimulator& mount) {
         mountsim::ReplyFault fault;
         fault.inside = QByteArray(1, '\0');
         fault.insertAt = 5;
         mount.SetReplyFault("GR", fault);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    toolbox_.reset();
    mounts_.clear();
    mountsim::MountSimulator& mount = Mount();
    c.fault(mount);
    toolbox::Controls(*toolbox_).Text5[0]->setText(QStringLiteral("01 00.0"));
    Poll().Start();
    ASSERT_TRUE(AwaitingStep(1));
    // Whatever arrives, the R.A. box never takes it.
    QTest::qWait(300);
    EXPECT_EQ(Box(0), "01 00.0");
    EXPECT_TRUE(Poll().Timer3->isActive());
    clock_.Advance(telescope::ReplyWait::TimeLimitMs(toolbox::ReplyDelay));
    // The step ends with the status until the next characters arrive.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Poll().PollStep == 2; }, linktest::kWait));
    EXPECT_EQ(Status(), telescope::kNoReplyText);
    if (c.silent) {
      QTest::qWait(300);
      EXPECT_EQ(mount.Commands(), QList<QByteArray>{":GR#"});
      clock_.Advance(telescope::ReplyWait::TimeLimitMs(toolbox::ReplyDelay));
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Poll().IsRunning(); }, linktest::kWait));
    EXPECT_EQ(Box(0), "01 00.0");
    EXPECT_EQ(CycleTexts().mid(1), kCycleValues.mid(1));
    EXPECT_EQ(Poll().PollStep, 1);
  }
}

TEST_F(PositionPollTest, TheTimeOutIsTheDelayAndAHalfSecondsFromTheSend) {
  mountsim::MountSimulator& mount = Mount();
  mount.SetSilentCommands({"GR"});
  Poll().Start();
  ASSERT_TRUE(AwaitingStep(1));
  clock_.Advance(1599);
  QTest::qWait(100);
  EXPECT_TRUE(Poll().Timer3->isActive());
  EXPECT_EQ(Poll().PollStep, 1);
  EXPECT_NE(Status(), telescope::kNoReplyText);
  clock_.Advance(1);
  ASSERT_TRUE(QTest::qWaitFor([this] { return Poll().PollStep == 2; }, linktest::kWait));
  EXPECT_EQ(Status(), telescope::kNoReplyText);
  Poll().Stop();
}

// With the computer's clock: a mount that answers after 1.8 s is read with a
// reply delay of 2 s (a time-out of 3.5 s), and gives "no reply" with the
// default delay of 0.1 s (1.6 s).
TEST_F(PositionPollTest, ASlowMountIsReadOnlyWithALongEnoughDelay) {
  platform::SystemClock system;
  platform::ScopedClock scoped(system);
  struct Case {
    float delay;
    bool read;
  };
  for (const Case c : {Case{2.0f, true}, Case{0.1f, false}}) {
    SCOPED_TRACE(c.delay);
    toolbox_.reset();
    mounts_.clear();
    mountsim::MountSimulator& mount = Mount();
    toolbox::ReplyDelay = c.delay;
    toolbox::Controls(*toolbox_).Timer1->setInterval(static_cast<int>(std::lround(c.delay * 1000)));
    mountsim::ReplyFault slow;
    slow.delayMs = 1800;
    mount.SetReplyFault("GR", slow);
    QElapsedTimer since;
    since.start();
    Poll().Start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Poll().PollStep == 2; }, 3 * linktest::kWait));
    const qint64 elapsed = since.elapsed();
    Poll().Stop();
    if (c.read) {
      EXPECT_EQ(Box(0), "05 34.5");
      // Read only after the slow reply came (a coarse timer may tick a
      // little before its 2 s interval, so the reply's time is the bound).
      EXPECT_GE(elapsed, 1800);
    } else {
      // The time-out came first: nothing was read. No upper bound on the
      // time, which a busy machine may stretch.
      EXPECT_EQ(Box(0), "");
      EXPECT_EQ(Status(), telescope::kNoReplyText);
      EXPECT_GE(elapsed, 1600);
    }
  }
}

TEST_F(PositionPollTest, AClosedPortSendsNothingAndTheQueryTimerKeepsTrying) {
  mountsim::MountSimulator& mount = Mount();
  Link().ClosePort(1);
  Poll().Start();
  QTest::qWait(350);
  EXPECT_TRUE(Poll().Timer2->isActive());
  EXPECT_FALSE(Poll().Timer3->isActive());
  EXPECT_TRUE(mount.Received().isEmpty());
  ASSERT_EQ(Link().OpenSerialPort(1), -1);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Poll().IsRunning(); }, linktest::kWait));
  EXPECT_EQ(CycleTexts(), kCycleValues);
}

TEST_F(PositionPollTest, UnpluggingStopsThePollAndKeepsTheBoxes) {
  mountsim::MountSimulator& mount = Mount();
  ASSERT_TRUE(RunCycle());
  mount.SetSilentCommands({"GZ"});
  Poll().Start();
  ASSERT_TRUE(AwaitingStep(3));
  mount.Unplug();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Poll().IsRunning(); }, linktest::kWait));
  EXPECT_FALSE(Link().PortOpen(1));
  EXPECT_EQ(CycleTexts(), kCycleValues);
  QTest::qWait(200);
  EXPECT_FALSE(Poll().IsRunning());
}

TEST_F(PositionPollTest, PollSendsKeepWhatTheUserIsTyping) {
  mountsim::MountSimulator& mount = Mount();
  QLineEdit* sendBox = toolbox::Controls(*toolbox_).Text7[3];
  sendBox->setText(QStringLiteral(":GV"));
  sendBox->setCursorPosition(1);
  ASSERT_TRUE(RunCycle());
  EXPECT_EQ(sendBox->text(), ":GV");
  EXPECT_EQ(sendBox->cursorPosition(), 1);
  EXPECT_EQ(CycleTexts(), kCycleValues);
  EXPECT_EQ(mount.Received(), ":GR#\r:GD#\r:GZ#\r:GA#\r:GS#\r");
}

// Setting-circles mode: steps 1 and 2 repeat, and each reply moves the mark
// onto the projected position and rewrites the card without a redraw.
TEST_F(PositionPollTest, SettingCirclesLoopMovesTheMarkWithoutRedrawingTheChart) {
  mountsim::MountSimulator& mount = Mount();
  mapwin::OverlayBox& mark = mapwin::Tools().Overlays.Image1;
  mark.Width = 2;
  mark.Height = 3;
  toolbox::Controls(*toolbox_).Check13->setChecked(true);
  Poll().Start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return mount.Commands().size() >= 6; }, linktest::kWait));
  EXPECT_EQ(mount.Commands().mid(0, 6),
            QList<QByteArray>({":GR#", ":GD#", ":GR#", ":GD#", ":GR#", ":GD#"}));
  EXPECT_EQ(host_.Card, "Telescope AR=[05 34.5]  DEC=[+22 01]");
  float dec = 22 + 1 / 60.0f;
  float x = 0;
  float y = 0;
  astro::EquatorialToMainChart(5.575f, dec, x, y);
  EXPECT_NEAR(mark.Left + mark.Width / 2, x, 1e-4);
  EXPECT_NEAR(mark.Top - mark.Height / 2, y, 1e-4);
  EXPECT_GT(host_.Repaints, 0);
  EXPECT_TRUE(view_.MainDrawings.empty());

  // The mount moves: the mark follows.
  mount.Model().SetPosition(5.8, 20.5);
  ASSERT_TRUE(QTest::qWaitFor([this] { return host_.Card == "Telescope AR=[05 48.0]  DEC=[+20 30]"; },
                              linktest::kWait));
  dec = 20.5f;
  astro::EquatorialToMainChart(5.8f, dec, x, y);
  EXPECT_NEAR(mark.Left + mark.Width / 2, x, 1e-4);
  EXPECT_NEAR(mark.Top - mark.Height / 2, y, 1e-4);
  EXPECT_TRUE(view_.MainDrawings.empty());
  EXPECT_TRUE(Poll().IsRunning());
  EXPECT_TRUE(Box(5).isEmpty());  // no azimuth asked
  Poll().Stop();
  // The view counts the chart's drawings.
  mapwin::RedrawMainChart();
  EXPECT_EQ(view_.MainDrawings.size(), 1u);
}

TEST_F(PositionPollTest, SettingCirclesMarkWaitsForAPositionAndIgnoresNoReply) {
  mountsim::MountSimulator& mount = Mount();
  mount.SetSilentCommands({"GD"});
  mapwin::OverlayBox& mark = mapwin::Tools().Overlays.Image1;
  mark.Left = 7;
  mark.Top = 8;
  toolbox::Controls(*toolbox_).Check13->setChecked(true);
  Poll().Start();
  ASSERT_TRUE(AwaitingStep(2));
  EXPECT_EQ(Box(0), "05 34.5");
  clock_.Advance(telescope::ReplyWait::TimeLimitMs(toolbox::ReplyDelay));
  // The next R.A. waits one more reply wait for a late declination.
  ASSERT_TRUE(QTest::qWaitFor([this] { return Poll().PollStep == 1; }, linktest::kWait));
  QTest::qWait(300);
  EXPECT_EQ(mount.Commands(), (QList<QByteArray>{":GR#", ":GD#"}));
  clock_.Advance(telescope::ReplyWait::TimeLimitMs(toolbox::ReplyDelay));
  ASSERT_TRUE(AwaitingStep(1));
  EXPECT_EQ(Status(), telescope::kNoReplyText);
  // Without a declination read, nothing moved.
  EXPECT_EQ(mark.Left, 7);
  EXPECT_EQ(mark.Top, 8);
  EXPECT_TRUE(host_.Card.isEmpty());
  Poll().Stop();
}

// Leaving setting-circles mode while a reply is awaited stops the whole
// poll: nothing more goes out, the late reply is not taken, and the mode
// started again begins a clean cycle from the right ascension.
TEST_F(PositionPollTest, LeavingSettingCirclesWhileAReplyIsAwaitedStopsThePoll) {
  mountsim::MountSimulator& mount = Mount();
  mountsim::ReplyFault slow;
  slow.delayMs = 1000;
  mount.SetReplyFault("GD", slow);
  toolbox::Controls(*toolbox_).Check13->setChecked(true);
  ASSERT_TRUE(AwaitingStep(2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return mount.Commands().contains(":GD#"); }, linktest::kWait));
  mount.ClearRecord();
  toolbox::Controls(*toolbox_).Text5[1]->setText(QStringLiteral("kept"));
  toolbox::Controls(*toolbox_).Check13->setChecked(false);
  EXPECT_FALSE(Poll().IsRunning());
  EXPECT_FALSE(Poll().AwaitingReply());
  EXPECT_EQ(Poll().PollStep, 1);
  // The late reply comes and is not taken; nothing more goes out.
  ASSERT_TRUE(QTest::qWaitFor([&] { return mount.Written().contains('#'); }, linktest::kWait));
  QTest::qWait(300);
  EXPECT_TRUE(mount.Commands().isEmpty());
  EXPECT_EQ(Box(1), QStringLiteral("kept"));

  toolbox::Controls(*toolbox_).Check13->setChecked(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return mount.Commands().size() >= 2; }, linktest::kWait));
  EXPECT_EQ(mount.Commands().mid(0, 2), (QList<QByteArray>{":GR#", ":GD#"}));
  toolbox::Controls(*toolbox_).Check13->setChecked(false);
}

// Leaving setting-circles mode between two queries: nothing more is sent,
// and the next "Update" runs a whole cycle from the right ascension.
TEST_F(PositionPollTest, LeavingSettingCirclesBetweenQueriesStopsAndUpdateStartsAfresh) {
  for (int step : {1, 2}) {
    SCOPED_TRACE(step);
    toolbox_.reset();
    mounts_.clear();
    mountsim::MountSimulator& mount = Mount();
    toolbox::Controls(*toolbox_).Check13->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mount.Commands().size() >= 2; }, linktest::kWait));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Poll().Timer2->isActive() && Poll().PollStep == step; }, linktest::kWait));
    toolbox::Controls(*toolbox_).Check13->setChecked(false);
    mount.ClearRecord();
    QTest::qWait(300);
    EXPECT_TRUE(mount.Commands().isEmpty());
    EXPECT_EQ(Poll().PollStep, 1);
    ASSERT_TRUE(RunCycle());
    EXPECT_EQ(mount.Commands(), QList<QByteArray>({":GR#", ":GD#", ":GZ#", ":GA#", ":GS#"}));
    EXPECT_EQ(Poll().PollStep, 1);
  }
}

// The sidereal time answered after its wait ran out, in either precision:
// the next "Update" holds its R.A. query until that late answer has come,
// which shows in the log and is dropped, and then reads the R.A.'s own
// answer; the precision the link knows stays the mount's.
TEST_F(PositionPollTest, ALateAnswerIsNeverReadForTheNextQuery) {
  struct Case {
    Precision precision;
    telescope::CoordinatePrecision known;
    QByteArray raAnswer;
  };
  const Case cases[] = {
      {Precision::Short, telescope::CoordinatePrecision::Short, "05:34.5#"},
      {Precision::Long, telescope::CoordinatePrecision::Long, "05:34:30#"},
  };
  const QByteArray late = "20:04:37#";
  mountsim::MountSimulator& mount = Mount();
  mount.Model().SetSiderealTime(20 + 4 / 60.0 + 37 / 3600.0);
  // The wire in the order the mount saw it.
  QList<QByteArray> wire;
  QObject::connect(&mount, &mountsim::MountSimulator::CommandReceived, &mount,
                   [&wire](const QByteArray& command) { wire.append("> " + command); });
  QObject::connect(&mount, &mountsim::MountSimulator::BytesWritten, &mount,
                   [&wire](const QByteArray& bytes) { wire.append("< " + bytes); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raAnswer.toStdString());
    mount.SetDialect({DegreeSign::Star, c.precision, SecondsMark::Apostrophe});
    wire.clear();
    mountsim::ReplyFault slow;
    slow.delayMs = 300;
    mount.SetReplyFault("GS", slow);
    Link().SetMountPrecision(c.known);
    // The last step of a cycle.
    Poll().PollStep = 5;
    Poll().Start();
    ASSERT_TRUE(AwaitingStep(5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mount.Commands().contains(":GS#"); }, linktest::kWait));
    // The next R.A. is answered as slowly, after the late sidereal time.
    mount.SetReplyFault("GR", slow);
    clock_.Advance(telescope::ReplyWait::TimeLimitMs(toolbox::ReplyDelay));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Poll().IsRunning(); }, linktest::kWait));
    EXPECT_EQ(Box(2), "");
    ASSERT_EQ(Link().MountPrecision(), c.known);
    toolbox::Controls(*toolbox_).Text5[0]->clear();

    Poll().Start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Poll().PollStep == 2; }, linktest::kWait));
    Poll().Stop();
    wire = wire.mid(wire.indexOf("> :GS#") + 1);
    EXPECT_EQ(wire, (QList<QByteArray>{"< " + late, "> :GR#", "< " + c.raAnswer}));
    EXPECT_EQ(Box(0), "05 34.5");
    EXPECT_EQ(Box(2), "");
    EXPECT_EQ(Link().MountPrecision(), c.known);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("[IN1] ") + QString::fromLatin1(late)));
    std::cout << "late :GS# answer, then :GR# (" << (c.precision == Precision::Long ? "long" : "short")
              << "):";
    for (const QByteArray& seen : wire) std::cout << "  " << seen.toStdString();
    std::cout << "\n";
  }
}

// A reply that came while the collector had not yet moved it on is not lost
// when another command goes out meanwhile (a rate, a pad button): the poll
// still reads it, and the log shows it before that command.
TEST_F(PositionPollTest, ACommandSentWhileAReplyWaitsInTheInputKeepsIt) {
  mountsim::MountSimulator& mount = Mount();
  QTimer* collector = toolbox::Controls(*toolbox_).Timer1;
  QObject::connect(&mount, &mountsim::MountSimulator::CommandReceived, &mount, [collector](const QByteArray& command) {
    if (command == ":GR#") collector->setInterval(60000);
  });
  Poll().Start();
  ASSERT_TRUE(QTest::qWaitFor([this] { return Link().PortInput(1) == "05:34.5#"; }, linktest::kWait));
  Link().SendCommand(QStringLiteral(":RG#"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return Poll().PollStep == 2; }, linktest::kWait));
  Poll().Stop();
  EXPECT_EQ(Box(0), "05 34.5");
  const QStringList log = LogLines();
  const qsizetype in = log.indexOf(QStringLiteral("[IN1] 05:34.5#"));
  EXPECT_GE(in, 0);
  EXPECT_LT(in, log.indexOf(QStringLiteral("[OUT1] :RG##")));
}

// Not asserted: how often the mark moves in setting-circles mode with the
// default timers, for the record.
TEST_F(PositionPollTest, SettingCirclesMarkRateIsMeasured) {
  Mount();
  toolbox::Controls(*toolbox_).Check13->setChecked(true);
  Poll().Start();
  ASSERT_TRUE(QTest::qWaitFor([this] { return host_.Repaints > 0; }, linktest::kWait));
  const int first = host_.Repaints;
  QElapsedTimer since;
  since.start();
  QTest::qWait(3000);
  const double perSecond = (host_.Repaints - first) * 1000.0 / static_cast<double>(since.elapsed());
  Poll().Stop();
  RecordProperty("MarkMovesPerSecond", QString::number(perSecond, 'f', 2).toStdString());
  std::cout << "setting-circles mark moves per second: " << perSecond << "\n";
  EXPECT_GT(perSecond, 0);
}

}  // namespace
