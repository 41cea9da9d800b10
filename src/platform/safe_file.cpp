#include "platform/safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Taken while the program's static objects are made, before any save.
const QDateTime gProgramStart = QDateTime::currentDateTimeUtc();

constexpr int kRandomLetters = 6;

bool Fail(QString* errorText, const QString& text) {
  if (errorText != nullptr) *errorText = text;
  return false;
}

QString SystemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The longest file name (in bytes) the folder's file system takes.
qsizetype LongestName(const QString& folder) {
  const long longest = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
  return longest > 0 ? longest : 255;
}

// The file a path names, following symbolic links (also to a file that does
// not exist yet), so that a link to a file stays a link.
QString ResolvedTarget(const QString& path) {
  QString target = path;
  for (int hops = 0; hops < 40; ++hops) {
    const QFileInfo info(target);
    if (!info.isSymLink()) break;
    target = info.symLinkTarget();
  }
  return target;
}

// The permissions a new file gets: those of the file it replaces, else
// read-write for everyone the umask allows.
mode_t NewFileMode(const QString& target) {
  struct stat old {};
  if (::stat(QFile::encodeName(target).constData(), &old) == 0) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

QDateTime ProgramStartTime() { return gProgramStart; }

QString TemporaryFileTemplate(const QString& path) {
  // A name near the file system's limit is shortened, so that a file whose
  // own name fits can always be saved.
  const QFileInfo info(path);
  const QString suffix = u'.' + QString(kRandomLetters, u'X') + QStringLiteral(".tmp");
  const qsizetype room = LongestName(info.absolutePath()) - QFile::encodeName(suffix).size();
  QString name = info.fileName();
  while (!name.isEmpty() && QFile::encodeName(name).size() > room) name.chop(1);
  return info.dir().filePath(name + suffix);
}

QString UnusedTemporaryName(const QString& path) {
  for (;;) {
    QString letters;
    for (int i = 0; i < kRandomLetters; ++i) {
      const auto pick = static_cast<int>(QRandomGenerator::global()->bounded(52));
      letters += QChar(pick < 26 ? u'A' + pick : u'a' + pick - 26);
    }
    const QString name = path + u'.' + letters + QStringLiteral(".tmp");
    if (!QFileInfo(name).exists() && !QFileInfo(name).isSymLink()) return name;
  }
}

int RemoveStaleFiles(const QString& folder, const QString& pattern) {
  const QRegularExpression match(QRegularExpression::anchoredPattern(pattern));
  int removed = 0;
  // Every temporary name of the program ends in ".tmp".
  const QFileInfoList entries =
      QDir(folder).entryInfoList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& entry : entries) {
    // Only plain files the program could have made: never a link or a folder.
    if (entry.isSymLink() || !entry.isFile() || !match.match(entry.fileName()).hasMatch()) continue;
    if (entry.lastModified().toUTC() >= gProgramStart) continue;
    if (QFile::remove(entry.absoluteFilePath())) ++removed;
  }
  return removed;
}

int RemoveStaleTemporaries(const QString& path) {
  const QFileInfo target(ResolvedTarget(path));
  const QString letters = QStringLiteral("[A-Za-z]{%1}").arg(kRandomLetters);
  return RemoveStaleFiles(target.absolutePath(),
                          QRegularExpression::escape(target.fileName()) + QStringLiteral("(\\.bak)?\\.") + letters +
                              QStringLiteral("\\.tmp"));
}

bool RenameOnto(const QString& from, const QString& to) {
  const QByteArray fromName = QFile::encodeName(from);
  const QByteArray toName = QFile::encodeName(to);
  if (::rename(fromName.constData(), toName.constData()) != 0) return false;
  struct stat left {};
  struct stat target {};
  if (::lstat(fromName.constData(), &left) == 0 && ::lstat(toName.constData(), &target) == 0 &&
      left.st_dev == target.st_dev && left.st_ino == target.st_ino) {
    ::unlink(fromName.constData());
  }
  return true;
}

bool KeepBackupCopy(const QString& target, const QString& backup, QString* errorText) {
  const QFileInfo backupInfo(backup);
  if (backupInfo.isDir() && !backupInfo.isSymLink()) {
    return Fail(errorText, QStringLiteral("%1 is a folder").arg(backup));
  }
  const QString staging = UnusedTemporaryName(backup);
  const QByteArray targetName = QFile::encodeName(target);
  const QByteArray stagingName = QFile::encodeName(staging);
  if (::linkat(AT_FDCWD, targetName.constData(), AT_FDCWD, stagingName.constData(), AT_SYMLINK_FOLLOW) != 0) {
    const QString linkError = SystemReason();
    if (!QFile::copy(target, staging)) {
      QFile::remove(staging);
      return Fail(errorText, QStringLiteral("could not keep the backup %1: %2").arg(backup, linkError));
    }
  }
  if (!RenameOnto(staging, backup)) {
    const QString reason = SystemReason();
    QFile::remove(staging);
    return Fail(errorText, QStringLiteral("could not keep the backup %1: %2").arg(backup, reason));
  }
  return true;
}

