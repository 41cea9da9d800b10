// The simulated mount as a standard driver sees it: Debian's INDI LX200
// driver (indi_lx200generic behind indiserver, package indi-bin) on the
// simulator's pseudo-terminal connects, reads the position, slews until
// ":D#" says the slew has ended, synchronises and aborts a slew, with no
// error in the driver's log. The INDI tools talk to the server while this
// process's event loop serves the mount.
#include "mountsim/mount_simulator.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace inditest {
namespace {

const QString kDevice = QStringLiteral("Standard LX200");
// Every wait of the driver is bounded by this (its own time-out is 5 s).
constexpr int kDriverWaitSeconds = 15;

// A TCP port of the loopback that no one listens on now (0 when none).
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

// The mount: Madrid's latitude, on the meridian at R.A. 06h, Dec. +10.
constexpr double kLatitude = 40.4;
constexpr double kRa = 6.0;
constexpr double kDec = 10.0;

class IndiDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"indiserver", "indi_lx200generic", "indi_setprop", "indi_getprop", "indi_eval"}) {
      ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
          << tool << " is missing: tools/setup/deps.sh test installs the Debian package indi-bin";
    }
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(mount_.Open()) << mount_.ErrorText().toStdString();
    mountsim::MountModel& model = mount_.Model();
    model.SetSite(kLatitude, 3.7);
    model.SetClock(QDateTime::currentDateTimeUtc());
    model.SetSiderealTime(kRa);
    model.SetPosition(kRa, kDec);
    model.SetTarget(kRa, kDec);
    mount_.SetTickInterval(50);

    // A free port for the server, and a home of its own for the driver's
    // configuration.
    const int port = FreePort();
    ASSERT_GT(port, 0);
    port_ = QString::number(port);
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("logs")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir_.path());
    server_.setProcessEnvironment(env);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.start(QStringLiteral("indiserver"),
                  {QStringLiteral("-v"), QStringLiteral("-l"), dir_.filePath(QStringLiteral("logs")),
                   QStringLiteral("-u"), dir_.filePath(QStringLiteral("socket")), QStringLiteral("-p"), port_,
                   QStringLiteral("indi_lx200generic")});
    ASSERT_TRUE(server_.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return Run(QStringLiteral("indi_getprop"), {Prop(QStringLiteral("CONNECTION.CONNECT"))}) == 0; },
        kDriverWaitSeconds * 1000))
        << server_.readAll().toStdString();
  }

  void TearDown() override {
    if (server_.state() != QProcess::NotRunning) {
      server_.terminate();
      if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished(5000);
      }
    }
  }

  QString Prop(const QString& name) const { return kDevice + QLatin1Char('.') + name; }

  // Runs an INDI tool against the server with the event loop running (the
  // driver waits for the mount, which this process serves); its exit code,
  // -1 when it did not end within the driver's wait.
  int Run(const QString& tool, QStringList arguments) {
    QProcess process;
    arguments.prepend(port_);
    arguments.prepend(QStringLiteral("-p"));
    if (tool != QLatin1String("indi_setprop")) arguments = QStringList{QStringLiteral("-t"), QString::number(kDriverWaitSeconds)} + arguments;
    process.start(tool, arguments);
    const bool ended = QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; },
                                       (kDriverWaitSeconds + 5) * 1000);
    if (!ended) {
      process.kill();
      process.waitForFinished(5000);
      return -1;
    }
    output_ = QString::fromLocal8Bit(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }
  int Set(const QString& assignment) { return Run(QStringLiteral("indi_setprop"), {kDevice + '.' + assignment}); }
  // Waits until the INDI expression holds.
  int Await(const QString& expression) { return Run(QStringLiteral("indi_eval"), {QStringLiteral("-w"), expression}); }
  QString Operand(const QString& name) const { return QLatin1Char('"') + Prop(name) + QLatin1Char('"'); }
  // A number the driver shows.
  double Number(const QString& name) {
    if (Run(QStringLiteral("indi_getprop"), {Prop(name)}) != 0) return NAN;
    return output_.section(QLatin1Char('='), 1).trimmed().toDouble();
  }

  // The driver's messages, as the server logged them.
  QStringList LogLines() const {
    QStringList lines;
    const QDir logs(dir_.filePath(QStringLiteral("logs")));
    for (const QString& name : logs.entryList({QStringLiteral("*.islog")}, QDir::Files, QDir::Name)) {
      QFile file(logs.filePath(name));
      if (file.open(QIODevice::ReadOnly)) lines += QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }
    return lines;
  }
  bool Logged(const QString& text) {
    return QTest::qWaitFor([&] { return !LogLines().filter(text).isEmpty(); }, kDriverWaitSeconds * 1000);
  }

  QTemporaryDir dir_;
  mountsim::MountSimulator mount_;
  QProcess server_;
  QString port_;
  QString output_;
};

