// Slew and synchronise against the simulated mount as strict mounts answer
// them: the target in the form of the mount's precision, each answer read
// before the next command, refusals and silence shown in the status lines
// with nothing further sent, and the poll and the exchanges taking turns.
#include "map_link_fixture.h"

#include "catalog/active_object.h"
#include "mapwin/map_tools.h"
#include "platform/prompts.h"
#include "telescope/position_poll.h"
#include "telescope/target_exchange.h"
#include "telescope/telescope_commands.h"
#include "toolbox/toolbox_tables.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>

namespace exchangetest {
namespace {

using mountsim::Precision;
using telescope::TargetExchange;

const QString kSyncText = QStringLiteral(
    "IMPORTANT: Synchronising assumes that you are completely sure\r\n"
    "about the identity of what the telescope points. A wrong identification\r\n"
    "could produce abnormal slews and severe damages to the telescope\r\n\r\n"
    "So, are you sure you want to synchronise? (yes to proceed, no to cancel)");
const QString kConnectedText = telescope::LinkStatusText(telescope::LinkState::Connected, 1);

// The mount on its meridian at latitude 45: the target 05 34.5 +22 01 stands
// high, 18 00.0 +00 00 below the horizon.
constexpr double kLst = 5.575;

class TargetExchangeTest : public telescopetest::MapLinkTest {
 protected:
  // A mount in `precision` (refusing the other form when `strict`) behind
  // COM1, connected; the chart centred on the mount and the target boxes
  // holding 05 34.5 +22 01.
  mountsim::MountSimulator& Mount(Precision precision, bool strict) {
    mountsim::MountSimulator& mount = ConnectedOnCom1();
    mount.SetTickInterval(20);
    mount.Model().SetSite(45, 0);
    mount.Model().SetSiderealTime(kLst);
    mount.Model().SetPosition(5.5, 21.5);
    mount.Model().SetStrictForms(strict);
    mount.SetDialect({mountsim::DegreeSign::Byte0xDF, precision, mountsim::SecondsMark::Colon});
    core::CurrentChartState.CentreRA = 5.5f;
    core::CurrentChartState.CentreDec = 22.0f;
    core::CurrentChartState.FieldOfView = 20;
    mapwin::SetProjectionCentre();
    SetTarget(QStringLiteral("05 34.5"), QStringLiteral("+22 01"));
    return mount;
  }

  TargetExchange& Exchange() { return TargetExchange::Of(*toolbox::TelescopeTab()); }
  telescope::PositionPoll& Poll() { return telescope::PositionPoll::Of(*toolbox::TelescopeTab()); }
  void Click(int i) { QTest::mouseClick(toolbox::Controls(*toolbox_).Command9[static_cast<std::size_t>(i)], Qt::LeftButton); }
  QString LinkStatus() const { return toolbox::Controls(*toolbox_).Label9[2]->text(); }
  void SetTarget(const QString& ra, const QString& dec) {
    toolbox::Controls(*toolbox_).Text5[3]->setText(ra);
    toolbox::Controls(*toolbox_).Text5[4]->setText(dec);
  }

  // Runs the slew button and waits for the exchange to end.
  bool SlewAndWait() {
    toolbox::Controls(*toolbox_).Command9[2]->setEnabled(true);
    Click(2);
    return QTest::qWaitFor([this] { return !Exchange().Busy(); }, linktest::kWait);
  }
  // Runs "Syncronise" with Yes (asked only while a target is accepted).
  bool SyncAndWait(bool asked) {
    if (asked) {
      prompts_.ExpectMessage(kSyncText, QStringLiteral("Confirmation request"), platform::Buttons::YesNo,
                             platform::Answer::Yes);
    }
    Click(1);
    prompts_.VerifyDone();
    return QTest::qWaitFor([this] { return !Exchange().Busy(); }, linktest::kWait);
  }

  // Lets the wait of a silent mount pass on the fake clock.
  bool ExpireWait() {
    QTest::qWait(200);
    clock_.Advance(telescope::ReplyWait::TimeLimitMs(toolbox::ReplyDelay));
    return QTest::qWaitFor([this] { return !Exchange().Busy(); }, linktest::kWait);
  }

