#include "toolbox/obj_info.h"

#include "platform/widget_colours.h"

#include "catalog/constellation_names.h"

#include "astro/planet_magnitudes.h"
#include "catalog/active_object.h"
#include "catalog/field_text.h"
#include "catalog/record_helpers.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_schemes.h"
#include "core/colour_tables.h"
#include "core/display_options.h"
#include "core/file_checks.h"
#include "core/map_time.h"
#include "core/number_text.h"
#include "core/observer_site.h"
#include "core/settings_file.h"
#include "core/text_helpers.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_menus.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "toolbox/map_fields.h"
#include "toolbox/navigation_panel.h"
#include "toolbox/toolbar.h"
#include "toolbox/map_switches.h"
#include "toolbox/quick_finder_panel.h"
#include "toolbox/search_buttons.h"
#include "toolbox/switch_controls.h"
#include "toolbox/toolbox_tables.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace toolbox {

namespace {

ObjInfo* gToolbox = nullptr;

const QString kHideTip = QStringLiteral(
    "Hide toolbox (also move the mouse to the top or right border); to show it again, bottom or left border, or "
    "press ESC");

// Captions and tool tips of the display boxes Check1(0..30), with their state
// in a freshly created toolbox.
struct DisplayBox {
  const char* Caption;
  bool Ticked;
  bool Enabled;
  const char* Tip;
};
const std::array<DisplayBox, kDisplayBoxCount> kDisplayBoxes = {{
    {"Eq. Grid", true, true, "Show/Hide equatorial grid and labels"},
    {"Mag", false, true, "Show/Hide magnitude labels"},
    {"Labels", true, true, "Show/Hide object identifiers"},
    {"Full cards", true, true, "Include extended notes in infocards"},
    {"Viewer", true, true, "Activate viewer (auxiliary maps and photos)"},
    {"Varst", true, true, "Show/Hide variable stars"},
    {"Autoupdate horizon views", true, true, "Refresh the map screen each five minutes (horizon)"},
    {"Docked", true, true, "Viewer: docked (=docked in toolbox) or undocked(=full viewer)"},
    {"Flip H", false, true, "Flip the maps left-right (single image inversion)"},
    {"Circles", false, true, "Show the stars as empty circles"},
    {"Restrict DSO", false, true, "Restrict the plots to only M/NGC/ICs (hide secondary catalogues)"},
    {"Profile", true, true, "Overlay the object's profile on the photo (if available) in the undocked viewer"},
    {"Obs DB", false, false, "Search observations for the clicked object in the database"},
    {"Dblst", true, true, "Show/Hide double stars"},
    {"Spec", true, true, "Plot coloured stars from Tycho II"},
    {"Full screen", false, true, "Activate maximal map size"},
    {"Planets", true, true, "Show Sun, Moon and planets"},
    {"Rise/set", false, true, "Include rise/transit/set times in the infocards"},
    {"Zenith", false, true, "Keep the center of the map pointing to the zenith (horizon mode)"},
    {"DSO", true, true, "Show/Hide deep sky objects"},
    {"Clabs", false, true, "Label the stars using spectral codes"},
    {"Keep locked this frame", false, false, "Keep this frame focused after checking data operations"},
    {"Autoupdate Solar System with plots", true, true,
     "The date/time will be set at the computer clock each time the map is replotted"},
    {"Flip V", false, true, "Flip the maps Up-down (single image inversion)"},
    {"HLeda labels", true, true, "Force labelling the HyperLEDA galaxies when they are shown (<1º)"},
    {"Horizon", true, true, "Overlay current horizon on the main map"},
    {"Gal Eq", true, true, "Plot the galactic equator"},
    {"Constellation borders", true, true, "Plot constellation borders"},
    {"Milky Way", true, true, "Plot Milky Way outline"},
    {"Vertical toolbox", false, true,
     "Use the right side of the screen for the main map and the left side for the toolbox"},
    {"Dblst: use star names", true, true,
     "Use star names for labelling double stars instead of the magnitude-distance code"},
}};

// Captions of the swatch buttons Command3(0..29): the user's names of the
// entries the swatches edit.
const std::array<const char*, 30> kSwatchCaptions = {
    "Map background",  "Star background",   "Star foreground", "Thin grid",       "Thick grid",
    "Cross + zenith tip", "Circle background", "Frame foreground", "Constellations", "Grid labels",
    "Open cluster",    "Globular cluster",  "PlnNb/SNRem",     "Bright nebulae",  "Dark nebulae",
    "Galaxy / GalCl",  "Variable star",     "Double star",     "Main star",       "Nonex / Aster",
    "Galactic equator", "Horizon",          "Ecliptic",        "Application",     "Labels",
    "Button face",     "Textbox foregr",    "Textbox back",    "Framebox",        "External circle(s)"};

const std::array<const char*, 5> kSchemeCaptions = {"Standard", "Night", "Chart", "Custom", "All red"};

const QStringList kBuiltInAccessories = {
    QStringLiteral("35 mm Plossl (55º)"),   QStringLiteral("22 mm Panoptic (68º)"),
    QStringLiteral("13 mm Nagler (82º)"),   QStringLiteral("9 mm Nagler (82º)"),
    QStringLiteral("7 mm Nagler (82º)"),    QStringLiteral("Focal modifier x0.63"),
    QStringLiteral("Focal modifier x2.75")};

// A colour number as the window toolkit paints it: system colours from the
// desktop palette.
void SetBack(QWidget* widget, int32_t colour) { platform::SetBackColour(widget, colour); }
void SetFore(QWidget* widget, int32_t colour) { platform::SetForeColour(widget, colour); }

int32_t Entry(int entry) { return core::ScreenColours[static_cast<std::size_t>(entry)]; }

// A tab strip with its captions, each page an empty widget with a layout.
QTabWidget* TabStrip(const QStringList& captions) {
  auto* tabs = new QTabWidget;
  for (const QString& caption : captions) {
    auto* page = new QWidget;
    new QVBoxLayout(page);
    tabs->addTab(page, caption);
  }
  return tabs;
}

QLayout* PageLayout(QTabWidget* tabs, int index) { return tabs->widget(index)->layout(); }

// The number text the toolbox writes into its boxes.
QString NumberText(float value) { return core::GeneralNumberText(value); }

// An active object whose position texts were never set takes the chart
// centre, so that making it a custom position keeps the stored centre.
void KeepCentreInActiveObject() {
  catalog::ObjectRecord& object = catalog::ActiveObject;
  const auto empty = [](const QString& text) {
    for (QChar c : text) {
      if (c != QLatin1Char(' ') && c != QChar(0)) return false;
    }
    return true;
  };
  if (empty(object.RaText) || empty(object.DecText)) {
    object.RaText = core::FormatFixedWidth(core::CurrentChartState.CentreRA, 7, core::kAlignLeft);
    object.DecText = core::FormatFixedWidth(core::CurrentChartState.CentreDec, 6, core::kAlignLeft);
  }
}

// The text of a record field without its padding: trailing blanks and zero
// characters removed.
QString FieldText(const QString& field) {
  QString text = field;
  text.replace(QChar(0), QLatin1Char(' '));
  return catalog::TrimFieldBlanks(text);
}

}  // namespace

