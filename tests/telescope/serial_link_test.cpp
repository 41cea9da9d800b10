// The serial link against a simulated mount: what a send puts on the wire
// and shows, what the collector and its timer do with what comes back, the
// bounds of the log and the IN box, and a hang-up.
#include "link_fixture.h"

#include <QSignalSpy>

namespace linktest {
namespace {

using telescope::PortLoss;

struct SendCase {
  const char* Name;
  QString Typed;
  bool Codes;
  QByteArray Wire;
  QString Logged;
  QString Out;
};

TEST_F(LinkTest, SendPutsTheTextAndACarriageReturnOnTheWireAndShowsIt) {
  mountsim::MountSimulator& mount = ConnectMountOnCom1();
  // The carriage return that ends a send is shown as a second #, so :GR# appears as :GR## in the
  // log. With the codes box ticked the OUT box spells it as [13], while the log line stays the
  // same. The byte string is written in two pieces because a hex escape takes in every hex digit
  // that follows it: DF directly before 01 would be read as one number.
  const std::vector<SendCase> cases = {
      {"plain", QStringLiteral(":GR#"), false, ":GR#\r", QStringLiteral("[OUT1] :GR##"), QStringLiteral(":GR##")},
      {"codes", QStringLiteral(":GR#"), true, ":GR#\r", QStringLiteral("[OUT1] :GR##"),
       QStringLiteral(":GR# [13] \n:GR##")},
      {"code page", QStringLiteral(":Sd+22\u00DF01#"), false, ":Sd+22\xDF" "01#\r",
       QStringLiteral("[OUT1] :SD+22\u00DF01##"), QStringLiteral(":SD+22\u00DF01##")},
  };
  for (const SendCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Without this the size wait below could be met at once by the bytes of the row before.
    mount.ClearRecord();
    toolbox::Controls(*toolbox_).Check5[2]->setChecked(c.Codes);
    Send(c.Typed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mount.Received().size() >= c.Wire.size(); }, kWait));
    EXPECT_EQ(mount.Received(), c.Wire);
    EXPECT_EQ(LogLines().value(LogLines().size() - 1), c.Logged);
    EXPECT_EQ(OutBox(), c.Out);
    EXPECT_TRUE(toolbox::Controls(*toolbox_).Text7[3]->text().isEmpty());
    EXPECT_TRUE(toolbox::Controls(*toolbox_).Timer1->isActive());
  }
}

TEST_F(LinkTest, SendOnAClosedPortWritesNothing) {
  mountsim::MountSimulator& mount = ConnectMountOnCom1();
  Link().ClosePort(1);
  Send(QStringLiteral(":GR#"));
  // Nothing may happen here, so there is no condition to wait on; a fixed pause gives a wrongly
  // sent byte the time to reach the mount. The send box is emptied all the same, and the refusal
  // goes to the status line, not to the log.
  QTest::qWait(100);
  EXPECT_EQ(mount.Received(), QByteArray());
  EXPECT_EQ(Status(), QStringLiteral("Port is closed"));
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Text7[3]->text().isEmpty());
  EXPECT_TRUE(LogLines().isEmpty());
}

// Only the terminal's own sends give the send box the focus.
TEST_F(LinkTest, ProgramSendsLeaveTheFocusAlone) {
  ConnectMountOnCom1();
  toolbox_->show();
  toolbox::Controls(*toolbox_).Text6->setFocus();
  ASSERT_EQ(toolbox_->focusWidget(), toolbox::Controls(*toolbox_).Text6);
  Send(QStringLiteral(":GR#"));
  EXPECT_EQ(toolbox_->focusWidget(), toolbox::Controls(*toolbox_).Text6);
  toolbox::Controls(*toolbox_).Text7[3]->setText(QStringLiteral(":GD#"));
  Link().SerialSend(telescope::SendOrigin::Terminal);
  EXPECT_EQ(toolbox_->focusWidget(), toolbox::Controls(*toolbox_).Text7[3]);
}

struct EchoCase {
  const char* Name;
  QByteArray Reply;
  QStringList Lines;
  QString In;
};

