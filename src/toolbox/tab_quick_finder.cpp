// The toolbox's Quick Finder panel: its tab strip with the field and time
// strips, the constellation and type lists and the column labels.
#include "toolbox/obj_info.h"

#include "core/toolbox_controls.h"
#include "toolbox/toolbox_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace toolbox {

void ObjInfo::BuildQuickFinder() {
  SSTab10 = Named(TabStrip({QStringLiteral("QFinder"), QStringLiteral("Targets"), QStringLiteral("Where"),
                            QStringLiteral("When"), QStringLiteral("Fields")}),
                  QStringLiteral("SSTab10"));
  SSTab11 = Named(TabStrip({QStringLiteral("60"), QStringLiteral("30"), QStringLiteral("15"), QStringLiteral("5"),
                            QStringLiteral("1.5")}),
                  QStringLiteral("SSTab11"));
  PageLayout(SSTab10, 2)->addWidget(SSTab11);
  SSTab12 = Named(TabStrip({QStringLiteral("Tonight"), QStringLiteral("TwilightEnd"), QStringLiteral("Midnight"),
                            QStringLiteral("TwilightBeg")}),
                  QStringLiteral("SSTab12"));
  PageLayout(SSTab10, 3)->addWidget(SSTab12);
  List3.resize(2);
  for (int i = 0; i < 2; ++i) {
    List3[i] = Named(new QListWidget, core::ControlName(QStringLiteral("List3"), i));
    PageLayout(SSTab10, 0)->addWidget(List3[i]);
  }
  List3[0]->addItem(QStringLiteral("(Any CONS)"));
  List3[1]->addItem(QStringLiteral("(Any)"));
  Label20.resize(5);
  auto* qfLabels = new QHBoxLayout;
  for (int i = 0; i < 5; ++i) {
    Label20[i] = Named(new QLabel(QStringLiteral(">>")), core::ControlName(QStringLiteral("Label20"), i));
    qfLabels->addWidget(Label20[i]);
  }
  static_cast<QVBoxLayout*>(PageLayout(SSTab10, 0))->addLayout(qfLabels);
  Label22.resize(3, nullptr);
  Label22[2] = Named(new QLabel, QStringLiteral("Label22(2)"));
  PageLayout(SSTab10, 3)->addWidget(Label22[2]);
}

}  // namespace toolbox
