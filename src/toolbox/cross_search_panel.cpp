/*
 * Carries the cross search between the control store and the catalog code without touching a
 * widget. The presets store a 1 or 0 for each database box, and a later search reads the same
 * entries, so changes the user made in between count. A search turns the box texts into
 * conditions, cleans them, writes them back and only then runs, handing hits to the planner and
 * problems to a message.
 */
#include "toolbox/cross_search_panel.h"

#include "catalog/cross_search.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "platform/prompts.h"

#include <algorithm>
#include <array>

namespace toolbox {

namespace {

// The planner's tab that shows the observing list.
constexpr int kObservingListTab = 2;

QString CheckName(int k) { return core::ControlName(core::kSearchDatabaseChecks, k); }
QString SearchBoxName(int k) { return core::ControlName(core::kSearchBoxes, k); }

}  // namespace

// Unticked databases are written as 0 too, so a repeated call replaces earlier ticks instead of
// adding to them.
void EnableDatabaseChecks() {
  const std::array<bool, catalog::kSearchDatabaseCount> ticked = catalog::PresetDatabaseChecks();
  for (int k = 0; k < catalog::kSearchDatabaseCount; ++k) {
    core::ToolboxControls().SetValue(CheckName(k), ticked[static_cast<std::size_t>(k)] ? 1 : 0);
  }
}

void SearchAllDatabases() {
  core::ToolboxControlStore& store = core::ToolboxControls();
  catalog::SearchBoxTexts boxes;
  for (int k = 0; k < catalog::kSearchBoxCount; ++k) boxes[static_cast<std::size_t>(k)] = store.Text(SearchBoxName(k));
  catalog::CrossSearchConditions conditions = catalog::ConditionsFromBoxes(boxes);
  catalog::CleanSearchConditions(conditions);

  const QString root = core::CurrentChartState.RootFolder;
  std::array<bool, catalog::kSearchDatabaseCount> ticked{};
  for (int k = 0; k < catalog::kSearchDatabaseCount; ++k) {
    ticked[static_cast<std::size_t>(k)] = store.Value(CheckName(k)) != 0;
  }
  const std::array<bool, catalog::kSearchDatabaseCount> use = catalog::UsableDatabases(root, ticked);
  // A range given with one end is dropped by the search of each database,
  // which empties its box so that the user sees it was not used.
  if (std::find(use.begin(), use.end(), true) != use.end()) catalog::DropIncompleteRanges(conditions);
  // Taken after the cleaning and after any dropped ranges, so the boxes show the very conditions
  // that CrossSearch gets below.
  const catalog::SearchBoxTexts cleaned = catalog::BoxesFromConditions(conditions);
  for (int k = 0; k < catalog::kSearchBoxCount; ++k) store.SetText(SearchBoxName(k), cleaned[static_cast<std::size_t>(k)]);

  const core::AppHooks& hooks = core::Hooks();
  core::CallHook(hooks.Viewer.ClearReportList);
  const catalog::CrossSearchResult result = catalog::CrossSearch(root, use, conditions);
  // Without hits nothing is appended, yet the tab switch and the redraw below still follow.
  if (!result.Lines.isEmpty()) {
    core::CallHook(hooks.Planner.AppendObservingList, result.Lines);
  }
  // Problems do not hold back the hits: those were already handed over above.
  if (!result.Problems.isEmpty()) {
    platform::prompts().Message(
        QStringLiteral("These databases could not be searched:\n") + result.Problems.join(u'\n'),
        QStringLiteral("Cross search"), platform::Buttons::Ok, platform::Icon::Warning);
  }

  store.SetValue(core::kPlanTabs, kObservingListTab);
  core::CallHook(hooks.ToolboxWindow.ShowToolbox);
  core::CallHook(hooks.Map.RedrawMainChart, core::RedrawMode::Normal);
}

}  // namespace toolbox