TEST_F(LinkTest, EchoLogsWhatArrivesLineByLine) {
  mountsim::MountSimulator& mount = ConnectMountOnCom1();
  // A carriage return ends a log line and is written as [13] there, but as # in the IN box: A,
  // return, B gives two log lines and A#B. A tail of blanks gets no log line of its own, yet stays
  // in the IN box.
  const std::vector<EchoCase> cases = {
      {"reply", "12:34.5#", {QStringLiteral("[IN1] 12:34.5#")}, QStringLiteral("12:34.5#")},
      {"carriage return", "A\rB", {QStringLiteral("[IN1] A [13] "), QStringLiteral("[IN1] B")}, QStringLiteral("A#B")},
      {"blank tail", "C\r  ", {QStringLiteral("[IN1] C [13] ")}, QStringLiteral("C#  ")},
      {"upper case shown", "abc#", {QStringLiteral("[IN1] ABC#")}, QStringLiteral("ABC#")},
  };
  for (const EchoCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Send(QStringLiteral(":Q#"));
    // Counted after the send, so that its own [OUT1] line is not taken for an echoed one.
    const int before = static_cast<int>(LogLines().size());
    Link().TelescopeReply().clear();
    mount.WriteLater(c.Reply);
    ASSERT_TRUE(QTest::qWaitFor([&] { return LogLines().size() >= before + c.Lines.size(); }, kWait));
    // The wait above ends with the last expected line; this pause lets a surplus line come in,
    // which mid(before) would then show.
    QTest::qWait(250);
    EXPECT_EQ(LogLines().mid(before), c.Lines);
    EXPECT_EQ(InBox(), c.In);
    // The reply keeps what arrived, lower case too.
    EXPECT_EQ(Link().TelescopeReply(), QString::fromLatin1(c.Reply));
    EXPECT_TRUE(Link().PortInput(1).isEmpty());
  }
}

// "Send Ucase" changes what is shown, never the pending input.
TEST_F(LinkTest, PendingInputKeepsLowerCase) {
  mountsim::MountSimulator& mount = ConnectMountOnCom1();
  mount.WriteLater("abc#");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Link().PortInput(1).isEmpty(); }, kWait));
  EXPECT_EQ(Link().PortInput(1), QStringLiteral("abc#"));
  EXPECT_EQ(InBox(), QStringLiteral("ABC#"));
}

struct OtherPortCase {
  const char* Name;
  bool Exclusive;
  QStringList Lines;
  QString Reply;
};

// Both ports are open and port 1 is active while the mount on port 2 writes. With Check5[0] ticked
// those characters vanish; unticked, they are logged as [IN2] and join the telescope reply. In
// neither case do they show in the IN box or stay pending.
TEST_F(LinkTest, ExclusiveDropsTheOtherPortsCharacters) {
  mountsim::MountSimulator& first = NewMount();
  mountsim::MountSimulator& second = NewMount();
  MapSlots({first.SlavePath(), second.SlavePath(), Absent(3), Absent(4)});
  Create();
  const std::vector<OtherPortCase> cases = {
      {"exclusive", true, {}, QString()},
      {"shared", false, {QStringLiteral("[IN2] ZZ#")}, QStringLiteral("zz#")},
  };
  for (const OtherPortCase& c : cases) {
    SCOPED_TRACE(c.Name);
    core::ActivePort = 1;
    ASSERT_EQ(Link().OpenSerialPort(1), -1);
    ASSERT_EQ(Link().OpenSerialPort(2), -1);
    toolbox::Controls(*toolbox_).Check5[0]->setChecked(c.Exclusive);
    Send(QStringLiteral(":Q#"));
    // Cleared after the send, so that its [OUT1] line is gone and the log can be compared as a
    // whole.
    toolbox::Controls(*toolbox_).List1->clear();
    Link().TelescopeReply().clear();
    second.WriteLater("zz#");
    QTest::qWait(400);
    EXPECT_EQ(LogLines(), c.Lines);
    EXPECT_EQ(Link().TelescopeReply(), c.Reply);
    EXPECT_TRUE(Link().PortInput(2).isEmpty());
    EXPECT_TRUE(InBox().isEmpty());
  }
}

