#include "toolbox/quick_finder_panel.h"

#include "astro/sky_coordinates.h"
#include "catalog/active_object.h"
#include "catalog/quick_finder.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/toolbox_controls.h"

namespace toolbox {

namespace {

const QString kConstellationList = QStringLiteral("List3(0)");
const QString kTypeList = QStringLiteral("List3(1)");

}  // namespace

void QuickFinderDoubleClick(int index) {
  if (index != 0) return;
  core::ToolboxControlStore& c = core::ToolboxControls();
  const int row = c.Value(kConstellationList);
  if (row < 0 || row >= catalog::kQuickFinderConstellationRows) return;
  const QString code = catalog::QuickFinderConstellations[static_cast<std::size_t>(row)].left(3);
  c.SetText(QStringLiteral("Combo6"), QString());
  c.SetText(QStringLiteral("Text2(1)"), code);
  const core::AppHooks& hooks = core::Hooks();
  if (hooks.ToolboxCommand) hooks.ToolboxCommand(core::ToolboxCommandId::ApplyFields);
  core::TargetRA = core::CurrentChartState.CentreRA;
  core::TargetDec = core::CurrentChartState.CentreDec;
  if (hooks.ShowMapWindow) hooks.ShowMapWindow(true);
  core::CurrentChartState.LayoutReady = -1;
  if (hooks.ShowToolbox) hooks.ShowToolbox();
  if (c.Value(kTypeList) != 0) {
    c.SetValue(kTypeList, 0);
    catalog::RunQuickFinderQuery(1);
  }
}

int DeployConstellationRow() {
  QString code = catalog::ActiveObject.Constellation;
  if (code.isEmpty() || code.at(0) == QChar(0)) {
    const core::ChartState& s = core::CurrentChartState;
    code = astro::FindConstellation(s.CentreRA, s.CentreDec, astro::ConstellationLimits);
  }
  code = code.left(3);
  for (int row = 0; row < catalog::kQuickFinderConstellationRows; ++row) {
    if (catalog::QuickFinderConstellations[static_cast<std::size_t>(row)].left(3).compare(
            code, Qt::CaseInsensitive) == 0) {
      return row;
    }
  }
  return -1;
}

}  // namespace toolbox
