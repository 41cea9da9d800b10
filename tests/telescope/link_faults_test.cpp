// The telescope link under the simulated mount's faults, driven as the user
// drives it: connect, "Update", the setting-circles display on the map, slew
// and synchronise, each while the mount is silent, answers garbage, babbles,
// cuts its replies short, answers slowly (within and beyond the time-out), is
// unplugged, or loses its line in the middle of a reply.
//
// For every fault and every phase: the event loop keeps running and the chart
// still redraws while the fault lasts, and no call waits for the mount; the
// fault shows in the status lines (once: at most one change of the link's
// state, no message box); nothing but a checked reply reaches the position
// boxes or the map's telescope card; a slew or synchronise that does not get
// its answers stops with a message and the map stays; and once the fault is
// cleared, or the mount plugged in again, the user connects again, an "Update" reads the
// five values and a slew reaches the mount, with no file descriptor and no
// timer left behind.
#include "map_link_fixture.h"

#include "catalog/active_object.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_tools.h"
#include "telescope/lx200_protocol.h"
#include "telescope/position_poll.h"
#include "telescope/target_exchange.h"
#include "telescope/telescope_commands.h"
#include "toolbox/toolbox_tables.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <sys/stat.h>

namespace linkfaults {
namespace {

using mountsim::MountSimulator;
using telescope::LinkState;

// The mount: R.A. 05h34m30s, Dec. +22 01, on the meridian at latitude 45.
constexpr double kMountRa = 5.575;
constexpr double kMountDec = 22 + 1 / 60.0;
const QStringList kTrueValues = {"05 34.5", "+22 01", "180 00", "+67 01", "05:34:30"};
const QString kTrueCard = QStringLiteral("Telescope AR=[05 34.5]  DEC=[+22 01]");
// The position boxes in the order of the poll's steps.
constexpr std::array<int, 5> kPositionBoxes = {0, 1, 5, 6, 2};
// What the boxes hold before a phase: a poll that reads nothing keeps it.
const QString kKept = QStringLiteral("kept");

const QString kLostStatus = QStringLiteral("Connection lost: COM1 was closed");
const QString kDisconnectedText = QStringLiteral("Serial communication port closed\r\nBe careful when synchronising!");
const QString kConnectedText = QStringLiteral("Active port is COM1\r\nPORT SUCCESSFULLY OPENED");
const QString kOpenFailedText = QStringLiteral("Active port is COM1\r\nPORT INITIALIZATION FAILED");
const QString kSyncQuestion = QStringLiteral(
    "IMPORTANT: Synchronising assumes that you are completely sure\r\n"
    "about the identity of what the telescope points. A wrong identification\r\n"
    "could produce abnormal slews and severe damages to the telescope\r\n\r\n"
    "So, are you sure you want to synchronise? (yes to proceed, no to cancel)");

// A slow mount's delay within the time-out, and one far beyond any wait of
// a case (its late replies never come while the case runs).
constexpr int kSlowMs = 300;
constexpr int kTooSlowMs = 60000;
// Ticks of 20 ms a reply is awaited before its time-out passes, and a late
// answer (which none of the faults sends within a case) before the next
// query stops waiting for it.
constexpr int kPumpTicks = 20;
constexpr int kLateAnswerTicks = 5;

// Bytes that hold no reply of any form: "#" ends pieces of letters, marks,
// NUL, 0xFF and line ends only.
const QByteArray kNoise = QByteArray("~\xFF", 2) + QByteArray(1, '\0') + "?:#*\xDF#\r\n0x#" + QByteArray(1, '\0');

// The mount's faults.
enum class Fault {
  Silent,        // no reply to anything
  Garbage,       // every reply is noise and a well-formed answer to another query
  Babble,        // answers, with noise written between the replies all the time
  CutShort,      // every reply stops after its fourth character, never ended
  Slow,          // every reply late, within the time-out
  TooSlow,       // every reply later than the time-out
  Unplugged,     // the cable pulled when a command arrives (before connect: pulled)
  PulledBeforeSend,  // the cable pulled, the program's command written before it notices
  LineCutMidReply,  // four characters of the reply, then the cable pulled
};

// What the user sees of a fault.
enum class Outcome { Answered, NoReply, Lost };

struct FaultRow {
  Fault fault;
  const char* name;
  Outcome outcome;
};

const FaultRow kFaults[] = {
    {Fault::Silent, "silent mount", Outcome::NoReply},
    {Fault::Garbage, "garbage replies", Outcome::NoReply},
    {Fault::Babble, "babbling line", Outcome::Answered},
    {Fault::CutShort, "replies cut short", Outcome::NoReply},
    {Fault::Slow, "slow mount within the time-out", Outcome::Answered},
    {Fault::TooSlow, "slow mount beyond the time-out", Outcome::NoReply},
    {Fault::Unplugged, "cable pulled", Outcome::Lost},
    {Fault::PulledBeforeSend, "cable pulled before a command", Outcome::Lost},
    {Fault::LineCutMidReply, "line cut in the middle of a reply", Outcome::Lost},
};

// What the open file descriptors lead to, sorted. The event descriptors of
// threads are left out: Qt starts and ends its pooled threads on its own
// schedule (eight appear after the first connect of a run).
QStringList OpenFileDescriptors() {
  QStringList targets;
  const QFileInfoList fds = QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System);
  for (const QFileInfo& fd : fds) {
    QString target = fd.symLinkTarget();
    if (target.contains(QLatin1String("eventfd"))) continue;
    // A regular file counts by its identity, not its name: the test runner
    // may rename its log file, inherited open, while the test runs.
    struct stat status {};
    if (::stat(QFile::encodeName(fd.filePath()).constData(), &status) == 0 && S_ISREG(status.st_mode)) {
      target = QStringLiteral("file %1:%2").arg(status.st_dev).arg(status.st_ino);
    }
    // A mount plugged in again may have another pseudo-terminal number.
    if (target.startsWith(QLatin1String("/dev/pts/"))) target = QStringLiteral("/dev/pts/N");
    targets.append(target);
  }
  targets.sort();
  return targets;
}

// A well-formed reply to another query, which the query asked must not take.
QByteArray ForeignAnswer(const QByteArray& name) {
  if (name == "GR") return "+22\xDF" "01#";  // a declination
  if (name == "GD") return "05:34.5#";       // a right ascension
  if (name == "GZ") return "+67\xDF" "01#";  // an altitude
  if (name == "GA") return "180\xDF" "00#";  // an azimuth
  if (name == "GS") return "05:34.5#";       // a right ascension
  return "1#";
}

class LinkUnderFaults : public telescopetest::MapLinkTest {
 protected:
  void SetUp() override {
    MapLinkTest::SetUp();
    // The time-outs of the waits for faults without replies (the waits run
    // on the fake clock): once a reply, or the late answer to a query whose
    // wait ran out, has been awaited for 20 ticks of this pump, well beyond
    // the collector's delay and a reply's way through the line, the clock
    // jumps past the wait's limit.
    pump_.setInterval(20);
    QObject::connect(&pump_, &QTimer::timeout, [this] { ExpireLongWaits(); });
    heartbeat_.setInterval(10);
    QObject::connect(&heartbeat_, &QTimer::timeout, [this] { ++beats_; });
    heartbeat_.start();
    babble_.setInterval(15);
  }