// With "Echo" unticked each tick moves the pending input once: a reply split
// across a tick reaches the telescope reply whole, once.
TEST_F(LinkTest, WithoutEchoASplitReplyArrivesOnce) {
  mountsim::MountSimulator& mount = ConnectMountOnCom1();
  toolbox::Controls(*toolbox_).Check5[1]->setChecked(false);
  // 12.575 hours is 12 h and 0.575 x 60 = 34.5 minutes, hence the reply 12:34.5# expected below.
  mount.Model().SetPosition(12.575, 0);
  mountsim::ReplyFault split;
  // The reply is cut at offset 4 and the second piece is held back 350 ms, so 12:3 is collected
  // before 4.5# arrives. Had the first piece stayed pending after its tick, the reply would hold
  // it twice.
  split.splitAt = {4};
  split.pieceDelayMs = 350;
  mount.SetReplyFault("GR", split);
  Send(QStringLiteral(":GR#"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Link().TelescopeReply().contains(QLatin1Char('#')); }, kWait));
  QTest::qWait(300);
  EXPECT_EQ(Link().TelescopeReply(), QStringLiteral("12:34.5#"));
  EXPECT_TRUE(Link().PortInput(1).isEmpty());
  EXPECT_EQ(LogLines(), QStringList{QStringLiteral("[OUT1] :GR##")});
}

struct LogCase {
  int Lines;
  int After;
  QString First;
};

TEST_F(LinkTest, LogDropsItsOldestFortyPastEightyLines) {
  Create();
  const std::vector<LogCase> cases = {
      {80, 81, QStringLiteral("line 1")},
      {81, 42, QStringLiteral("line 41")},
      {10, 11, QStringLiteral("line 1")},
  };
  for (const LogCase& c : cases) {
    SCOPED_TRACE(c.Lines);
    toolbox::Controls(*toolbox_).List1->clear();
    // Filled through the widget itself, so that the AddLogLine call below is the only one that can
    // trim.
    for (int i = 1; i <= c.Lines; ++i) toolbox::Controls(*toolbox_).List1->addItem(QStringLiteral("line %1").arg(i));
    Link().AddLogLine(QStringLiteral("new"));
    EXPECT_EQ(toolbox::Controls(*toolbox_).List1->count(), c.After);
    EXPECT_EQ(toolbox::Controls(*toolbox_).List1->item(0)->text(), c.First);
    EXPECT_EQ(toolbox::Controls(*toolbox_).List1->item(toolbox::Controls(*toolbox_).List1->count() - 1)->text(), QStringLiteral("new"));
  }
}

TEST_F(LinkTest, InBoxPastFiftyThousandIsEmptiedWithThePendingInput) {
  mountsim::MountSimulator& mount = ConnectMountOnCom1();
  // One character past the limit is still taken in and shown. The text is thrown away only when
  // the next characters arrive and find it too long: the run of x goes, from the pending input and
  // the box alike, and y# alone remains.
  mount.WriteLater(QByteArray(telescope::kSerialTextLimit + 1, 'x'));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return Link().PortInput(1).size() > telescope::kSerialTextLimit; }, kFloodWait));
  EXPECT_EQ(InBox().size(), telescope::kSerialTextLimit + 1);
  mount.WriteLater("y#");
  ASSERT_TRUE(QTest::qWaitFor([&] { return Link().PortInput(1).endsWith(QLatin1Char('#')); }, kWait));
  EXPECT_EQ(Link().PortInput(1), QStringLiteral("y#"));
  EXPECT_EQ(InBox(), QStringLiteral("Y#"));
}

// A flood that nobody queries keeps the telescope reply bounded.
TEST_F(LinkTest, TelescopeReplyStaysBounded) {
  mountsim::MountSimulator& mount = ConnectMountOnCom1();
  toolbox::Controls(*toolbox_).Check5[1]->setChecked(false);
  Send(QStringLiteral(":Q#"));
  const qsizetype before = mount.Written().size();
  // Three chunks of 30000 characters, started 0, 150 and 300 ms from now, make the 90000 awaited
  // below.
  for (int i = 0; i < 3; ++i) mount.WriteLater(QByteArray(30000, 'z'), 150 * i);
  // Waits for the limit and for the last chunk to leave the mount, however
  // slow a loaded machine is; the text then stays at the limit.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return Link().TelescopeReply().size() >= telescope::kSerialTextLimit; }, kFloodWait));
  ASSERT_TRUE(QTest::qWaitFor([&] { return mount.Written().size() - before >= 90000; }, kFloodWait));
  QTest::qWait(300);
  EXPECT_EQ(Link().TelescopeReply().size(), telescope::kSerialTextLimit);
}

