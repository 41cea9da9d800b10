#include "platform/cached_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace platform {

namespace {

// A kept table is trusted only once the file's modification time lies
// clearly before the moment it was read: a file rewritten with the same size
// within the same timestamp tick would otherwise keep its old table.
constexpr qint64 kTimestampSlackMs = 2000;

struct Entry {
  qint64 size = -1;
  qint64 modifiedMs = 0;
  qint64 readAtMs = 0;
  std::shared_ptr<const void> parsed;
};

std::mutex g_cacheMutex;
// Keyed by the file's absolute path and the function that made the entry.
std::map<std::pair<QString, const void*>, Entry> g_cache;

// The kept entry of a file, or a new one made by make(path, size), which
// returns a status and the entry's object.
template <class Make>
CachedFileStatus KeepEntry(const QString& path, const void* maker, Make make, std::shared_ptr<const void>& result) {
  result.reset();
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile()) {
    return CachedFileStatus::Missing;
  }
  const qint64 size = info.size();
  const qint64 modifiedMs = info.lastModified().toMSecsSinceEpoch();
  const auto key = std::make_pair(info.absoluteFilePath(), maker);

  const std::lock_guard<std::mutex> lock(g_cacheMutex);
  const auto kept = g_cache.find(key);
  if (kept != g_cache.end() && kept->second.size == size && kept->second.modifiedMs == modifiedMs &&
      kept->second.readAtMs - modifiedMs > kTimestampSlackMs) {
    result = kept->second.parsed;
    return CachedFileStatus::Ok;
  }
  g_cache.erase(key);

  const qint64 readAtMs = QDateTime::currentMSecsSinceEpoch();
  std::shared_ptr<const void> made;
  const CachedFileStatus status = make(path, size, made);
  if (status != CachedFileStatus::Ok) {
    return status;
  }
  // The entry records the size and time seen before reading: a file that
  // changes while it is read is read again next time.
  g_cache[key] = Entry{size, modifiedMs, readAtMs, made};
  result = std::move(made);
  return CachedFileStatus::Ok;
}

}  // namespace

namespace detail {

CachedFileStatus LoadCachedFile(const QString& path, FileParser parse, std::shared_ptr<const void>& parsed) {
  return KeepEntry(
      path, reinterpret_cast<const void*>(parse),
      [parse](const QString& file, qint64, std::shared_ptr<const void>& table) {
        QFile reader(file);
        if (!reader.open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
          return CachedFileStatus::Unreadable;
        }
        const QByteArray bytes = reader.readAll();
        if (reader.error() != QFileDevice::NoError) {
          return CachedFileStatus::Unreadable;
        }
        table = parse(bytes);
        return table ? CachedFileStatus::Ok : CachedFileStatus::Damaged;
      },
      parsed);
}

CachedFileStatus KeepFileObject(const QString& path, FileOpener open, std::shared_ptr<const void>& kept) {
  return KeepEntry(
      path, reinterpret_cast<const void*>(open),
      [open](const QString& file, qint64 size, std::shared_ptr<const void>& object) {
        object = open(file, size);
        return object ? CachedFileStatus::Ok : CachedFileStatus::Unreadable;
      },
      kept);
}

}  // namespace detail

std::shared_ptr<const KeptFileRanges> KeptFileRanges::Open(const QString& path, qint64 size) {
  return std::shared_ptr<const KeptFileRanges>(new KeptFileRanges(path, size));
}

QByteArray KeptFileRanges::Range(qint64 offset, qint64 length) const {
  if (offset < 0 || length <= 0 || offset >= size_) {
    return {};
  }
  length = std::min(length, size_ - offset);
  const std::lock_guard<std::mutex> lock(readLock_);
  const auto kept = ranges_.find({offset, length});
  if (kept != ranges_.end()) {
    return kept->second;
  }
  if (!file_) {
    auto file = std::make_unique<QFile>(path_);
    if (!file->open(QIODevice::ReadOnly | QIODevice::ExistingOnly | QIODevice::Unbuffered)) {
      return {};
    }
    file_ = std::move(file);
  }
  if (!file_->seek(offset)) {
    return {};
  }
  QByteArray bytes = file_->read(length);
  if (bytes.size() < length && file_->error() != QFileDevice::NoError) {
    // A failed read is not kept: the next asks the system again.
    file_->unsetError();
    return {};
  }
  ranges_.emplace(std::make_pair(offset, length), bytes);
  return bytes;
}

void ClearFileCache() {
  const std::lock_guard<std::mutex> lock(g_cacheMutex);
  g_cache.clear();
}

}  // namespace platform