  void TearDown() override {
    for (const QMetaObject::Connection& c : faultConnections_) QObject::disconnect(c);
    faultConnections_.clear();
    pump_.stop();
    babble_.stop();
    heartbeat_.stop();
    changes_.reset();
    MapLinkTest::TearDown();
  }

  // A new toolbox with a new mount behind COM1 (the active port), not
  // connected; the chart centred near the mount.
  MountSimulator& Plug() {
    for (const QMetaObject::Connection& c : faultConnections_) QObject::disconnect(c);
    faultConnections_.clear();
    pump_.stop();
    babble_.stop();
    toolbox_.reset();
    mounts_.clear();
    host_ = telescopetest::TelescopeMapHost{};
    MountSimulator& mount = NewMount();
    mount.SetTickInterval(20);
    mount.Model().SetSite(45, 0);
    mount.Model().SetPosition(kMountRa, kMountDec);
    mount.Model().SetSiderealTime(kMountRa);
    MapSlots({mount.SlavePath(), Absent(2), Absent(3), Absent(4)});
    Create();
    stepEnds_.clear();
    // The status line at the end of every wait for a reply (this runs after
    // the poll's own handler of the tick).
    QObject::connect(Poll().Timer3, &QTimer::timeout, [this] {
      if (!Poll().Timer3->isActive()) stepEnds_.append(Status());
    });
    core::CurrentChartState.CentreRA = 5.5f;
    core::CurrentChartState.CentreDec = 22.0f;
    core::CurrentChartState.FieldOfView = 20;
    mapwin::SetProjectionCentre();
    return mount;
  }

