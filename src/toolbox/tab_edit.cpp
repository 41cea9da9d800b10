// The toolbox's "Edit" tab: the print and export frame.
#include "toolbox/obj_info.h"

#include "toolbox/map_switches.h"
#include "toolbox/toolbar.h"
#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace toolbox {

void ObjInfo::BuildEditTab() {
  Frame1[5]->setTitle(QStringLiteral("Print"));
  Option9.resize(8, nullptr);
  Option9[7] = Named(new QRadioButton(QStringLiteral("Screen")), QStringLiteral("Option9(7)"));
  Combo3 = Named(new QComboBox, QStringLiteral("Combo3"));
  for (int pt = 1; pt <= 6; ++pt) {
    Combo3->addItem(QStringLiteral("Line - %1 pt").arg(pt));
  }
  Combo4 = Named(new QComboBox, QStringLiteral("Combo4"));
  Combo4->addItems({QStringLiteral("Brief DBase"), QStringLiteral("Full DB #1"), QStringLiteral("Full DB #2")});
  Label10.resize(5, nullptr);
  Label10[4] = Named(new QLabel, QStringLiteral("Label10(4)"));
  // The print commands: the preview, the print dialog and the printer set-up.
  MakeCommandButton(core::ToolboxCommandId::Draft, QStringLiteral("Preview the printed map"))
      ->setText(QStringLiteral("Draft"));
  MakeCommandButton(core::ToolboxCommandId::Print, QStringLiteral("Print the main map"))
      ->setText(QStringLiteral("Print"));
  MakeCommandButton(core::ToolboxCommandId::PrinterSetup, QStringLiteral("Choose and set up the printer"))
      ->setText(QStringLiteral("Printer"));
}

void ObjInfo::LayOutEditTab() {
  ControlGroup print(QString(), Frame1[5]);
  print.Row(Present(Option9), HideButtonOn(*this, kEditTab));
  print.Row(Present(Option12));
  print.Field(QStringLiteral("Lines"), Combo3);
  print.Field(QStringLiteral("Data"), Combo4);
  print.Field(QStringLiteral("Font"), Label10[4]);
  print.Field(QStringLiteral("Circle"), Text1[17], QStringLiteral("Reference circle of printed and exported charts"));
  print.Wide(Check2[kShowClipboardBox]);
  print.Row(ToolbarButtonsAt(*this, ToolbarPlace::EditPrint));
  print.Row({CommandButton(core::ToolboxCommandId::Draft), CommandButton(core::ToolboxCommandId::Print),
             CommandButton(core::ToolboxCommandId::PrinterSetup)});
  print.Row({CommandButton(core::ToolboxCommandId::MaximiseMap)});
  FillPage(SSTab1, kEditTab, {print.Box()});
}

}  // namespace toolbox
