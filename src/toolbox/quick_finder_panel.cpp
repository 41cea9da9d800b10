/*
 * Runs the Quick Finder's filter, which fills the output list from the selected type and
 * constellation rows, and the jump to a constellation. The selections are read from the control
 * store at each call, so a handler that changes a list has to do so before it starts the search. A
 * single selection previews the constellation, while a double click applies it through the Object
 * box and moves the target to the resulting chart centre.
 */
#include "toolbox/quick_finder_panel.h"

#include "astro/sky_coordinates.h"
#include "catalog/active_object.h"
#include "catalog/quick_finder.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/toolbox_controls.h"

namespace toolbox {

namespace {

using core::kConstellationList;
using core::kJumpList;
using core::kNameBox;
using core::kTypeList;

// The selected row of a list in the control store: its index, or -1.
int SelectedRow(const QString& list, int rows) {
  // A row outside the table becomes -1, so the search gets either a valid index or that one value
  // for no selection.
  const int row = core::ToolboxControls().Value(list);
  return row >= 0 && row < rows ? row : -1;
}

}  // namespace

void QuickFinderSearch() {
  if (core::StartingUp == -1) return;
  const int typeRow = SelectedRow(kTypeList, catalog::kQuickFinderTypeRows);
  const int constellationRow = SelectedRow(kConstellationList, catalog::kQuickFinderConstellationRows);
  core::ToolboxControls().SetLines(
      core::kOutputList, catalog::QuickFinderSelection(core::CurrentChartState.RootFolder, typeRow, constellationRow));
}

void RunQuickFinderQuery(int index) {
  if (core::StartingUp == -1) return;
  const int constellationRow = SelectedRow(kConstellationList, catalog::kQuickFinderConstellationRows);
  // Index 0 previews the selected constellation first; every index then ends in a new search.
  if (index == 0 && constellationRow >= 0) {
    core::ToolboxControls().SetText(kJumpList, QString());
    catalog::PreviewQuickFinderConstellation(constellationRow);
    // Read after the preview, so the box shows the field the preview has left in the chart state.
    core::ToolboxControls().SetText(core::kFieldBox, core::GeneralNumberText(core::CurrentChartState.FieldOfView));
  }
  QuickFinderSearch();
}

void QuickFinderDoubleClick(int index) {
  if (index != 0) return;
  core::ToolboxControlStore& c = core::ToolboxControls();
  const int row = c.Value(kConstellationList);
  if (row < 0 || row >= catalog::kQuickFinderConstellationRows) return;
  const QString code = catalog::QuickFinderConstellations[static_cast<std::size_t>(row)].left(3);
  c.SetText(kJumpList, QString());
  const core::AppHooks& hooks = core::Hooks();
  // "(Any CONS)" names no constellation: the Object box keeps naming the
  // active object, and nothing is applied.
  if (!code.trimmed().isEmpty()) {
    c.SetText(kNameBox, code);
    core::CallHook(hooks.ToolboxWindow.ToolboxCommand, core::ToolboxCommandId::ApplyFields);
  }
  // Taken after ApplyFields, so the target follows the centre that the command has set. When
  // nothing was applied it is the present centre.
  core::TargetRA = core::CurrentChartState.CentreRA;
  core::TargetDec = core::CurrentChartState.CentreDec;
  core::CallHook(hooks.Program.ShowMapWindow, true);
  core::CurrentChartState.LayoutReady = -1;
  core::CallHook(hooks.ToolboxWindow.ShowToolbox);
  // The type goes back to row 0 before the search reads it. The query runs with index 1 so that
  // the constellation is not previewed again.
  if (c.Value(kTypeList) != 0) {
    c.SetValue(kTypeList, 0);
    RunQuickFinderQuery(1);
  }
}

int DeployConstellationRow() {
  QString code = catalog::ActiveObject.Constellation;
  // A record's field can be empty or start with a null character; either way the constellation is
  // found from the chart centre. The emptiness test must come first, as at(0) needs a character.
  if (code.isEmpty() || code.at(0) == QChar(0)) {
    const core::ChartState& s = core::CurrentChartState;
    code = astro::FindConstellation(s.CentreRA, s.CentreDec, astro::ConstellationLimits);
  }
  code = code.left(3);
  for (int row = 0; row < catalog::kQuickFinderConstellationRows; ++row) {
    // Three letters are compared without regard to case, so "ORI" and "Ori" give the same row.
    if (catalog::QuickFinderConstellations[static_cast<std::size_t>(row)].left(3).compare(
            code, Qt::CaseInsensitive) == 0) {
      return row;
    }
  }
  return -1;
}

}  // namespace toolbox