  telescope::TelescopeCommands& Commands() { return telescope::TelescopeCommands::Of(*toolbox::TelescopeTab()); }
  telescope::PositionPoll& Poll() { return telescope::PositionPoll::Of(*toolbox::TelescopeTab()); }
  telescope::TargetExchange& Exchange() { return telescope::TargetExchange::Of(*toolbox::TelescopeTab()); }
  void Click(int i) { QTest::mouseClick(toolbox::Controls(*toolbox_).Command9[static_cast<std::size_t>(i)], Qt::LeftButton); }
  QString LinkStatus() const { return toolbox::Controls(*toolbox_).Label9[2]->text(); }
  QStringList PositionTexts() const {
    QStringList texts;
    for (int box : kPositionBoxes) texts.append(toolbox::Controls(*toolbox_).Text5[static_cast<std::size_t>(box)]->text());
    return texts;
  }
  void SetPositionTexts(const QString& text) {
    for (int box : kPositionBoxes) toolbox::Controls(*toolbox_).Text5[static_cast<std::size_t>(box)]->setText(text);
  }

  // Turns the fault on. `beforeConnect`: the port is not open yet.
  void StartFault(MountSimulator& mount, Fault fault, bool beforeConnect) {
    faultOn_ = true;
    faultBeats_ = beats_;
    switch (fault) {
      case Fault::Silent: mount.SetSilent(true); break;
      case Fault::Garbage:
        mount.SetSilent(true);
        faultConnections_.push_back(QObject::connect(&mount, &MountSimulator::CommandReceived, &mount,
                                                     [&mount](const QByteArray& command) {
                                                       mount.WriteLater(kNoise +
                                                                        ForeignAnswer(mountsim::CommandName(command)));
                                                     }));
        break;
      case Fault::Babble:
        faultConnections_.push_back(
            QObject::connect(&babble_, &QTimer::timeout, &mount, [&mount] { mount.WriteLater(kNoise); }));
        babble_.start();
        break;
      case Fault::CutShort:
        mount.SetSilent(true);
        faultConnections_.push_back(QObject::connect(&mount, &MountSimulator::CommandReceived, &mount,
                                                     [&mount](const QByteArray& command) {
                                                       mountsim::MountModel copy = mount.Model();
                                                       mount.WriteLater(copy.Execute(command).now.left(4));
                                                     }));
        break;
      case Fault::Slow: mount.SetReplyDelay(kSlowMs); break;
      case Fault::TooSlow: mount.SetReplyDelay(kTooSlowMs); break;
      case Fault::Unplugged:
        if (beforeConnect) {
          mount.Unplug();
          break;
        }
        faultConnections_.push_back(QObject::connect(&mount, &MountSimulator::CommandReceived, &mount,
                                                     [&mount](const QByteArray&) { mount.Unplug(); }));
        break;
      case Fault::PulledBeforeSend: mount.Unplug(); break;
      case Fault::LineCutMidReply:
        if (beforeConnect) {
          mount.Unplug();
          break;
        }
        mount.SetSilent(true);
        faultConnections_.push_back(QObject::connect(
            &mount, &MountSimulator::CommandReceived, &mount, [&mount](const QByteArray& command) {
              mountsim::MountModel copy = mount.Model();
              mount.WriteLater(copy.Execute(command).now.left(4));
              QTimer::singleShot(40, &mount, [&mount] {
                if (mount.IsOpen()) mount.Unplug();
              });
            }));
        break;
    }
  }

