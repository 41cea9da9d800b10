// The toolbox's "LX200" tab: the telescope page, the serial port setup and
// the port monitor.
#include "toolbox/obj_info.h"

#include "core/toolbox_controls.h"
#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbox_tables.h"
#include "toolbox/toolbar.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace toolbox {
namespace {

// Option buttons of a frame, named as their array from index 0.
std::vector<QRadioButton*> OptionArray(const QString& array, const QStringList& captions, const QString& tip) {
  // The position in the vector is also the number in the control's name, so a caption's place in
  // the list fixes its index: the third baud rate, "9600", becomes BaudiosN(2). Putting a caption
  // in the middle shifts the indices after it. An empty caption list gives an empty vector.
  std::vector<QRadioButton*> buttons;
  for (int i = 0; i < captions.size(); ++i) {
    buttons.push_back(Named(new QRadioButton(captions[i]), array, i));
    buttons.back()->setToolTip(tip);
  }
  return buttons;
}

// The name is taken as it stands, with no separate index. A caller that makes a member of an array
// writes the index into the text, as in "Check5(0)".
QCheckBox* TipCheckBox(const QString& caption, const QString& name, const QString& tip) {
  auto* box = Named(new QCheckBox(caption), name);
  box->setToolTip(tip);
  return box;
}

// The position boxes Text5(0), (1), (2), (5), (6) and their captions
// Label9(4) .. Label9(8).
constexpr std::array<int, 5> kPositionBoxes = {0, 1, 2, 5, 6};
// Entry i of kPositionBoxes goes with label kFirstPositionLabel + i. For i = 3 this pairs Text5(5)
// with Label9(7), captioned "Az"; the box numbers have a gap at 3 and 4, the label numbers have
// none.
constexpr int kFirstPositionLabel = 4;
// Runs parallel to kPositionBoxes, so both arrays must keep the same length and order.
constexpr std::array<const char*, 5> kPositionLabels = {"R.A.", "DEC.", "LST", "Az", "Alt"};

// The hand pads' buttons Command8(0..10): face and tool tip. The buttons
// carry pictures (arrows and a stop mark), no captions; 5 is "Get object".
struct PadButton {
  const char* Face;
  const char* Tip;
};
// The tips are shared by the two pads. West is to the right and east to the left, as on a sky map
// with north up, which is why the right-hand arrow carries the west tip.
constexpr const char* kNorthTip = "Move the telescope upwards (N)";
constexpr const char* kWestTip = "Move the telescope to the right (W)";
constexpr const char* kSouthTip = "Move the telescope downwards (S)";
constexpr const char* kEastTip = "Move the telescope to the left (E)";
constexpr const char* kStopTip = "Stop the telescope (abort any motion)";
// The two pads number their directions differently: 0 to 4 are north, west, south, east, stop,
// while 6 to 10 are west, south, stop, east, north. Code that picks a button by index has to know
// which pad it belongs to.
const std::array<PadButton, 11> kPadButtons = {{
    {"\u25B2", kNorthTip},
    {"\u25B6", kWestTip},
    {"\u25BC", kSouthTip},
    {"\u25C0", kEastTip},
    {"\u25A0", kStopTip},
    {"Get object", "Set the Orvantix coordinates as target for slewing"},
    {"\u25B6", kWestTip},
    {"\u25BC", kSouthTip},
    {"\u25A0", kStopTip},
    {"\u25C0", kEastTip},
    {"\u25B2", kNorthTip},
}};
// The one entry with a text for its face; it is left out when the pad buttons get their fixed
// size.
constexpr int kGetObjectButton = 5;

// The rate options Option8(0..3): caption and tool tip.
const std::array<std::pair<const char*, const char*>, 4> kRateOptions = {{
    {"Slew", "Set speed to fast"},
    {"Find", "Set speed to mean"},
    {"Center", "Set speed to slow"},
    {"Guide", "Set speed to very slow"},
}};

// A pad: north at the top, south at the bottom, east on the left, west on
// the right, stop in the middle.
QGridLayout* PadGrid(QGroupBox* frame, QWidget* north, QWidget* west, QWidget* south, QWidget* east,
                     QWidget* stop) {
  // Giving the frame as parent installs the grid on it, so the frame must not have a layout yet,
  // and widgets added to the grid become the frame's children. The pad fills a cross in rows and
  // columns 0 to 2; callers use the returned grid to add cells from column 3 or row 3 on. The five
  // widgets have the same type, so a swapped argument compiles and misplaces a button.
  auto* grid = new QGridLayout(frame);
  grid->setSpacing(1);
  grid->setContentsMargins(2, 2, 2, 2);
  grid->addWidget(north, 0, 1);
  grid->addWidget(east, 1, 0);
  grid->addWidget(stop, 1, 1);
  grid->addWidget(west, 1, 2);
  grid->addWidget(south, 2, 1);
  return grid;
}

}  // namespace

