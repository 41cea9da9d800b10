// The serial link's tests: the toolbox made as the start-up makes it, with
// the telescope hooks registered, the COM slots mapped through the slot file
// of the test's root folder and the default devices looked up in a device
// folder of the test's own; simulated mounts on pseudo-terminals.
#pragma once

#include "toolbox/toolbox_fixture.h"

#include "mountsim/mount_simulator.h"
#include "platform/serial_link.h"
#include "telescope/port_settings.h"
#include "telescope/serial_ports.h"
#include "telescope/serial_text.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <memory>

namespace linktest {

using toolboxtest::ReadAll;
using toolboxtest::Touch;

// Waits this long for what should come (the mounts answer within
// milliseconds; the margin is for loaded machines).
inline constexpr int kWait = 5000;
// Floods of the serial text limit and more pass through the port's reads in
// many pieces, each shown in the in-box: a loaded machine takes longer.
inline constexpr int kFloodWait = 6 * kWait;

// The rate and stop bits of a terminal device as termios holds them.
struct TerminalLine {
  speed_t Speed = 0;
  int StopBits = 0;
};

inline TerminalLine ReadTerminalLine(const QString& path) {
  TerminalLine line;
  const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return line;
  termios t{};
  if (tcgetattr(fd, &t) == 0) {
    line.Speed = cfgetospeed(&t);
    line.StopBits = (t.c_cflag & CSTOPB) != 0 ? 2 : 1;
  }
  ::close(fd);
  return line;
}

// The mount answers `bytes` to the command `name` in place of its own reply.
inline void ScriptReply(mountsim::MountSimulator& mount, const QByteArray& name, const QByteArray& bytes) {
  mount.SetSilentCommands({name});
  QObject::connect(&mount, &mountsim::MountSimulator::CommandReceived, &mount,
                   [&mount, name, bytes](const QByteArray& command) {
                     if (mountsim::CommandName(command) == name) mount.WriteLater(bytes);
                   });
}

class LinkTest : public toolboxtest::ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    devices_ = temp_.path() + QStringLiteral("/dev/");
    ASSERT_TRUE(QDir().mkpath(devices_));
    platform::SetSerialDeviceFolder(devices_);
    telescope::RegisterTelescopeHooks();
  }

  void TearDown() override {
    ToolboxTest::TearDown();
    platform::SetSerialDeviceFolder(QStringLiteral("/dev/"));
  }

  // Writes the slot mapping file: COMn=paths[n-1] for the paths given.
  void MapSlots(const QStringList& paths) {
    QByteArray text;
    for (int i = 0; i < paths.size(); ++i) text += "COM" + QByteArray::number(i + 1) + "=" + paths[i].toUtf8() + "\n";
    Touch(root_ + QString::fromLatin1(platform::kSerialSlotFileName), text);
  }

  // A device path that does not exist.
  QString Absent(int slot) const { return devices_ + QStringLiteral("absent%1").arg(slot); }

  // A new simulated mount (kept by the fixture).
  mountsim::MountSimulator& NewMount() {
    mounts_.push_back(std::make_unique<mountsim::MountSimulator>());
    mountsim::MountSimulator& mount = *mounts_.back();
    EXPECT_TRUE(mount.Open()) << mount.ErrorText().toStdString();
    return mount;
  }

  // A mount on COM1 and nothing behind the other slots; the toolbox made
  // and COM1, the active port, opened.
  mountsim::MountSimulator& ConnectMountOnCom1() {
    mountsim::MountSimulator& mount = NewMount();
    MapSlots({mount.SlavePath(), Absent(2), Absent(3), Absent(4)});
    Create();
    EXPECT_EQ(core::ActivePort, 1);
    EXPECT_EQ(Link().OpenSerialPort(1), -1);
    return mount;
  }

  telescope::SerialPorts& Link() { return telescope::SerialPorts::Of(*toolbox::TelescopeTab()); }
  telescope::PortSettingsPage& Page() { return telescope::PortSettingsPage::Of(*toolbox::TelescopeTab()); }

  // Types a command into the send box and sends it as the program does.
  void Send(const QString& text) {
    toolbox::Controls(*toolbox_).Text7[3]->setText(text);
    Link().SerialSend();
  }

  QStringList LogLines() const {
    QStringList lines;
    for (int i = 0; i < toolbox::Controls(*toolbox_).List1->count(); ++i) lines.append(toolbox::Controls(*toolbox_).List1->item(i)->text());
    return lines;
  }
  QString OutBox() const { return toolbox::Controls(*toolbox_).Text7Lines[0]->toPlainText(); }
  QString InBox() const { return toolbox::Controls(*toolbox_).Text7Lines[1]->toPlainText(); }
  QString Status() const { return toolbox::Controls(*toolbox_).Label9[3]->text(); }

  QString devices_;
  std::vector<std::unique_ptr<mountsim::MountSimulator>> mounts_;
};

}  // namespace linktest