  // Clears the fault: the mount answers as before; an unplugged mount is
  // plugged in again (a new device path, written into the slot file).
  void ClearFault(MountSimulator& mount) {
    for (const QMetaObject::Connection& c : faultConnections_) QObject::disconnect(c);
    faultConnections_.clear();
    babble_.stop();
    pump_.stop();
    mount.SetSilent(false);
    mount.ClearReplyFaults();
    mount.SetReplyDelay(0);
    // A sync moved the mount's idea of its position: it points as before.
    mount.Model().SetPosition(kMountRa, kMountDec);
    if (!mount.IsOpen()) {
      ASSERT_TRUE(mount.Open()) << mount.ErrorText().toStdString();
      MapSlots({mount.SlavePath(), Absent(2), Absent(3), Absent(4)});
    }
    faultOn_ = false;
  }

  void ExpireLongWaits() {
    const bool replyAwaited = Poll().Timer3->isActive() || Exchange().Busy();
    if (!replyAwaited && Link().LineClear()) {
      waitTicks_ = 0;
      return;
    }
    if (++waitTicks_ >= (replyAwaited ? kPumpTicks : kLateAnswerTicks)) {
      clock_.Advance(telescope::ReplyWait::TimeLimitMs(toolbox::ReplyDelay));
      waitTicks_ = 0;
    }
  }

  // The checks of a fault in progress: the event loop runs since the fault
  // began (on a loaded machine the fault may be handled before the first
  // beat, so the beat is awaited), and the chart redraws.
  void ExpectResponsive() {
    EXPECT_TRUE(faultOn_);
    EXPECT_TRUE(QTest::qWaitFor([&] { return beats_ > faultBeats_; }, linktest::kWait));
    const std::size_t drawings = view_.MainDrawings.size();
    mapwin::RedrawMainChart();
    EXPECT_EQ(view_.MainDrawings.size(), drawings + 1);
    const int beats = beats_;
    EXPECT_TRUE(QTest::qWaitFor([&] { return beats_ > beats; }, linktest::kWait));
  }