template <class W>
W* ObjInfo::Named(W* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

ObjInfo::ObjInfo(QWidget* parent) : QWidget(parent) {
  gToolbox = this;
  EndProgram = [] { QCoreApplication::quit(); };
  setWindowTitle(QStringLiteral("Orvantix - Toolbox"));
  setObjectName(QStringLiteral("ObjInfo"));
  BuildWindow();
  AddNavigationControls(*this);
  AddToolbar(*this);
  AddSwitchControls(*this);
  ConnectStore();
  ConnectNavigationPanel(*this);
  ConnectSwitchControls(*this);
  RunLoad();
  LoadDatabaseChecks(*this);
  ShowSwitchStates();
}

ObjInfo::~ObjInfo() {
  core::ToolboxControls().SetListener(nullptr);
  // The children go after this object's own part: their signals while they
  // are taken down (lists emptied, tabs removed) must reach no handler here.
  for (QObject* child : findChildren<QObject*>()) {
    QObject::disconnect(child, nullptr, this, nullptr);
  }
  if (gToolbox == this) {
    gToolbox = nullptr;
  }
}

ObjInfo& ObjInfo::Instance() {
  if (gToolbox == nullptr) {
    // Closing the toolbox ends the program; the window goes with it.
    auto* box = new ObjInfo;
    box->setAttribute(Qt::WA_DeleteOnClose);
  }
  return *gToolbox;
}

ObjInfo* ObjInfo::Existing() { return gToolbox; }

// ---------------------------------------------------------------------------
// Composition

void ObjInfo::BuildWindow() {
  auto* outer = new QVBoxLayout(this);

  // Title strip.
  Frame6 = Named(new QFrame, QStringLiteral("Frame6"));
  auto* titleRow = new QHBoxLayout(Frame6);
  Label16 = Named(new QLabel(QStringLiteral(">>")), QStringLiteral("Label16"));
  titleRow->addWidget(Label16);
  Label11.resize(2);
  for (int i = 0; i < 2; ++i) {
    Label11[i] = Named(new QLabel, core::ControlName(QStringLiteral("Label11"), i));
    titleRow->addWidget(Label11[i]);
  }
  outer->addWidget(Frame6);

  // Zoom tab strip.
  SSTab16 = Named(TabStrip({QStringLiteral("120º"), QStringLiteral("40º"), QStringLiteral("10º"),
                            QStringLiteral("4º"), QStringLiteral("1º"), QStringLiteral("FS")}),
                  QStringLiteral("SSTab16"));
  outer->addWidget(SSTab16);

  // The tab buttons and the intro panel that covers them until the first command.
  auto* buttons = new QGridLayout;
  Command2.resize(41, nullptr);
  const QStringList tabButtons = {QStringLiteral("Main"),   QStringLiteral("Info"),  QStringLiteral("Prog"),
                                  QStringLiteral("Colors"), QStringLiteral("Planet"), QStringLiteral("Print"),
                                  QStringLiteral("Setup"),  QStringLiteral("Image")};
  for (int i = 0; i < 8; ++i) {
    Command2[i] = Named(new QPushButton(tabButtons[i]), core::ControlName(QStringLiteral("Command2"), i));
    Command2[i]->hide();
    buttons->addWidget(Command2[i], 0, i);
  }
  const std::array<std::pair<int, const char*>, 4> reportButtons = {
      {{9, "Visib"}, {17, "Night"}, {18, "Ephem"}, {19, "Ref"}}};
  int column = 0;
  for (const auto& [index, caption] : reportButtons) {
    Command2[index] =
        Named(new QPushButton(QString::fromUtf8(caption)), core::ControlName(QStringLiteral("Command2"), index));
    buttons->addWidget(Command2[index], 1, column++);
  }
  outer->addLayout(buttons);

  auto* intro = new QHBoxLayout;
  Image1 = Named(new QLabel, QStringLiteral("Image1"));
  intro->addWidget(Image1);
  Label6.resize(3);
  for (int i = 0; i < 3; ++i) {
    Label6[i] = Named(new QLabel, core::ControlName(QStringLiteral("Label6"), i));
    intro->addWidget(Label6[i]);
  }
  Label6[0]->setText(QStringLiteral("Orvantix"));
  Label6[1]->setText(QStringLiteral("Sky atlas and observing planner"));
  Label6[2]->setText(QStringLiteral("February 2005 - Beta 1.01"));
  Shape1 = Named(new QFrame, QStringLiteral("Shape1"));
  Shape1->setFrameShape(QFrame::Box);
  intro->addWidget(Shape1);
  Image1->installEventFilter(this);
  Label11[0]->installEventFilter(this);
  Label11[1]->installEventFilter(this);
  Label6[0]->installEventFilter(this);
  Label6[1]->installEventFilter(this);
  Label6[2]->installEventFilter(this);
  outer->addLayout(intro);

  BuildMainTabs();
  outer->addWidget(SSTab1);

  // Quick Finder strip, lists and the rich text box.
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
  outer->addWidget(SSTab10);
  List8 = Named(new QListWidget, QStringLiteral("List8"));
  List9 = Named(new QListWidget, QStringLiteral("List9"));
  RTF2 = Named(new QTextEdit, QStringLiteral("RTF2"));
  auto* lists = new QHBoxLayout;
  lists->addWidget(List8);
  lists->addWidget(List9);
  lists->addWidget(RTF2);
  outer->addLayout(lists);

  // Viewer mode options, the key-capture picture and the jump list.
  auto* modes = new QHBoxLayout;
  Option7.resize(3);
  const QStringList modeCaptions = {QStringLiteral("Pic"), QStringLiteral("Map"), QStringLiteral("Find")};
  for (int i = 0; i < 3; ++i) {
    Option7[i] = Named(new QRadioButton(modeCaptions[i]), core::ControlName(QStringLiteral("Option7"), i));
    modes->addWidget(Option7[i]);
  }
  Option7[0]->setChecked(true);
  Combo2 = Named(new QComboBox, QStringLiteral("Combo2"));
  Combo2->addItems({QStringLiteral("Pic/Plot"), QStringLiteral("Map"), QStringLiteral("Finder"),
                    QStringLiteral("Pic/Data"), QStringLiteral("Data"), QStringLiteral("Disabled!")});
  Combo2->setToolTip(QStringLiteral("Change the viewer mode or disable it"));
  modes->addWidget(Combo2);
  Combo6 = Named(new QComboBox, QStringLiteral("Combo6"));
  modes->addWidget(Combo6);
  Picture4 = Named(new QWidget, QStringLiteral("Picture4"));
  Picture4->setFocusPolicy(Qt::StrongFocus);
  Picture4->setFixedSize(8, 8);
  modes->addWidget(Picture4);
  outer->addLayout(modes);

  Text15 = Named(new QLineEdit, QStringLiteral("Text15"));
  Text16 = Named(new QLineEdit, QStringLiteral("Text16"));
  // Both boxes are read-only to the keyboard.
  Text15->setReadOnly(true);
  Text16->setReadOnly(true);
  PageLayout(SSTab5, 1)->addWidget(Text15);
  PageLayout(SSTab5, 1)->addWidget(Text16);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer4 = new QTimer(this);
  Timer4->setObjectName(QStringLiteral("Timer4"));
}

void ObjInfo::BuildMainTabs() {
  SSTab1 = Named(TabStrip({QStringLiteral(" Main "), QStringLiteral("Info"), QStringLiteral("Plan "),
                           QStringLiteral("Solar"), QStringLiteral("LX200"), QStringLiteral("Edit"),
                           QStringLiteral("Setup"), QStringLiteral("Adds ")}),
                 QStringLiteral("SSTab1"));
  SSTab1->tabBar()->installEventFilter(this);
  Frame1.resize(14);
  for (int i = 0; i < 14; ++i) {
    Frame1[i] = Named(new QGroupBox, core::ControlName(QStringLiteral("Frame1"), i));
  }
  Frame1[1]->setTitle(QStringLiteral("Main"));
  Frame1[5]->setTitle(QStringLiteral("Print"));
  Frame1[9]->setTitle(QStringLiteral("Planetarium mode"));

  // Tab 0: the "Main" frame with its own tab strip.
  SSTab7 = Named(TabStrip({QStringLiteral("View"), QStringLiteral("Conf"), QStringLiteral("Obs"),
                           QStringLiteral("Key"), QStringLiteral("Map"), QStringLiteral("His")}),
                 QStringLiteral("SSTab7"));
  (new QVBoxLayout(Frame1[1]))->addWidget(SSTab7);
  PageLayout(SSTab1, kMainTab)->addWidget(Frame1[1]);
  Picture3 = Named(new QWidget, QStringLiteral("Picture3"));
  Image2 = Named(new QLabel, QStringLiteral("Image2"));
  Image2->setToolTip(QStringLiteral("Click to undock the viewer"));
  Image2->installEventFilter(this);
  Label16->installEventFilter(this);
  PageLayout(SSTab7, 0)->addWidget(Picture3);
  PageLayout(SSTab7, 0)->addWidget(Image2);
  Text2.resize(20);
  auto* fields = new QGridLayout;
  for (int i = 0; i < 20; ++i) {
    Text2[i] = Named(new QLineEdit, core::ControlName(QStringLiteral("Text2"), i));
    fields->addWidget(Text2[i], i / 4, i % 4);
  }
  static_cast<QVBoxLayout*>(PageLayout(SSTab7, 1))->addLayout(fields);
  Prog = Named(new QListWidget, QStringLiteral("Prog"));
  PageLayout(SSTab7, 2)->addWidget(Prog);
  auto* checks = new QGridLayout;
  Check1.resize(kDisplayBoxCount);
  for (int i = 0; i < kDisplayBoxCount; ++i) {
    const DisplayBox& box = kDisplayBoxes[static_cast<std::size_t>(i)];
    Check1[i] = Named(new QCheckBox(QString::fromUtf8(box.Caption)), core::ControlName(QStringLiteral("Check1"), i));
    Check1[i]->setChecked(box.Ticked);
    Check1[i]->setEnabled(box.Enabled);
    Check1[i]->setToolTip(QString::fromUtf8(box.Tip));
    checks->addWidget(Check1[i], i / 3, i % 3);
  }
  static_cast<QVBoxLayout*>(PageLayout(SSTab7, 4))->addLayout(checks);

  // Tab 1: information.
  SSTab3 = Named(TabStrip({QStringLiteral("Data"), QStringLiteral("Notes"), QStringLiteral("Day"),
                           QStringLiteral("Month"), QStringLiteral("Year"), QStringLiteral("Find")}),
                 QStringLiteral("SSTab3"));
  PageLayout(SSTab1, kInfoTab)->addWidget(SSTab3);

  // Tab 2: planning.
  SSTab2 = Named(TabStrip({QStringLiteral("Database"), QStringLiteral("Cross search"),
                           QStringLiteral("Manage output")}),
                 QStringLiteral("SSTab2"));
  PageLayout(SSTab1, kPlanTab)->addWidget(SSTab2);
  List5.resize(9);
  for (int i = 0; i < 9; ++i) {
    List5[i] = Named(new QListWidget, core::ControlName(QStringLiteral("List5"), i));
    PageLayout(SSTab2, 0)->addWidget(List5[i]);
  }
  Combo9 = Named(new QComboBox, QStringLiteral("Combo9"));
  Combo9->addItem(QStringLiteral("Messier + Dyer"));
  PageLayout(SSTab2, 0)->addWidget(Combo9);
  PageLayout(SSTab2, 2)->addWidget(Frame1[2]);

  // Tab 3: the solar system.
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

  // Tab 4: the telescope link.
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

  // Tab 5: print and export settings.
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

  // Tab 6: setup.
  SSTab4 = Named(TabStrip({QStringLiteral("Config"), QStringLiteral("Date / Time"), QStringLiteral("Colours"),
                           QStringLiteral("Instrument")}),
                 QStringLiteral("SSTab4"));
  PageLayout(SSTab1, kSetupTab)->addWidget(SSTab4);
  BuildSetupTab(SSTab4);

  // Tab 7: additions.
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
  Command2[39] = Named(new QPushButton, QStringLiteral("Command2(39)"));
  Command2[40] = Named(new QPushButton, QStringLiteral("Command2(40)"));
  PageLayout(SSTab7, 2)->addWidget(Command2[39]);
  PageLayout(SSTab7, 2)->addWidget(Command2[40]);
  for (int i : {0, 3, 6, 8, 10, 11, 12, 13}) {
    PageLayout(SSTab5, 4)->addWidget(Frame1[i]);
  }
}

void ObjInfo::BuildSetupTab(QWidget* /*unused*/) {
  // Config page: the setup frame.
  PageLayout(SSTab4, 0)->addWidget(Frame1[7]);

  // Date and time page: the date frame and the observing site.
  Text1.resize(16, nullptr);
  for (int i : {1, 2, 4, 8, 10, 12, 15}) {
    Text1[i] = Named(new QLineEdit, core::ControlName(QStringLiteral("Text1"), i));
  }
  Frame13 = Named(new QGroupBox, QStringLiteral("Frame13"));
  auto* date = new QVBoxLayout(Frame13);
  date->addWidget(Text1[10]);
  date->addWidget(Text1[15]);
  PageLayout(SSTab4, kSiteTab)->addWidget(Frame13);
  Text3.resize(2);
  for (int i = 0; i < 2; ++i) {
    Text3[i] = Named(new QLineEdit, core::ControlName(QStringLiteral("Text3"), i));
    PageLayout(SSTab4, kSiteTab)->addWidget(Text3[i]);
  }
  Label5.resize(22, nullptr);
  Label5[21] = Named(new QLabel(QStringLiteral("Updating rate")), QStringLiteral("Label5(21)"));
  Combo11 = Named(new QComboBox, QStringLiteral("Combo11"));
  Combo11->addItem(QStringLiteral("Each plot"));
  for (int minutes = 1; minutes <= 5; ++minutes) {
    Combo11->addItem(minutes == 1 ? QStringLiteral("1 minute") : QStringLiteral("%1 minutes").arg(minutes));
  }
  PageLayout(SSTab4, kSiteTab)->addWidget(Label5[21]);
  PageLayout(SSTab4, kSiteTab)->addWidget(Combo11);
  // "Autoupdate Solar System with plots" starts ticked: the update rate
  // shows instead of the date and time frame.
  Frame13->hide();
  auto* site = new QGroupBox(QStringLiteral("Observing site"));
  auto* siteGrid = new QGridLayout(site);
  siteGrid->addWidget(new QLabel(QStringLiteral("GMT offset")), 0, 0);
  siteGrid->addWidget(Text1[12], 0, 1);
  siteGrid->addWidget(new QLabel(QStringLiteral("Latitude (N)")), 1, 0);
  siteGrid->addWidget(new QLabel(QStringLiteral("Longitude (W)")), 2, 0);
  Text13.resize(6);
  for (int i = 0; i < 6; ++i) {
    Text13[i] = Named(new QLineEdit, core::ControlName(QStringLiteral("Text13"), i));
    Text13[i]->installEventFilter(this);
    connect(Text13[i], &QLineEdit::returnPressed, this, [this] { ReadSiteBoxes(); });
    siteGrid->addWidget(Text13[i], 1 + i / 3, 1 + i % 3);
  }
  siteGrid->addWidget(new QLabel(QStringLiteral("Altitude (m)")), 3, 0);
  siteGrid->addWidget(Text2[19], 3, 1);
  PageLayout(SSTab4, kSiteTab)->addWidget(site);

  // Colours page: schemes, swatches and the information card colour.
  auto* coloursPage = PageLayout(SSTab4, 2);
  auto* schemes = new QHBoxLayout;
  Cols.resize(core::kColourSchemeCount);
  for (int i = 0; i < core::kColourSchemeCount; ++i) {
    Cols[i] = Named(new QRadioButton(QString::fromUtf8(kSchemeCaptions[static_cast<std::size_t>(i)])),
                    core::ControlName(QStringLiteral("Cols"), i));
    connect(Cols[i], &QRadioButton::clicked, this, [this, i] { ChooseColourScheme(i); });
    schemes->addWidget(Cols[i]);
  }
  static_cast<QVBoxLayout*>(coloursPage)->addLayout(schemes);
  auto* swatches = new QGridLayout;
  Label3.resize(core::kSwatchCount);
  Command3.resize(kSwatchCaptions.size());
  for (int i = 0; i < core::kSwatchCount; ++i) {
    Label3[i] = Named(new QLabel, core::ControlName(QStringLiteral("Label3"), i));
    Label3[i]->setMinimumSize(16, 12);
    Label3[i]->installEventFilter(this);
    swatches->addWidget(Label3[i], i % 16, (i / 16) * 2);
    if (i < static_cast<int>(Command3.size())) {
      Command3[i] = Named(new QPushButton(QString::fromUtf8(kSwatchCaptions[static_cast<std::size_t>(i)])),
                          core::ControlName(QStringLiteral("Command3"), i));
      connect(Command3[i], &QPushButton::clicked, this, [this, i] { PickSwatchColour(i); });
      swatches->addWidget(Command3[i], i % 16, (i / 16) * 2 + 1);
    }
  }
  swatches->addWidget(new QLabel(QStringLiteral("Milky Way isolines will be shown at zooms >")), 14, 3);
  swatches->addWidget(new QLabel(QStringLiteral("Constellation boundaries shown at zooms <")), 15, 3);
  static_cast<QVBoxLayout*>(coloursPage)->addLayout(swatches);
  Label4 = Named(new QLabel(QStringLiteral("Infocards")), QStringLiteral("Label4"));
  Label4->installEventFilter(this);
  coloursPage->addWidget(Label4);

  // Instrument page.
  auto* instrumentPage = PageLayout(SSTab4, 3);
  Option3.resize(4);
  const QStringList types = {QStringLiteral("Refractor"), QStringLiteral("Reflector"),
                             QStringLiteral("Schmidt-Cassegrain"), QStringLiteral("Binos")};
  for (int i = 0; i < 4; ++i) {
    Option3[i] = Named(new QRadioButton(types[i]), core::ControlName(QStringLiteral("Option3"), i));
    connect(Option3[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) SetInstrumentType(i);
    });
    instrumentPage->addWidget(Option3[i]);
  }
  Label5[1] = Named(new QLabel, QStringLiteral("Label5(1)"));
  Label5[2] = Named(new QLabel, QStringLiteral("Label5(2)"));
  instrumentPage->addWidget(Label5[1]);
  instrumentPage->addWidget(Text1[1]);
  instrumentPage->addWidget(Label5[2]);
  instrumentPage->addWidget(Text1[2]);
  instrumentPage->addWidget(Text1[4]);
  Text1[1]->installEventFilter(this);
  Text1[2]->installEventFilter(this);
  List6 = Named(new QListWidget, QStringLiteral("List6"));
  List7 = Named(new QListWidget, QStringLiteral("List7"));
  Combo10 = Named(new QComboBox, QStringLiteral("Combo10"));
  Combo10->addItem(QStringLiteral("[Custom]"));
  instrumentPage->addWidget(List6);
  instrumentPage->addWidget(List7);
  instrumentPage->addWidget(Combo10);
  instrumentPage->addWidget(Text1[8]);
}

