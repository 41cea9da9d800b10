// The toolbox's "Solar" tab: the planetarium frame with the small sky view,
// the comet and asteroid pages, the planet plot lists and the planet theory.
#include "toolbox/obj_info.h"

#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbar.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace toolbox {

void ObjInfo::BuildSolarTab() {
  Frame1[9]->setTitle(QStringLiteral("Planetarium mode"));
  SSTab9 = Named(TabStrip({QStringLiteral("Sky"), QStringLiteral("Comets"), QStringLiteral("Asteroids"),
                           QStringLiteral("Planet"), QStringLiteral("Model")}),
                 QStringLiteral("SSTab9"));
  SSTab15 = Named(TabStrip({QStringLiteral("Horizon view "), QStringLiteral("Time picker ")}),
                  QStringLiteral("SSTab15"));
  Picture1 = Named(new QWidget, QStringLiteral("Picture1"));
  Picture1->setMinimumSize(120, 120);
  Combo5 = Named(new QComboBox, QStringLiteral("Combo5"));
  Combo5->addItems({QStringLiteral("Mercury"), QStringLiteral("Venus"), QStringLiteral("Mars"),
                    QStringLiteral("Jupiter"), QStringLiteral("Saturn"), QStringLiteral("Uranus"),
                    QStringLiteral("Neptune"), QStringLiteral("Pluto")});
  Combo7 = Named(new QComboBox, QStringLiteral("Combo7"));
  Combo7->addItem(QStringLiteral("Magnitude"));
  Combo8 = Named(new QComboBox, QStringLiteral("Combo8"));
  Combo8->addItem(QStringLiteral("(No plot)"));
}

void ObjInfo::LayOutSolarTab() {
  PageLayout(SSTab1, kSolarTab)->addWidget(SSTab9);
  PutBesideTabs(SSTab9, HideButtonOn(*this, kSolarTab));

  ControlGroup planetarium(QString(), Frame1[9]);
  ShowTabsOnly(SSTab15);
  planetarium.Wide(SSTab15);
  planetarium.Wide(Picture1);
  planetarium.Grid(Present(Option5), 3);
  VScroll1->setOrientation(Qt::Horizontal);
  planetarium.Field(QStringLiteral("Azimuth"), HScroll4);
  planetarium.Field(QStringLiteral("Altitude"), VScroll1);
  HScroll4->setToolTip(QStringLiteral("Direction of the view, degrees"));
  VScroll1->setToolTip(QStringLiteral("Height of the view's centre, degrees"));
  planetarium.Field(QStringLiteral("Date"), Text3[0]);
  planetarium.Field(QStringLiteral("Step"), Text3[1]);
  Text3[0]->setToolTip(QStringLiteral("Date and time of the sky view"));
  Text3[1]->setToolTip(QStringLiteral("Time step of the sky view"));
  planetarium.Wide(Check1[kAutoupdateHorizonBox]);
  FillPage(SSTab9, 0, {planetarium.Box()});

  ControlGroup cometList(QStringLiteral("Comets"));
  cometList.Field(QStringLiteral("Coma"), Text10[11]);
  cometList.Wide(List2[0]);
  FitListToRows(List2[0], 2, 14);
  FillPage(SSTab9, 1, {cometList.Box()});

  ControlGroup asteroidList(QStringLiteral("Asteroids"));
  asteroidList.Wide(List2[1]);
  FitListToRows(List2[1], 2, 14);
  FillPage(SSTab9, 2, {asteroidList.Box()});

  ControlGroup plots(QStringLiteral("Planet plots"));
  plots.Field(QStringLiteral("Planet"), Combo5);
  plots.Field(QStringLiteral("Quantity"), Combo7);
  plots.Field(QStringLiteral("Plot"), Combo8);
  FillPage(SSTab9, 3, {plots.Box()});

  ControlGroup theory(QStringLiteral("Planet theory"));
  for (QRadioButton* option : Option13) theory.Wide(option);
  FillPage(SSTab9, 4, {theory.Box()});
}

}  // namespace toolbox