  // The status lines after a command that failed with `text`.
  void ExpectShown(const QString& text) {
    EXPECT_EQ(LinkStatus(), kConnectedText + QStringLiteral("\r\n") + text);
    EXPECT_EQ(Status(), text);
  }
};

// The mount's bytes as a log shows them: codes below 32 or above 126 as [n].
std::string Shown(const QByteArray& bytes) {
  std::string text;
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    text += code < 32 || code > 126 ? "[" + std::to_string(code) + "]" : std::string(1, byte);
  }
  return text;
}

// In either precision, with a strict mount: the precision is asked first,
// the target goes in its form, every answer comes before the next command,
// the mount reaches the target, the map follows, and a synchronise then
// sets the mount on that target.
TEST_F(TargetExchangeTest, StrictMountsReachTheTargetInEitherPrecisionAndSyncOnIt) {
  struct Case {
    Precision precision;
    QList<QByteArray> commands;
    QByteArray answers;
  };
  const Case cases[] = {
      {Precision::Short, {":GR#", ":Sr05:34.5#", ":Sd+22\xDF" "01#", ":MS#"}, "05:30.0#110"},
      {Precision::Long, {":GR#", ":Sr05:34:30#", ":Sd+22\xDF" "01:00#", ":MS#"}, "05:30:00#110"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.precision == Precision::Long ? "long" : "short");
    toolbox_.reset();
    mounts_.clear();
    mountsim::MountSimulator& mount = Mount(c.precision, true);
    mapwin::Tools().Overlays.Image1.Visible = false;
    catalog::ActiveObject.RaText = QStringLiteral("05 34.5");
    catalog::ActiveObject.DecText = QStringLiteral("+22 01");
    ASSERT_TRUE(SlewAndWait());
    EXPECT_EQ(mount.Commands(), c.commands);
    EXPECT_EQ(mount.Written(), c.answers);
    std::cout << (c.precision == Precision::Long ? "long" : "short") << " precision slew, to the mount: "
              << Shown(mount.Received()) << "  from the mount: " << Shown(mount.Written()) << "\n";
    EXPECT_EQ(LinkStatus(), kConnectedText);
    EXPECT_TRUE(Exchange().TargetAccepted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mount.IsMoving(); }, linktest::kWait));
    EXPECT_NEAR(mount.Model().RightAscension(), 5.575, 1e-9);
    EXPECT_NEAR(mount.Model().Declination(), 22 + 1 / 60.0, 1e-9);
    EXPECT_NEAR(core::CurrentChartState.CentreRA, 5.575, 1e-5);
    EXPECT_EQ(catalog::ActiveObject.Name1, QStringLiteral("[Custom]"));

    // Pushed off by hand, then synchronised on the target.
    mount.Model().SetPosition(5.6, 22.5);
    mount.ClearRecord();
    ASSERT_TRUE(SyncAndWait(true));
    EXPECT_EQ(mount.Commands().value(0), ":CM#");
    EXPECT_NEAR(mount.Model().RightAscension(), 5.575, 1e-9);
    EXPECT_NEAR(mount.Model().Declination(), 22 + 1 / 60.0, 1e-9);
    EXPECT_EQ(LinkStatus(), kConnectedText + QStringLiteral("\r\nSynchronised: Coordinates     matched."));
  }
}

