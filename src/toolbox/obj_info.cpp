#include "toolbox/obj_info.h"

#include "core/app_hooks.h"
#include "core/control_names.h"
#include "core/chart_state.h"
#include "core/colour_schemes.h"
#include "core/observer_site.h"
#include "core/settings_file.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_menus.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "toolbox/command_buttons.h"
#include "toolbox/map_fields.h"
#include "toolbox/map_switches.h"
#include "toolbox/navigation_panel.h"
#include "toolbox/search_buttons.h"
#include "toolbox/switch_controls.h"
#include "toolbox/toolbar.h"
#include "toolbox/toolbox_tables.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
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
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace toolbox {

namespace {

ObjInfo* gToolbox = nullptr;

}  // namespace

ObjInfo::ObjInfo(QWidget* parent) : QWidget(parent) {
  gToolbox = this;
  EndProgram = [] { QCoreApplication::quit(); };
  setWindowTitle(QStringLiteral("Orvantix - Toolbox"));
  setObjectName(QStringLiteral("ObjInfo"));
  BuildWindow();
  AddNavigationControls(*this);
  AddToolbar(*this);
  AddSwitchControls(*this);
  AddCommandButtons(*this);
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
  Label16->installEventFilter(this);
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

  // The Quick Finder panel, then the lists and the rich text box beside it.
  BuildQuickFinder();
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
  // The frames the pages share out among themselves.
  Frame1.resize(14);
  for (int i = 0; i < 14; ++i) {
    Frame1[i] = Named(new QGroupBox, core::ControlName(QStringLiteral("Frame1"), i));
  }
  BuildMainTab();
  BuildInfoTab();
  BuildPlanTab();
  BuildSolarTab();
  BuildLx200Tab();
  BuildEditTab();
  BuildSetupTab();
  BuildAddsTab();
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

void ObjInfo::RunToolboxCommand(core::ToolboxCommandId command) {
  if (!Image1->isHidden()) HideToolboxSplash();
  if (core::Hooks().ToolboxCommand) core::Hooks().ToolboxCommand(command);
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
      PickCardColour();
      return true;
    }
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == Image2) {
      RunToolboxCommand(core::ToolboxCommandId::DockViewer);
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
        core::Hooks().ToolButtonCommand(core::ToolButton::TimeNow);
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
    if (core::Hooks().SwitchPlanetariumMode) core::Hooks().SwitchPlanetariumMode(core::PlanetariumSwitch::Leave);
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
  core::ToolboxControls().SetText(core::kFoldLabel, QStringLiteral(">>"));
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
  core::Hooks().ToolboxCommand = [](core::ToolboxCommandId command) { ToolboxCommand(command); };
  core::Hooks().ToolbarCommand = [](core::ToolbarButton button) { ToolbarCommand(button); };
  core::Hooks().ToolButtonCommand = [](core::ToolButton button) { ToolButtonCommand(button); };
  core::Hooks().ViewerModeClick = [](core::ViewerMode mode) {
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
  RegisterToolboxWindowHooks();
}

}  // namespace toolbox