// Runs between BuildLx200Tab and LayOutLx200Tab. The build step cuts Image3 down to one entry,
// which would drop the Image3(1) made here, and the layout step uses the pads, rates and frames
// made here. Frame7 must exist, and Text5 must already reach index 4.
void AddTelescopePads(ObjInfo& box) {
  Controls(box).Command8.resize(kPadButtons.size(), nullptr);
  for (std::size_t i = 0; i < kPadButtons.size(); ++i) {
    auto* button = Named(new QPushButton(QString::fromUtf8(kPadButtons[i].Face)), QStringLiteral("Command8"),
                         static_cast<int>(i));
    button->setToolTip(QString::fromLatin1(kPadButtons[i].Tip));
    // The arrows and stop marks get one size so that the cross stays regular; "Get object" needs
    // the width of its text.
    if (static_cast<int>(i) != kGetObjectButton) button->setFixedSize(28, 24);
    Controls(box).Command8[i] = button;
  }
  Controls(box).Option8.resize(kRateOptions.size(), nullptr);
  // The small pad has no room for the rate captions, so it shows the numbers 0 to 3 with the tips
  // of the rates: label 2 carries "Set speed to slow", the tip of "Center".
  Controls(box).Label13.resize(kRateOptions.size(), nullptr);
  for (std::size_t i = 0; i < kRateOptions.size(); ++i) {
    const int index = static_cast<int>(i);
    Controls(box).Option8[i] = Named(new QRadioButton(QString::fromLatin1(kRateOptions[i].first)), QStringLiteral("Option8"),
                           index);
    Controls(box).Option8[i]->setToolTip(QString::fromLatin1(kRateOptions[i].second));
    Controls(box).Label13[i] = Named(new QLabel(QString::number(index)), QStringLiteral("Label13"), index);
    Controls(box).Label13[i]->setAlignment(Qt::AlignCenter);
    Controls(box).Label13[i]->setMinimumWidth(16);
    Controls(box).Label13[i]->setToolTip(QString::fromLatin1(kRateOptions[i].second));
  }
  ExclusiveGroup(&box, Controls(box).Option8);
  // Entries 1 to 4 are filled below. Entry 0 is not touched here, though the layout places it
  // beside the "keep locked" box.
  Controls(box).Command9.resize(5, nullptr);
  const std::array<const char*, 4> commands = {"Synchronise", "Slew", "Center", "Update"};
  for (std::size_t i = 0; i < commands.size(); ++i) {
    // The index is shifted by one: "Slew", at position 1 of the list, becomes Command9(2), the
    // button the layout puts beside the target boxes.
    Controls(box).Command9[i + 1] =
        Named(new QPushButton(QString::fromLatin1(commands[i])), QStringLiteral("Command9"), static_cast<int>(i + 1));
  }
  // Label9 is shared with BuildLx200Tab. Taking the larger size makes room for indices 0 to 8
  // without ever cutting off labels already made.
  Controls(box).Label9.resize(std::max<std::size_t>(Controls(box).Label9.size(), 9), nullptr);
  Controls(box).Label9[0] = Named(new QLabel(QStringLiteral("DEC.")), QStringLiteral("Label9"), 0);
  Controls(box).Label9[1] = Named(new QLabel(QStringLiteral("R.A.")), QStringLiteral("Label9"), 1);
  // The numbering is crossed: label 0 is the declination and belongs to Text5(4), label 1 is the
  // right ascension and belongs to Text5(3).
  Controls(box).Label9[0]->setBuddy(Controls(box).Text5[4]);
  Controls(box).Label9[1]->setBuddy(Controls(box).Text5[3]);
  Controls(box).Image3.resize(std::max<std::size_t>(Controls(box).Image3.size(), 2), nullptr);
  Controls(box).Image3[1] = Named(new QLabel, QStringLiteral("Image3"), 1);
  Controls(box).Image3[1]->setFixedSize(24, 24);
  Controls(box).Image3[1]->setScaledContents(true);
  // An explicit hide outlasts the showing of the parent, so the picture stays out of sight until
  // code shows it.
  Controls(box).Image3[1]->hide();
  Controls(box).Frame2 = Named(new QGroupBox, QStringLiteral("Frame2"));
  Controls(box).Frame3 = Named(new QGroupBox(QStringLiteral("Target")), QStringLiteral("Frame3"));

  // The small pad of the main tab with its rate labels.
  auto* small = PadGrid(Controls(box).Frame7, Controls(box).Command8[10], Controls(box).Command8[6], Controls(box).Command8[7], Controls(box).Command8[9],
                        Controls(box).Command8[8]);
  auto* labels = new QHBoxLayout;
  labels->setSpacing(2);
  for (QLabel* label : Controls(box).Label13) labels->addWidget(label);
  // Column 3 is the first one free beside the pad; the span of three rows centres the numbers
  // against its full height.
  small->addLayout(labels, 0, 3, 3, 1);
  Controls(box).Frame7->setToolTip(QStringLiteral("Telescope motions"));
}