// ---------------------------------------------------------------------------
// The control store

void ObjInfo::ConnectStore() {
  core::ToolboxControlStore& store = core::ToolboxControls();
  for (QLineEdit* box : findChildren<QLineEdit*>()) {
    const QString name = box->objectName();
    if (name.isEmpty()) continue;
    connect(box, &QLineEdit::textChanged, this,
            [name](const QString& text) { core::ToolboxControls().StoreText(name, text); });
    store.StoreText(name, box->text());
  }
  for (QCheckBox* box : findChildren<QCheckBox*>()) {
    const QString name = box->objectName();
    connect(box, &QCheckBox::toggled, this,
            [name](bool on) { core::ToolboxControls().StoreValue(name, on ? 1 : 0); });
    store.StoreValue(name, box->isChecked() ? 1 : 0);
  }
  for (QRadioButton* option : findChildren<QRadioButton*>()) {
    const QString name = option->objectName();
    connect(option, &QRadioButton::toggled, this,
            [name](bool on) { core::ToolboxControls().StoreValue(name, on ? 1 : 0); });
    store.StoreValue(name, option->isChecked() ? 1 : 0);
  }
  for (QComboBox* combo : findChildren<QComboBox*>()) {
    const QString name = combo->objectName();
    if (name.isEmpty()) continue;
    connect(combo, &QComboBox::currentIndexChanged, this, [name, combo](int index) {
      core::ToolboxControls().StoreValue(name, index);
      core::ToolboxControls().StoreText(name, combo->currentText());
    });
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    store.StoreLines(name, items);
    store.StoreValue(name, combo->currentIndex());
    store.StoreText(name, combo->currentText());
  }
  for (QListWidget* list : findChildren<QListWidget*>()) {
    const QString name = list->objectName();
    const auto storeLines = [name, list] {
      QStringList lines;
      for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
      core::ToolboxControls().StoreLines(name, lines);
    };
    connect(list->model(), &QAbstractItemModel::rowsInserted, this, storeLines);
    connect(list->model(), &QAbstractItemModel::rowsRemoved, this, storeLines);
    connect(list->model(), &QAbstractItemModel::modelReset, this, storeLines);
    connect(list->model(), &QAbstractItemModel::dataChanged, this, storeLines);
    connect(list, &QListWidget::currentRowChanged, this,
            [name](int row) { core::ToolboxControls().StoreValue(name, row); });
    storeLines();
    store.StoreValue(name, list->currentRow());
  }
  for (QTabWidget* tabs : findChildren<QTabWidget*>()) {
    const QString name = tabs->objectName();
    connect(tabs, &QTabWidget::currentChanged, this,
            [name](int tab) { core::ToolboxControls().StoreValue(name, tab); });
    store.StoreValue(name, tabs->currentIndex());
  }

  for (QPushButton* button : findChildren<QPushButton*>()) {
    const QString name = button->objectName();
    if (name.isEmpty()) continue;
    const QVariant picture = button->property(kToolPictureProperty);
    store.StoreText(name, picture.isValid() ? picture.toString() : button->text());
  }

  // Program state that mirrors some boxes.
  for (int i = 0; i < 6; ++i) {
    connect(Text13[i], &QLineEdit::textChanged, this,
            [i](const QString& text) { core::SiteBoxes.Text13[static_cast<std::size_t>(i)] = text; });
  }
  connect(Text1[12], &QLineEdit::textChanged, this, [](const QString& text) { core::SiteBoxes.GmtOffset = text; });
  connect(Text2[19], &QLineEdit::textChanged, this, [](const QString& text) { core::SiteBoxes.Altitude = text; });
  connect(Text1[10], &QLineEdit::textChanged, this, [](const QString& text) { core::MapTimeText = text; });
  const auto storeAccessories = [this] {
    core::AccessoryLines.clear();
    for (int i = 0; i < List6->count(); ++i) core::AccessoryLines << List6->item(i)->text();
  };
  connect(List6->model(), &QAbstractItemModel::rowsInserted, this, storeAccessories);
  connect(List6->model(), &QAbstractItemModel::rowsRemoved, this, storeAccessories);
  connect(List6->model(), &QAbstractItemModel::dataChanged, this, storeAccessories);
  connect(List6->model(), &QAbstractItemModel::modelReset, this, storeAccessories);
  storeAccessories();

  // Handlers of the display boxes and the main tab strip.
  for (int i = 0; i < kDisplayBoxCount; ++i) {
    connect(Check1[i], &QCheckBox::toggled, this, [this, i] { ApplyDisplayToggle(i); });
  }
  // A mouse release on "Zenith" redraws once more, after the box's own
  // click handling has run.
  Check1[kZenithBox]->installEventFilter(this);
  connect(Check1[kZenithBox], &QCheckBox::clicked, this, [this] {
    if (!zenithMouseRelease_) return;
    zenithMouseRelease_ = false;
    RedrawView();
  });
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { OnMainTabChanged(tab); });

  // Model writes show in the widgets; the widgets' own signals then store
  // the same value again, which tells nobody, so nothing loops.
  store.SetListener([this](const QString& control) {
    QWidget* widget = findChild<QWidget*>(control);
    if (widget == nullptr) return;
    const bool wasShowing = showingModelWrite_;
    showingModelWrite_ = true;
    ShowModelWrite(widget, control);
    showingModelWrite_ = wasShowing;
  });
}

