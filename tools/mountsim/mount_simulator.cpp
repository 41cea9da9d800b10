/*
 * Serves the mount model over a terminal device, either a new pseudo-terminal or an existing tty.
 * Bytes pass from ReadInput to Parse, which cuts them into commands, then to Answer, which runs
 * each on the model and queues its reply; WriteDue releases a reply when its time comes and
 * FlushOutput hands it to the descriptor. Notifiers and timers drive this from the event loop.
 * Signals go out in the middle of the path and a receiver may unplug there, so the link is tested
 * again with IsOpen(). Unplug clears the link's state but leaves the model, the record and the
 * configured faults.
 */
#include "mountsim/mount_simulator.h"

#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <termios.h>
#include <unistd.h>

namespace mountsim {

namespace {

// A command longer than this is no command of the mount: it is dropped.
constexpr int kLongestCommand = 64;

// Reads errno, so call it straight after the failing call, before a close() can overwrite the
// cause.
QString SystemError(const char* what) {
  return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// Raw mode turns off echo, line editing and CR/LF translation, so single bytes such as ACK arrive
// at once and unchanged.
bool MakeRaw(int fd) {
  termios settings{};
  if (tcgetattr(fd, &settings) != 0) return false;
  cfmakeraw(&settings);
  return tcsetattr(fd, TCSANOW, &settings) == 0;
}

bool SetCloseOnExec(int fd) {
  const int flags = fcntl(fd, F_GETFD);
  return flags >= 0 && fcntl(fd, F_SETFD, flags | FD_CLOEXEC) == 0;
}

bool SetNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Unplug can run inside the notifier's own activated signal, so deletion waits for the event loop;
// disabling it first ends the watch before the descriptor is closed.
void DropNotifier(QSocketNotifier*& notifier) {
  if (notifier == nullptr) return;
  notifier->setEnabled(false);
  notifier->deleteLater();
  notifier = nullptr;
}

}  // namespace

MountSimulator::MountSimulator(QObject* parent) : QObject(parent) {
  clock_.start();
  writeTimer_.setSingleShot(true);
  writeTimer_.setTimerType(Qt::PreciseTimer);
  connect(&writeTimer_, &QTimer::timeout, this, &MountSimulator::WriteDue);
  motionTimer_.setInterval(100);
  motionTimer_.setTimerType(Qt::PreciseTimer);
  connect(&motionTimer_, &QTimer::timeout, this, &MountSimulator::Tick);
}

MountSimulator::~MountSimulator() { Unplug(); }

bool MountSimulator::Open() {
  Unplug();
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
    errorText_ = SystemError("openpty");
    return false;
  }
  char name[128];
  // Only the master is made non-blocking: ReadInput and FlushOutput loop on it until EAGAIN, while
  // the slave is merely held open.
  if (ptsname_r(master, name, sizeof name) != 0 || !MakeRaw(slave) || !SetCloseOnExec(master) ||
      !SetCloseOnExec(slave) || !SetNonBlocking(master)) {
    errorText_ = SystemError("pty set-up");
    ::close(master);
    ::close(slave);
    return false;
  }
  // Watched from now on, so that the simulator's own hold is not counted.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch < 0 || inotify_add_watch(watch, name, IN_OPEN | IN_CLOSE) < 0) {
    errorText_ = SystemError("inotify");
    if (watch >= 0) ::close(watch);
    ::close(master);
    ::close(slave);
    return false;
  }
  watchFd_ = watch;
  return StartServing(master, slave, QFile::decodeName(name));
}

// Counts the opens and closes of the slave that the watch has queued. They
// are queued by the open and close calls themselves, so a count taken after
// the client's call has returned includes it.
void MountSimulator::ReadWatch() const {
  alignas(inotify_event) char buffer[4096];
  while (watchFd_ >= 0) {
    const ssize_t count = ::read(watchFd_, buffer, sizeof buffer);
    if (count <= 0) return;
    for (ssize_t offset = 0; offset < count;) {
      inotify_event event;
      std::memcpy(&event, buffer + offset, sizeof event);
      if (event.mask & IN_OPEN) ++clientOpens_;
      if (event.mask & IN_CLOSE) ++clientCloses_;
      // Events vary in length: the fixed header is followed by event.len bytes of name.
      offset += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
    }
  }
}

int MountSimulator::ClientOpens() const {
  ReadWatch();
  return clientOpens_;
}

int MountSimulator::ClientCloses() const {
  ReadWatch();
  return clientCloses_;
}

// Without a held slave or a watch, a hang-up of the device reaches ReadInput and the client counts
// stay 0. O_NOCTTY keeps the device from becoming the controlling terminal.
bool MountSimulator::Attach(const QString& path) {
  Unplug();
  int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    errorText_ = SystemError("open");
    return false;
  }
  if (!isatty(fd) || !MakeRaw(fd)) {
    errorText_ = QStringLiteral("%1 is not a terminal device").arg(path);
    ::close(fd);
    return false;
  }
  return StartServing(fd, -1, QString());
}