SafeReplacement::SafeReplacement(const QString& path)
    : target_(ResolvedTarget(path)), backup_(path + QStringLiteral(".bak")) {}

SafeReplacement::~SafeReplacement() { Cancel(); }

bool SafeReplacement::Open(QString* errorText) {
  Cancel();
  const QFileInfo info(target_);
  if (info.isDir()) return Fail(errorText, QStringLiteral("%1 is a folder").arg(target_));
  if (info.exists() && !info.isWritable()) {
    return Fail(errorText, QStringLiteral("Existing file %1 is not writable").arg(target_));
  }
  if (QFile::encodeName(info.fileName()).size() > LongestName(info.absolutePath())) {
    return Fail(errorText, QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)));
  }
  RemoveStaleTemporaries(target_);
  QTemporaryFile file(TemporaryFileTemplate(target_));
  file.setAutoRemove(false);
  if (!file.open()) return Fail(errorText, file.errorString());
  temporary_ = file.fileName();
  file.close();
  handle_ = ::open(QFile::encodeName(temporary_).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (handle_ < 0) {
    const QString reason = SystemReason();
    Cancel();
    return Fail(errorText, reason);
  }
  return true;
}

bool SafeReplacement::Write(const QByteArray& bytes, QString* errorText) {
  if (handle_ < 0) return Fail(errorText, QStringLiteral("no temporary file is open"));
  // A short write is retried with the rest; the retry then fails with the
  // system's reason (a full disk, a size limit) or completes.
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t written = ::write(handle_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return Fail(errorText, written < 0 ? SystemReason() : QStringLiteral("nothing was written"));
    done += written;
  }
  return true;
}

bool SafeReplacement::Commit(bool keepBackup, QString* errorText) {
  if (temporary_.isEmpty()) return Fail(errorText, QStringLiteral("no temporary file is open"));
  const QByteArray temporaryName = QFile::encodeName(temporary_);
  // The caller may have written through the path: the file is opened again
  // to sync what it holds.
  const int handle = handle_ >= 0 ? handle_ : ::open(temporaryName.constData(), O_RDONLY | O_CLOEXEC);
  const bool synced = handle >= 0 && ::fchmod(handle, NewFileMode(target_)) == 0 && ::fsync(handle) == 0;
  const QString reason = SystemReason();
  if (handle >= 0) ::close(handle);
  handle_ = -1;
  if (!synced) {
    Cancel();
    return Fail(errorText, reason);
  }
  if (keepBackup && QFileInfo::exists(target_) && !KeepBackupCopy(target_, backup_, errorText)) {
    Cancel();
    return false;
  }
  if (::rename(temporaryName.constData(), QFile::encodeName(target_).constData()) != 0) {
    const QString renameError = SystemReason();
    Cancel();
    return Fail(errorText, renameError);
  }
  temporary_.clear();
  return true;
}

void SafeReplacement::Cancel() {
  if (handle_ >= 0) ::close(handle_);
  handle_ = -1;
  if (!temporary_.isEmpty()) QFile::remove(temporary_);
  temporary_.clear();
}

bool CanWriteFileSafely(const QString& path, QString* errorText) {
  // The temporary file is made and removed again: a name the folder cannot
  // hold (too long, say) or a folder that refuses new files is found here.
  SafeReplacement replacement(path);
  if (!replacement.Open(errorText)) return false;
  replacement.Cancel();
  if (QFileInfo::exists(path)) return true;
  QFile probe(path);
  if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return Fail(errorText, probe.errorString());
  probe.close();
  probe.remove();
  return true;
}

bool WriteFileSafely(const QString& path, const QByteArray& bytes, bool keepBackup, QString* errorText) {
  SafeReplacement replacement(path);
  return replacement.Open(errorText) && replacement.Write(bytes, errorText) &&
         replacement.Commit(keepBackup, errorText);
}

QString CouldNotWriteMessage(const QString& path) {
  return QStringLiteral("Could not write ") + path;
}

}  // namespace platform