// Makes the controls without placing them; LayOutLx200Tab does that later. The arrays are sized
// before they are filled, and some entries are left for other code, such as Text5(3), Text5(4),
// Label9(0) and Label9(1).
void ObjInfo::BuildLx200Tab() {
  SSTab6 = Named(TabStrip({QStringLiteral("Telescope"), QStringLiteral("Serial port setup"),
                           QStringLiteral("Port monitor")}),
                 QStringLiteral("SSTab6"));
  // This sets the size to exactly one, so it must come before AddTelescopePads, which grows the
  // array to two.
  Image3.resize(1);
  Image3[0] = Named(new QLabel, QStringLiteral("Image3(0)"));
  Check6 = Named(new QCheckBox(QStringLiteral("Target point")), QStringLiteral("Check6"));
  // The caption in full, which the toolbox's width has no room for, then
  // what the box is for.
  Check6->setToolTip(QStringLiteral(
      "Set the target point: drag and drop the icon to the wished point, and press SLEW TELESCOPE\n"
      "Drag and drop the icon to the map place to be pointed by the telescope"));
  // One entry more than there are ports, so that PuertoCom[n] is port "Com n". Entry 0 has no
  // button, and code that walks the array must allow for it.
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
  // The index is one less than the number of stop bits: Stopbit(0) is "1 bit". In the same way
  // Bits(0) stands for 7 bits and Bits(1) for 8.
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
  // The device of the chosen COM slot: a serial device present or a path
  // typed in; "Apply" saves it in the slot mapping file.
  auto* device = Named(new QComboBox(this), QString::fromLatin1(kSerialDeviceBoxName));
  device->setEditable(true);
  // Pressing Enter on a typed path leaves the list as it is, so the list does not fill up with
  // paths typed by hand.
  device->setInsertPolicy(QComboBox::NoInsert);
  device->setToolTip(
      QStringLiteral("Device of the chosen port: pick a serial device present or type its path, then press Apply"));

  // The port monitor.
  Text7.resize(4, nullptr);
  // Entries 0 and 1 of Text7 are not made here. The controls with those numbers are multi-line
  // boxes, another widget type, and are kept in Text7Lines.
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
    QPlainTextEdit* lines = Text7Lines[i];
    // The height follows the font: with a line spacing of 15 pixels it is 3 * 15 + 12 = 57. The
    // pointer is captured by value, so the function does not depend on the loop variable.
    MeasureWithFont(lines, [lines] { lines->setFixedHeight(3 * lines->fontMetrics().lineSpacing() + 12); });
  }
  List1 = Named(new QListWidget, QStringLiteral("List1"));
  List1->setToolTip(QStringLiteral("Historical list of orders"));
  Command10 = {Named(new QPushButton(QStringLiteral("Clear list")), QStringLiteral("Command10"), 0),
               Named(new QPushButton(QStringLiteral("Send")), QStringLiteral("Command10"), 1)};
  Command10[0]->setToolTip(QStringLiteral("Clear the historical list"));
  Command10[1]->setToolTip(QStringLiteral("Write and send directly an order to the LX200 (see user's manual)"));
  Check5 = {TipCheckBox(QStringLiteral("Exclusive"), QStringLiteral("Check5(0)"), QStringLiteral("Mode exclusive")),
            TipCheckBox(QStringLiteral("Echo"), QStringLiteral("Check5(1)"), QStringLiteral("Echo orders")),
            TipCheckBox(QStringLiteral("Codes"), QStringLiteral("Check5(2)"), QStringLiteral("Control codes"))};
  Label9.resize(kPositionLabels.size() + kFirstPositionLabel, nullptr);
  // Labels 2 and 3 start without text; the layout puts the first on the telescope page and the
  // second at the foot of the port monitor.
  Label9[2] = Named(new QLabel, QStringLiteral("Label9(2)"));
  Label9[3] = Named(new QLabel, QStringLiteral("Label9(3)"));

  // The telescope's position as the poll reads it: R.A., DEC., LST, Az and
  // Alt, each box with its caption label. Only the poll writes them.
  Text5.resize(kPositionBoxes.size() + 2, nullptr);
  // The highest box index is 6, hence the size of 5 + 2. Indices 3 and 4 are skipped because they
  // are the target's boxes, not part of the position.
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

