// The toolbox's "Info" tab: the strip of the active object's data, notes,
// day, month and year views and the search.
#include "toolbox/obj_info.h"

#include "toolbox/toolbox_widgets.h"

#include <QLayout>
#include <QTabWidget>

namespace toolbox {

void ObjInfo::BuildInfoTab() {
  SSTab3 = Named(TabStrip({QStringLiteral("Data"), QStringLiteral("Notes"), QStringLiteral("Day"),
                           QStringLiteral("Month"), QStringLiteral("Year"), QStringLiteral("Find")}),
                 QStringLiteral("SSTab3"));
  PageLayout(SSTab1, kInfoTab)->addWidget(SSTab3);
}

}  // namespace toolbox
