// The simulated mount's cable: the client may close and reopen the port, and
// unplugging gives the client the hang-up a pulled cable gives, without
// leaking a file descriptor.
#include "mount_client.h"

#include <QDir>

#include <gtest/gtest.h>

namespace mountsim_test {
namespace {

int OpenFileDescriptors() {
  return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

bool SawHangUp(const MountClient& client) {
  return client.Errors().contains(QSerialPort::ResourceError) || client.Errors().contains(QSerialPort::ReadError);
}

// One open, query and unplug: the client sees the hang-up and closes.
void PlugQueryUnplug(mountsim::MountSimulator& mount) {
  ASSERT_TRUE(mount.Open()) << mount.ErrorText().toStdString();
  MountClient client(mount.SlavePath());
  ASSERT_TRUE(client.Open());
  ASSERT_EQ(client.Ask(":GR#"), "00:00.0#");
  mount.Unplug();
  EXPECT_FALSE(mount.IsOpen());
  EXPECT_TRUE(mount.SlavePath().isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return SawHangUp(client); }, kArrivalWait));
  client.Close();
}

// The client may close and reopen the port, and the mount counts its opens
// and closes.
TEST_F(MountTest, ClientMayCloseAndReopenThePort) {
  EXPECT_EQ(client->Ask(":GR#"), "00:00.0#");
  EXPECT_EQ(mount.ClientOpens(), 1);
  EXPECT_EQ(mount.ClientCloses(), 0);
  for (int reopen = 1; reopen <= 3; ++reopen) {
    client->Close();
    EXPECT_EQ(mount.ClientCloses(), reopen);
    QTest::qWait(50);
    EXPECT_TRUE(mount.IsOpen());
    ASSERT_TRUE(client->Open());
    EXPECT_EQ(mount.ClientOpens(), reopen + 1);
    EXPECT_EQ(client->Ask(":GD#"), "+00\xDF" "00#");
  }
  EXPECT_TRUE(client->Errors().isEmpty());
}

TEST(MountUnplugCycles, UntouchedPortShowsNoOpen) {
  mountsim::MountSimulator mount;
  ASSERT_TRUE(mount.Open());
  QTest::qWait(50);
  EXPECT_EQ(mount.ClientOpens(), 0);
  EXPECT_EQ(mount.ClientCloses(), 0);
}

TEST_F(MountTest, UnplugGivesTheClientAHangUpAndStopsEverything) {
  client->Send(":Mn#");
  ASSERT_TRUE(QTest::qWaitFor([&] { return mount.IsMoving(); }, kArrivalWait));
  mount.WriteLater("never", 200);
  mount.Unplug();
  EXPECT_TRUE(QTest::qWaitFor([&] { return SawHangUp(*client); }, kArrivalWait));
  client->Close();
  // The pending write was dropped with the motion timer.
  QTest::qWait(300);
  EXPECT_EQ(mount.Written(), QByteArray());
  EXPECT_TRUE(mount.IsMoving());  // the state is kept for the test to read
}

// A test may pull the cable the moment a command arrives: the rest of that
// read is dropped and nothing more is answered.
TEST_F(MountTest, UnplugFromTheCommandSignal) {
  QObject::connect(&mount, &mountsim::MountSimulator::CommandReceived, [this](const QByteArray& command) {
    if (command == ":Mn#") mount.Unplug();
  });
  client->Send(":Mn#:GR#");
  EXPECT_TRUE(QTest::qWaitFor([&] { return SawHangUp(*client); }, kArrivalWait));
  EXPECT_EQ(mount.Commands(), QList<QByteArray>{":Mn#"});
  EXPECT_TRUE(mount.Model().IsMoving(mountsim::Direction::North));
  EXPECT_EQ(mount.Written(), QByteArray());
}

TEST(MountUnplugCycles, NewSimulatorServesAfterAnUnplugged) {
  mountsim::MountSimulator first;
  PlugQueryUnplug(first);
  mountsim::MountSimulator second;
  ASSERT_TRUE(second.Open());
  MountClient client(second.SlavePath());
  ASSERT_TRUE(client.Open());
  EXPECT_EQ(client.Ask(":GS#"), "00:00:00#");
}

TEST(MountUnplugCycles, HundredCyclesLeakNoFileDescriptor) {
  {
    // The first cycle may open what Qt keeps for the rest of the run.
    mountsim::MountSimulator mount;
    PlugQueryUnplug(mount);
  }
  const int before = OpenFileDescriptors();
  for (int cycle = 0; cycle < 100; ++cycle) {
    mountsim::MountSimulator mount;
    PlugQueryUnplug(mount);
    if (HasFatalFailure()) return;
  }
  QTest::qWait(0);
  EXPECT_EQ(OpenFileDescriptors(), before);
}

}  // namespace
}  // namespace mountsim_test