// Needs the controls of BuildLx200Tab and AddTelescopePads, and also Check1, Command9(0), Text5(3)
// and Text5(4), which neither of them makes. The page numbers 0, 1 and 2 given to FillPage follow
// the order of the captions in SSTab6.
void ObjInfo::LayOutLx200Tab() {
  PageLayout(SSTab1, kLx200Tab)->addWidget(SSTab6);
  PutBesideTabs(SSTab6, HideButtonOn(*this, kLx200Tab));

  ControlGroup target(QStringLiteral("Telescope"));
  target.Row({Image3[0], Check6});
  Text5[3]->setToolTip(QStringLiteral("Right ascension of the telescope's target"));
  Text5[4]->setToolTip(QStringLiteral("Declination of the telescope's target"));
  target.Row({Command9[0], Check1[kKeepLockedBox]}, Image3[1]);
  // Without wrapping, a long text would raise the label's minimum width and with it that of the
  // page.
  Label9[2]->setWordWrap(true);
  target.Wide(Label9[2]);
  // The pad, the rates under it and "Get object".
  auto* pad = PadGrid(Frame2, Command8[0], Command8[1], Command8[2], Command8[3], Command8[4]);
  auto* rates = new QHBoxLayout;
  rates->setSpacing(4);
  for (QRadioButton* rate : Option8) rates->addWidget(rate);
  rates->addStretch(1);
  // The pad uses rows 0 to 2, so the rates go in row 3 and "Get object" in row 4, both across four
  // columns.
  pad->addLayout(rates, 3, 0, 1, 4);
  pad->addWidget(Command8[5], 4, 0, 1, 4);
  // Column 3 holds no pad button and takes the spare width, which keeps the arrows close together
  // on the left.
  pad->setColumnStretch(3, 1);
  target.Wide(Frame2);
  // Tab goes through the pad as it reads: north, east, stop, west, south,
  // the rates, "Get object"; the small pad the same way.
  const std::vector<QWidget*> padOrder = {Command8[0], Command8[3], Command8[4], Command8[1], Command8[2],
                                          Option8[0],  Option8[1],  Option8[2],  Option8[3],  Command8[5]};
  const std::vector<QWidget*> smallOrder = {Command8[10], Command8[9], Command8[8], Command8[6], Command8[7]};
  for (const auto* order : {&padOrder, &smallOrder}) {
    // A chain of neighbouring pairs: ten widgets give nine calls, starting at 1 so that i - 1 is
    // valid. Both widgets of a pair must be in the same window, so this comes after the buttons
    // and rates have been put into their frames.
    for (std::size_t i = 1; i < order->size(); ++i) setTabOrder((*order)[i - 1], (*order)[i]);
  }
  // The target boxes and "Slew".
  auto* targetGrid = new QGridLayout(Frame3);
  targetGrid->setContentsMargins(2, 2, 2, 2);
  targetGrid->addWidget(Label9[1], 0, 0);
  targetGrid->addWidget(Text5[3], 0, 1);
  targetGrid->addWidget(Label9[0], 0, 2);
  targetGrid->addWidget(Text5[4], 0, 3);
  targetGrid->addWidget(Command9[2], 0, 4);
  // The target point writes minutes with a decimal; the sign stays in sight.
  FitBoxToText(Text5[3], QStringLiteral("00 00.0"));
  FitBoxToText(Text5[4], QStringLiteral("-00 00.0"));
  target.Wide(Frame3);
  target.Row({Command9[1], Command9[3], Command9[4]});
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
  // The device box has no member of its own and is found by its name. This works because it was
  // created as a child of this object under the same constant.
  port.Field(QStringLiteral("Device"), findChild<QComboBox*>(QString::fromLatin1(kSerialDeviceBoxName)));
  ControlGroup bauds(QStringLiteral("Bauds"));
  bauds.Grid(Present(BaudiosN), 3);
  ControlGroup parity(QStringLiteral("Parity"));
  parity.Grid(Present(ParidadClass), 3);
  ControlGroup size(QStringLiteral("Byte Size"));
  size.Grid(Present(Bits), 2);
  ControlGroup stop(QStringLiteral("Stop bits"));
  stop.Grid(Present(Stopbit), 2);
  // The five sets are grouped one by one, so that choosing a speed, for example, does not clear
  // the chosen port or parity.
  for (const auto* buttons : {&PuertoCom, &BaudiosN, &ParidadClass, &Bits, &Stopbit}) {
    ExclusiveGroup(this, *buttons);
  }
  ControlGroup settings(QStringLiteral("Settings"));
  settings.Row({TestingCodes, SendUcase});
  settings.Field(QStringLiteral("Settings"), Text6);
  settings.Row({Aceptar, Cancelar});
  FillPage(SSTab6, 1, {port.Box(), bauds.Box(), parity.Box(), size.Box(), stop.Box(), settings.Box()});

  ControlGroup monitor(QStringLiteral("Port monitor"));
  monitor.Row({Text7[3], Command10[1]});
  monitor.Row({Check5[0], Check5[1], Check5[2]});
  monitor.Field(QStringLiteral("OUT"), Text7Lines[0]);
  monitor.Field(QStringLiteral("IN"), Text7Lines[1]);
  monitor.Field(QStringLiteral("Delay (s)"), Text7[2]);
  FitListToRows(List1, 6, 12);
  monitor.Wide(List1);
  monitor.Row({Command10[0]});
  Label9[3]->setWordWrap(true);
  monitor.Wide(Label9[3]);
  FillPage(SSTab6, 2, {monitor.Box()});
}

}  // namespace toolbox