// The precision follows the mount: the poll's replies tell it, and ":U#"
// typed in the terminal makes the next slew ask again.
TEST_F(TargetExchangeTest, ThePrecisionFollowsThePollAndThePrecisionSwitch) {
  mountsim::MountSimulator& mount = Mount(Precision::Short, true);
  Poll().Start();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Poll().IsRunning(); }, linktest::kWait));
  EXPECT_EQ(Link().MountPrecision(), telescope::CoordinatePrecision::Short);
  mount.ClearRecord();
  ASSERT_TRUE(SlewAndWait());
  EXPECT_EQ(mount.Commands(), (QList<QByteArray>{":Sr05:34.5#", ":Sd+22\xDF" "01#", ":MS#"}));

  toolbox::Controls(*toolbox_).Text7[3]->setText(QStringLiteral(":U#"));
  Link().SerialSend(telescope::SendOrigin::Terminal);
  ASSERT_TRUE(QTest::qWaitFor([&] { return mount.Model().CurrentDialect().precision == Precision::Long; },
                              linktest::kWait));
  EXPECT_EQ(Link().MountPrecision(), telescope::CoordinatePrecision::Unknown);
  mount.ClearRecord();
  SetTarget(QStringLiteral("06 00.0"), QStringLiteral("+10 30"));
  ASSERT_TRUE(SlewAndWait());
  EXPECT_EQ(mount.Commands(), (QList<QByteArray>{":GR#", ":Sr06:00:00#", ":Sd+10\xDF" "30:00#", ":MS#"}));
  EXPECT_EQ(LinkStatus(), kConnectedText);
}

