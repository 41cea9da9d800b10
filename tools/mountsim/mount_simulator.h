// A simulated LX200 mount on a pseudo-terminal: the telescope code talks to
// SlavePath() as it would to a serial port, and the simulator answers from
// the other end like the mounts users own, with switchable dialects and
// faults.
//
// Everything runs on the thread that owns the simulator: the pty master is
// read through a QSocketNotifier, and every delay (scripted reply delays,
// the second part of the date reply, motion and slew steps) is a QTimer, so a
// test that waits with QTest::qWaitFor sees the same sequence every run.
//
// Typical use in a test:
//   mountsim::MountSimulator mount;
//   ASSERT_TRUE(mount.Open()) << mount.ErrorText().toStdString();
//   mount.Model().SetPosition(5.575, 22.0167);
//   ... point the program's port at mount.SlavePath(), run it ...
//   EXPECT_EQ(mount.Received(), QByteArray(":GR#\r"));
//   EXPECT_EQ(mount.Commands(), QList<QByteArray>{":GR#"});
#pragma once

#include "mountsim/mount_model.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

class QSocketNotifier;

namespace mountsim {

// A change to the replies to one command (see SetReplyFault). The bytes
// written are `before`, the reply with `inside` put in at `insertAt` (counted
// from the start of the reply, limited to its length), then `after`. They go
// out `delayMs` after the command, in one write, or cut at the offsets of
// `splitAt` (counted in the bytes written) into several writes `pieceDelayMs`
// apart. A fault applies to the next reply to its command only, unless
// `persistent` is set.
struct ReplyFault {
  QByteArray before;
  QByteArray inside;
  int insertAt = 0;
  QByteArray after;
  QList<int> splitAt;
  int pieceDelayMs = 0;
  int delayMs = 0;
  bool persistent = false;
};

class MountSimulator : public QObject {
  Q_OBJECT

 public:
  explicit MountSimulator(QObject* parent = nullptr);
  ~MountSimulator() override;

  // Opens a new pty pair, puts its slave in raw mode and keeps the slave open
  // until Unplug(), so that the client may open and close SlavePath() at will
  // without the master ever seeing a hang-up. False (with ErrorText()) when
  // no pty can be had. An open simulator is unplugged first.
  bool Open();
  // Serves on an existing terminal device instead (one end of a socat pty
  // pair, for manual runs): opens `path` and puts it in raw mode.
  bool Attach(const QString& path);
  // Closes both ends: the client's next read or write fails (the hang-up of
  // a pulled cable). Pending writes and motion timers are dropped.
  void Unplug();
  bool IsOpen() const { return mountFd_ >= 0; }
  // The device the client opens (the pty slave); empty when not open or
  // attached to a device.
  QString SlavePath() const { return slavePath_; }
  QString ErrorText() const { return errorText_; }
  // How many times a client opened and closed the pty slave since Open()
  // (its opens and closes are watched, so a probe that opens the port and
  // closes it again is seen); 0 after Attach().
  int ClientOpens() const;
  int ClientCloses() const;

  // The mount's state and dialect; change them at any time.
  MountModel& Model() { return model_; }
  const MountModel& Model() const { return model_; }
  // Shortcuts into the model.
  bool IsMoving() const { return model_.IsMoving(); }
  void SetDialect(const Dialect& dialect) { model_.SetDialect(dialect); }

  // Faults and timing.
  void SetSilent(bool silent) { silent_ = silent; }  // no reply to any command
  // No reply to the commands of these names (CommandName(), e.g. "GR", "SC").
  void SetSilentCommands(const QList<QByteArray>& names);
  void SetReplyFault(const QByteArray& name, const ReplyFault& fault);
  void ClearReplyFaults() { faults_.clear(); }
  // Every reply goes out this long after its command (a slow mount).
  void SetReplyDelay(int milliseconds) { replyDelayMs_ = milliseconds; }
  // The second part of the ":SC" reply follows the first after this delay.
  void SetDateReplyDelay(int milliseconds) { dateReplyDelayMs_ = milliseconds; }
  // The next `count` replies are held and go out together in one write when
  // the last of them is due (a fault's split is not applied to them).
  void GatherReplies(int count);
  // Writes bytes of the mount's own (garbage, a stale answer) after `delayMs`.
  void WriteLater(const QByteArray& bytes, int delayMs = 0);
  // Interval of the motion and slew steps (100 ms by default).
  void SetTickInterval(int milliseconds);

  // What was received: every byte, and the commands parsed from them (from
  // a ":" to the next "#", and the ACK byte 0x06 outside a command; carriage
  // returns and line feeds are ignored, as is anything else outside a
  // command). Also every byte written back.
  QByteArray Received() const { return received_; }
  QList<QByteArray> Commands() const { return commands_; }
  QByteArray Written() const { return written_; }
  void ClearRecord();

 Q_SIGNALS:
  // A command was run (the model shows its effect); its reply, if any, goes
  // out after the receivers return. A receiver may Unplug() the simulator.
  void CommandReceived(const QByteArray& command);
  // Bytes handed to the device (replies and the mount's own bytes).
  void BytesWritten(const QByteArray& bytes);
  // The attached device reported a hang-up (only after Attach()).
  void LinkLost();

 private:
  struct PendingWrite {
    qint64 due = 0;
    qint64 order = 0;
    QByteArray bytes;
  };

  bool StartServing(int mountFd, int keepFd, const QString& slavePath);
  void ReadInput();
  void FlushOutput();
  void Parse(const QByteArray& bytes);
  void Answer(const QByteArray& command);
  void Queue(const QByteArray& bytes, int delayMs);
  void WriteDue();
  void WriteNow(const QByteArray& bytes);
  void Tick();
  void UpdateMotionTimer();
  void ReadWatch() const;

  MountModel model_;
  int mountFd_ = -1;  // the master, or the attached device
  int keepFd_ = -1;   // the slave, held open for the simulator's life
  int watchFd_ = -1;  // inotify watch of the slave's opens and closes
  mutable int clientOpens_ = 0;
  mutable int clientCloses_ = 0;
  QString slavePath_;
  QString errorText_;
  QSocketNotifier* readNotifier_ = nullptr;  // children, deleted later (they may be
  QSocketNotifier* writeNotifier_ = nullptr; // unplugged from their own handler)
  QByteArray unwritten_;

  QByteArray partial_;  // the command being received
  bool inCommand_ = false;
  QByteArray received_;
  QByteArray written_;
  QList<QByteArray> commands_;

  bool silent_ = false;
  QSet<QByteArray> silentNames_;
  QHash<QByteArray, ReplyFault> faults_;
  int replyDelayMs_ = 0;
  int dateReplyDelayMs_ = 1000;
  int gatherLeft_ = 0;
  QByteArray gathered_;
  qint64 gatheredDue_ = 0;

  QElapsedTimer clock_;
  qint64 writeOrder_ = 0;
  QList<PendingWrite> pending_;
  QTimer writeTimer_;
  QTimer motionTimer_;
};

}  // namespace mountsim
