// A plain QSerialPort client of the mount simulator, for the simulator's own
// tests: it sends bytes, and keeps what arrives as the reads it came in (the
// pieces of a split reply stay apart) together with the port errors.
#pragma once

#include "mountsim/mount_simulator.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSerialPort>
#include <QTest>

#include <gtest/gtest.h>

namespace mountsim_test {

// Waits this long for something that should come (the mounts answer within
// milliseconds; the margin is for loaded machines).
inline constexpr int kArrivalWait = 5000;

class MountClient {
 public:
  struct Piece {
    QByteArray bytes;
    qint64 atMs = 0;  // milliseconds since the last Send
  };

  explicit MountClient(const QString& path) {
    port_.setPortName(path);
    QObject::connect(&port_, &QSerialPort::readyRead, [this] { Drain(); });
    QObject::connect(&port_, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
      if (error != QSerialPort::NoError) errors_.append(error);
    });
  }

  bool Open() {
    if (!port_.open(QIODevice::ReadWrite)) return false;
    port_.clear();
    return true;
  }
  void Close() { port_.close(); }
  QSerialPort& Port() { return port_; }

  void Send(const QByteArray& bytes) {
    since_.start();
    port_.write(bytes);
    port_.flush();
  }

  // Everything received so far, joined, and the reads it came in.
  QByteArray Received() const {
    QByteArray all;
    for (const Piece& piece : pieces_) all += piece.bytes;
    return all;
  }
  const QList<Piece>& Pieces() const { return pieces_; }
  const QList<QSerialPort::SerialPortError>& Errors() const { return errors_; }
  void Forget() { pieces_.clear(); }

  // Waits until the received bytes hold `hashes` "#" (or `bytes` bytes),
  // then returns them and forgets them.
  QByteArray TakeReplies(int hashes) {
    static_cast<void>(QTest::qWaitFor([&] { return Received().count('#') >= hashes; }, kArrivalWait));
    return Take();
  }
  QByteArray TakeBytes(int count) {
    static_cast<void>(QTest::qWaitFor([&] { return Received().size() >= count; }, kArrivalWait));
    return Take();
  }
  // Sends a command and returns its reply of `hashes` "#"-ended pieces.
  QByteArray Ask(const QByteArray& command, int hashes = 1) {
    Send(command);
    return TakeReplies(hashes);
  }
  QByteArray Take() {
    Drain();
    const QByteArray all = Received();
    pieces_.clear();
    return all;
  }

 private:
  void Drain() {
    const QByteArray bytes = port_.readAll();
    if (!bytes.isEmpty()) pieces_.append({bytes, since_.isValid() ? since_.elapsed() : 0});
  }

  QSerialPort port_;
  QElapsedTimer since_;
  QList<Piece> pieces_;
  QList<QSerialPort::SerialPortError> errors_;
};

// A simulator and a client on its slave, opened for each test.
class MountTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mount.Open()) << mount.ErrorText().toStdString();
    client = std::make_unique<MountClient>(mount.SlavePath());
    ASSERT_TRUE(client->Open()) << client->Port().errorString().toStdString();
    mount.SetTickInterval(20);
  }

  mountsim::MountSimulator mount;
  std::unique_ptr<MountClient> client;
};

}  // namespace mountsim_test