// A refused target or slew shows its reason, sends nothing more, leaves the
// map and the target mark as they were, and a synchronise then sends
// nothing: the mount does not hold the user's target.
TEST_F(TargetExchangeTest, RefusalsShowTheirReasonAndSendNoSlewOrSync) {
  struct Case {
    const char* what;
    const char* ra;
    mountsim::SlewAnswer slewAnswer;
    QByteArray scriptedCommand;  // answered with scriptedAnswer when set
    QByteArray scriptedAnswer;
    bool splitAndLate;  // the answer to ":MS#" in three pieces, late
    QList<QByteArray> commands;
    QString shown;
  };
  const QList<QByteArray> all = {":Sr05:34.5#", ":Sd+22\xDF" "01#", ":MS#"};
  const Case cases[] = {
      {"R.A. refused", "05 34.5", mountsim::SlewAnswer::Automatic, "Sr", "0", false, all.mid(0, 1),
       "Target R.A. refused by the telescope"},
      {"DEC. refused", "05 34.5", mountsim::SlewAnswer::Automatic, "Sd", "0", false, all.mid(0, 2),
       "Target DEC. refused by the telescope"},
      {"below the horizon", "18 00.0", mountsim::SlewAnswer::Automatic, "", "", false,
       {":Sr18:00.0#", ":Sd+22\xDF" "01#", ":MS#"}, "Slew refused by the telescope: Object Below Horizon"},
      {"above the limit", "05 34.5", mountsim::SlewAnswer::AboveLimit, "", "", false, all,
       "Slew refused by the telescope: Object above higher limit"},
      {"a refusal split and late", "05 34.5", mountsim::SlewAnswer::BelowHorizon, "", "", true, all,
       "Slew refused by the telescope: Object Below Horizon"},
      {"an unexpected answer", "05 34.5", mountsim::SlewAnswer::Automatic, "Sr", "#?", false, all.mid(0, 1),
       "Unexpected answer from the telescope: ?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    toolbox_.reset();
    mounts_.clear();
    mountsim::MountSimulator& mount = Mount(Precision::Short, true);
    Link().SetMountPrecision(telescope::CoordinatePrecision::Short);
    mount.Model().SetSlewAnswer(c.slewAnswer);
    if (!c.scriptedAnswer.isEmpty()) linktest::ScriptReply(mount, c.scriptedCommand, c.scriptedAnswer);
    if (c.splitAndLate) {
      mountsim::ReplyFault late;
      late.delayMs = 150;
      late.splitAt = {1, 8};
      late.pieceDelayMs = 120;
      mount.SetReplyFault("MS", late);
    }
    SetTarget(QString::fromLatin1(c.ra), QStringLiteral("+22 01"));
    const mapwin::OverlayBox mark = mapwin::Tools().Overlays.Image1;
    ASSERT_TRUE(mark.Visible);
    const float centreRa = core::CurrentChartState.CentreRA;
    ASSERT_TRUE(SlewAndWait());
    QTest::qWait(100);
    EXPECT_EQ(mount.Commands(), c.commands);
    ExpectShown(c.shown);
    EXPECT_FALSE(mount.IsMoving());
    EXPECT_EQ(core::CurrentChartState.CentreRA, centreRa);
    EXPECT_TRUE(toolbox::Controls(*toolbox_).Check6->isChecked());
    EXPECT_TRUE(mapwin::Tools().Overlays.Image1.Visible);
    EXPECT_EQ(mapwin::Tools().Overlays.Image1.Left, mark.Left);
    EXPECT_TRUE(toolbox::Controls(*toolbox_).Command9[2]->isEnabled());

    // Synchronise: only while the mount holds an accepted target.
    const bool accepted = c.commands.size() == 3;
    EXPECT_EQ(Exchange().TargetAccepted(), accepted);
    mount.ClearRecord();
    ASSERT_TRUE(SyncAndWait(accepted));
    QTest::qWait(100);
    EXPECT_EQ(mount.Commands().mid(0, 1), accepted ? QList<QByteArray>{":CM#"} : QList<QByteArray>{});
    if (!accepted) ExpectShown(telescope::kNoTargetAcceptedText);
  }
}

// A mount that does not answer within the wait: "No answer from the
// telescope", and nothing further is sent.
TEST_F(TargetExchangeTest, NoAnswerWithinTheWaitEndsTheCommand) {
  struct Case {
    const char* what;
    QList<QByteArray> silent;
    bool precisionKnown;
    QList<QByteArray> commands;
  };
  const Case cases[] = {
      {"to the precision query", {"GR"}, false, {":GR#"}},
      {"to the target", {"Sr"}, true, {":Sr05:34.5#"}},
      {"to the slew", {"MS"}, true, {":Sr05:34.5#", ":Sd+22\xDF" "01#", ":MS#"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    toolbox_.reset();
    mounts_.clear();
    mountsim::MountSimulator& mount = Mount(Precision::Short, false);
    if (c.precisionKnown) Link().SetMountPrecision(telescope::CoordinatePrecision::Short);
    mount.SetSilentCommands(c.silent);
    toolbox::Controls(*toolbox_).Command9[2]->setEnabled(true);
    Click(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mount.Commands().size() == c.commands.size(); }, linktest::kWait));
    EXPECT_TRUE(Exchange().Busy());
    ASSERT_TRUE(ExpireWait());
    QTest::qWait(100);
    EXPECT_EQ(mount.Commands(), c.commands);
    ExpectShown(telescope::kNoAnswerText);
    EXPECT_TRUE(toolbox::Controls(*toolbox_).Check6->isChecked());
  }
  // A synchronise that gets no answer says so too.
  mountsim::MountSimulator& mount = *mounts_.back();
  mount.SetSilentCommands({});
  ASSERT_TRUE(SlewAndWait());
  mount.SetSilentCommands({"CM"});
  mount.ClearRecord();
  prompts_.ExpectMessage(kSyncText, QStringLiteral("Confirmation request"), platform::Buttons::YesNo,
                         platform::Answer::Yes);
  Click(1);
  ASSERT_TRUE(ExpireWait());
  EXPECT_EQ(mount.Commands().value(0), ":CM#");
  ExpectShown(telescope::SyncStatusText(std::nullopt));
}

// In setting-circles mode the poll runs without end; a slew from the map's
// menu goes out between two of its queries, each command after the answer
// of the one before, and the poll goes on afterwards.
TEST_F(TargetExchangeTest, ThePollAndASlewTakeTurns) {
  mountsim::MountSimulator& mount = Mount(Precision::Short, false);
  mountsim::ReplyFault slow;
  slow.delayMs = 150;
  slow.persistent = true;
  mount.SetReplyFault("GD", slow);
  toolbox::Controls(*toolbox_).Check13->setChecked(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return mount.Commands().contains(":GD#") && Poll().AwaitingReply(); },
                              linktest::kWait));
  catalog::ActiveObject.RaText = QStringLiteral("05 34.5");
  catalog::ActiveObject.DecText = QStringLiteral("+22 01");
  core::Hooks().Telescope.SlewToActiveObject();
  // The declination's reply is still awaited: nothing goes out before it.
  const qsizetype before = mount.Commands().size();
  EXPECT_TRUE(Exchange().Busy());
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Exchange().Busy(); }, linktest::kWait));
  ASSERT_TRUE(QTest::qWaitFor([&] { return mount.Commands().size() >= before + 5; }, linktest::kWait));
  const QList<QByteArray> after = mount.Commands().mid(before);
  EXPECT_EQ(after.mid(0, 3), (QList<QByteArray>{":Sr05:34.5#", ":Sd+22\xDF" "01#", ":MS#"}));
  EXPECT_EQ(after.at(3), ":GR#");
  EXPECT_EQ(LinkStatus(), kConnectedText);
  toolbox::Controls(*toolbox_).Check13->setChecked(false);
}

