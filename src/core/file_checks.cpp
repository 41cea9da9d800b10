#include "core/file_checks.h"

#include "core/chart_state.h"
#include "platform/paths.h"
#include "platform/prompts.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

namespace core {

bool HasFile(const QString& folder, const QString& relativeName) {
  if (folder.isEmpty()) {
    return false;
  }
  return QFileInfo(platform::ResolvePath(folder, relativeName)).isFile();
}

bool HoldsAnyFile(const QString& folder, const char* relative) {
  if (folder.isEmpty()) {
    return false;
  }
  const QString path = platform::ResolvePath(folder, QString::fromLatin1(relative));
  if (!QFileInfo(path).isDir()) {
    return false;
  }
  QDirIterator files(path, QDir::Files | QDir::Hidden | QDir::System);
  return files.hasNext();
}

int16_t CheckFiles(int16_t mode) {
  const ChartState& s = CurrentChartState;
  QStringList failed;
  QString closing;
  QString title;
  if (mode == kCriticalFiles) {
    // The resource file is also the data-root marker that stands for the
    // program file: one file, so one line when it is missing.
    if (!HasFile(s.RootFolder, QString::fromLatin1(kRootMarker))) {
      failed << QStringLiteral("ERR: Resource file not found");
    }
    if (!HasFile(s.ConstelFolder, QStringLiteral("CONSTEL.DAT"))) {
      failed << QStringLiteral("ERR: Constellation file not found");
    }
    if (!HasFile(s.RootFolder, QStringLiteral("GENERAL/SAC.DAT")) || !HasFile(s.RootFolder, QStringLiteral("GENERAL/SAC.IND"))) {
      failed << QStringLiteral("ERR: General database not found");
    }
    closing = QStringLiteral("Unable to start: Check the locations");
    title = QStringLiteral("Critical files not found");
  } else if (mode == kPictureFolders) {
    if (!HoldsAnyFile(s.ImageFolders[kSurveyPictures], "N/1")) {
      failed << QStringLiteral("WARNING: DSS folder seems void or cannot be located");
    }
    bool classified = false;
    for (const char* sub : {"OPNCL", "GLOCL", "BRTNB", "PLNNB", "GALXY"}) {
      classified = classified || HoldsAnyFile(s.ImageFolders[kPictureDatabase], sub);
    }
    if (!classified) {
      failed << QStringLiteral("WARNING: IMAGEDB folder seems void or cannot be located");
    }
    if (!HoldsAnyFile(s.ImageFolders[kUserPictures], "")) {
      failed << QStringLiteral("WARNING: USER folder seems void or cannot be located");
    }
    closing = QStringLiteral("(Not all image databases are available)");
    title = QStringLiteral("Auxiliary files not found");
  }
  if (failed.isEmpty()) {
    return -1;
  }
  QString report;
  for (const QString& line : failed) {
    report += line + QStringLiteral("\r\n");
  }
  platform::prompts().Message(report + QStringLiteral("\r\n") + closing, title);
  return 0;
}

}  // namespace core