  // Waits for the link to be lost; the loop kept running meanwhile, the
  // disconnect path ran once and left nothing running.
  void AwaitLoss() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Commands().Connected(); }, linktest::kWait));
    ExpectResponsive();
    ASSERT_EQ(changes_->count(), 1);
    EXPECT_EQ(changes_->at(0).at(0).value<LinkState>(), LinkState::Disconnected);
    EXPECT_EQ(Status(), kLostStatus);
    EXPECT_EQ(LinkStatus(), kDisconnectedText);
    EXPECT_EQ(toolbox::Controls(*toolbox_).Command9[0]->text(), QStringLiteral("Connect"));
    EXPECT_FALSE(Link().PortOpen(1));
    EXPECT_FALSE(Poll().IsRunning());
    EXPECT_FALSE(toolbox::Controls(*toolbox_).Timer1->isActive());
    EXPECT_FALSE(toolbox::Controls(*toolbox_).Check13->isChecked());
    EXPECT_FALSE(host_.CardVisible);
    EXPECT_FALSE(mapwin::Tools().Overlays.Image1.Visible);
  }

  // After the fault is cleared: the user disconnects where still connected,
  // connects, an "Update" reads the five values and a slew reaches the mount;
  // a disconnect leaves as many file descriptors open as `fds` and no timer.
  void ExpectRecovery(MountSimulator& mount, const QStringList& fds) {
    ClearFault(mount);
    if (HasFatalFailure()) return;
    if (Commands().Connected()) Click(0);
    ASSERT_FALSE(Commands().Connected());
    // Late replies of the fault, if any, go nowhere.
    QTest::qWait(50);
    EXPECT_FALSE(Poll().IsRunning());
    EXPECT_FALSE(toolbox::Controls(*toolbox_).Timer1->isActive());
    EXPECT_EQ(OpenFileDescriptors(), fds);

    Click(0);
    ASSERT_EQ(Commands().State(), LinkState::Connected);
    EXPECT_EQ(LinkStatus(), kConnectedText);
    SetPositionTexts(QString());
    mount.ClearRecord();
    Click(4);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Poll().IsRunning(); }, linktest::kWait));
    EXPECT_EQ(PositionTexts(), kTrueValues);
    EXPECT_EQ(mount.Commands(), QList<QByteArray>({":GR#", ":GD#", ":GZ#", ":GA#", ":GS#"}));

    mount.ClearRecord();
    toolbox::Controls(*toolbox_).Text5[3]->setText(QStringLiteral("06 00.0"));
    toolbox::Controls(*toolbox_).Text5[4]->setText(QStringLiteral("+10 00"));
    toolbox::Controls(*toolbox_).Command9[2]->setEnabled(true);
    Click(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mount.Commands().size() >= 3 && !Exchange().Busy(); },
                                linktest::kWait));
    EXPECT_EQ(mount.Commands(), QList<QByteArray>({":Sr06:00.0#", ":Sd+10\xDF" "00#", ":MS#"}));
    EXPECT_EQ(LinkStatus(), kConnectedText);
    EXPECT_NEAR(mount.Model().TargetRightAscension(), 6.0, 1e-9);

    Click(0);
    EXPECT_EQ(Commands().State(), LinkState::Disconnected);
    QTest::qWait(50);
    EXPECT_FALSE(Poll().IsRunning());
    EXPECT_FALSE(toolbox::Controls(*toolbox_).Timer1->isActive());
    EXPECT_EQ(OpenFileDescriptors(), fds);
  }

  // A new toolbox and mount, connected; returns the file descriptors open
  // before the connect. The link's state changes are counted from here on.
  QStringList ConnectedTo(MountSimulator*& mount) {
    mount = &Plug();
    const QStringList fds = OpenFileDescriptors();
    Click(0);
    EXPECT_EQ(Commands().State(), LinkState::Connected);
    SetPositionTexts(kKept);
    mount->ClearRecord();
    changes_ = std::make_unique<QSignalSpy>(&Commands(), &telescope::TelescopeCommands::StateChanged);
    return fds;
  }

  // A slew that the mount takes, so that it holds a target to synchronise
  // on; the mount's record emptied afterwards.
  void AcceptTarget(MountSimulator& mount) {
    toolbox::Controls(*toolbox_).Text5[3]->setText(QStringLiteral("05 34.5"));
    toolbox::Controls(*toolbox_).Text5[4]->setText(QStringLiteral("+22 01"));
    toolbox::Controls(*toolbox_).Command9[2]->setEnabled(true);
    Click(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mount.Commands().size() == 4 && !Exchange().Busy(); },
                                linktest::kWait));
    ASSERT_TRUE(Exchange().TargetAccepted());
    mount.ClearRecord();
  }

  // Starts the fault of `row` on a connected link, with the time-out pump
  // where the waits are to end without replies.
  void StartOnLink(MountSimulator& mount, const FaultRow& row) {
    StartFault(mount, row.fault, false);
    if (row.outcome == Outcome::NoReply) pump_.start();
  }

  QTimer pump_;
  QTimer heartbeat_;
  QTimer babble_;
  QStringList stepEnds_;
  std::unique_ptr<QSignalSpy> changes_;
  int waitTicks_ = 0;
  int beats_ = 0;
  int faultBeats_ = 0;
  bool faultOn_ = false;
  std::vector<QMetaObject::Connection> faultConnections_;
};

std::string RowName(const FaultRow& row) { return row.name; }

// Connecting while the mount is faulty: the link has no handshake, so it
// connects to a mount that does not answer; an unplugged mount's port cannot
// open and the link says so, without a box.
TEST_F(LinkUnderFaults, Connect) {
  for (const FaultRow& row : kFaults) {
    SCOPED_TRACE(RowName(row));
    MountSimulator& mount = Plug();
    const QStringList fds = OpenFileDescriptors();
    changes_ = std::make_unique<QSignalSpy>(&Commands(), &telescope::TelescopeCommands::StateChanged);
    StartFault(mount, row.fault, true);
    Click(0);
    ASSERT_EQ(changes_->count(), 1);
    if (row.outcome == Outcome::Lost) {
      EXPECT_EQ(Commands().State(), LinkState::OpenFailed);
      EXPECT_EQ(LinkStatus(), kOpenFailedText);
      EXPECT_FALSE(Link().PortOpen(1));
      EXPECT_FALSE(toolbox::Controls(*toolbox_).Timer1->isActive());
    } else {
      EXPECT_EQ(Commands().State(), LinkState::Connected);
      EXPECT_TRUE(Link().PortOpen(1));
    }
    QTest::qWait(100);
    ExpectResponsive();
    EXPECT_EQ(changes_->count(), 1);
    ExpectRecovery(mount, fds);
    if (HasFatalFailure()) return;
  }
}