// Stop pressed while a slew's commands are still going out to a mount that
// answers late (the command in flight is the precision query or the R.A.):
// the stop commands go out and nothing of the slew after them, even once
// the late answer has come; the status says the slew was stopped, and the
// map and the target mark stay.
TEST_F(TargetExchangeTest, StopEndsASlewWhoseTargetIsStillBeingSent) {
  struct Case {
    Precision precision;
    int delayMs;
    bool precisionKnown;
    QByteArray inFlight;
    QByteArray lateAnswer;
  };
  const Case cases[] = {
      {Precision::Short, 150, true, ":Sr05:34.5#", "1"},    {Precision::Short, 400, true, ":Sr05:34.5#", "1"},
      {Precision::Short, 700, true, ":Sr05:34.5#", "1"},    {Precision::Long, 150, true, ":Sr05:34:30#", "1"},
      {Precision::Long, 400, true, ":Sr05:34:30#", "1"},    {Precision::Long, 700, true, ":Sr05:34:30#", "1"},
      {Precision::Short, 150, false, ":GR#", "05:30.0#"}, {Precision::Long, 700, false, ":GR#", "05:30:00#"},
  };
  const QList<QByteArray> stops = {":Q#", ":Qn#", ":Qw#", ":Qs#", ":Qe#"};
  mountsim::MountSimulator& mount = Mount(Precision::Short, true);
  for (const Case& c : cases) {
    const std::string what = std::string(c.precision == Precision::Long ? "long" : "short") + ", " +
                             std::to_string(c.delayMs) + " ms, " + c.inFlight.toStdString() + " in flight";
    SCOPED_TRACE(what);
    mount.SetDialect({mountsim::DegreeSign::Byte0xDF, c.precision, mountsim::SecondsMark::Colon});
    mount.ClearRecord();
    Link().SetMountPrecision(telescope::CoordinatePrecision::Unknown);
    if (c.precisionKnown) {
      Link().SetMountPrecision(c.precision == Precision::Long ? telescope::CoordinatePrecision::Long
                                                              : telescope::CoordinatePrecision::Short);
    }
    mount.SetReplyDelay(c.delayMs);
    const float centreRa = core::CurrentChartState.CentreRA;
    toolbox::Controls(*toolbox_).Command9[2]->setEnabled(true);
    Click(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mount.Commands().isEmpty(); }, linktest::kWait));
    QTest::mouseClick(toolbox::Controls(*toolbox_).Command8[4], Qt::LeftButton);
    EXPECT_FALSE(Exchange().Busy());
    ExpectShown(telescope::kSlewStoppedText);
    // The late answer to the command in flight comes; nothing follows it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mount.Written() == c.lateAnswer; }, linktest::kWait));
    QTest::qWait(200);
    EXPECT_EQ(mount.Commands(), QList<QByteArray>{c.inFlight} + stops);
    EXPECT_EQ(mount.Written(), c.lateAnswer);
    EXPECT_FALSE(mount.IsMoving());
    EXPECT_EQ(LinkStatus(), kConnectedText + QStringLiteral("\r\n") + telescope::kSlewStoppedText);
    EXPECT_FALSE(Exchange().TargetAccepted());
    EXPECT_EQ(core::CurrentChartState.CentreRA, centreRa);
    EXPECT_TRUE(toolbox::Controls(*toolbox_).Check6->isChecked());
    std::cout << "stopped slew (" << what << "), to the mount: " << Shown(mount.Received())
              << "  from the mount: " << Shown(mount.Written()) << "\n";
  }
}

