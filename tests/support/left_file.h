// A file that an earlier run of the program left behind: written now, with a
// modification time from before the test's program started.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

namespace testsupport {

// Writes `bytes` to `path` and dates the file a day back; false when either
// fails.
inline bool WriteLeftFile(const QString& path, const QByteArray& bytes = "left by a killed save") {
  QFile file(path);
  // Written out before the time is set: a later flush would date it now.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
    return false;
  }
  return file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
}

}  // namespace testsupport
