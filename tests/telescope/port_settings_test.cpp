// The port settings page, the probes of the load and of "Reset", the slot
// mapping file and the texts of the link, against simulated mounts and the
// port's line settings as the terminal device holds them.
#include "link_fixture.h"

#include "platform/safe_file.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

namespace linktest {
namespace {

using telescope::PortLoss;

TEST(SerialTextForms, DisplayFormsSpellOrHashTheControlCodes) {
  struct Case {
    QString Text;
    bool Upper;
    QString Spelled;
    QString Hashed;
  };
  // Spelling puts a blank on either side of the bracketed code, so NUL followed by a blank ends in
  // two blanks. Hashing replaces one character by one "#", which makes a carriage return look like
  // the "#" that ends a command. Upper case changes é to É but leaves ß alone, so the text keeps
  // its length.
  const std::vector<Case> cases = {
      {QStringLiteral(":GR#\r"), false, QStringLiteral(":GR# [13] "), QStringLiteral(":GR##")},
      {QStringLiteral("a\tb"), false, QStringLiteral("a [9] b"), QStringLiteral("a#b")},
      {QStringLiteral("ab\u00DF\u00E9"), true, QStringLiteral("AB\u00DF\u00C9"), QStringLiteral("AB\u00DF\u00C9")},
      {QString(QChar(0)) + QStringLiteral(" "), false, QStringLiteral(" [0]  "), QStringLiteral("# ")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text.toStdString());
    EXPECT_EQ(telescope::FormatSerialText(c.Text, telescope::SerialTextMode::SpelledCodes, c.Upper), c.Spelled);
    EXPECT_EQ(telescope::FormatSerialText(c.Text, telescope::SerialTextMode::HashCodes, c.Upper), c.Hashed);
  }
}

TEST(SerialTextForms, LineSettingsAreCutAfterTheStopBits) {
  // The text before the colon is dropped and at most four fields are kept. A text without a port
  // name is cut the same way, and one with fewer fields is passed on without being filled up.
  const std::vector<std::pair<QString, QString>> cases = {
      {QStringLiteral("COM1:9600,N,8,1,RS,CD,CS0,DS0"), QStringLiteral("9600,N,8,1")},
      {QStringLiteral("COM3:19200,O,8,2,RS,CD,CS0,DS0"), QStringLiteral("19200,O,8,2")},
      {QStringLiteral("COM2:2400,E,7,2"), QStringLiteral("2400,E,7,2")},
      {QStringLiteral("4800,E,7,1,RS,CD"), QStringLiteral("4800,E,7,1")},
      {QStringLiteral("COM1:9600,N,8"), QStringLiteral("9600,N,8")},
  };
  for (const auto& [text, line] : cases) EXPECT_EQ(platform::SerialLineSettings(text), line) << text.toStdString();
}

TEST(SerialTextForms, SettingsTextsReadAndBuildAlike) {
  struct Case {
    QString Text;
    int Port, Baud, Parity, Data, Stop;
    bool Codes;
  };
  // Buttons count from 0 in the order of the page: rate 2 is 9600, 4 is 19200 and 8 is 256000;
  // parity is N, O, E; data bits are 7, 8; stop bits are 1, 2. A rate without a button, such as
  // 300, gives -1.
  const std::vector<Case> cases = {
      {QStringLiteral("COM1:9600,N,8,1,RS,CD,CS0,DS0"), 1, 2, 0, 1, 0, true},
      {QStringLiteral("COM3:19200,O,7,2"), 3, 4, 1, 0, 1, false},
      {QStringLiteral("COM4:256000,E,8,2,RS,CD,CS0,DS0"), 4, 8, 2, 1, 1, true},
      {QStringLiteral("COM2:300,E,8,1"), 2, -1, 2, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text.toStdString());
    const telescope::PortPageChoice choice = telescope::ReadPortSettingsText(c.Text);
    EXPECT_EQ(choice.Port, c.Port);
    EXPECT_EQ(choice.PortButton, c.Port);
    EXPECT_EQ(choice.BaudButton, c.Baud);
    EXPECT_EQ(choice.ParityButton, c.Parity);
    EXPECT_EQ(choice.DataBitsButton, c.Data);
    EXPECT_EQ(choice.StopBitsButton, c.Stop);
    EXPECT_EQ(choice.State.ControlCodes, c.Codes);
    // The text is rebuilt from the state and not from the buttons, so 300 baud survives although
    // no button stands for it.
    EXPECT_EQ(telescope::BuildPortSettingsText(choice.State), c.Text);
  }
}

TEST_F(LinkTest, SlotDefaultsFollowTheDevicesPresent) {
  const QString file = root_ + QString::fromLatin1(platform::kSerialSlotFileName);
  auto slots = platform::LoadSerialSlots(file);
  // Slots count from 0, so entry 0 is COM1 and entry 3 is COM4.
  EXPECT_EQ(slots[0], devices_ + QStringLiteral("ttyS0"));
  EXPECT_EQ(slots[3], devices_ + QStringLiteral("ttyS3"));
  // Reading the mapping writes nothing; the defaults follow the devices.
  EXPECT_FALSE(QFileInfo::exists(file));
  Touch(devices_ + QStringLiteral("ttyUSB0"), "");
  slots = platform::LoadSerialSlots(file);
  // The USB adapter takes COM1 from ttyS0, but the other slots do not shift: COM2 stays on ttyS1.
  EXPECT_EQ(slots[0], devices_ + QStringLiteral("ttyUSB0"));
  EXPECT_EQ(slots[1], devices_ + QStringLiteral("ttyS1"));
}

TEST_F(LinkTest, EditedSlotMappingIsKeptAcrossARestart) {
  const QString file = root_ + QString::fromLatin1(platform::kSerialSlotFileName);
  // The key is read in either case and blanks around key and value are trimmed, but the blank
  // inside the path stays. COM9 names no slot and must be passed over without harm.
  Touch(file, "# mine\n com2 = /tmp/my link \nCOM9=/x\n");
  auto slots = platform::LoadSerialSlots(file);
  EXPECT_EQ(slots[1], QStringLiteral("/tmp/my link"));
  EXPECT_EQ(slots[0], devices_ + QStringLiteral("ttyS0"));
  // The user's file is left exactly as it was.
  EXPECT_EQ(ReadAll(file), QByteArray("# mine\n com2 = /tmp/my link \nCOM9=/x\n"));
  // The second load has nothing but the file to go by, which is what a restart would find.
  slots = platform::LoadSerialSlots(file);
  EXPECT_EQ(slots[1], QStringLiteral("/tmp/my link"));
}

// The device box of the port page offers the serial devices present and
// shows the chosen slot's device; "Apply" saves another device for the slot
// in the mapping file, keeping the user's other lines, and the port opens
// on it.
TEST_F(LinkTest, ThePortPageChoosesASlotsDeviceAndApplySavesIt) {
  const QString file = root_ + QString::fromLatin1(platform::kSerialSlotFileName);
  // The names are created out of order, with 10 before 2, so that the order of the list cannot
  // come from the order of creation.
  for (const char* name : {"ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "ttyS1", "elsewhere"}) {
    Touch(devices_ + QLatin1String(name), "");
  }
  ASSERT_TRUE(QDir().mkpath(devices_ + QStringLiteral("serial/by-id")));
  Touch(devices_ + QStringLiteral("serial/by-id/usb-Mount_Controller-if00"), "");
  Touch(file, ("# my mount\nCOM3 = " + devices_ + "elsewhere\n").toUtf8());
  Create();
  QComboBox* device = Find<QComboBox>(QStringLiteral("SerialDevice"));
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(device->isEditable());
  // The port buttons are indexed by COM number, from 1, unlike the slots returned by
  // LoadSerialSlots.
  toolbox::Controls(*toolbox_).PuertoCom[2]->click();
  QStringList offered;
  for (int i = 0; i < device->count(); ++i) offered << device->itemText(i);
  // The chosen slot's own ttyS1 comes first, while ttyS0 is not offered. USB numbers sort as
  // numbers, so 2 precedes 10, and "elsewhere" is left out because it is not named like a serial
  // device.
  EXPECT_EQ(offered, (QStringList{devices_ + QStringLiteral("ttyS1"), devices_ + QStringLiteral("ttyUSB2"),
                                  devices_ + QStringLiteral("ttyUSB10"), devices_ + QStringLiteral("ttyACM0"),
                                  devices_ + QStringLiteral("serial/by-id/usb-Mount_Controller-if00")}));
  EXPECT_EQ(device->currentText(), devices_ + QStringLiteral("ttyS1"));
  toolbox::Controls(*toolbox_).PuertoCom[3]->click();
  // A mapped path that the list does not offer must still be shown, or "Apply" would save
  // something else for the slot.
  EXPECT_EQ(device->currentText(), devices_ + QStringLiteral("elsewhere"));

  // A simulated mount typed in for COM2, chosen from the list for COM3.
  mountsim::MountSimulator& mount = NewMount();
  toolbox::Controls(*toolbox_).PuertoCom[2]->click();
  device->setEditText(mount.SlavePath());
  // "Apply" saves for the port chosen at that moment, so each slot is applied before the next one
  // is selected.
  toolbox::Controls(*toolbox_).Aceptar->click();
  toolbox::Controls(*toolbox_).PuertoCom[3]->click();
  device->setCurrentIndex(device->findText(devices_ + QStringLiteral("ttyACM0")));
  toolbox::Controls(*toolbox_).Aceptar->click();
  // The COM3 line is replaced where it stood and loses its blanks; COM2 had no line and is added
  // at the end; the user's comment stays.
  EXPECT_EQ(ReadAll(file), ("# my mount\nCOM3=" + devices_ + "ttyACM0\nCOM2=" + mount.SlavePath() + "\n").toUtf8());
  const auto slots = platform::LoadSerialSlots(file);
  EXPECT_EQ(slots[1], mount.SlavePath());
  // OpenSerialPort returns -1 when the port opens and 0 when it does not.
  EXPECT_EQ(Link().OpenSerialPort(2), -1);
  Link().ClosePort(2);

  // Apply without a change writes nothing; an empty box keeps the mapping.
  const QDateTime old(QDate(2001, 1, 1), QTime(0, 0));
  {
    QFile stamped(file);
    // ReadWrite opens without truncating, so the mapping survives while its time is set.
    ASSERT_TRUE(stamped.open(QIODevice::ReadWrite));
    // With a time far in the past, any rewrite shows in the modification time, however soon it
    // follows.
    ASSERT_TRUE(stamped.setFileTime(old, QFileDevice::FileModificationTime));
  }
  toolbox::Controls(*toolbox_).Aceptar->click();
  device->setEditText(QString());
  toolbox::Controls(*toolbox_).Aceptar->click();
  EXPECT_EQ(QFileInfo(file).lastModified(), old);
  EXPECT_EQ(platform::LoadSerialSlots(file)[2], devices_ + QStringLiteral("ttyACM0"));
}

// A device saved for a slot whose device was missing makes its port usable.
TEST_F(LinkTest, APortWhoseNewDeviceIsThereBecomesUsable) {
  // With no device present COM4 is the active port, so the "Apply" below saves for slot 4, which
  // is entry 3.
  MapSlots({Absent(1), Absent(2), Absent(3), Absent(4)});
  Create();
  ASSERT_FALSE(toolbox::Controls(*toolbox_).PuertoCom[1]->isEnabled());
  ASSERT_EQ(core::ActivePort, 4);
  // The device appears after the load's probe has disabled the button, so "Apply" itself has to
  // look again.
  Touch(devices_ + QStringLiteral("ttyACM0"), "");
  Find<QComboBox>(QStringLiteral("SerialDevice"))->setEditText(devices_ + QStringLiteral("ttyACM0"));
  toolbox::Controls(*toolbox_).Aceptar->click();
  EXPECT_TRUE(toolbox::Controls(*toolbox_).PuertoCom[4]->isEnabled());
  EXPECT_EQ(platform::LoadSerialSlots(root_ + QString::fromLatin1(platform::kSerialSlotFileName))[3],
            devices_ + QStringLiteral("ttyACM0"));
}

// A mapping that cannot be written is reported and the old file stays.
TEST_F(LinkTest, AMappingThatCannotBeWrittenIsReported) {
  const QString file = root_ + QString::fromLatin1(platform::kSerialSlotFileName);
  // A folder at that path makes the write fail whatever rights the test runs with, which a
  // read-only file would not do for root.
  ASSERT_TRUE(QDir().mkpath(file));  // a folder in the file's place
  Create();
  toolbox::Controls(*toolbox_).PuertoCom[1]->click();
  Find<QComboBox>(QStringLiteral("SerialDevice"))->setEditText(devices_ + QStringLiteral("ttyACM3"));
  // The message is announced before the click, because "Apply" raises it while the click is still
  // being handled.
  prompts_.ExpectMessage(platform::CouldNotWriteMessage(file), QStringLiteral("Serial port setup"),
                         platform::Buttons::Ok);
  toolbox::Controls(*toolbox_).Aceptar->click();
  prompts_.VerifyDone();
  EXPECT_TRUE(QFileInfo(file).isDir());
}

struct ProbeCase {
  const char* Name;
  std::array<bool, 4> Present;
  int Active;
};

// The load's probe enables the ports whose mapped device exists and opens
// none of them.
TEST_F(LinkTest, LoadProbeFollowsTheMappedDevicesAndOpensNothing) {
  // COM4 is active when its device is present and also when none is; in the other rows the lowest
  // port present is active, so COM1 and COM3 give 1.
  const std::vector<ProbeCase> cases = {
      {"none", {false, false, false, false}, 4},
      {"COM2 only", {false, true, false, false}, 2},
      {"all", {true, true, true, true}, 4},
      {"COM1 and COM3", {true, false, true, false}, 1},
  };
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    mounts_.clear();
    QStringList paths;
    // The mapping has to be complete before Create, since the probe runs during the load.
    for (int i = 0; i < 4; ++i) paths.append(c.Present[static_cast<std::size_t>(i)] ? NewMount().SlavePath() : Absent(i + 1));
    MapSlots(paths);
    // The old window goes before the next is created, so that each case sees a fresh load.
    toolbox_.reset();
    Create();
    EXPECT_EQ(core::ActivePort, c.Active);
    EXPECT_TRUE(toolbox::Controls(*toolbox_).PuertoCom[c.Active]->isChecked());
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(toolbox::Controls(*toolbox_).PuertoCom[i]->isEnabled(), c.Present[static_cast<std::size_t>(i - 1)]) << i;
      EXPECT_EQ(core::PortSettings[static_cast<std::size_t>(i)], telescope::DefaultPortSettingsText(i));
    }
    // Entry 0 of PortSettings holds the text of the active port; entries 1 to 4 belong to the
    // ports themselves.
    EXPECT_EQ(toolbox::Controls(*toolbox_).Text6->text(), core::PortSettings[0]);
    EXPECT_EQ(Page().State().PortName, QStringLiteral("COM%1").arg(c.Active));
    QTest::qWait(50);
    for (const auto& mount : mounts_) EXPECT_EQ(mount->ClientOpens(), 0);
  }
}

// The rate and the stop bits as the device holds them (a pseudo-terminal
// keeps 8 data bits and no parity whatever is asked, so those two cannot be
// seen here).
TEST_F(LinkTest, PortOpensWithTheSettingsBeforeTheStopBits) {
  mountsim::MountSimulator& mount = ConnectMountOnCom1();
  struct Case {
    QString Settings;
    speed_t Speed;
    int Stop;
  };
  // The settings are stored for port 1 throughout, so the rows that name COM3, or no port at all,
  // show that the name in the text does not decide which device is opened.
  const std::vector<Case> cases = {
      {QStringLiteral("COM3:19200,O,8,2,RS,CD,CS0,DS0"), B19200, 2},
      {QStringLiteral("COM1:4800,N,8,1"), B4800, 1},
      {QStringLiteral("9600,N,8,2,RS,CD,CS0,DS0"), B9600, 2},
      {QStringLiteral("COM1:2400,N,8,1,RS,CD,CS0,DS0"), B2400, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Settings.toStdString());
    core::PortSettings[1] = c.Settings;
    // The port is still open from the pass before; opening it again closes it first, and so the
    // new settings reach the device.
    ASSERT_EQ(Link().OpenSerialPort(1), -1);
    const TerminalLine line = ReadTerminalLine(mount.SlavePath());
    EXPECT_EQ(line.Speed, c.Speed);
    EXPECT_EQ(line.StopBits, c.Stop);
  }
  EXPECT_TRUE(Link().PortOpen(1));
}

TEST_F(LinkTest, OpeningAnOpenPortClosesAndReopensIt) {
  mountsim::MountSimulator& mount = ConnectMountOnCom1();
  // ConnectMountOnCom1 has already opened the port, so the reopening below has to bring the count
  // to 2, with one close between.
  ASSERT_EQ(mount.ClientOpens(), 1);
  ASSERT_EQ(Link().OpenSerialPort(1), -1);
  EXPECT_EQ(mount.ClientOpens(), 2);
  EXPECT_EQ(mount.ClientCloses(), 1);
  EXPECT_TRUE(Link().PortOpen(1));
  Send(QStringLiteral(":GR#"));
  // The query must arrive through the reopened port, with the carriage return that sending adds to
  // it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return mount.Received() == ":GR#\r"; }, kWait));
}

TEST_F(LinkTest, FailedOpenDisablesThePortButton) {
  ConnectMountOnCom1();
  EXPECT_EQ(Link().OpenSerialPort(2), 0);
  EXPECT_FALSE(toolbox::Controls(*toolbox_).PuertoCom[2]->isEnabled());
  // The device is present, so it is the parity letter X that makes this open fail. The port was
  // open until then and must end up closed, not left on its old settings.
  core::PortSettings[1] = QStringLiteral("COM1:9600,X,8,1");
  EXPECT_EQ(Link().OpenSerialPort(1), 0);
  EXPECT_FALSE(toolbox::Controls(*toolbox_).PuertoCom[1]->isEnabled());
  EXPECT_FALSE(Link().PortOpen(1));
}

// "Apply" stores what the page shows under the port chosen, without
// refilling the page from that port's stored text.
TEST_F(LinkTest, ApplyAfterChoosingAnotherPortStoresThePageUnderIt) {
  mountsim::MountSimulator& first = NewMount();
  mountsim::MountSimulator& second = NewMount();
  MapSlots({first.SlavePath(), second.SlavePath(), Absent(3), Absent(4)});
  Create();
  ASSERT_EQ(core::ActivePort, 1);
  // This text differs from the page in every field, so a refill from it would show in the result
  // below.
  core::PortSettings[2] = QStringLiteral("COM2:2400,E,7,2");
  toolbox::Controls(*toolbox_).BaudiosN[4]->click();
  toolbox::Controls(*toolbox_).ParidadClass[1]->click();
  toolbox::Controls(*toolbox_).PuertoCom[2]->click();
  toolbox::Controls(*toolbox_).Aceptar->click();
  EXPECT_EQ(core::ActivePort, 2);
  // Rate and parity come from the buttons clicked while COM1 was chosen, and 8,1 from the page's
  // defaults; nothing of 2400,E,7,2 remains.
  EXPECT_EQ(core::PortSettings[2], QStringLiteral("COM2:19200,O,8,1,RS,CD,CS0,DS0"));
  EXPECT_EQ(core::PortSettings[0], core::PortSettings[2]);
  EXPECT_EQ(toolbox::Controls(*toolbox_).Text6->text(), core::PortSettings[2]);
  // Clicking the buttons stores nothing by itself, so COM1 keeps its default text.
  EXPECT_EQ(core::PortSettings[1], telescope::DefaultPortSettingsText(1));
  // Without "Control codes" the text ends at the stop bits and opens alike.
  toolbox::Controls(*toolbox_).TestingCodes->setChecked(false);
  toolbox::Controls(*toolbox_).Aceptar->click();
  EXPECT_EQ(core::PortSettings[2], QStringLiteral("COM2:19200,O,8,1"));
  ASSERT_EQ(Link().OpenSerialPort(2), -1);
  EXPECT_EQ(ReadTerminalLine(second.SlavePath()).Speed, B19200);
}

// "Reset" opens each mapped device once, and brings the page back to the
// defaults of the port it selects.
TEST_F(LinkTest, ResetProbesThePortsAndRestoresTheDefaults) {
  mountsim::MountSimulator& mount = NewMount();
  MapSlots({Absent(1), mount.SlavePath(), Absent(3), Absent(4)});
  Create();
  ASSERT_EQ(core::ActivePort, 2);
  // Each group is moved off its default and applied, so that the reset has both a page and a
  // stored text to undo.
  toolbox::Controls(*toolbox_).BaudiosN[0]->click();
  toolbox::Controls(*toolbox_).Bits[0]->click();
  toolbox::Controls(*toolbox_).Stopbit[1]->click();
  toolbox::Controls(*toolbox_).TestingCodes->setChecked(false);
  toolbox::Controls(*toolbox_).Aceptar->click();
  ASSERT_EQ(core::PortSettings[2], QStringLiteral("COM2:1200,N,7,2"));
  toolbox::Controls(*toolbox_).Cancelar->click();
  // The load opened nothing, so the single open and close counted here belong to the probe of
  // "Reset".
  EXPECT_EQ(mount.ClientOpens(), 1);
  EXPECT_EQ(mount.ClientCloses(), 1);
  EXPECT_EQ(core::ActivePort, 2);
  EXPECT_TRUE(toolbox::Controls(*toolbox_).PuertoCom[2]->isChecked());
  EXPECT_EQ(toolbox::Controls(*toolbox_).Text6->text(), QStringLiteral("COM2:9600,N,8,1,RS,CD,CS0,DS0"));
  EXPECT_TRUE(toolbox::Controls(*toolbox_).BaudiosN[2]->isChecked());
  EXPECT_TRUE(toolbox::Controls(*toolbox_).ParidadClass[0]->isChecked());
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Bits[1]->isChecked());
  EXPECT_TRUE(toolbox::Controls(*toolbox_).Stopbit[0]->isChecked());
  EXPECT_TRUE(toolbox::Controls(*toolbox_).TestingCodes->isChecked());
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(toolbox::Controls(*toolbox_).PuertoCom[i]->isEnabled(), i == 2) << i;
    EXPECT_EQ(core::PortSettings[static_cast<std::size_t>(i)], telescope::DefaultPortSettingsText(i));
    EXPECT_FALSE(Link().PortOpen(i));
  }
  // A later "Apply" builds from the page as reset.
  toolbox::Controls(*toolbox_).Aceptar->click();
  // Had the reset changed the buttons but not the state behind them, this text would still read
  // 1200,N,7,2.
  EXPECT_EQ(core::PortSettings[2], QStringLiteral("COM2:9600,N,8,1,RS,CD,CS0,DS0"));
}

