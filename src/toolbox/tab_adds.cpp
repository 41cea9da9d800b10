// The toolbox's "Adds" tab: the image frame, the binary page's read-only
// boxes and the system page that holds the frames of later additions.
#include "toolbox/obj_info.h"

#include "toolbox/toolbox_widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace toolbox {

void ObjInfo::BuildAddsTab() {
  SSTab5 = Named(TabStrip({QStringLiteral("Image"), QStringLiteral("Binary"), QStringLiteral("Ephem"),
                           QStringLiteral("Overlay"), QStringLiteral("System")}),
                 QStringLiteral("SSTab5"));
  PageLayout(SSTab1, kAddsTab)->addWidget(SSTab5);
  PageLayout(SSTab5, 0)->addWidget(Frame1[4]);
  auto* image = new QVBoxLayout(Frame1[4]);
  Command2[30] = Named(new QPushButton, QStringLiteral("Command2(30)"));
  image->addWidget(Command2[30]);
  Image4 = Named(new QLabel, QStringLiteral("Image4"));
  image->addWidget(Image4);
  Picture9 = Named(new QWidget, QStringLiteral("Picture9"));
  image->addWidget(Picture9);
  Command2[10] = Named(new QPushButton, QStringLiteral("Command2(10)"));
  image->addWidget(Command2[10]);
  for (int i : {0, 3, 6, 8, 10, 11, 12, 13}) {
    PageLayout(SSTab5, 4)->addWidget(Frame1[i]);
  }

  Text15 = Named(new QLineEdit, QStringLiteral("Text15"));
  Text16 = Named(new QLineEdit, QStringLiteral("Text16"));
  // Both boxes are read-only to the keyboard.
  Text15->setReadOnly(true);
  Text16->setReadOnly(true);
  PageLayout(SSTab5, 1)->addWidget(Text15);
  PageLayout(SSTab5, 1)->addWidget(Text16);
}

}  // namespace toolbox