TEST_F(IndiDriverTest, TheStandardLx200DriverConnectsSlewsSyncsAndAborts) {
  // Connect on the pseudo-terminal, the driver's port scan off.
  ASSERT_EQ(Set(QStringLiteral("DEVICE_AUTO_SEARCH.INDI_ENABLED;INDI_DISABLED=Off;On")), 0);
  ASSERT_EQ(Set(QStringLiteral("DEVICE_PORT.PORT=") + mount_.SlavePath()), 0);
  ASSERT_EQ(Set(QStringLiteral("CONNECTION.CONNECT;DISCONNECT=On;Off")), 0);
  ASSERT_EQ(Await(Operand(QStringLiteral("CONNECTION.CONNECT")) + QStringLiteral("==1")), 0);
  ASSERT_TRUE(Logged(QStringLiteral("is online")));
  ASSERT_EQ(Set(QStringLiteral("POLLING_PERIOD.PERIOD_MS=250")), 0);
  // The handshake was the ACK byte, answered with the alignment letter.
  EXPECT_EQ(mount_.Commands().value(0), QByteArray(1, mountsim::kAck));
  EXPECT_EQ(mount_.Written().left(1), "P");

  // The position it reads is the mount's.
  ASSERT_EQ(Await(Operand(QStringLiteral("EQUATORIAL_EOD_COORD.DEC")) + QStringLiteral(">9.9")), 0);
  EXPECT_NEAR(Number(QStringLiteral("EQUATORIAL_EOD_COORD.RA")), kRa, 1 / 3600.0);
  EXPECT_NEAR(Number(QStringLiteral("EQUATORIAL_EOD_COORD.DEC")), kDec, 1 / 3600.0);

  // A slew of 3 degrees: the driver follows it with ":D#" until it ends.
  mount_.ClearRecord();
  ASSERT_EQ(Set(QStringLiteral("EQUATORIAL_EOD_COORD.RA;DEC=6;13")), 0);
  ASSERT_TRUE(Logged(QStringLiteral("Slew is complete")));
  EXPECT_TRUE(mount_.Commands().contains(":MS#"));
  EXPECT_TRUE(mount_.Commands().contains(":D#"));
  EXPECT_TRUE(mount_.Written().contains(QByteArray(1, mountsim::kSlewBar) + '#'));
  EXPECT_FALSE(mount_.IsMoving());
  EXPECT_NEAR(mount_.Model().RightAscension(), 6.0, 1 / 3600.0);
  EXPECT_NEAR(mount_.Model().Declination(), 13.0, 1 / 3600.0);

  // Synchronise on another place: the mount takes it as its position.
  ASSERT_EQ(Set(QStringLiteral("ON_COORD_SET.TRACK;SLEW;SYNC=Off;Off;On")), 0);
  ASSERT_EQ(Set(QStringLiteral("EQUATORIAL_EOD_COORD.RA;DEC=6.1;13.5")), 0);
  ASSERT_TRUE(Logged(QStringLiteral("Synchronization successful")));
  EXPECT_NEAR(mount_.Model().RightAscension(), 6.1, 1 / 3600.0);
  EXPECT_NEAR(mount_.Model().Declination(), 13.5, 1 / 3600.0);

  // A long slew aborted on its way.
  ASSERT_EQ(Set(QStringLiteral("ON_COORD_SET.TRACK;SLEW;SYNC=On;Off;Off")), 0);
  ASSERT_EQ(Set(QStringLiteral("EQUATORIAL_EOD_COORD.RA;DEC=6.1;40")), 0);
  ASSERT_TRUE(QTest::qWaitFor([this] { return mount_.Model().Declination() > 14; }, kDriverWaitSeconds * 1000));
  ASSERT_EQ(Set(QStringLiteral("TELESCOPE_ABORT_MOTION.ABORT=On")), 0);
  ASSERT_TRUE(Logged(QStringLiteral("aborted")));
  ASSERT_TRUE(QTest::qWaitFor([this] { return !mount_.IsMoving(); }, kDriverWaitSeconds * 1000));
  EXPECT_TRUE(mount_.Commands().contains(":Q#"));
  EXPECT_GT(mount_.Model().Declination(), 14.0);
  EXPECT_LT(mount_.Model().Declination(), 40.0);

  const QStringList lines = LogLines();
  for (const QString& line : lines.filter(QStringLiteral(": [INFO]"))) std::cout << line.toStdString() << "\n";
  EXPECT_TRUE(lines.filter(QStringLiteral("[ERROR]")).isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(Set(QStringLiteral("CONNECTION.CONNECT;DISCONNECT=Off;On")), 0);
}

}  // namespace
}  // namespace inditest
