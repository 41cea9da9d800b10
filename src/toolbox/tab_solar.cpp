// The toolbox's "Solar" tab: the planetarium frame with the small sky view,
// the comet and asteroid pages and the planet plot lists.
#include "toolbox/obj_info.h"

#include "toolbox/toolbox_widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace toolbox {

void ObjInfo::BuildSolarTab() {
  Frame1[9]->setTitle(QStringLiteral("Planetarium mode"));
  SSTab9 = Named(TabStrip({QStringLiteral("Sky"), QStringLiteral("Comets"), QStringLiteral("Asteroids"),
                           QStringLiteral("Planet"), QStringLiteral("Model")}),
                 QStringLiteral("SSTab9"));
  PageLayout(SSTab1, kSolarTab)->addWidget(SSTab9);
  SSTab15 = Named(TabStrip({QStringLiteral("Horizon view "), QStringLiteral("Time picker ")}),
                  QStringLiteral("SSTab15"));
  Picture1 = Named(new QWidget, QStringLiteral("Picture1"));
  Picture1->setMinimumSize(120, 120);
  auto* planetarium = new QVBoxLayout(Frame1[9]);
  planetarium->addWidget(SSTab15);
  planetarium->addWidget(Picture1);
  PageLayout(SSTab9, 0)->addWidget(Frame1[9]);
  Combo5 = Named(new QComboBox, QStringLiteral("Combo5"));
  Combo5->addItems({QStringLiteral("Mercury"), QStringLiteral("Venus"), QStringLiteral("Mars"),
                    QStringLiteral("Jupiter"), QStringLiteral("Saturn"), QStringLiteral("Uranus"),
                    QStringLiteral("Neptune"), QStringLiteral("Pluto")});
  Combo7 = Named(new QComboBox, QStringLiteral("Combo7"));
  Combo7->addItem(QStringLiteral("Magnitude"));
  Combo8 = Named(new QComboBox, QStringLiteral("Combo8"));
  Combo8->addItem(QStringLiteral("(No plot)"));
  for (QComboBox* combo : {Combo5, Combo7, Combo8}) {
    PageLayout(SSTab9, 3)->addWidget(combo);
  }
}

}  // namespace toolbox
