// The toolbox's "Edit" tab: the print and export frame.
#include "toolbox/obj_info.h"

#include "toolbox/toolbox_widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace toolbox {

void ObjInfo::BuildEditTab() {
  Frame1[5]->setTitle(QStringLiteral("Print"));
  PageLayout(SSTab1, kEditTab)->addWidget(Frame1[5]);
  auto* print = new QVBoxLayout(Frame1[5]);
  Option9.resize(8, nullptr);
  Option9[7] = Named(new QRadioButton(QStringLiteral("Screen")), QStringLiteral("Option9(7)"));
  print->addWidget(Option9[7]);
  Combo3 = Named(new QComboBox, QStringLiteral("Combo3"));
  for (int pt = 1; pt <= 6; ++pt) {
    Combo3->addItem(QStringLiteral("Line - %1 pt").arg(pt));
  }
  Combo4 = Named(new QComboBox, QStringLiteral("Combo4"));
  Combo4->addItem(QStringLiteral("Brief DBase"));
  print->addWidget(Combo3);
  print->addWidget(Combo4);
  Label10.resize(5, nullptr);
  Label10[4] = Named(new QLabel, QStringLiteral("Label10(4)"));
  print->addWidget(Label10[4]);
}

}  // namespace toolbox