void ObjInfo::ShowModelWrite(QWidget* widget, const QString& control) {
  core::ToolboxControlStore& s = core::ToolboxControls();
  {  // one branch per kind of control
    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
      if (box->text() != s.Text(control)) box->setText(s.Text(control));
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
      check->setChecked(s.Value(control) != 0);
    } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
      if (s.Value(control) != 0) option->setChecked(true);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      const QStringList lines = s.Lines(control);
      QStringList current;
      for (int i = 0; i < combo->count(); ++i) current << combo->itemText(i);
      if (!lines.isEmpty() && lines != current) {
        combo->clear();
        combo->addItems(lines);
      }
      if (s.Value(control) != combo->currentIndex()) combo->setCurrentIndex(s.Value(control));
      if (combo->isEditable() && s.HasText(control) && combo->currentText() != s.Text(control)) {
        combo->setEditText(s.Text(control));
      }
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
      const QStringList lines = s.Lines(control);
      QStringList current;
      for (int i = 0; i < list->count(); ++i) current << list->item(i)->text();
      if (lines != current) {
        list->clear();
        list->addItems(lines);
      }
      // A selection the model made shows as the selected row (-1: none).
      const int row = s.Value(control);
      if (s.HasValue(control) && row != list->currentRow() && row >= -1 && row < list->count()) {
        list->setCurrentRow(row);
      }
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (s.HasText(control) && label->text() != s.Text(control)) label->setText(s.Text(control));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
      const QStringList captions = s.Lines(control);
      for (int i = 0; i < std::min<int>(captions.size(), tabs->count()); ++i) tabs->setTabText(i, captions[i]);
      tabs->setCurrentIndex(s.Value(control));
    } else if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
      if (bar->value() != s.Value(control)) bar->setValue(s.Value(control));
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
      // A picture button's text is the name of the picture it shows.
      if (button->property(kToolPictureProperty).isValid()) {
        button->setProperty(kToolPictureProperty, s.Text(control));
      } else {
        button->setText(s.Text(control));
      }
    } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
      frame->setVisible(s.Value(control) != 0);
    }
  }
}

// ---------------------------------------------------------------------------
// Load