struct LossCase {
  const char* Name;
  PortLoss Cause;
};

// "Reset" and an "Apply" that makes another port active, while the active
// port is open, raise the loss first (the port still open) and leave no
// port open behind.
TEST_F(LinkTest, ResetAndPortChangeLoseTheOpenActivePortFirst) {
  mountsim::MountSimulator& first = NewMount();
  mountsim::MountSimulator& second = NewMount();
  MapSlots({first.SlavePath(), second.SlavePath(), Absent(3), Absent(4)});
  Create();
  const std::vector<LossCase> cases = {{"reset", PortLoss::Reset}, {"apply", PortLoss::PortChanged}};
  for (const LossCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The second pass must start from COM1 again, whatever the first one left selected.
    toolbox::Controls(*toolbox_).PuertoCom[1]->click();
    toolbox::Controls(*toolbox_).Aceptar->click();
    ASSERT_EQ(core::ActivePort, 1);
    ASSERT_EQ(Link().OpenSerialPort(1), -1);
    Send(QStringLiteral(":Q#"));
    // The spy starts after the set-up, so the one loss it counts comes from the click under test.
    QSignalSpy lost(&Link(), &telescope::SerialPorts::ActivePortLost);
    bool openWhenLost = false;
    // The port is closed by the time the click returns, so whether it was open can be seen only
    // while the signal is being delivered.
    const QMetaObject::Connection watch = QObject::connect(
        &Link(), &telescope::SerialPorts::ActivePortLost, &Link(), [&] { openWhenLost = Link().PortOpen(1); });
    if (c.Cause == PortLoss::Reset) {
      toolbox::Controls(*toolbox_).Cancelar->click();
    } else {
      toolbox::Controls(*toolbox_).PuertoCom[2]->click();
      toolbox::Controls(*toolbox_).Aceptar->click();
      EXPECT_EQ(core::ActivePort, 2);
    }
    // The lambda refers to a local of this pass and must not be called once that is gone.
    QObject::disconnect(watch);
    ASSERT_EQ(lost.count(), 1);
    EXPECT_EQ(lost.at(0).at(0).value<PortLoss>(), c.Cause);
    EXPECT_TRUE(openWhenLost);
    // Losing the port must also stop the timer, or it would go on working with a closed port.
    EXPECT_FALSE(toolbox::Controls(*toolbox_).Timer1->isActive());
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(Link().PortOpen(i)) << i;
  }
}

// An "Apply" that keeps the active port touches no port.
TEST_F(LinkTest, ApplyOnTheSamePortKeepsItOpen) {
  ConnectMountOnCom1();
  QSignalSpy lost(&Link(), &telescope::SerialPorts::ActivePortLost);
  toolbox::Controls(*toolbox_).BaudiosN[4]->click();
  toolbox::Controls(*toolbox_).Aceptar->click();
  EXPECT_EQ(lost.count(), 0);
  EXPECT_TRUE(Link().PortOpen(1));
  // The new rate is stored for COM1 even though the open port is left alone.
  EXPECT_EQ(core::PortSettings[1], QStringLiteral("COM1:19200,N,8,1,RS,CD,CS0,DS0"));
}

}  // namespace
}  // namespace linktest