// Stop pressed when the mount's answer to the command in flight has come but
// the collector has not yet moved it on: that answer is read, and a refusal
// is shown as the mount gave it; nothing more of the slew goes out.
TEST_F(TargetExchangeTest, StopShowsTheAnswerThatHadAlreadyCome) {
  struct Case {
    const char* what;
    mountsim::SlewAnswer slewAnswer;
    QByteArray scriptedCommand;  // answered with scriptedAnswer when set
    QByteArray scriptedAnswer;
    QList<QByteArray> sent;  // the last one is in flight when Stop is pressed
    QString shown;
    bool accepted;
  };
  const QList<QByteArray> all = {":Sr05:34.5#", ":Sd+22\xDF" "01#", ":MS#"};
  // The scripted refusal comes last: the mount keeps its script.
  const Case cases[] = {
      {"R.A. accepted", mountsim::SlewAnswer::Accept, "", "", all.mid(0, 1), telescope::kSlewStoppedText, false},
      {"DEC. accepted", mountsim::SlewAnswer::Accept, "", "", all.mid(0, 2), telescope::kSlewStoppedText, true},
      {"slew refused", mountsim::SlewAnswer::BelowHorizon, "", "", all,
       QStringLiteral("Slew refused by the telescope: Object Below Horizon"), true},
      {"slew started", mountsim::SlewAnswer::Accept, "", "", all, telescope::kSlewStoppedText, true},
      {"R.A. refused", mountsim::SlewAnswer::Accept, "Sr", "0", all.mid(0, 1),
       telescope::TargetRefusedText(true), false},
  };
  const QList<QByteArray> stops = {":Q#", ":Qn#", ":Qw#", ":Qs#", ":Qe#"};
  mountsim::MountSimulator& mount = Mount(Precision::Short, true);
  Link().SetMountPrecision(telescope::CoordinatePrecision::Short);
  QTimer* collector = toolbox::Controls(*toolbox_).Timer1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mount.ClearRecord();
    mount.Model().SetSlewAnswer(c.slewAnswer);
    // Once the command in flight has gone out, the collector waits: its
    // whole answer stays in the port's input.
    collector->setInterval(100);
    qsizetype answerFrom = -1;
    const QMetaObject::Connection inFlight = QObject::connect(
        &mount, &mountsim::MountSimulator::CommandReceived, &mount,
        [&c, &mount, &answerFrom, collector](const QByteArray& command) {
          if (command != c.sent.last()) return;
          collector->setInterval(60000);
          answerFrom = mount.Written().size();
        });
    if (!c.scriptedAnswer.isEmpty()) linktest::ScriptReply(mount, c.scriptedCommand, c.scriptedAnswer);
    toolbox::Controls(*toolbox_).Command9[2]->setEnabled(true);
    Click(2);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return answerFrom >= 0 && !Link().PortInput(1).isEmpty() &&
                 Link().PortInput(1).toLatin1() == mount.Written().mid(answerFrom);
        },
        linktest::kWait));
    QObject::disconnect(inFlight);
    EXPECT_EQ(mount.Commands(), c.sent);
    const QString answer = Link().PortInput(1);
    QTest::mouseClick(toolbox::Controls(*toolbox_).Command8[4], Qt::LeftButton);
    EXPECT_FALSE(Exchange().Busy());
    ExpectShown(c.shown);
    EXPECT_EQ(Exchange().TargetAccepted(), c.accepted);
    // The answer shows in the log ahead of the stops.
    const QStringList log = LogLines();
    const qsizetype in = log.lastIndexOf(telescope::ReceivedLogLines(1, answer, true).value(0));
    EXPECT_GE(in, 0);
    EXPECT_LT(in, log.lastIndexOf(QStringLiteral("[OUT1] :Q##")));
    QTest::qWait(200);
    EXPECT_EQ(mount.Commands(), c.sent + stops);
    EXPECT_FALSE(mount.IsMoving());
  }
}

}  // namespace
}  // namespace exchangetest
