/*
 * Turns the raw bytes of the batch set-up file into lines and picks the folder and list values out
 * of them by key.
 */
#include "planner/batch_config_file.h"

#include "platform/codepage.h"

namespace planner {

namespace {

const QString kAtlasFolderKey = QStringLiteral("ATLAS_FOLDER=");
const QString kInputListKey = QStringLiteral("INPUT_LIST_FILE=");
const QString kOutputDirKey = QStringLiteral("OUTPUT_DIR=");

QString ValueOf(const QStringList& lines, const QString& key) {
  QString value;
  for (const QString& line : lines) {
    // The last matching line wins, even with an empty value. Keys must open the line in exactly
    // this letter case.
    if (line.size() > 1 && line.startsWith(key)) value = line.mid(key.size()).trimmed();
  }
  return value;
}

}  // namespace

BatchConfig ParseBatchConfig(const QStringList& lines) {
  // Keys after the first kBatchConfigLines lines are ignored.
  const QStringList counted = lines.mid(0, kBatchConfigLines);
  return BatchConfig{ValueOf(counted, kAtlasFolderKey), ValueOf(counted, kInputListKey),
                     ValueOf(counted, kOutputDirKey)};
}

QStringList BatchConfigLines(const QByteArray& bytes) {
  QStringList lines = platform::DecodeCp1252(bytes).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  for (QString& line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  }
  return lines;
}

}  // namespace planner