void ObjInfo::RunLoad() {
  loading_ = true;
  core::ChartState& state = core::CurrentChartState;
  const QString root = state.RootFolder;

  // 1. The constellation figures and bright stars.
  LoadConstelTables(state.ConstelFolder);

  // 2. Width and the Quick Finder's lists.
  resize(static_cast<int>(platform::TwipsToPixels(kToolboxWidthTwips)), height());
  List3[0]->setCurrentRow(0);
  List3[1]->setCurrentRow(0);

  // 3, 4. The accessory list: built in, replaced by the accessories file.
  List6->clear();
  List6->addItems(kBuiltInAccessories);
  const QString accessoriesPath = platform::ResolvePath(root, QString::fromLatin1(core::kAccessoriesFileName));
  if (const auto lines = core::ReadAccessoriesFile(accessoriesPath)) {
    List6->clear();
    List6->addItems(*lines);
  }

  // 5. Constellation names.
  catalog::LoadConstellationNames(root);

  // 6. Update rate "2 minutes".
  Combo11->setCurrentIndex(2);

  // 7. The instrument.
  const int type = std::clamp<int>(state.InstrumentType, 0, 3);
  Option3[type]->setChecked(true);
  SetInstrumentType(type);

  // 8. Zoom tab captions; the strip ends on "10º".
  const std::array<std::pair<int, const char*>, 5> zoomTabs = {
      {{4, "1"}, {3, "4"}, {1, "40"}, {0, "120"}, {2, "10"}}};
  for (const auto& [tab, field] : zoomTabs) {
    SSTab16->setCurrentIndex(tab);
    SSTab16->setTabText(tab, QString::fromLatin1(field) + QStringLiteral("º"));
  }

  // 9. The planets' mean elements.
  QCoreApplication::processEvents();
  astro::LoadMeanElementTable(root);

  // 10, 11. Title; the active object becomes a custom position.
  Label11[0]->setText(ProgramTitle);
  catalog::ActiveObject.Name1 = catalog::PaddedText(QStringLiteral("[Custom]"), 16);
  catalog::ActiveObject.Name2 = catalog::PaddedText(QString(), 17);
  KeepCentreInActiveObject();
  catalog::ParseRecordRaDec(catalog::ActiveObject, state.CentreRA, state.CentreDec);

  // 12. Site boxes from the stored texts, unless they hold an apostrophe.
  // The latitude degrees keep their sign as text, so "-00" stays south.
  if (!state.LatitudeText.contains(QLatin1Char('\''))) {
    const QString lat = state.LatitudeText;
    const QString lon = state.LongitudeText;
    Text13[0]->setText(lat.mid(0, 3).trimmed());
    Text13[1]->setText(NumberText(core::ParseNumber(lat.mid(3, 3))));
    Text13[2]->setText(NumberText(core::ParseNumber(lat.mid(6, 4))));
    Text13[3]->setText(NumberText(core::ParseNumber(lon.mid(0, 3))));
    Text13[4]->setText(NumberText(core::ParseNumber(lon.mid(3, 3))));
    Text13[5]->setText(NumberText(core::ParseNumber(lon.mid(6, 4))));
  }

  // 13, 14. Tool tips and the port label.
  for (int i = 16; i <= 23; ++i) {
    Command5[i]->setToolTip(kHideTip);
  }
  Label9[2]->setText(QStringLiteral("Serial communication port closed\r\nBe careful when syncronising!"));

  // 15. Telescope target off.
  Check6->setChecked(false);

  // 16. Boxes.
  Text1[12]->setText(core::Format(core::TimeZoneOffset, u"+#0;-#0"));
  Text2[12]->setText(QStringLiteral("30"));
  Text2[13]->setText(QStringLiteral("1.5"));
  Text3[0]->setText(core::FormatMapTime(platform::clock().Now()));
  Text3[1]->setText(QStringLiteral("60.0"));
  Text2[2]->setText(NumberText(state.FieldOfView));
  if (state.InstrumentType != 3) {
    Text1[1]->setText(state.ApertureText.trimmed());
    Text1[2]->setText(state.FocalLengthText.trimmed());
  }

  // 17. The magnification list.
  if (core::Hooks().BuildMagnificationTable) core::Hooks().BuildMagnificationTable();

  // 18. Eyepiece circles and camera frame.
  const FieldFrameTexts frame = SplitFieldFrameSpec(state.FieldFrameSpec);
  Text2[3]->setText(frame.Circles);
  Text2[7]->setText(frame.Frame);

  // 19. Star settings, then the colours.
  Text2[4]->setText(QStringLiteral("(Auto)"));
  Text2[5]->setText(NumberText(state.StarSizeOffset));
  Text2[15]->setText(NumberText(state.StarLimitOffset));
  Text2[6]->setText(NumberText(state.MagnitudeContrast));
  Text2[8]->setText(QStringLiteral("0.5"));
  Text2[9]->setText(QStringLiteral("100 %"));
  upcolors();

  // 20. The centre boxes.
  Text2[0]->setText(FieldText(catalog::ActiveObject.RaText));
  Text2[14]->setText(FieldText(catalog::ActiveObject.DecText));
  Text2[1]->setText(QStringLiteral("[CUSTOM]"));

  // 21. Display boxes from the chart state. A box that changes state runs
  // its click handling, which flips its field; the three fields read from
  // the settings file are put back afterwards, and the three switches of
  // 1/0 follow their boxes.
  {
    const int16_t grid = state.EquatorialGrid;
    const int16_t magnitudes = state.ShowMagnitudes;
    const int16_t labels = state.ShowLabels;
    Check1[kEquatorialGridBox]->setChecked(state.EquatorialGrid == 1);
    Check1[kMagnitudesBox]->setChecked(state.ShowMagnitudes == 1);
    Check1[kLabelsBox]->setChecked(state.ShowLabels == 0);
    Check1[kVariableStarsBox]->setChecked(state.ShowVariableStars == 1);
    Check1[kDoubleStarsBox]->setChecked(state.ShowDoubleStars == 1);
    Check1[kConstellationLabelsBox]->setChecked(state.ShowConstellationLabels == 1);
    state.EquatorialGrid = grid;
    state.ShowMagnitudes = magnitudes;
    state.ShowLabels = labels;
    state.ShowVariableStars = Check1[kVariableStarsBox]->isChecked() ? 1 : 0;
    state.ShowDoubleStars = Check1[kDoubleStarsBox]->isChecked() ? 1 : 0;
    state.ShowConstellationLabels = Check1[kConstellationLabelsBox]->isChecked() ? 1 : 0;
  }

  // 22. Installation check.
  const QString problem = InstallationCheckMessage(root, state.ConstelFolder);

  // 23. The map time; the chart state's copies.
  Text1[10]->setText(core::FormatMapTime(platform::clock().Now()));
  core::SavedChartState = state;
  core::LastDrawnChartState = state;
  if (core::Hooks().ShowHorizontalEphemeris) core::Hooks().ShowHorizontalEphemeris(2);

  // 24. The check's result.
  if (problem.isEmpty()) {
    QPalette palette = Text2[0]->palette();
    palette.setColor(QPalette::Text, Text2[1]->palette().color(QPalette::Text));
    Text2[0]->setPalette(palette);
    if (core::HasFile(root, QStringLiteral("KVL_DEEP.HLP"))) {
      Check1[kObsDbBox]->setEnabled(true);
    }
  } else {
    platform::prompts().Message(problem + QStringLiteral("\r\nCorrect the location and try it again"),
                                QStringLiteral("Error"), platform::Buttons::Ok);
    SetFore(Text2[0], core::RgbColour(255, 0, 0));
  }

  // 25. The map window; the information card's colour on "Infocards".
  if (core::Hooks().ShowMapWindow) core::Hooks().ShowMapWindow(problem.isEmpty());
  SetFore(Label4, core::kBlack);

  // 26. Frames visible; tab strips on their first tab.
  for (QGroupBox* frame1 : Frame1) frame1->setVisible(true);
  for (QTabWidget* tabs : {SSTab1, SSTab2, SSTab3, SSTab4, SSTab5, SSTab6}) tabs->setCurrentIndex(0);

  // 28. Docked viewer and picture mode are the initial states; viewer mode list.
  Check1[kDockedBox]->setChecked(true);
  Option7[0]->setChecked(true);
  Combo2->setCurrentIndex(0);

  // 29. Serial ports: listed, never opened.
  const SerialProbe probe = ProbeSerialPorts(AvailableSerialPorts());
  for (int i = 1; i <= kSerialPortCount; ++i) {
    core::PortSettings[static_cast<std::size_t>(i)] =
        QStringLiteral("COM%1:9600,N,8,1,RS,CD,CS0,DS0").arg(i);
    PuertoCom[i]->setEnabled(probe.Enabled[static_cast<std::size_t>(i - 1)]);
  }
  PuertoCom[probe.ActivePort]->setChecked(true);
  core::ToolboxControls().StoreValue(QStringLiteral("ActivePort"), probe.ActivePort);
  Text6->setText(core::PortSettings[static_cast<std::size_t>(probe.ActivePort)]);

  // 30. The chart font.
  {
    QString size = core::ClassicNumberText(state.ChartFontSize);
    if (size.startsWith(QLatin1Char(' '))) size.remove(0, 1);
    Label10[4]->setText(state.ChartFontName + QStringLiteral(" : ") + size +
                        (state.ChartFontBold == -1 ? QStringLiteral("b") : QStringLiteral("n")) +
                        (state.ChartFontItalic == -1 ? QStringLiteral("i") : QString()));
  }

  // 31. The serial reply delay.
  ReplyDelay = 0.1f;
  Timer1->stop();
  Timer1->setInterval(static_cast<int>(ReplyDelay * 1000));
  Text7[2]->setText(core::Format(ReplyDelay, u"#####0"));

  // 32. Export size "Screen".
  Option9[7]->setChecked(true);

  // 33. The custom position as the centre; the all-sky clock.
  if (core::Hooks().GoToObject) {
    QString target = QStringLiteral("[CUSTOM]");
    core::Hooks().GoToObject(target);
  }
  if (Check1[kAutoupdateHorizonBox]->isChecked()) Timer4->start(); else Timer4->stop();

  // 34, 35. Colour buttons and level tool tips.
  SetBack(Command2[30], Entry(3));
  SetBack(Command2[39], Entry(43));
  SetBack(Command2[40], Entry(42));
  Command5[33]->setToolTip(QStringLiteral("Plot more/less stars (level:") + core::Format(state.StarLimitOffset, u"0.0") +
                           QStringLiteral(")"));
  Command5[35]->setToolTip(QStringLiteral("Increase/decrease star size (level:") +
                           core::Format(state.StarSizeOffset, u"0.0") + QStringLiteral(")"));
  Command5[36]->setToolTip(QStringLiteral("Increase/decrease brightness contrast (level:") +
                           core::PlainNumberText(state.MagnitudeContrast) + QStringLiteral(")"));

  // 36, 37. Print lists; target lists.
  Combo3->setCurrentIndex(2);
  Combo4->setCurrentIndex(0);
  QCoreApplication::processEvents();
  for (int i = 1; i <= 7; ++i) List5[i]->hide();
  List5[0]->show();
  List5[8]->show();
  Combo9->setCurrentIndex(0);

  // 38, 39. Narrow screens blank the Quick Finder labels.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen != nullptr && screen->geometry().width() < 1024) {
    for (QLabel* label : Label20) label->setText(QStringLiteral(" "));
  }
  Label22[2]->setText(QStringLiteral("Time window for the object in the QuickFinder"));
  show();

  // 40, 41. Batch configuration and the default horizon.
  if (core::Hooks().LoadBatchConfig) core::Hooks().LoadBatchConfig();
  if (core::Hooks().LoadDefaultHorizon) core::Hooks().LoadDefaultHorizon();

  // 42. The default observing list.
  QStringList observing;
  if (ReadObservingListFile(platform::ResolvePath(root, QStringLiteral("program.obs")), observing)) {
    ObservingListLines = observing;
    for (const QString& line : observing) Prog->addItem(ObservingListHead(line));
  }

  // 43. First tabs and list entries.
  SSTab1->setCurrentIndex(0);
  SSTab7->setCurrentIndex(0);
  Combo8->setCurrentIndex(0);
  Combo5->setCurrentIndex(0);
  Combo7->setCurrentIndex(0);

  // Creation: every strip on its first tab, the Quick Finder's field strip
  // on 30 degrees, and the eyepiece type "[Custom]".
  for (QTabWidget* tabs : {SSTab1, SSTab2, SSTab3, SSTab4, SSTab5, SSTab6, SSTab7, SSTab9, SSTab10, SSTab12, SSTab15}) {
    tabs->setCurrentIndex(0);
  }
  SSTab11->setCurrentIndex(1);
  Combo10->setCurrentIndex(0);
  Text1[8]->clear();
  Text1[8]->setEnabled(true);
  loading_ = false;
}

