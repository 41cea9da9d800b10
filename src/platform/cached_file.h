// Data files read once and kept in memory.
//
// A data file (series files, the resource file, tables that later readers
// add) is read whole, parsed into its table, and the table is kept, keyed by
// the file's absolute path, the parser, its size and its modification time:
// a file that changes is read again, so nothing a user can observe differs
// from reading it anew on every use. Nothing here creates or writes a file.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace platform {

enum class CachedFileStatus {
  Ok,
  Missing,     // no such file
  Unreadable,  // the file exists but could not be read
  Damaged,     // the parser refused the bytes
};

namespace detail {
using FileParser = std::shared_ptr<const void> (*)(const QByteArray& bytes);
CachedFileStatus LoadCachedFile(const QString& path, FileParser parse, std::shared_ptr<const void>& parsed);
using FileOpener = std::shared_ptr<const void> (*)(const QString& path, qint64 size);
CachedFileStatus KeepFileObject(const QString& path, FileOpener open, std::shared_ptr<const void>& kept);
}  // namespace detail

// The table of the file at path, made by Table::Parse(const QByteArray&),
// which returns null for bytes it cannot use. On any status but Ok, table is
// left empty.
template <class Table>
CachedFileStatus LoadCachedFile(const QString& path, std::shared_ptr<const Table>& table) {
  std::shared_ptr<const void> parsed;
  const CachedFileStatus status = detail::LoadCachedFile(
      path, [](const QByteArray& bytes) -> std::shared_ptr<const void> { return Table::Parse(bytes); }, parsed);
  table = std::static_pointer_cast<const Table>(parsed);
  return status;
}

// An object that reads the parts of a file it needs itself (a large file of
// which a drawing reads a few records), made by Object::Open(path, size) -
// null when the file cannot be used - and kept like a parsed table: a file
// whose size or modification time changes gets a new object. Nothing is read
// here; on any status but Ok, object is left empty.
template <class Object>
CachedFileStatus KeepFileObject(const QString& path, std::shared_ptr<const Object>& object) {
  std::shared_ptr<const void> kept;
  const CachedFileStatus status = detail::KeepFileObject(
      path, [](const QString& file, qint64 size) -> std::shared_ptr<const void> { return Object::Open(file, size); },
      kept);
  object = std::static_pointer_cast<const Object>(kept);
  return status;
}

// A file kept while it is unchanged (KeepFileObject) and read by ranges as
// its users need them: a drawing reads a few zones of a large file. Each
// range is read once and kept. The file, opened by the first range read, is
// kept open for the ranges after it.
class KeptFileRanges {
 public:
  static std::shared_ptr<const KeptFileRanges> Open(const QString& path, qint64 size);
  qint64 Size() const { return size_; }
  // The bytes [offset, offset + length) of the file, cut short at its end
  // (empty past it, for a negative offset or length, or when the file
  // cannot be read).
  QByteArray Range(qint64 offset, qint64 length) const;

 private:
  KeptFileRanges(const QString& path, qint64 size) : path_(path), size_(size) {}
  QString path_;
  qint64 size_ = 0;
  mutable std::mutex readLock_;
  mutable std::unique_ptr<QFile> file_;
  mutable std::map<std::pair<qint64, qint64>, QByteArray> ranges_;
};

// Forgets every kept file.
void ClearFileCache();

}  // namespace platform
