#include "planner/outline_compiler.h"

#include "chart/outline_file.h"
#include "core/chart_state.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace planner {

namespace {

const QString kOutlinesFolder = QStringLiteral("OUTLINES");
const QString kSourceMark = QStringLiteral(".TXT");
const QString kTargetExtension = QStringLiteral("OUT");

QStringList PlainFiles(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Reads the source and writes its target; false when either fails.
bool CompileSource(const QString& folder, const QString& stem) {
  const QString source = platform::ResolvePath(folder, stem + QStringLiteral("TXT"));
  QFile file(source);
  if (!QFileInfo(source).isFile() || !file.open(QIODevice::ReadOnly)) return false;
  const QByteArray text = file.readAll();
  if (file.error() != QFileDevice::NoError) return false;
  file.close();
  std::vector<chart::OutlinePoint> points;
  if (!chart::ReadOutlineTextPairs(text, points)) return false;

  const QString targetName = stem + kTargetExtension;
  if (!platform::WriteFileSafely(folder + targetName, chart::OutlineRecordBytes(points))) return false;
  // The target replaces a target of the same name written in another case.
  for (const QString& name : PlainFiles(folder)) {
    if (name != targetName && name.toUpper() == targetName) QFile::remove(folder + name);
  }
  return true;
}

}  // namespace

QString OutlineSourceStem(const QString& fileName) {
  const QString name = fileName.trimmed().toUpper();
  const qsizetype mark = name.indexOf(kSourceMark);
  if (mark < 0) return QString();
  return name.left(mark + 1);
}

QStringList CompileOutlineFolder(const QString& rootFolder) {
  const QString folder = platform::ResolvePath(rootFolder, kOutlinesFolder);
  if (!QFileInfo(folder).isDir()) return {};
  const QString folderText = platform::FolderText(folder);
  QStringList failed;
  for (const QString& name : PlainFiles(folderText)) {
    const QString stem = OutlineSourceStem(name);
    if (stem.isEmpty()) continue;
    if (!CompileSource(folderText, stem) && !failed.contains(name)) failed.append(name);
  }
  return failed;
}

void CompileOutlines() {
  const QStringList failed = CompileOutlineFolder(core::CurrentChartState.RootFolder);
  if (failed.isEmpty()) return;
  platform::prompts().Message(
      QStringLiteral("These outline files could not be compiled (their outlines were kept as they were):\r\n") +
          failed.join(QStringLiteral("\r\n")),
      QStringLiteral("Compile outlines"), platform::Buttons::Ok, platform::Icon::Warning);
}

}  // namespace planner