bool MountSimulator::StartServing(int mountFd, int keepFd, const QString& slavePath) {
  mountFd_ = mountFd;
  keepFd_ = keepFd;
  slavePath_ = slavePath;
  errorText_.clear();
  readNotifier_ = new QSocketNotifier(mountFd_, QSocketNotifier::Read, this);
  connect(readNotifier_, &QSocketNotifier::activated, this, &MountSimulator::ReadInput);
  writeNotifier_ = new QSocketNotifier(mountFd_, QSocketNotifier::Write, this);
  // An idle terminal is nearly always writable and would fire this notifier without pause, so it
  // is enabled only while output is blocked.
  writeNotifier_->setEnabled(false);
  connect(writeNotifier_, &QSocketNotifier::activated, this, &MountSimulator::FlushOutput);
  return true;
}

void MountSimulator::Unplug() {
  DropNotifier(readNotifier_);
  DropNotifier(writeNotifier_);
  CloseFd(mountFd_);
  CloseFd(watchFd_);
  CloseFd(keepFd_);
  clientOpens_ = 0;
  clientCloses_ = 0;
  slavePath_.clear();
  unwritten_.clear();
  pending_.clear();
  writeTimer_.stop();
  motionTimer_.stop();
  partial_.clear();
  inCommand_ = false;
  gatherLeft_ = 0;
  gathered_.clear();
}

// Replaces the whole set. Names are in the form CommandName returns, such as "Sr"; a silenced
// command still runs on the model.
void MountSimulator::SetSilentCommands(const QList<QByteArray>& names) {
  silentNames_ = QSet<QByteArray>(names.begin(), names.end());
}

void MountSimulator::SetReplyFault(const QByteArray& name, const ReplyFault& fault) { faults_.insert(name, fault); }

// Joins the next `count` replies into one write. Commands that send no reply do not count, and a
// new call discards what was gathered so far.
void MountSimulator::GatherReplies(int count) {
  gatherLeft_ = std::max(0, count);
  gathered_.clear();
  gatheredDue_ = 0;
}

void MountSimulator::WriteLater(const QByteArray& bytes, int delayMs) { Queue(bytes, delayMs); }

void MountSimulator::SetTickInterval(int milliseconds) { motionTimer_.setInterval(std::max(1, milliseconds)); }

void MountSimulator::ClearRecord() {
  received_.clear();
  written_.clear();
  commands_.clear();
}

void MountSimulator::ReadInput() {
  char buffer[4096];
  while (IsOpen()) {
    const ssize_t count = ::read(mountFd_, buffer, sizeof buffer);
    if (count > 0) {
      const QByteArray bytes(buffer, count);
      received_ += bytes;
      Parse(bytes);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    // Unplug comes before the signal, so receivers of LinkLost find the link already closed.
    if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      // Only an attached device hangs up: the pty's slave is held open.
      Unplug();
      Q_EMIT LinkLost();
    }
    return;
  }
}

// The state lives in members, so a command may span reads: ":G" followed by "R#" gives ":GR#".
void MountSimulator::Parse(const QByteArray& bytes) {
  for (const char byte : bytes) {
    if (!IsOpen()) return;  // unplugged by a receiver of CommandReceived
    if (byte == '\r' || byte == '\n') continue;
    if (byte == kAck && !inCommand_) {
      // The ACK byte is a command of its own, outside ":" .. "#".
      const QByteArray ack(1, kAck);
      commands_.append(ack);
      Answer(ack);
      continue;
    }
    // Inside a command a colon is plain data, as in ":Sr05:34:10#".
    if (byte == ':' && !inCommand_) {
      inCommand_ = true;
      partial_ = QByteArray(1, ':');
      continue;
    }
    if (!inCommand_) continue;
    partial_ += byte;
    if (byte == '#') {
      inCommand_ = false;
      const QByteArray command = partial_;
      partial_.clear();
      commands_.append(command);
      Answer(command);
    } else if (partial_.size() > kLongestCommand) {
      // The 65th byte drops the command unless it is the closing "#"; what follows is ignored up
      // to the next ":" or ACK.
      inCommand_ = false;
      partial_.clear();
    }
  }
}

