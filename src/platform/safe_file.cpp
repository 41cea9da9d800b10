#include "platform/safe_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

bool Fail(QString* errorText, const QString& text) {
  if (errorText != nullptr) *errorText = text;
  return false;
}

// Makes `backup` hold the current content of `target`: a hard link to the
// file (to the file a symbolic link names) where the file system allows one,
// else a copy.
bool KeepBackup(const QString& target, const QString& backup, QString* errorText) {
  const QFileInfo backupInfo(backup);
  if (backupInfo.exists() || backupInfo.isSymLink()) {
    if (backupInfo.isDir() && !backupInfo.isSymLink()) {
      return Fail(errorText, QStringLiteral("%1 is a folder").arg(backup));
    }
    if (!QFile::remove(backup)) {
      return Fail(errorText, QStringLiteral("could not remove the old backup %1").arg(backup));
    }
  }
  const QByteArray targetName = QFile::encodeName(target);
  const QByteArray backupName = QFile::encodeName(backup);
  if (::linkat(AT_FDCWD, targetName.constData(), AT_FDCWD, backupName.constData(),
               AT_SYMLINK_FOLLOW) == 0) {
    return true;
  }
  const QString linkError = QString::fromLocal8Bit(std::strerror(errno));
  if (QFile::copy(target, backup)) return true;
  return Fail(errorText, QStringLiteral("could not keep the backup %1: %2").arg(backup, linkError));
}

// Opens the temporary file that replaces `path` on commit.
bool OpenReplacement(QSaveFile& file, const QString& path, QString* errorText) {
  if (QFileInfo(path).isDir()) return Fail(errorText, QStringLiteral("%1 is a folder").arg(path));
  // Never fall back to writing the target in place.
  file.setDirectWriteFallback(false);
  // Unbuffered, so that a failing write is seen (with its reason) where it happens.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Fail(errorText, file.errorString());
  return true;
}

}  // namespace

bool CanWriteFileSafely(const QString& path, QString* errorText) {
  QSaveFile file(path);
  if (!OpenReplacement(file, path, errorText)) return false;
  file.cancelWriting();
  // The temporary file may have no name of its own until it is committed, so
  // a name the folder cannot hold (too long, say) is only found by making it:
  // a file that does not exist yet is made and removed again.
  if (QFileInfo::exists(path)) return true;
  QFile probe(path);
  if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return Fail(errorText, probe.errorString());
  probe.close();
  probe.remove();
  return true;
}

bool WriteFileSafely(const QString& path, const QByteArray& bytes, bool keepBackup,
                     QString* errorText) {
  const QFileInfo targetInfo(path);
  QSaveFile file(path);
  if (!OpenReplacement(file, path, errorText)) return false;
  // A short write is retried with the rest; the retry then fails with the
  // system's reason (a full disk, a size limit) or completes.
  for (qint64 done = 0; done < bytes.size();) {
    const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
    if (written <= 0) {
      const QString reason = file.errorString();
      file.cancelWriting();
      return Fail(errorText, reason);
    }
    done += written;
  }
  if (keepBackup && targetInfo.exists() &&
      !KeepBackup(path, path + QStringLiteral(".bak"), errorText)) {
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) return Fail(errorText, file.errorString());
  return true;
}

QString CouldNotWriteMessage(const QString& path) {
  return QStringLiteral("Could not write ") + path;
}

}  // namespace platform