// ---------------------------------------------------------------------------
// Instrument and site

void ObjInfo::SetInstrumentType(int type) {
  if (type < 0 || type > 3) return;
  const auto t = static_cast<int16_t>(type);
  core::CurrentChartState.InstrumentType = t;
  core::LastDrawnChartState.InstrumentType = t;
  core::SavedChartState.InstrumentType = t;
  const core::ChartState& state = core::CurrentChartState;
  const bool binos = type == 3;
  Label5[1]->setText(binos ? QStringLiteral("Specifications (Mag x Diam):")
                           : QStringLiteral("Telescope (mm):      Diameter"));
  Label5[2]->setText(binos ? QStringLiteral("True field º") : QStringLiteral("Focal length"));
  // The stored texts are shown without their padding blanks.
  Text1[1]->setText((binos ? state.BinocularSpecText : state.ApertureText).trimmed());
  Text1[2]->setText((binos ? state.BinocularFieldText : state.FocalLengthText).trimmed());
  Text1[1]->setToolTip(binos ? QStringLiteral("Magnification x diameter (mm)") : QStringLiteral("Aperture in mm"));
  Text1[2]->setToolTip(binos ? QStringLiteral("True field seen through the binos")
                             : QStringLiteral("Effective focal length in mm"));
  Label5[1]->setToolTip(Text1[1]->toolTip());
  Label5[2]->setToolTip(Text1[2]->toolTip());
}

void ObjInfo::StoreInstrumentText(int box) {
  core::ChartState& state = core::CurrentChartState;
  const bool binos = state.InstrumentType == 3;
  QString text = Text1[box]->text();
  const QString value = core::FixedText(core::StripBlanks(text), core::kInstrumentTextWidth);
  if (box == 1) {
    (binos ? state.BinocularSpecText : state.ApertureText) = value;
  } else {
    (binos ? state.BinocularFieldText : state.FocalLengthText) = value;
  }
}

void ObjInfo::RefreshSiteWidgets() {
  for (int i = 0; i < 6; ++i) {
    const QString& text = core::SiteBoxes.Text13[static_cast<std::size_t>(i)];
    if (Text13[i]->text() != text) Text13[i]->setText(text);
  }
}

void ObjInfo::ReadSiteBoxes() {
  if (readingSite_) return;
  readingSite_ = true;
  core::ReadObserverLocation();
  RefreshSiteWidgets();
  readingSite_ = false;
}

