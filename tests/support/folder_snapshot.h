// A record of every file under a folder (relative name, size and checksum),
// for tests that must show an action wrote, removed or added no file:
//
//   const testsupport::FolderSnapshot before(root);
//   TypeSomethingBad();
//   EXPECT_EQ(testsupport::FolderSnapshot(root).Differences(before), "");
//
// With Detail::EntriesAndTimes it records every entry instead, links not
// followed: folders and links too, each with its modification time, and a
// link with where it points; so a file rewritten with the same bytes, or a
// link replaced by a file, shows as changed.
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <string>
#include <vector>

namespace testsupport {

class FolderSnapshot {
 public:
  enum class Detail { FileContents, EntriesAndTimes };

  struct Entry {
    qint64 Size = 0;
    QByteArray Checksum;
    qint64 ModifiedMs = 0;  // EntriesAndTimes only
    QString LinkTarget;     // EntriesAndTimes only
    bool operator==(const Entry&) const = default;
  };

  // No file at all.
  FolderSnapshot() = default;
  // Every file under `folder` and its subfolders, hidden ones included.
  explicit FolderSnapshot(const QString& folder, Detail detail = Detail::FileContents);

  // The files that differ from `before`, one per line ("added NAME",
  // "removed NAME", "changed NAME"); empty when none does.
  std::string Differences(const FolderSnapshot& before) const;
  // The names of the entries that differ from `before` or that only one side
  // has, in name order.
  std::vector<std::string> ChangedNames(const FolderSnapshot& before) const;
  bool operator==(const FolderSnapshot& other) const { return files_ == other.files_; }

  const std::map<QString, Entry>& Files() const { return files_; }

 private:
  std::map<QString, Entry> files_;
};

}  // namespace testsupport
