// A large file made without writing its bytes: `head`, then a hole up to
// `length` bytes that reads as NUL bytes and takes no room on the disk. So a
// test reaches a size limit of a hundred megabytes at no cost. The hole needs
// a file-size limit above `length` (FileSizeLimit lowers it, and then the
// making fails as on a full disk).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace testsupport {

// Whether the file `path` now holds `head` followed by NUL bytes up to
// `length` bytes in all.
inline bool WriteSparseFile(const QString& path, const QByteArray& head, qint64 length) {
  QFile file(path);
  if (length < head.size() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(head) == head.size() && file.resize(length) && file.size() == length;
}

}  // namespace testsupport
