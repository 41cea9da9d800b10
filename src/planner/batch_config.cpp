/*
 * Fills the batch panel's boxes from its set-up file and connects the planner's batch actions to
 * the application hooks, through which other code can call them.
 */
#include "planner/batch_config.h"

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "planner/batch_run.h"
#include "planner/outline_compiler.h"
#include "platform/paths.h"
#include "toolbox/batch_panel.h"

#include <QFile>
#include <QFileInfo>

namespace planner {

namespace {

const QString kConfigName = QStringLiteral("BATCH_CONFIG.INI");

// A folder value: kept as written, with the closing '/' of folder texts.
void SetFolderBox(const QString& box, const QString& value) {
  if (value.isEmpty()) return;
  core::ToolboxControls().SetText(box, platform::FolderText(value));
}

}  // namespace

void LoadBatchConfig() {
  const QString path = platform::ResolvePath(core::CurrentChartState.RootFolder, kConfigName);
  if (!QFileInfo(path).isFile()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = file.readAll();
  // Checked after reading, so that a file read only in part does not fill the boxes.
  if (file.error() != QFileDevice::NoError) return;
  const BatchConfig config = ParseBatchConfig(BatchConfigLines(bytes));
  SetFolderBox(core::kBatchProjectBox, config.AtlasFolder);
  core::ToolboxControls().SetText(core::kBatchListBox, config.InputListFile);
  SetFolderBox(core::kBatchOutputBox, config.OutputDir);
  // Reached for each file that could be read, even one that holds none of the keys.
  core::ToolboxControls().SetValue(core::kBatchTabs + toolbox::kVisibleSuffix, 1);
}

void RegisterBatchHooks() {
  core::AppHooks& hooks = core::Hooks();
  // Until this registration has run, these three hooks do not lead to the functions here.
  hooks.Planner.LoadBatchConfig = [] { LoadBatchConfig(); };
  hooks.Planner.RunBatchVisibility = [] { RunBatchVisibility(); };
  hooks.Planner.CompileOutlines = [] { CompileOutlines(); };
}

}  // namespace planner