void ObjInfo::FocusSiteBox(int box) {
  if (box < 0 || box >= 6) return;
  show();
  update();
  SSTab1->setCurrentIndex(kSetupTab);
  SSTab4->setCurrentIndex(kSiteTab);
  Text13[box]->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Tab strip, intro panel, commands

void ObjInfo::HideToolboxSplash() {
  SSTab1->setCurrentIndex(kMainTab);
  for (int i = 0; i < 8; ++i) Command2[i]->show();
  Image1->hide();
  Label6[0]->hide();
  Label6[1]->hide();
}

void ObjInfo::RunToolboxCommand(int16_t index) {
  if (!Image1->isHidden()) HideToolboxSplash();
  if (core::Hooks().ToolboxCommand) core::Hooks().ToolboxCommand(index);
}

void ObjInfo::OnMainTabChanged(int tab) {
  if (core::StartingUp != 0) return;
  if (tab == kEditTab) {
    if (core::Hooks().RefreshPrintSliderCaptions) core::Hooks().RefreshPrintSliderCaptions();
  }
  if (tab == kSolarTab && SSTab9->currentIndex() == 0 && SSTab15->currentIndex() == 0) {
    if (core::Hooks().DrawToolboxSkyView) core::Hooks().DrawToolboxSkyView();
  }
}

void ObjInfo::SyncDisplayField(int index) {
  core::ChartState& s = core::CurrentChartState;
  const bool ticked = Check1[index]->isChecked();
  switch (index) {
    case kEquatorialGridBox:
      s.EquatorialGrid = ticked ? 1 : -1;
      break;
    case kMagnitudesBox:
      s.ShowMagnitudes = ticked ? 1 : -1;
      break;
    case kLabelsBox:
      s.ShowLabels = ticked ? 0 : -1;
      break;
    case kFullCardsBox:
      s.FullCards = ticked ? 1 : 0;
      break;
    case kVariableStarsBox:
      s.ShowVariableStars = ticked ? 1 : 0;
      break;
    case kDoubleStarsBox:
      s.ShowDoubleStars = ticked ? 1 : 0;
      break;
    case kConstellationLabelsBox:
      s.ShowConstellationLabels = ticked ? 1 : 0;
      break;
    case kFlipHBox:
      core::CurrentDisplayOptions.FlipH = ticked ? 1 : 0;
      break;
    case kFlipVBox:
      core::CurrentDisplayOptions.FlipV = ticked ? 1 : 0;
      break;
    case kZenithBox:
      core::CurrentDisplayOptions.Zenith = ticked ? 1 : 0;
      break;
    default:
      break;
  }
}

void ObjInfo::ShowToolPicture(const QString& button, const QString& picture) {
  if (auto* widget = findChild<QPushButton*>(button)) widget->setProperty(kToolPictureProperty, picture);
  core::ToolboxControls().StoreText(button, picture);
}

void ObjInfo::SetVerticalLayout(bool vertical) {
  const core::StartupGeometry& start = core::StartupLayout;
  const auto px = [](double twips) { return static_cast<int>(platform::TwipsToPixels(twips)); };
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int screenHeight = screen != nullptr ? screen->geometry().height() : height();
  const core::AppHooks& hooks = core::Hooks();
  if (vertical) {
    for (QWidget* w : {static_cast<QWidget*>(RTF2), static_cast<QWidget*>(SSTab10),
                       static_cast<QWidget*>(List8), static_cast<QWidget*>(this)}) {
      w->hide();
    }
    // The map takes the screen right of the toolbox.
    const double tabWidth = platform::PixelsToTwips(SSTab1->width());
    if (hooks.PlaceMapWindow && start.MapWidth > tabWidth) {
      hooks.PlaceMapWindow(tabWidth, 0, start.MapWidth - tabWidth, start.MapHeight);
    }
    core::ToolboxControls().SetText(QStringLiteral("Label17"), QString());
    setGeometry(0, 0, SSTab1->width(), screenHeight);
    SetBack(this, Entry(8));
    for (QLabel* label : Label20) label->setText(QStringLiteral(" "));
    SSTab1->setCurrentIndex(kMainTab);
    SSTab7->setCurrentIndex(0);
    for (QWidget* w : {static_cast<QWidget*>(RTF2), static_cast<QWidget*>(SSTab10),
                       static_cast<QWidget*>(List8)}) {
      w->show();
    }
  } else {
    if (hooks.MaximizeMapWindow) hooks.MaximizeMapWindow();
    SetBack(this, Entry(15));
    // Nothing recorded (a toolbox made without the start-up) keeps its place.
    if (start.ToolboxHeight > 0) {
      move(px(start.ToolboxLeft), px(start.ToolboxTop));
      resize(width(), px(start.ToolboxHeight));
    }
    for (QLabel* label : Label20) label->setText(QStringLiteral(">>"));
    core::ToolboxControls().SetText(QStringLiteral("Label16"), QStringLiteral(">>"));
  }
  show();
  update();
}

void ObjInfo::ApplyDisplayToggle(int index) {
  if (index < 0 || index >= kDisplayBoxCount) return;
  const core::AppHooks& hooks = core::Hooks();
  // A field that mirrors a box follows the box even while the map is hidden,
  // so that the two never drift apart; nothing else happens then.
  SyncDisplayField(index);
  if (hooks.MapWindowVisible && !hooks.MapWindowVisible()) return;
  const bool ticked = Check1[index]->isChecked();
  switch (index) {
    case kViewerBox:
      for (QWidget* control : {static_cast<QWidget*>(Check1[kProfileBox]), static_cast<QWidget*>(Text2[8])}) {
        control->setVisible(ticked);
      }
      if (ticked) {
        if (hooks.ShowViewer) hooks.ShowViewer(true);
        if (hooks.ShowObjectViewer) hooks.ShowObjectViewer(0, QString());
      } else if (hooks.HideViewer) {
        hooks.HideViewer();
      }
      break;
    case kAutoupdateHorizonBox:
      if (ticked) Timer4->start(); else Timer4->stop();
      break;
    case kDockedBox:
      Picture3->setVisible(ticked);
      if (hooks.SetMapWindowEnabled) hooks.SetMapWindowEnabled(true);
      SSTab1->setCurrentIndex(kMainTab);
      if (hooks.ShowMapWindow) hooks.ShowMapWindow(true);
      return;
    case kFlipHBox:
      ShowToolPicture(QStringLiteral("Command6(9)"), ticked ? QStringLiteral("flip_tool2") : QStringLiteral("flip_tool1"));
      break;
    case kFlipVBox:
      ShowToolPicture(QStringLiteral("Command6(14)"), ticked ? QStringLiteral("flip_tool4") : QStringLiteral("flip_tool3"));
      break;
    case kZenithBox:
      ShowToolPicture(QStringLiteral("Command2(10)"), ticked ? QStringLiteral("tilt_tool2") : QStringLiteral("tilt_tool1"));
      break;
    case kProfileBox:
      if (hooks.ShowObjectViewer) hooks.ShowObjectViewer(0, QString());
      break;
    case kObsDbBox:
      if (!ticked && hooks.CloseHelp) hooks.CloseHelp();
      break;
    case kFullScreenBox:
      if (hooks.SetMapFullScreen) hooks.SetMapFullScreen(ticked);
      break;
    case kKeepLockedBox:
      return;
    case kAutoupdateSolarBox:
      Frame13->setVisible(!ticked);
      Label5[21]->setVisible(ticked);
      Combo11->setVisible(ticked);
      return;
    case kVerticalToolboxBox:
      if (core::StartingUp != 0) return;
      SetVerticalLayout(ticked);
      break;
    default:
      break;
  }
  // The common tail: apply the fields and redraw, show the map on tab 0.
  if (hooks.SetMapWindowEnabled) hooks.SetMapWindowEnabled(true);
  RunToolboxCommand(kApplyFieldsCommand);
  if (hooks.ShowMapWindow) hooks.ShowMapWindow(false);
  SSTab1->setCurrentIndex(kMainTab);
  const bool helpFocused = index == kSpecBox && hooks.FocusHelpWindow && hooks.FocusHelpWindow();
  if (!helpFocused && hooks.ShowMapWindow) hooks.ShowMapWindow(true);
}

// ---------------------------------------------------------------------------
// Colours

int32_t ObjInfo::SwatchColour(int swatch) const {
  if (swatch < 0 || swatch >= core::kSwatchCount) return 0;
  return swatchColours_[static_cast<std::size_t>(swatch)];
}

void ObjInfo::SyncPaletteSwatch(int swatch, int toPalette) {
  const int entry = core::SwatchEntry(swatch);
  if (entry < 0) return;
  if (toPalette != 0) {
    core::ScreenColours[static_cast<std::size_t>(entry)] = swatchColours_[static_cast<std::size_t>(swatch)];
  } else {
    swatchColours_[static_cast<std::size_t>(swatch)] = Entry(entry);
    SetBack(Label3[swatch], Entry(entry));
  }
}

void ObjInfo::upcolors() {
  // 1. Tab strips and the map.
  SetBack(SSTab1, Entry(15));
  SetBack(SSTab16, Entry(15));
  // 2, 3, 5. Every control by its kind.
  for (QLineEdit* box : findChildren<QLineEdit*>()) {
    SetBack(box, Entry(7));
    SetFore(box, Entry(6));
  }
  for (QPushButton* button : findChildren<QPushButton*>()) SetBack(button, Entry(9));
  const auto frameColours = [](QWidget* w) {
    SetBack(w, Entry(8));
    SetFore(w, Entry(10));
  };
  for (QRadioButton* w : findChildren<QRadioButton*>()) frameColours(w);
  for (QCheckBox* w : findChildren<QCheckBox*>()) frameColours(w);
  for (QLabel* w : findChildren<QLabel*>()) frameColours(w);
  for (QGroupBox* w : findChildren<QGroupBox*>()) frameColours(w);
  for (QComboBox* w : findChildren<QComboBox*>()) frameColours(w);
  for (QListWidget* w : findChildren<QListWidget*>()) frameColours(w);
  frameColours(RTF2);
  for (QWidget* picture : {Picture1, Picture3, Picture4, Picture9}) SetBack(picture, Entry(15));
  // 4. The small sky view.
  if (core::Hooks().DrawToolboxSkyView && core::StartingUp == 0) core::Hooks().DrawToolboxSkyView();
  // 8. The swatches show their entries.
  for (int i = 0; i < core::kSwatchCount; ++i) SyncPaletteSwatch(i, 0);
}

void ObjInfo::ChooseColourScheme(int scheme) {
  if (scheme < 0 || scheme >= core::kColourSchemeCount || choosingScheme_) return;
  choosingScheme_ = true;
  const auto chosen = static_cast<core::ColourScheme>(scheme);
  core::ScreenColours = core::SchemeColours(chosen, core::SchemeBaseColours, core::ScreenColours);
  for (int j = 0; j < core::kColourSchemeCount; ++j) {
    Cols[j]->setChecked(j == scheme);
  }
  const core::SchemeExtras extras = core::SchemeExtrasOf(chosen);
  if (extras.Changes) {
    // The map window's information card reads its back colour here.
    core::ToolboxControls().StoreValue(QStringLiteral("Label4"), extras.CardColour);
    Check1[kSpecBox]->setChecked(extras.SpectralColours);
  }
  upcolors();
  if (core::Hooks().ShowHorizontalEphemeris) core::Hooks().ShowHorizontalEphemeris(2);
  if (core::Hooks().HideViewer) core::Hooks().HideViewer();
  if (core::Hooks().ApplyChartSettings) core::Hooks().ApplyChartSettings();
  if (extras.Changes) cardColour_ = extras.CardColour;
  ShowCardColourSample();
  choosingScheme_ = false;
}

void ObjInfo::ShowCardColourSample() {
  // "Infocards" shows the information card's colour with black text.
  if (cardColour_) SetBack(Label4, *cardColour_);
  SetFore(Label4, core::kBlack);
}

void ObjInfo::PickSwatchColour(int swatch) {
  if (swatch < 0 || swatch >= core::kSwatchCount) return;
  const bool wasCustom = Cols[3]->isChecked();
  for (int j = 0; j < core::kColourSchemeCount; ++j) Cols[j]->setChecked(j == 3);
  if (!wasCustom) ChooseColourScheme(3);
  const platform::Colour picked = platform::prompts().PickColour(swatchColours_[static_cast<std::size_t>(swatch)]);
  swatchColours_[static_cast<std::size_t>(swatch)] = picked;
  SetBack(Label3[swatch], picked);
  SyncPaletteSwatch(swatch, 1);
  upcolors();
  if (core::Hooks().ApplyChartSettings) core::Hooks().ApplyChartSettings();
}

// ---------------------------------------------------------------------------
// Events

bool ObjInfo::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease && watched == Check1[kZenithBox]) {
    zenithMouseRelease_ = true;
    return false;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == Image1 || watched == Label6[0] || watched == Label6[1] || watched == Label6[2]) {
      HideToolboxSplash();
      return false;
    }
    for (int i = 0; i < core::kSwatchCount; ++i) {
      if (watched == Label3[i]) {
        PickSwatchColour(i);
        return true;
      }
    }
    if (watched == Label4) {
      const platform::Colour picked =
          platform::prompts().PickColour(core::ToolboxControls().Value(QStringLiteral("Label4")));
      core::ToolboxControls().StoreValue(QStringLiteral("Label4"), picked);
      cardColour_ = picked;
      SetBack(Label4, picked);
      SetFore(Label4, core::kBlack);
      return true;
    }
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == Image2) {
      RunToolboxCommand(23);
      return true;
    }
    if (watched == Label16) {
      // The fold label offers the toolbox layouts in the map's deploy menu.
      mapwin::ShowDeployMenu();
      return true;
    }
    if (watched == Label11[0]) {
      SSTab1->setCurrentIndex(kMainTab);
      SSTab7->setCurrentIndex(0);
      Combo6->setFocus(Qt::MouseFocusReason);
      return true;
    }
    if (watched == Label11[1]) {
      if (!Frame13->isHidden()) {
        SSTab1->setCurrentIndex(kSetupTab);
        SSTab4->setCurrentIndex(kSiteTab);
        Text1[15]->setFocus(Qt::MouseFocusReason);
      } else if (core::Hooks().ToolButtonCommand) {
        core::Hooks().ToolButtonCommand(13);
      }
      return true;
    }
  }
  if (event->type() == QEvent::MouseButtonDblClick && watched == SSTab1->tabBar()) {
    StartToolboxMove();
    return true;
  }
  if (event->type() == QEvent::FocusOut) {
    for (int i = 0; i < 6; ++i) {
      if (watched == Text13[i]) {
        ReadSiteBoxes();
        break;
      }
    }
    if (watched == Text1[1]) StoreInstrumentText(1);
    if (watched == Text1[2]) StoreInstrumentText(2);
  }
  return QWidget::eventFilter(watched, event);
}

