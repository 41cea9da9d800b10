#include "planner/batch_config.h"

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "toolbox/batch_panel.h"

#include <QFile>
#include <QFileInfo>

namespace planner {

namespace {

const QString kConfigName = QStringLiteral("BATCH_CONFIG.INI");
const QString kAtlasFolderKey = QStringLiteral("ATLAS_FOLDER=");
const QString kInputListKey = QStringLiteral("INPUT_LIST_FILE=");
const QString kOutputDirKey = QStringLiteral("OUTPUT_DIR=");

QString ValueOf(const QStringList& lines, const QString& key) {
  QString value;
  for (const QString& line : lines) {
    if (line.size() > 1 && line.startsWith(key)) value = line.mid(key.size()).trimmed();
  }
  return value;
}

// A folder value: kept as written, with the closing '/' of folder texts.
void SetFolderBox(const QString& box, const QString& value) {
  if (value.isEmpty()) return;
  core::ToolboxControls().SetText(box, platform::FolderText(value));
}

}  // namespace

BatchConfig ParseBatchConfig(const QStringList& lines) {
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

void LoadBatchConfig() {
  const QString path = platform::ResolvePath(core::CurrentChartState.RootFolder, kConfigName);
  if (!QFileInfo(path).isFile()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return;
  const BatchConfig config = ParseBatchConfig(BatchConfigLines(bytes));
  SetFolderBox(core::kBatchProjectBox, config.AtlasFolder);
  core::ToolboxControls().SetText(core::kBatchListBox, config.InputListFile);
  SetFolderBox(core::kBatchOutputBox, config.OutputDir);
  core::ToolboxControls().SetValue(core::kBatchTabs + toolbox::kVisibleSuffix, 1);
}

void RegisterBatchHooks() { core::Hooks().LoadBatchConfig = [] { LoadBatchConfig(); }; }

}  // namespace planner