// Runs the command, tells the receivers of CommandReceived (which see the
// new state), then queues the reply.
void MountSimulator::Answer(const QByteArray& command) {
  const QByteArray name = CommandName(command);
  const Reply reply = model_.Execute(command);
  UpdateMotionTimer();
  Q_EMIT CommandReceived(command);
  if (!IsOpen()) return;
  // A command that gets no reply leaves here, before the lookup, so it does not use up a one-time
  // fault.
  if (silent_ || silentNames_.contains(name) || (reply.now.isEmpty() && reply.later.isEmpty())) return;

  ReplyFault fault;
  const auto found = faults_.constFind(name);
  if (found != faults_.constEnd()) {
    fault = *found;
    if (!fault.persistent) faults_.erase(found);
  }
  QByteArray text = reply.now;
  // The position is limited to the text: with "60.1#", 2 inserts after "60", -1 at the front and
  // 99 at the end.
  text.insert(std::clamp<qsizetype>(fault.insertAt, 0, text.size()), fault.inside);
  const QByteArray bytes = fault.before + text + fault.after;
  const int delay = replyDelayMs_ + fault.delayMs;

  if (gatherLeft_ > 0) {
    gathered_ += bytes;
    // The joined write waits for the latest of its replies: one due at 50 ms and one at 30 ms both
    // go out at 50. Splits are not applied here.
    gatheredDue_ = std::max(gatheredDue_, clock_.elapsed() + delay);
    if (--gatherLeft_ == 0) {
      Queue(gathered_, static_cast<int>(std::max<qint64>(0, gatheredDue_ - clock_.elapsed())));
      gathered_.clear();
    }
  } else {
    // Offsets count from the start of `bytes`, including fault.before. For "60.1#", cuts 4, 2, 2,
    // 9 give "60", ".1" and "#", each pieceDelayMs after the one before; duplicates and offsets
    // outside the text are skipped.
    QList<int> cuts = fault.splitAt;
    std::sort(cuts.begin(), cuts.end());
    int start = 0;
    int piece = 0;
    for (const int cut : cuts) {
      if (cut <= start || cut >= bytes.size()) continue;
      Queue(bytes.mid(start, cut - start), delay + piece++ * fault.pieceDelayMs);
      start = cut;
    }
    Queue(bytes.mid(start), delay + piece * fault.pieceDelayMs);
  }
  // Counted from the undivided delay, not from the last piece, and never gathered.
  if (!reply.later.isEmpty()) Queue(reply.later, delay + dateReplyDelayMs_);
}

// With no delay the bytes are written before this returns. A short delay can overtake an earlier,
// longer one.
void MountSimulator::Queue(const QByteArray& bytes, int delayMs) {
  if (!IsOpen() || bytes.isEmpty()) return;
  pending_.append({clock_.elapsed() + std::max(0, delayMs), writeOrder_++, bytes});
  WriteDue();
}

// Writes every pending write that is due, earliest first (in the order they
// were queued where two are due together), and sets the timer for the next.
void MountSimulator::WriteDue() {
  // The comparison sees only the due time; stability is what keeps equal times in queue order.
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const PendingWrite& a, const PendingWrite& b) { return a.due < b.due; });
  const qint64 now = clock_.elapsed();
  while (!pending_.isEmpty() && pending_.first().due <= now && IsOpen()) {
    // Taken off the list before writing, because a receiver of BytesWritten may queue more and
    // re-enter WriteDue.
    WriteNow(pending_.takeFirst().bytes);
  }
  if (pending_.isEmpty() || !IsOpen()) {
    writeTimer_.stop();
  } else {
    writeTimer_.start(static_cast<int>(pending_.first().due - now));
  }
}

// The record and the signal mark when a write falls due, even if the device has not yet accepted
// every byte.
void MountSimulator::WriteNow(const QByteArray& bytes) {
  written_ += bytes;
  unwritten_ += bytes;
  FlushOutput();
  Q_EMIT BytesWritten(bytes);
}

void MountSimulator::FlushOutput() {
  while (!unwritten_.isEmpty() && IsOpen()) {
    const ssize_t count = ::write(mountFd_, unwritten_.constData(), static_cast<size_t>(unwritten_.size()));
    if (count > 0) {
      unwritten_.remove(0, count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The rest stays in unwritten_, and the notifier calls back here once the device has room.
      writeNotifier_->setEnabled(true);
      return;
    }
    Unplug();
    Q_EMIT LinkLost();
    return;
  }
  if (writeNotifier_ != nullptr) writeNotifier_->setEnabled(false);
}

// Advances by the nominal interval, not measured time: 100 ms gives 0.1 s, however late the timer
// fires.
void MountSimulator::Tick() {
  model_.Tick(motionTimer_.interval() / 1000.0);
  UpdateMotionTimer();
}

// Runs after each command and tick. A running timer is not restarted, since that would reset its
// period and frequent commands could hold off the ticks.
void MountSimulator::UpdateMotionTimer() {
  if (model_.IsMoving() && IsOpen()) {
    if (!motionTimer_.isActive()) motionTimer_.start();
  } else {
    motionTimer_.stop();
  }
}

}  // namespace mountsim
