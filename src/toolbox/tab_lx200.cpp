// The toolbox's "LX200" tab: the telescope page, the serial port setup and
// the port monitor.
#include "toolbox/obj_info.h"

#include "core/toolbox_controls.h"
#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbox_tables.h"
#include "toolbox/toolbar.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace toolbox {

void ObjInfo::BuildLx200Tab() {
  SSTab6 = Named(TabStrip({QStringLiteral("Telescope"), QStringLiteral("Serial port setup"),
                           QStringLiteral("Port monitor")}),
                 QStringLiteral("SSTab6"));
  Image3.resize(1);
  Image3[0] = Named(new QLabel, QStringLiteral("Image3(0)"));
  Check6 = Named(new QCheckBox(QStringLiteral("Target point")), QStringLiteral("Check6"));
  Check6->setToolTip(QStringLiteral(
      "Set the target point: drag and drop the icon to the wished point, and press SLEW TELESCOPE"));
  PuertoCom.resize(kSerialPortCount + 1, nullptr);
  for (int i = 1; i <= kSerialPortCount; ++i) {
    PuertoCom[i] = Named(new QRadioButton(QStringLiteral("COM%1").arg(i)), core::ControlName(QStringLiteral("PuertoCom"), i));
  }
  Text6 = Named(new QLineEdit, QStringLiteral("Text6"));
  Text6->setToolTip(QStringLiteral("Port settings"));
  Text7.resize(3, nullptr);
  Text7[2] = Named(new QLineEdit, QStringLiteral("Text7(2)"));
  Text7[2]->setToolTip(QStringLiteral("Delay before the telescope's reply is read"));
  Label9.resize(3, nullptr);
  Label9[2] = Named(new QLabel, QStringLiteral("Label9(2)"));
}

void ObjInfo::LayOutLx200Tab() {
  PageLayout(SSTab1, kLx200Tab)->addWidget(SSTab6);
  PutBesideTabs(SSTab6, HideButtonOn(*this, kLx200Tab));

  ControlGroup target(QStringLiteral("Telescope"));
  target.Row({Image3[0], Check6});
  target.Fields(QStringLiteral("RA"), Text5[3], QStringLiteral("Dec"), Text5[4]);
  Text5[3]->setToolTip(QStringLiteral("Right ascension of the telescope's target"));
  Text5[4]->setToolTip(QStringLiteral("Declination of the telescope's target"));
  target.Row({Command9[0], Check1[kKeepLockedBox]});
  target.Wide(Frame7);
  FillPage(SSTab6, 0, {target.Box()});

  ControlGroup port(QStringLiteral("Serial port"));
  port.Grid(Present(PuertoCom), 4);
  port.Field(QStringLiteral("Settings"), Text6);
  port.Field(QStringLiteral("Reply delay"), Text7[2]);
  Label9[2]->setWordWrap(true);
  port.Wide(Label9[2]);
  FillPage(SSTab6, 1, {port.Box()});
}

}  // namespace toolbox
