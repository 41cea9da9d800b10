#include "support/folder_snapshot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

FolderSnapshot::FolderSnapshot(const QString& folder) {
  const QDir base(folder);
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // Devices and pipes (a pseudo-terminal's link, say) hold no content to keep.
    if (!QFileInfo(path).isFile()) continue;
    Entry entry;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
      QCryptographicHash hash(QCryptographicHash::Sha256);
      hash.addData(&file);
      entry.Checksum = hash.result().toHex();
    }
    entry.Size = QFileInfo(path).size();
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
  for (const auto& [name, entry] : before.files_) {
    if (files_.find(name) == files_.end()) line("removed", name);
  }
  return text;
}

}  // namespace testsupport
