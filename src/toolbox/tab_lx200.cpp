// The toolbox's "LX200" tab: the telescope page, the serial port setup and
// the port monitor.
#include "toolbox/obj_info.h"

#include "core/toolbox_controls.h"
#include "toolbox/toolbox_tables.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace toolbox {

void ObjInfo::BuildLx200Tab() {
  SSTab6 = Named(TabStrip({QStringLiteral("Telescope"), QStringLiteral("Serial port setup"),
                           QStringLiteral("Port monitor")}),
                 QStringLiteral("SSTab6"));
  PageLayout(SSTab1, kLx200Tab)->addWidget(SSTab6);
  Image3.resize(1);
  Image3[0] = Named(new QLabel, QStringLiteral("Image3(0)"));
  PageLayout(SSTab6, 0)->addWidget(Image3[0]);
  Check6 = Named(new QCheckBox, QStringLiteral("Check6"));
  PageLayout(SSTab6, 0)->addWidget(Check6);
  PuertoCom.resize(kSerialPortCount + 1, nullptr);
  for (int i = 1; i <= kSerialPortCount; ++i) {
    PuertoCom[i] = Named(new QRadioButton(QStringLiteral("COM%1").arg(i)), core::ControlName(QStringLiteral("PuertoCom"), i));
    PageLayout(SSTab6, 1)->addWidget(PuertoCom[i]);
  }
  Text6 = Named(new QLineEdit, QStringLiteral("Text6"));
  PageLayout(SSTab6, 1)->addWidget(Text6);
  Text7.resize(3, nullptr);
  Text7[2] = Named(new QLineEdit, QStringLiteral("Text7(2)"));
  PageLayout(SSTab6, 1)->addWidget(Text7[2]);
  Label9.resize(3, nullptr);
  Label9[2] = Named(new QLabel, QStringLiteral("Label9(2)"));
  PageLayout(SSTab6, 1)->addWidget(Label9[2]);
}

}  // namespace toolbox
