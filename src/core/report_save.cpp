/*
 * Puts report lines on the clipboard, then asks for a file name and writes the same lines there.
 * The bytes are assembled in memory first, including the old content when appending, so the target
 * file is written by a single call at the end. A cancelled dialog, a cancelled question or a
 * failure returns false.
 */
#include "core/report_save.h"

#include "core/chart_state.h"
#include "core/clipboard_copy.h"
#include "platform/codepage.h"
#include "platform/prompts.h"
#include "platform/safe_file.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace core {

namespace {

void ReportWriteFailure(const QString& path) {
  platform::prompts().Message(platform::CouldNotWriteMessage(path), QString::fromLatin1(kSaveReportTitle),
                              platform::Buttons::Ok, platform::Icon::Critical);
}

}  // namespace

bool CopyAndSaveReport(const QStringList& lines) {
  CopyToClipboard(lines);
  const std::optional<QString> chosen =
      platform::prompts().SaveFile(QString::fromLatin1(kSaveReportTitle), CurrentChartState.RootFolder,
                                   QString::fromLatin1(kSaveReportFilter), 1, QString::fromLatin1(kSaveReportName));
  if (!chosen || chosen->isEmpty()) return false;
  const QString path = *chosen;
  // Set before the overwrite question, so the name stays stored even when saving is then cancelled
  // or fails.
  CurrentFileName = path;
  QByteArray bytes;
  for (const QString& line : lines) bytes += platform::EncodeCp1252(line) + "\r\n";
  if (QFileInfo::exists(path)) {
    const platform::Answer answer =
        platform::prompts().Message(QString::fromLatin1(kOverwriteQuestion), QString::fromLatin1(kOverwriteTitle),
                                    platform::Buttons::YesNoCancel, platform::Icon::Question);
    if (answer == platform::Answer::Cancel) return false;
    if (answer == platform::Answer::No) {
      // Appending: the old content and the lines go to the file together,
      // so that a failed write leaves the old file as it was.
      QFile old(path);
      // An existing file that cannot be read is reported as a write failure, and nothing is
      // written.
      if (!old.open(QIODevice::ReadOnly)) {
        ReportWriteFailure(path);
        return false;
      }
      bytes.prepend(old.readAll());
    }
  }
  if (!platform::WriteFileSafely(path, bytes)) {
    ReportWriteFailure(path);
    return false;
  }
  return true;
}

}  // namespace core
