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
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace toolbox {
namespace {

// Option buttons of a frame, named as their array from index 0.
std::vector<QRadioButton*> OptionArray(const QString& array, const QStringList& captions, const QString& tip) {
  std::vector<QRadioButton*> buttons;
  for (int i = 0; i < captions.size(); ++i) {
    buttons.push_back(Named(new QRadioButton(captions[i]), array, i));
    buttons.back()->setToolTip(tip);
  }
  return buttons;
}

QCheckBox* TipCheckBox(const QString& caption, const QString& name, const QString& tip) {
  auto* box = Named(new QCheckBox(caption), name);
  box->setToolTip(tip);
  return box;
}

// The position boxes Text5(0), (1), (2), (5), (6) and their captions
// Label9(4) .. Label9(8).
constexpr std::array<int, 5> kPositionBoxes = {0, 1, 2, 5, 6};
constexpr int kFirstPositionLabel = 4;
constexpr std::array<const char*, 5> kPositionLabels = {"R.A.", "DEC.", "LST", "Az", "Alt"};

}  // namespace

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
    PuertoCom[i] = Named(new QRadioButton(QStringLiteral("Com%1").arg(i)), core::ControlName(QStringLiteral("PuertoCom"), i));
    PuertoCom[i]->setToolTip(QStringLiteral("Active port"));
  }
  QStringList rates;
  for (const char* rate : {"1200", "2400", "9600", "14400", "19200", "38400", "56000", "128000", "256000"}) {
    rates.append(QString::fromLatin1(rate));
  }
  BaudiosN = OptionArray(QStringLiteral("BaudiosN"), rates, QStringLiteral("Port speed"));
  ParidadClass = OptionArray(QStringLiteral("ParidadClass"),
                             {QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even")},
                             QStringLiteral("Kind of parity"));
  Bits = OptionArray(QStringLiteral("Bits"), {QStringLiteral("7 bits"), QStringLiteral("8 bits")},
                     QStringLiteral("Number of bits"));
  Stopbit = OptionArray(QStringLiteral("Stopbit"), {QStringLiteral("1 bit"), QStringLiteral("2 bit")},
                        QStringLiteral("Number of stop bits"));
  TestingCodes = TipCheckBox(QStringLiteral("Control codes"), QStringLiteral("TestingCodes"),
                             QStringLiteral("Use control codes"));
  SendUcase = TipCheckBox(QStringLiteral("Send Ucase"), QStringLiteral("SendUcase"),
                          QStringLiteral("Convert to upper characters all orders sent to the serial port"));
  Aceptar = Named(new QPushButton(QStringLiteral("Apply")), QStringLiteral("Aceptar"));
  Aceptar->setToolTip(QStringLiteral("Apply changes"));
  Cancelar = Named(new QPushButton(QStringLiteral("Reset")), QStringLiteral("Cancelar"));
  Cancelar->setToolTip(QStringLiteral("Reset changes"));
  Text6 = Named(new QLineEdit, QStringLiteral("Text6"));
  Text6->setToolTip(QStringLiteral("Port settings"));

  // The port monitor.
  Text7.resize(4, nullptr);
  Text7[2] = Named(new QLineEdit, QStringLiteral("Text7(2)"));
  Text7[2]->setToolTip(QStringLiteral("Time delay in port monitoring"));
  Text7[3] = Named(new QLineEdit, QStringLiteral("Text7(3)"));
  Text7[3]->setToolTip(QStringLiteral(
      "Write an order to be sent to the LX200 (press CTRL for special characters), and press SEND"));
  Text7Lines.resize(2, nullptr);
  const char* lineTips[] = {"Information sent from the PC", "Information received from the LX200"};
  for (int i = 0; i < 2; ++i) {
    Text7Lines[i] = Named(new QPlainTextEdit, QStringLiteral("Text7"), i);
    Text7Lines[i]->setReadOnly(true);
    Text7Lines[i]->setToolTip(QString::fromLatin1(lineTips[i]));
    Text7Lines[i]->setFixedHeight(3 * Text7Lines[i]->fontMetrics().lineSpacing() + 12);
  }
  List1 = Named(new QListWidget, QStringLiteral("List1"));
  List1->setToolTip(QStringLiteral("Historical list of orders"));
  Check5 = {TipCheckBox(QStringLiteral("Exclusive"), QStringLiteral("Check5(0)"), QStringLiteral("Mode exclusive")),
            TipCheckBox(QStringLiteral("Echo"), QStringLiteral("Check5(1)"), QStringLiteral("Echo orders")),
            TipCheckBox(QStringLiteral("Codes"), QStringLiteral("Check5(2)"), QStringLiteral("Control codes"))};
  Label9.resize(kPositionLabels.size() + kFirstPositionLabel, nullptr);
  Label9[2] = Named(new QLabel, QStringLiteral("Label9(2)"));
  Label9[3] = Named(new QLabel, QStringLiteral("Label9(3)"));

  // The telescope's position as the poll reads it: R.A., DEC., LST, Az and
  // Alt, each box with its caption label. Only the poll writes them.
  Text5.resize(kPositionBoxes.size() + 2, nullptr);
  for (std::size_t i = 0; i < kPositionBoxes.size(); ++i) {
    const int box = kPositionBoxes[i];
    Text5[box] = Named(new QLineEdit, QStringLiteral("Text5"), box);
    Text5[box]->setReadOnly(true);
    const int label = kFirstPositionLabel + static_cast<int>(i);
    Label9[label] = Named(new QLabel(QString::fromLatin1(kPositionLabels[i])), QStringLiteral("Label9"), label);
    Label9[label]->setBuddy(Text5[box]);
  }
  Check13 = Named(new QCheckBox(QStringLiteral("Digital Settings Circles mode")), QStringLiteral("Check13"));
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
  ControlGroup position(QStringLiteral("Position"));
  position.Field(Label9[4], Text5[0]);
  position.Field(Label9[5], Text5[1]);
  position.Field(Label9[6], Text5[2]);
  position.Field(Label9[7], Text5[5]);
  position.Field(Label9[8], Text5[6]);
  position.Wide(Check13);
  FillPage(SSTab6, 0, {target.Box(), position.Box()});

  ControlGroup port(QStringLiteral("Port enabled"));
  port.Grid(Present(PuertoCom), 4);
  ControlGroup bauds(QStringLiteral("Bauds"));
  bauds.Grid(Present(BaudiosN), 3);
  ControlGroup parity(QStringLiteral("Parity"));
  parity.Grid(Present(ParidadClass), 3);
  ControlGroup size(QStringLiteral("Byte Size"));
  size.Grid(Present(Bits), 2);
  ControlGroup stop(QStringLiteral("Stop bits"));
  stop.Grid(Present(Stopbit), 2);
  for (const auto* buttons : {&PuertoCom, &BaudiosN, &ParidadClass, &Bits, &Stopbit}) {
    ExclusiveGroup(this, *buttons);
  }
  ControlGroup settings(QStringLiteral("Settings"));
  settings.Row({TestingCodes, SendUcase});
  settings.Field(QStringLiteral("Settings"), Text6);
  settings.Row({Aceptar, Cancelar});
  Label9[2]->setWordWrap(true);
  settings.Wide(Label9[2]);
  FillPage(SSTab6, 1, {port.Box(), bauds.Box(), parity.Box(), size.Box(), stop.Box(), settings.Box()});

  ControlGroup monitor(QStringLiteral("Port monitor"));
  monitor.Field(QStringLiteral("Send"), Text7[3]);
  monitor.Row({Check5[0], Check5[1], Check5[2]});
  monitor.Field(QStringLiteral("OUT"), Text7Lines[0]);
  monitor.Field(QStringLiteral("IN"), Text7Lines[1]);
  monitor.Field(QStringLiteral("Delay (s)"), Text7[2]);
  FitListToRows(List1, 6, 12);
  monitor.Wide(List1);
  Label9[3]->setWordWrap(true);
  monitor.Wide(Label9[3]);
  FillPage(SSTab6, 2, {monitor.Box()});
}

}  // namespace toolbox