// A pulled cable: the port closes, the collector stops, the loss is raised
// once, no box asks anything (the scripted prompts fail on one) and the
// port's errors stop.
TEST_F(LinkTest, UnplugClosesThePortAndRaisesTheLossOnce) {
  mountsim::MountSimulator& mount = ConnectMountOnCom1();
  QSignalSpy lost(&Link(), &telescope::SerialPorts::ActivePortLost);
  Send(QStringLiteral(":GR#"));
  ASSERT_TRUE(toolbox::Controls(*toolbox_).Timer1->isActive());
  mount.Unplug();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Link().PortOpen(1); }, kWait));
  // The count is taken as soon as the port is seen closed. Half a second later at most one more
  // error may have been added; a port that went on reporting would pass that bound.
  const int errors = Link().Port(1).ErrorSignals();
  QTest::qWait(500);
  EXPECT_FALSE(toolbox::Controls(*toolbox_).Timer1->isActive());
  ASSERT_EQ(lost.count(), 1);
  EXPECT_EQ(lost.at(0).at(0).value<PortLoss>(), PortLoss::HangUp);
  EXPECT_TRUE(Status().startsWith(QStringLiteral("Connection lost")));
  EXPECT_LE(Link().Port(1).ErrorSignals(), errors + 1);
  EXPECT_LE(errors, 3);
  prompts_.VerifyDone();
  // A later send finds the port closed.
  Send(QStringLiteral(":GR#"));
  EXPECT_EQ(Status(), QStringLiteral("Port is closed"));
}

// Losses is the running total of the spy, which is not reset between rows. The OK row has to come
// before Cancel, because Cancel leaves the port closed.
struct ErrorBoxCase {
  const char* Name;
  platform::Answer Answer;
  bool OpenAfter;
  int Losses;
};

// Any other port error asks; Cancel loses the active port (raised while it
// is still open, so that stops can still go out), OK keeps it.
TEST_F(LinkTest, PortErrorAsksAndCancelClosesThePort) {
  ConnectMountOnCom1();
  QSignalSpy lost(&Link(), &telescope::SerialPorts::ActivePortLost);
  bool openWhenLost = false;
  // The lambda runs inside the emission and so sees the port as it is at that moment; asking after
  // the call would find it closed.
  QObject::connect(&Link(), &telescope::SerialPorts::ActivePortLost, &Link(),
                   [&] { openWhenLost = Link().PortOpen(1); });
  const std::vector<ErrorBoxCase> cases = {
      {"ok", platform::Answer::Ok, true, 0},
      {"cancel", platform::Answer::Cancel, false, 1},
  };
  for (const ErrorBoxCase& c : cases) {
    SCOPED_TRACE(c.Name);
    prompts_.ExpectMessage(QStringLiteral("COM 1\rUnknown error or event"),
                           QStringLiteral("Click Cancel to quit, OK to ignore."), platform::Buttons::OkCancel,
                           c.Answer);
    // The error is handed to the collector directly, with no real fault on the line. The box is
    // answered within this call, so the expected message must be scripted before it.
    Link().CollectSerialInput(1, platform::kCommUnknownError);
    prompts_.VerifyDone();
    EXPECT_EQ(Link().PortOpen(1), c.OpenAfter);
    EXPECT_EQ(lost.count(), c.Losses);
  }
  EXPECT_TRUE(openWhenLost);
}

// While a drawing runs the box waits for its end.
TEST_F(LinkTest, PortErrorBoxWaitsForTheDrawing) {
  ConnectMountOnCom1();
  // Here 0 stands for a drawing under way and -1 for its end. Two errors are raised in between,
  // and the count of 1 at the end shows that they share a single question.
  core::CurrentChartState.RedrawEnabled = 0;
  Link().CollectSerialInput(1, platform::kCommUnknownError);
  Link().CollectSerialInput(1, platform::kCommUnknownError);
  QTest::qWait(150);
  EXPECT_TRUE(prompts_.Asked().empty());
  prompts_.ExpectMessage(QStringLiteral("COM 1\rUnknown error or event"),
                         QStringLiteral("Click Cancel to quit, OK to ignore."), platform::Buttons::OkCancel);
  core::CurrentChartState.RedrawEnabled = -1;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts_.Asked().empty(); }, kWait));
  QTest::qWait(150);
  EXPECT_EQ(prompts_.Asked().size(), 1u);
  prompts_.VerifyDone();
}

TEST_F(LinkTest, EventOfAClosedPortSaysSo) {
  ConnectMountOnCom1();
  Link().ClosePort(1);
  Link().CollectSerialInput(1, platform::kCommReceive);
  EXPECT_EQ(Status(), QStringLiteral("Port is closed"));
}

}  // namespace
}  // namespace linktest