// "Update" while the mount is faulty: each query ends with its reply or its
// time-out ("no reply", the box keeping its value), and the cycle ends; an
// unplugged mount ends the link.
TEST_F(LinkUnderFaults, Update) {
  for (const FaultRow& row : kFaults) {
    SCOPED_TRACE(RowName(row));
    MountSimulator* mount = nullptr;
    const QStringList fds = ConnectedTo(mount);
    StartOnLink(*mount, row);
    Click(4);
    EXPECT_TRUE(faultOn_);  // the click did not wait for the mount
    if (row.outcome == Outcome::Lost) {
      AwaitLoss();
      EXPECT_EQ(PositionTexts(), QStringList(5, kKept));
    } else {
      ASSERT_TRUE(QTest::qWaitFor([this] { return !Poll().IsRunning(); }, 4 * linktest::kWait));
      ExpectResponsive();
      EXPECT_EQ(changes_->count(), 0);
      EXPECT_EQ(mount->Commands().mid(0, 5), QList<QByteArray>({":GR#", ":GD#", ":GZ#", ":GA#", ":GS#"}));
      ASSERT_EQ(stepEnds_.size(), 5);
      if (row.outcome == Outcome::Answered) {
        EXPECT_EQ(PositionTexts(), kTrueValues);
        EXPECT_FALSE(stepEnds_.contains(telescope::kNoReplyText));
      } else {
        EXPECT_EQ(PositionTexts(), QStringList(5, kKept));
        EXPECT_EQ(stepEnds_, QStringList(5, telescope::kNoReplyText));
      }
      EXPECT_TRUE(Commands().Connected());
    }
    ExpectRecovery(*mount, fds);
    if (HasFatalFailure()) return;
  }
}

// The setting-circles display while the mount is faulty: the poll goes on
// without end, only a checked position reaches the map's card and mark, and
// an unplugged mount ends the mode and hides the card.
TEST_F(LinkUnderFaults, SettingCirclesDisplay) {
  for (const FaultRow& row : kFaults) {
    SCOPED_TRACE(RowName(row));
    MountSimulator* mount = nullptr;
    const QStringList fds = ConnectedTo(mount);
    mapwin::OverlayBox& mark = mapwin::Tools().Overlays.Image1;
    mark.Width = 2;
    mark.Height = 2;
    mark.Left = 7;
    mark.Top = 8;
    StartOnLink(*mount, row);
    toolbox::Controls(*toolbox_).Check13->setChecked(true);
    EXPECT_TRUE(host_.CardVisible);
    if (row.outcome == Outcome::Lost) {
      AwaitLoss();
      EXPECT_TRUE(host_.Card.isEmpty());
    } else if (row.outcome == Outcome::Answered) {
      ASSERT_TRUE(QTest::qWaitFor([this] { return host_.Card == kTrueCard; }, 2 * linktest::kWait));
      ExpectResponsive();
      EXPECT_NE(mark.Left, 7);
      EXPECT_FALSE(stepEnds_.contains(telescope::kNoReplyText));
      EXPECT_TRUE(Poll().IsRunning());
    } else {
      // Two right ascensions and two declinations awaited in vain.
      ASSERT_TRUE(QTest::qWaitFor([&] { return mount->Commands().size() >= 5; }, 4 * linktest::kWait));
      ExpectResponsive();
      EXPECT_EQ(mount->Commands().mid(0, 4), QList<QByteArray>({":GR#", ":GD#", ":GR#", ":GD#"}));
      ASSERT_GE(stepEnds_.size(), 4);
      EXPECT_EQ(stepEnds_, QStringList(stepEnds_.size(), telescope::kNoReplyText));
      EXPECT_TRUE(host_.Card.isEmpty());
      EXPECT_EQ(mark.Left, 7);
      EXPECT_EQ(mark.Top, 8);
      EXPECT_EQ(PositionTexts().mid(0, 2), QStringList(2, kKept));
      EXPECT_TRUE(Poll().IsRunning());
      EXPECT_EQ(changes_->count(), 0);
    }
    ExpectRecovery(*mount, fds);
    EXPECT_FALSE(toolbox::Controls(*toolbox_).Check13->isChecked());
    if (HasFatalFailure()) return;
  }
}