void ObjInfo::StartToolboxMove() {
  core::ToolboxPlacing = -1;
  hide();
  if (core::Hooks().ShowToolboxPlacingFrame) core::Hooks().ShowToolboxPlacingFrame();
}

void ObjInfo::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    if (isMinimized()) showMaximized();
    Picture4->setFocus(Qt::ActiveWindowFocusReason);
  }
  QWidget::changeEvent(event);
}

void ObjInfo::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (core::Hooks().SwitchPlanetariumMode) core::Hooks().SwitchPlanetariumMode(0);
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// Shut-down

bool ObjInfo::ConfirmShutDown() {
  core::ChartState& state = core::CurrentChartState;
  core::ReadObserverLocation();
  RefreshSiteWidgets();
  const QString root = state.RootFolder;
  QString question = QStringLiteral("Save the configuration file (Orvantix.INI)");
  question += Prog->count() == 0 ? QStringLiteral("?")
                                 : QStringLiteral("\r\nand the current observing list in PROGRAM.OBS?");
  const platform::Answer answer = platform::prompts().Message(question, QStringLiteral("Exit from the program"),
                                                              platform::Buttons::YesNoCancel,
                                                              platform::Icon::Question);
  if (answer != platform::Answer::Yes && answer != platform::Answer::No) {
    return false;
  }
  if (answer == platform::Answer::Yes) {
    // The settings and the accessory list; a file that cannot be written is
    // reported and the program stays open, so nothing is lost.
    bool written = core::WriteIniFile(2);
    if (written && Prog->count() > 0) {
      const QString path = platform::ResolvePath(root, QStringLiteral("PROGRAM.OBS"));
      written = WriteObservingListFile(path, ObservingListLines, Prog->count());
    }
    if (written && core::Hooks().WriteDefaultHorizon) {
      written = core::Hooks().WriteDefaultHorizon();
    }
    if (!written) {
      return false;
    }
  }
  core::ToolboxControls().SetText(QStringLiteral("Label16"), QStringLiteral(">>"));
  SSTab1->setCurrentIndex(0);
  SSTab7->setCurrentIndex(0);
  resize(static_cast<int>(platform::TwipsToPixels(kToolboxWidthTwips)), height());
  QCoreApplication::processEvents();
  core::Exiting = -1;
  if (core::Hooks().HideViewer) core::Hooks().HideViewer();
  if (core::Hooks().CloseHelp) core::Hooks().CloseHelp();
  if (core::Hooks().CloseMapWindow) core::Hooks().CloseMapWindow();
  return true;
}

void ObjInfo::closeEvent(QCloseEvent* event) {
  if (core::Exiting == -1) {
    event->accept();
    return;
  }
  if (!ConfirmShutDown()) {
    event->ignore();
    return;
  }
  event->accept();
  if (EndProgram) EndProgram();
}

void RegisterToolboxHooks() {
  core::Hooks().FocusSiteBox = [](int box) {
    if (ObjInfo* toolbox = ObjInfo::Existing()) toolbox->FocusSiteBox(box);
  };
  core::Hooks().ToolboxCommand = [](int16_t index) { ToolboxCommand(index); };
  core::Hooks().ToolbarCommand = [](int16_t index) { ToolbarCommand(index); };
  core::Hooks().ToolButtonCommand = [](int16_t index) { ToolButtonCommand(index); };
  core::Hooks().ViewerModeClick = [](int mode) {
    ViewerModeOptionClick(mode);
    if (ObjInfo* toolbox = ObjInfo::Existing()) toolbox->ShowSwitchStates();
  };
  core::Hooks().ToolboxDeploy = [] {
    if (ObjInfo* toolbox = ObjInfo::Existing()) toolbox->toolbox_deploy();
  };
  core::Hooks().ShowToolbox = [] {
    if (ObjInfo* toolbox = ObjInfo::Existing()) {
      toolbox->show();
      toolbox->update();
    }
  };
  core::Hooks().FocusToolboxControl = [](const QString& control) {
    ObjInfo* toolbox = ObjInfo::Existing();
    if (toolbox == nullptr) return;
    if (auto* widget = toolbox->findChild<QWidget*>(control)) widget->setFocus(Qt::OtherFocusReason);
  };
  RegisterMapFieldHooks();
}

}  // namespace toolbox
