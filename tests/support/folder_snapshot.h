// A record of every file under a folder (relative name, size and checksum),
// for tests that must show an action wrote, removed or added no file:
//
//   const testsupport::FolderSnapshot before(root);
//   TypeSomethingBad();
//   EXPECT_EQ(testsupport::FolderSnapshot(root).Differences(before), "");
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <string>

namespace testsupport {

class FolderSnapshot {
 public:
  struct Entry {
    qint64 Size = 0;
    QByteArray Checksum;
    bool operator==(const Entry&) const = default;
  };

  // No file at all.
  FolderSnapshot() = default;
  // Every file under `folder` and its subfolders, hidden ones included.
  explicit FolderSnapshot(const QString& folder);

  // The files that differ from `before`, one per line ("added NAME",
  // "removed NAME", "changed NAME"); empty when none does.
  std::string Differences(const FolderSnapshot& before) const;
  bool operator==(const FolderSnapshot& other) const { return files_ == other.files_; }

  const std::map<QString, Entry>& Files() const { return files_; }

 private:
  std::map<QString, Entry> files_;
};

}  // namespace testsupport