// A slew while the mount is faulty: each command goes out after the answer
// of the one before. A mount that answers (slowly) gets the whole slew and
// the map follows the target; one whose precision query gets no readable
// answer gets nothing more, the status lines say "No answer from the
// telescope" and the map stays; on a babbling line the slew either goes
// through or stops with a message; an unplugged mount ends the link.
TEST_F(LinkUnderFaults, Slew) {
  const QList<QByteArray> slew = {":GR#", ":Sr05:34.5#", ":Sd+22\xDF" "01#", ":MS#"};
  for (const FaultRow& row : kFaults) {
    SCOPED_TRACE(RowName(row));
    MountSimulator* mount = nullptr;
    const QStringList fds = ConnectedTo(mount);
    toolbox::Controls(*toolbox_).Check6->setChecked(false);
    toolbox::Controls(*toolbox_).Text5[3]->setText(QStringLiteral("05 34.5"));
    toolbox::Controls(*toolbox_).Text5[4]->setText(QStringLiteral("+22 01"));
    catalog::ActiveObject.RaText = QStringLiteral("05 34.5");
    catalog::ActiveObject.DecText = QStringLiteral("+22 01");
    toolbox::Controls(*toolbox_).Command9[2]->setEnabled(true);
    StartOnLink(*mount, row);
    if (row.fault == Fault::Babble) pump_.start();
    Click(2);
    EXPECT_TRUE(faultOn_);
    if (row.outcome == Outcome::Lost) {
      AwaitLoss();
      // What reached the mount before the cable was pulled, in order.
      EXPECT_EQ(mount->Commands(), slew.mid(0, mount->Commands().size()));
    } else {
      ASSERT_TRUE(QTest::qWaitFor([this] { return !Exchange().Busy(); }, 4 * linktest::kWait));
      QTest::qWait(100);
      ExpectResponsive();
      const bool done = mount->Commands() == slew && LinkStatus() == kConnectedText;
      if (row.fault == Fault::Slow || (row.fault == Fault::Babble && done)) {
        EXPECT_EQ(mount->Commands(), slew);
        EXPECT_NEAR(core::CurrentChartState.CentreRA, 5.575, 1e-5);
        EXPECT_NEAR(core::CurrentChartState.CentreDec, 22 + 1 / 60.0, 1e-5);
      } else {
        const QString shown = LinkStatus().mid(kConnectedText.size() + 2);
        EXPECT_TRUE(LinkStatus().startsWith(kConnectedText + QStringLiteral("\r\n")));
        // (A babbling line's noise makes the port monitor's line "No error"
        // again.)
        if (row.fault != Fault::Babble) {
          EXPECT_EQ(Status(), shown);
        }
        if (row.fault == Fault::Babble) {
          EXPECT_TRUE(shown == telescope::kNoAnswerText || shown.startsWith(QLatin1String("Unexpected answer")))
              << shown.toStdString();
          EXPECT_EQ(mount->Commands(), slew.mid(0, mount->Commands().size()));
        } else {
          EXPECT_EQ(shown, telescope::kNoAnswerText);
          EXPECT_EQ(mount->Commands(), slew.mid(0, 1));
        }
        EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, 5.5f);
      }
      EXPECT_EQ(changes_->count(), 0);
      EXPECT_TRUE(Commands().Connected());
    }
    ExpectRecovery(*mount, fds);
    if (HasFatalFailure()) return;
  }
}

