// The toolbox's "Info" tab: the strip of the active object's data, notes,
// day, month and year views and the search.
#include "toolbox/obj_info.h"

#include "toolbox/search_buttons.h"
#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbar.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace toolbox {

void ObjInfo::BuildInfoTab() {
  SSTab3 = Named(TabStrip({QStringLiteral("Data"), QStringLiteral("Notes"), QStringLiteral("Day"),
                           QStringLiteral("Month"), QStringLiteral("Year"), QStringLiteral("Find")}),
                 QStringLiteral("SSTab3"));
}

void ObjInfo::LayOutInfoTab() {
  PageLayout(SSTab1, kInfoTab)->addWidget(SSTab3);
  PutBesideTabs(SSTab3, HideButtonOn(*this, kInfoTab));
  ControlGroup candidates(QStringLiteral("Objects around the last pick"));
  QPushButton* previous = ToolButton(core::ToolButton::PreviousCandidate);
  QPushButton* next = ToolButton(core::ToolButton::NextCandidate);
  previous->setToolTip(QStringLiteral("Previous object around the last pick (key P)"));
  next->setToolTip(QStringLiteral("Next object around the last pick (key N)"));
  candidates.Row({previous, next});
  FillPage(SSTab3, 0, {candidates.Box()});
  ControlGroup finder(QStringLiteral("Finder chart"));
  finder.Grid(Present(Check10), 2);
  FillPage(SSTab3, 5, {finder.Box()});
}

}  // namespace toolbox
