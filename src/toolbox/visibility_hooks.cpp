/*
 * Joins the toolbox's controls to the visibility prediction: it gathers the instrument settings,
 * runs the prediction for the active object and passes the report on to the report window. The
 * accessory lines and focal length also fill the magnification list, from which the chosen line
 * can be read back. Settings are read afresh from the control store and the chart state at each
 * call, so a changed box counts from the next call on. RegisterVisibilityHooks has to run before
 * the hooks can reach these functions.
 */
#include "toolbox/visibility_hooks.h"

#include "catalog/active_object.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "objects/magnification_table.h"
#include "toolbox/eyepiece_panel.h"

namespace toolbox {

namespace {

// The first option button that is on decides, its index being the instrument's number. With none
// on, the chart state's number is used, limited to the same 0 .. 3 before the cast: 7 gives 3.
objects::InstrumentType SelectedInstrument() {
  const core::ToolboxControlStore& store = core::ToolboxControls();
  for (int i = 0; i < 4; ++i) {
    if (store.Value(core::ControlName(QStringLiteral("Option3"), i)) != 0) {
      return static_cast<objects::InstrumentType>(i);
    }
  }
  return static_cast<objects::InstrumentType>(std::clamp<int>(core::CurrentChartState.InstrumentType, 0, 3));
}

// Hands a report to the report window.
void ShowVisibilityReport(const objects::VisibilityReport& report) {
  const core::AppHooks& hooks = core::Hooks();
  // Any other stop without a report leaves the report window as it is.
  if (!report.Shown) {
    // The report window closes as a report ends: the viewer docked, the map
    // window and the toolbox taking input again, the toolbox in front.
    if (report.Stop == objects::PredictionStop::UnknownMagnitude) core::CallHook(hooks.Viewer.CloseReportWindow);
    return;
  }
  core::ReportRequest request;
  request.Lines = report.Lines;
  request.Caption = report.Caption;
  request.WidthTwips = objects::kReportWidthTwips;
  request.HeightTwips = objects::kReportHeightTwips;
  request.SelectedLine = report.SelectedLine;
  // A chart position is no object: the window shows the instrument and why
  // nothing was judged, and the map and the toolbox keep taking input.
  request.KeepWindowsEnabled = report.Stop == objects::PredictionStop::ChartPosition;
  core::CallHook(hooks.Viewer.ShowReport, request);
}

}  // namespace

QStringList BuiltInAccessoryLines() {
  return {QStringLiteral("35 mm Plossl (55\u00BA)"), QStringLiteral("22 mm Panoptic (68\u00BA)"),
          QStringLiteral("13 mm Nagler (82\u00BA)"), QStringLiteral("9 mm Nagler (82\u00BA)"),
          QStringLiteral("7 mm Nagler (82\u00BA)"),  QStringLiteral("Focal modifier x0.63"),
          QStringLiteral("Focal modifier x2.75")};
}

// The box texts are handed over as typed, not parsed here. The binocular text and the root folder
// come from the chart state, not from a control.
objects::VisibilityInputs ToolboxVisibilityInputs() {
  const core::ToolboxControlStore& store = core::ToolboxControls();
  objects::VisibilityInputs inputs;
  inputs.LimitText = store.Text(core::kNakedEyeLimitBox);
  inputs.ApertureText = store.Text(core::kApertureBox);
  inputs.FocalLengthText = store.Text(core::kFocalLengthBox);
  inputs.Instrument = SelectedInstrument();
  inputs.BinocularSpecText = core::CurrentChartState.BinocularSpecText;
  inputs.BatchApertureText = store.Text(core::kBatchApertureBox);
  inputs.BatchLimitText = store.Text(core::kBatchLimitBox);
  inputs.AccessoryLines = store.Lines(core::kAccessoryList);
  inputs.RootFolder = core::CurrentChartState.RootFolder;
  return inputs;
}

void BuildMagnificationList() {
  core::ToolboxControlStore& store = core::ToolboxControls();
  const bool binoculars = SelectedInstrument() == objects::InstrumentType::Binoculars;
  const float focalLength = objects::InstrumentFocalLength(binoculars, store.Text(core::kFocalLengthBox));
  const objects::MagnificationTable table =
      objects::BuildMagnificationTable(store.Lines(core::kAccessoryList), focalLength);
  // The selection is cleared before the rows change, so that an old row number does not point at a
  // new row.
  store.SetValue(core::kMagnificationList, -1);
  store.SetLines(core::kMagnificationList, objects::MagnificationListLines(table));
  // The rows are new: no row of the old list was clicked last.
  LastEyepieceRow = -1;
}

QString SelectedMagnificationLine() {
  const core::ToolboxControlStore& store = core::ToolboxControls();
  const QStringList lines = store.Lines(core::kMagnificationList);
  const int row = store.Value(core::kMagnificationList);
  // An empty string stands for no choice: no stored value, the -1 left by BuildMagnificationList,
  // or a row past the end. With five lines, row 4 gives the last and row 5 gives nothing.
  if (!store.HasValue(core::kMagnificationList) || row < 0 || row >= lines.size()) return QString();
  return lines[row];
}

void ReportActiveObjectVisibility() {
  // The prediction call takes these two as well, but only the report is used afterwards.
  float visibility = 0;
  float best = 0;
  objects::VisibilityReport report;
  objects::PredictVisibility(catalog::ActiveObject, visibility, best, objects::PredictionMode::Report,
                             ToolboxVisibilityInputs(), &report);
  ShowVisibilityReport(report);
}

void RegisterVisibilityHooks() {
  core::AppHooks& hooks = core::Hooks();
  hooks.ToolboxPanels.BuildMagnificationTable = BuildMagnificationList;
  hooks.ToolboxPanels.MagnificationLine = SelectedMagnificationLine;
  hooks.ToolboxPanels.ReportVisibility = ReportActiveObjectVisibility;
}

}  // namespace toolbox
