/*
 * Walks a folder tree once, in the constructor, and files what it finds in a map from relative
 * path to entry. Differences and ChangedNames then compare two finished maps by name and never go
 * back to the disk. A snapshot thus has to be built before the action under test and another after
 * it, both with the same Detail, since the two modes fill in different fields of an entry.
 */
#include "support/folder_snapshot.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <set>

namespace testsupport {

namespace {

QByteArray ChecksumOf(const QString& path) {
  QFile file(path);
  // A file that can't be opened gets an empty checksum, while an empty but readable file gets a
  // 64-digit one, so the two stay distinct.
  if (!file.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(&file);
  return hash.result().toHex();
}

}  // namespace

FolderSnapshot::FolderSnapshot(const QString& folder, Detail detail) {
  const QDir base(folder);
  const bool everyEntry = detail == Detail::EntriesAndTimes;
  QDirIterator it(folder,
                  everyEntry ? QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot
                             : QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    // Devices and pipes (a pseudo-terminal's link, say) hold no content to keep.
    if (!everyEntry && !info.isFile()) continue;
    // Without EntriesAndTimes a link to a file counts as the file it leads to, with that file's
    // size and checksum.
    const bool link = everyEntry && info.isSymLink();
    Entry entry;
    if (everyEntry) entry.ModifiedMs = info.lastModified().toMSecsSinceEpoch();
    if (link) {
      entry.LinkTarget = info.symLinkTarget();
    } else if (info.isFile()) {
      entry.Size = info.size();
      entry.Checksum = ChecksumOf(path);
    }
    // Relative names let snapshots of two different roots compare equal.
    files_[base.relativeFilePath(path)] = entry;
  }
}

std::string FolderSnapshot::Differences(const FolderSnapshot& before) const {
  std::string text;
  const auto line = [&text](const char* what, const QString& name) {
    text += what;
    text += ' ';
    text += name.toStdString();
    text += '\n';
  };
  for (const auto& [name, entry] : files_) {
    const auto old = before.files_.find(name);
    if (old == before.files_.end()) {
      line("added", name);
    } else if (!(old->second == entry)) {
      line("changed", name);
    }
  }
  // The first pass can't meet names that are gone now. With a and b before, and a changed b and
  // new c now, the text reads "changed b", "added c", "removed a".
  for (const auto& [name, entry] : before.files_) {
    if (files_.find(name) == files_.end()) line("removed", name);
  }
  return text;
}

std::vector<std::string> FolderSnapshot::ChangedNames(const FolderSnapshot& before) const {
  // The set merges both passes into one name order: the same case gives a, b, c.
  std::set<QString> names;
  for (const auto& [name, entry] : files_) {
    const auto old = before.files_.find(name);
    if (old == before.files_.end() || !(old->second == entry)) names.insert(name);
  }
  for (const auto& [name, entry] : before.files_) {
    if (files_.find(name) == files_.end()) names.insert(name);
  }
  std::vector<std::string> changed;
  for (const QString& name : names) changed.push_back(name.toStdString());
  return changed;
}

}  // namespace testsupport
