// The toolbox's "Plan" tab: the database lists, the cross search and the
// output frame.
#include "toolbox/obj_info.h"

#include "core/toolbox_controls.h"
#include "toolbox/toolbox_widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QListWidget>
#include <QTabWidget>

namespace toolbox {

void ObjInfo::BuildPlanTab() {
  SSTab2 = Named(TabStrip({QStringLiteral("Database"), QStringLiteral("Cross search"),
                           QStringLiteral("Manage output")}),
                 QStringLiteral("SSTab2"));
  PageLayout(SSTab1, kPlanTab)->addWidget(SSTab2);
  List5.resize(9);
  for (int i = 0; i < 9; ++i) {
    List5[i] = Named(new QListWidget, core::ControlName(QStringLiteral("List5"), i));
    PageLayout(SSTab2, 0)->addWidget(List5[i]);
  }
  Combo9 = Named(new QComboBox, QStringLiteral("Combo9"));
  Combo9->addItem(QStringLiteral("Messier + Dyer"));
  PageLayout(SSTab2, 0)->addWidget(Combo9);
  PageLayout(SSTab2, 2)->addWidget(Frame1[2]);
}

}  // namespace toolbox