// Synchronising while the mount is faulty, on a target the mount accepted
// before the fault: the question, then ":CM#"; its answer, or "no reply"
// when none ends with "#" within the wait, is shown and a position poll
// follows; an
// unplugged mount ends the link.
TEST_F(LinkUnderFaults, Synchronise) {
  for (const FaultRow& row : kFaults) {
    SCOPED_TRACE(RowName(row));
    MountSimulator* mount = nullptr;
    const QStringList fds = ConnectedTo(mount);
    AcceptTarget(*mount);
    if (HasFatalFailure()) return;
    StartOnLink(*mount, row);
    prompts_.ExpectMessage(kSyncQuestion, QStringLiteral("Confirmation request"), platform::Buttons::YesNo,
                           platform::Answer::Yes);
    Click(1);
    prompts_.VerifyDone();
    EXPECT_TRUE(faultOn_);
    if (row.outcome == Outcome::Lost) {
      AwaitLoss();
    } else {
      ASSERT_TRUE(QTest::qWaitFor([&] { return !mount->Commands().isEmpty() && !Exchange().Busy(); },
                                  4 * linktest::kWait));
      QTest::qWait(100);
      ExpectResponsive();
      const bool unanswered =
          row.fault == Fault::Silent || row.fault == Fault::CutShort || row.fault == Fault::TooSlow;
      EXPECT_TRUE(LinkStatus().startsWith(kConnectedText + QStringLiteral("\r\nSynchronised: ")))
          << LinkStatus().toStdString();
      EXPECT_EQ(LinkStatus().endsWith(telescope::SyncStatusText(std::nullopt)), unanswered)
          << LinkStatus().toStdString();
      EXPECT_EQ(changes_->count(), 0);
      EXPECT_TRUE(Commands().Connected());
    }
    if (row.fault != Fault::PulledBeforeSend) {
      EXPECT_EQ(mount->Commands().value(0), QByteArray(":CM#"));
    }
    ExpectRecovery(*mount, fds);
    if (HasFatalFailure()) return;
  }
}

// A message box the user reads for a while, installed for its lifetime: the
// event loop runs inside it, and `whileOpen` runs before the answer.
class SlowlyAnsweredPrompts : public testsupport::ScriptedPrompts {
 public:
  SlowlyAnsweredPrompts() : install_(*this) {}
  std::function<void()> whileOpen;
  platform::Answer Message(const QString& text, const QString& title, platform::Buttons buttons,
                           platform::Icon icon) override {
    if (whileOpen) whileOpen();
    return ScriptedPrompts::Message(text, title, buttons, icon);
  }

 private:
  platform::ScopedPrompts install_;
};

// The cable pulled while the sync question is open: the link is lost once
// under the box, the Yes that follows sends nothing and says so, and the
// user connects again afterwards.
TEST_F(LinkUnderFaults, CablePulledWhileTheSyncQuestionIsOpen) {
  MountSimulator* mount = nullptr;
  const QStringList fds = ConnectedTo(mount);
  AcceptTarget(*mount);
  SlowlyAnsweredPrompts prompts;
  prompts.ExpectMessage(kSyncQuestion, QStringLiteral("Confirmation request"), platform::Buttons::YesNo,
                        platform::Answer::Yes);
  prompts.whileOpen = [&] {
    StartFault(*mount, Fault::PulledBeforeSend, false);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Commands().Connected(); }, linktest::kWait));
  };
  Click(1);
  prompts.VerifyDone();
  ExpectResponsive();
  ASSERT_EQ(changes_->count(), 1);
  EXPECT_EQ(Commands().State(), LinkState::Disconnected);
  EXPECT_EQ(Status(), telescope::kPortClosedText);
  EXPECT_EQ(LinkStatus(), kDisconnectedText);
  EXPECT_TRUE(mount->Commands().isEmpty());
  EXPECT_FALSE(Poll().IsRunning());
  EXPECT_FALSE(toolbox::Controls(*toolbox_).Timer1->isActive());
  ExpectRecovery(*mount, fds);
}

// The cable pulled while the link is connected and idle: the hang-up alone
// ends the link, once, before any command is sent.
TEST_F(LinkUnderFaults, CablePulledWhileIdle) {
  MountSimulator* mount = nullptr;
  const QStringList fds = ConnectedTo(mount);
  StartFault(*mount, Fault::PulledBeforeSend, false);
  AwaitLoss();
  EXPECT_TRUE(mount->Commands().isEmpty());
  ExpectRecovery(*mount, fds);
}

}  // namespace
}  // namespace linkfaults
