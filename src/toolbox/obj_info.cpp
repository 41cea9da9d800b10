#include "toolbox/obj_info.h"
#include "toolbox/quick_finder_chart.h"

#include "catalog/observing_list.h"
#include "core/app_hooks.h"
#include "core/control_names.h"
#include "core/chart_state.h"
#include "core/colour_schemes.h"
#include "core/observer_site.h"
#include "core/settings_file.h"
#include "core/startup_state.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_menus.h"
#include "mapwin/map_tools.h"
#include "mapwin/map_view.h"
#include "platform/compact_style.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "toolbox/command_buttons.h"
#include "toolbox/eyepiece_panel.h"
#include "toolbox/map_fields.h"
#include "toolbox/map_switches.h"
#include "toolbox/map_time.h"
#include "toolbox/navigation_panel.h"
#include "toolbox/picture_commands.h"
#include "toolbox/record_editor.h"
#include "toolbox/search_buttons.h"
#include "toolbox/switch_controls.h"
#include "toolbox/time_colour_commands.h"
#include "toolbox/toolbar.h"
#include "toolbox/toolbox_tables.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QBoxLayout>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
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

#include <algorithm>
#include <array>
#include <utility>

namespace toolbox {

namespace {

// Room left for the title bar when the window's own frame is not known yet.
constexpr int kTitleBarAllowance = 32;
// The screen when there is none.
constexpr int kFallbackScreenWidth = 1024;
constexpr int kFallbackScreenHeight = 768;

}  // namespace

ObjInfo::ObjInfo(QWidget* parent) : QWidget(parent, Qt::Tool) {
  EndProgram = [] { QCoreApplication::quit(); };
  setWindowTitle(QStringLiteral("Orvantix - Toolbox"));
  setObjectName(QStringLiteral("ObjInfo"));
  // The controls' texts and the room around them are as small as the
  // window's widths were laid out for; other windows keep the desktop's.
  setFont(platform::CompactFont());
  platform::UseCompactControls(this);
  {
    const MakingControlsOf making(this);
    BuildWindow();
    AddNavigationControls(*this);
    AddToolbar(*this);
    AddSwitchControls(*this);
    AddCommandButtons(*this);
    BuildSkyPageControls(*this);
    LayOutWindow();
  }
  ConnectStore();
  ConnectObservingList();
  ConnectEyepiecePanel(*this);
  ConnectNavigationPanel(*this);
  ConnectSwitchControls(*this);
  ConnectTimeControls(*this);
  ConnectSkyPage(*this);
  RunLoad();
  LoadDatabaseChecks(*this);
  ShowSwitchStates();
  // A control's claim on the next activation lasts until the keyboard next
  // moves between windows, whichever window takes it: when the window manager
  // never makes the toolbox active, a later activation is not the one asked
  // for. (The toolbox's own activation reads the claim first, in
  // changeEvent.)
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
    if (window == nullptr || window != windowHandle()) focusOnActivation_ = nullptr;
  });
}

ObjInfo::~ObjInfo() {
  catalog::ObservingList().RemoveListener(listListener_);
  core::ToolboxControls().SetListener(nullptr);
  // The children go after this object's own part: their signals while they
  // are taken down (lists emptied, tabs removed) must reach no handler here.
  for (QObject* child : findChildren<QObject*>()) {
    QObject::disconnect(child, nullptr, this, nullptr);
  }
  Forget();
}

WindowControls& Controls(ObjInfo& box) { return box; }
const WindowControls& Controls(const ObjInfo& box) { return box; }

ObjInfo& ObjInfo::Instance() {
  if (Existing() == nullptr) {
    // Closing the toolbox ends the program; the window goes with it.
    auto* box = new ObjInfo;
    box->setAttribute(Qt::WA_DeleteOnClose);
  }
  return *Existing();
}

// ---------------------------------------------------------------------------
// Composition

void ObjInfo::BuildWindow() {
  // Title strip.
  Frame6 = Named(new QFrame, QStringLiteral("Frame6"));
  Label16 = Named(new QLabel(QStringLiteral(">>")), QStringLiteral("Label16"));
  Label16->setToolTip(QStringLiteral("Deploy toolbox"));
  Label11.resize(2);
  for (int i = 0; i < 2; ++i) {
    Label11[i] = Named(new QLabel, core::ControlName(QStringLiteral("Label11"), i));
  }
  Label16->installEventFilter(this);

  // Zoom tab strip.
  SSTab16 = Named(TabStrip({QStringLiteral("120º"), QStringLiteral("40º"), QStringLiteral("10º"),
                            QStringLiteral("4º"), QStringLiteral("1º"), QStringLiteral("FS")}),
                  QStringLiteral("SSTab16"));

  // The tab buttons and the intro panel that covers them until the first command.
  Command2.resize(41, nullptr);
  const QStringList tabButtons = {QStringLiteral("Main"),   QStringLiteral("Info"),  QStringLiteral("Prog"),
                                  QStringLiteral("Colors"), QStringLiteral("Planet"), QStringLiteral("Print"),
                                  QStringLiteral("Setup"),  QStringLiteral("Image")};
  for (int i = 0; i < 8; ++i) {
    Command2[i] = Named(new QPushButton(tabButtons[i]), core::ControlName(QStringLiteral("Command2"), i));
    Command2[i]->hide();
  }
  const std::array<std::pair<int, const char*>, 4> reportButtons = {
      {{9, "Visib"}, {17, "Night"}, {18, "Ephem"}, {19, "Ref"}}};
  for (const auto& [index, caption] : reportButtons) {
    Command2[index] =
        Named(new QPushButton(QString::fromUtf8(caption)), core::ControlName(QStringLiteral("Command2"), index));
  }

  Image1 = Named(new QLabel, QStringLiteral("Image1"));
  Label6.resize(3);
  for (int i = 0; i < 3; ++i) {
    Label6[i] = Named(new QLabel, core::ControlName(QStringLiteral("Label6"), i));
  }
  Label6[0]->setText(QStringLiteral("Orvantix"));
  Label6[1]->setText(QStringLiteral("Sky atlas and observing planner"));
  // The version caption shows the program's version, as the splash does.
  Label6[2]->setText(QStringLiteral("Release ") + core::ProgramVersionText());
  Shape1 = Named(new QFrame, QStringLiteral("Shape1"));
  Shape1->setFrameShape(QFrame::HLine);
  Image1->installEventFilter(this);
  Label11[0]->installEventFilter(this);
  Label11[1]->installEventFilter(this);
  Label6[0]->installEventFilter(this);
  Label6[1]->installEventFilter(this);
  Label6[2]->installEventFilter(this);

  BuildMainTabs();

  // The Quick Finder panel, then the lists and the rich text box beside it.
  BuildQuickFinder();
  List8 = Named(new QListWidget, QStringLiteral("List8"));
  List8->setToolTip(QStringLiteral("Reference library main topics and solar system"));
  List9 = Named(new QListWidget, QStringLiteral("List9"));
  List9->setToolTip(QStringLiteral("Recently visited objects: a click goes to the object"));
  RTF2 = Named(new QTextEdit, QStringLiteral("RTF2"));

  // Viewer mode options, the key-capture picture and the jump list.
  Option7.resize(3);
  const QStringList modeCaptions = {QStringLiteral("Pic"), QStringLiteral("Map"), QStringLiteral("Find")};
  for (int i = 0; i < 3; ++i) {
    Option7[i] = Named(new QRadioButton(modeCaptions[i]), core::ControlName(QStringLiteral("Option7"), i));
  }
  Option7[0]->setChecked(true);
  Combo2 = Named(new QComboBox(this), QStringLiteral("Combo2"));
  Combo2->addItems({QStringLiteral("Pic/Plot"), QStringLiteral("Map"), QStringLiteral("Finder"),
                    QStringLiteral("Pic/Data"), QStringLiteral("Data"), QStringLiteral("Disabled!")});
  Combo2->setToolTip(QStringLiteral("Change the viewer mode or disable it"));
  Combo6 = Named(new QComboBox(this), QStringLiteral("Combo6"));
  Picture4 = Named(new QWidget, QStringLiteral("Picture4"));
  Picture4->setFocusPolicy(Qt::StrongFocus);
  Picture4->setFixedSize(8, 8);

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
  // The frames the pages share out among themselves (the Setup tab adds its
  // date/time frame).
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

QPushButton* ObjInfo::MakeCommandButton(core::ToolboxCommandId command, const QString& tip) {
  QPushButton*& button = CommandButton(command);
  button = Named(new QPushButton, QStringLiteral("Command2"), core::IndexOf(command));
  button->setToolTip(tip);
  return button;
}

void ObjInfo::LayOutWindow() {
  // The toolbox proper: the title strip, the go-to boxes, the zoom tabs, the
  // tab buttons (the intro panel in their place at first), the main tab
  // strip.
  toolboxColumn_ = new QWidget;
  TakeWindowFontAndSizes(toolboxColumn_);
  auto* column = new QVBoxLayout(toolboxColumn_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);

  auto* titleRow = new QHBoxLayout(Frame6);
  titleRow->setContentsMargins(2, 0, 2, 0);
  titleRow->addWidget(Label16);
  titleRow->addWidget(Picture4);
  titleRow->addWidget(Label11[0], 1);
  titleRow->addWidget(Label11[1]);
  // The object's summary may be longer than the strip: it is cut, and its
  // tool tip holds the whole text.
  Label11[0]->setMinimumWidth(0);
  Label11[0]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  column->addWidget(Frame6);

  ControlGroup goTo(QStringLiteral("Go to"));
  goTo.Box()->setObjectName(QStringLiteral("GoToGroup"));
  goTo.Field(QStringLiteral("&Object"), Text2[kNameBoxIndex],
             QStringLiteral("Name of the object to centre (Enter goes to it)"));
  goTo.Fields(QStringLiteral("&RA"), Text2[kCentreRaBoxIndex], QStringLiteral("&Dec"), Text2[kCentreDecBoxIndex]);
  Text2[kCentreRaBoxIndex]->setToolTip(QStringLiteral("Right ascension of the map centre, hh mm.m (Enter goes there)"));
  Text2[kCentreDecBoxIndex]->setToolTip(QStringLiteral("Declination of the map centre, +dd mm (Enter goes there)"));
  goTo.Fields(QStringLiteral("&Field"), Text2[kFieldBoxIndex], QStringLiteral("&Jump"), Combo6);
  Text2[kFieldBoxIndex]->setToolTip(QStringLiteral("Field of view of the map in degrees (Enter redraws)"));
  Combo6->setToolTip(QStringLiteral("Type an object name and press Enter, or pick a list"));
  column->addWidget(goTo.Box());

  ShowTabsOnly(SSTab16);
  column->addWidget(SSTab16);

  auto* intro = new QVBoxLayout;
  intro->setSpacing(0);
  auto* introTitle = new QHBoxLayout;
  introTitle->addWidget(Image1);
  introTitle->addWidget(Label6[0]);
  introTitle->addStretch(1);
  introTitle->addWidget(Label6[2]);
  intro->addLayout(introTitle);
  intro->addWidget(Label6[1]);
  intro->addWidget(Shape1);
  QFont titleFont = Label6[0]->font();
  titleFont.setBold(true);
  Label6[0]->setFont(titleFont);
  column->addLayout(intro);

  auto* buttons = new QGridLayout;
  buttons->setSpacing(2);
  const std::array<int, 12> buttonOrder = {0, 1, 2, 3, 4, 5, 6, 7, 9, 17, 18, 19};
  for (std::size_t i = 0; i < buttonOrder.size(); ++i) {
    buttons->addWidget(Command2[buttonOrder[i]], static_cast<int>(i) / 6, static_cast<int>(i) % 6);
  }
  column->addLayout(buttons);

  LayOutMainTab();
  LayOutInfoTab();
  LayOutPlanTab();
  LayOutSolarTab();
  LayOutLx200Tab();
  LayOutEditTab();
  LayOutSetupTab();
  LayOutAddsTab();
  column->addWidget(SSTab1, 1);

  // The Quick Finder panel with the reference and recent lists below it.
  finderColumn_ = new QWidget;
  TakeWindowFontAndSizes(finderColumn_);
  auto* finder = new QVBoxLayout(finderColumn_);
  finder->setContentsMargins(0, 0, 0, 0);
  LayOutQuickFinder();
  finder->addWidget(SSTab10, 1);
  auto* lists = new QHBoxLayout;
  for (auto [caption, list] : {std::pair{"Recent", List9}, std::pair{"Library and planets", List8}}) {
    ControlGroup group(QString::fromLatin1(caption));
    group.Wide(list);
    FitListToRows(list, 2, 6);
    lists->addWidget(group.Box());
  }
  finder->addLayout(lists);

  columns_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
  columns_->setContentsMargins(2, 2, 2, 2);
  columns_->setSpacing(2);
  columns_->addWidget(toolboxColumn_);
  columns_->addWidget(finderColumn_, 1);
  columns_->addWidget(RTF2, 2);
  FitButtonsBesideTabs(this);
  // The toolbox column keeps the width of the compact toolbox, or what its
  // controls need at least; the Quick Finder column takes the rest of the
  // deployed width.
  const int compact = static_cast<int>(platform::TwipsToPixels(kToolboxWidthTwips));
  const QMargins margins = columns_->contentsMargins();
  toolboxColumn_->setFixedWidth(
      std::max(compact - margins.left() - margins.right(), toolboxColumn_->minimumSizeHint().width()));
  ArrangeColumns();
  ChainTabOrder(this);
  // As tall as its pages ask, within the screen.
  resize(width(), std::min(sizeHint().height(), ScreenArea().height() - kTitleBarAllowance));
}

QRect ObjInfo::ScreenArea() const {
  const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, kFallbackScreenWidth, kFallbackScreenHeight);
}

void ObjInfo::PlaceFrame(int left, int top) {
  const QRect area = ScreenArea();
  // The frame's decoration: known once the window is shown, else guessed.
  QSize decoration = frameGeometry().size() - size();
  if (decoration.height() <= 0) decoration = QSize(0, kTitleBarAllowance);
  const QSize most = area.size() - decoration;
  if (width() > most.width() || height() > most.height()) {
    resize(std::min(width(), most.width()), std::min(height(), most.height()));
  }
  const QSize frame = size() + decoration;
  left = std::clamp(left, area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
  top = std::clamp(top, area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
  move(left, top);
}

void ObjInfo::ArrangeColumns() {
  const bool vertical = Check1.size() > kVerticalToolboxBox && Check1[kVerticalToolboxBox]->isChecked();
  const bool landscape = !Label20.empty() && Label20[0]->text() == QLatin1String("<<");
  const bool deployed = Label16->text() == QLatin1String("<<");
  columns_->setDirection(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  finderColumn_->setVisible(deployed || landscape || vertical);
  RTF2->setVisible(landscape || vertical);
  // The window's least size follows at once, so that a width set next holds.
  columns_->activate();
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
  core::CallHook(core::Hooks().ToolboxWindow.ToolboxCommand, command);
}

void ObjInfo::OnMainTabChanged(int tab) {
  if (core::StartingUp != 0) return;
  if (tab == kEditTab) {
    core::CallHook(core::Hooks().Printing.RefreshPrintSliderCaptions);
    // The tab shows the print frame: its printer description is brought up
    // to date.
    core::CallHook(core::Hooks().Printing.ShowPrinterInfo);
  }
  if (tab == kSolarTab && SSTab9->currentIndex() == 0 && SSTab15->currentIndex() == 0) {
    core::CallHook(core::Hooks().SkyView.DrawToolboxSkyView);
  }
}

// ---------------------------------------------------------------------------
// Events

bool ObjInfo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image4) {
    if (event->type() == QEvent::Show && symbolKeyDue_) DrawSymbolKey();
    return false;
  }
  if (watched == ownerWindow_) {
    if (event->type() == QEvent::Show && isVisible()) FollowOwnerShown();
    return false;
  }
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
      } else {
        core::CallHook(core::Hooks().ToolboxWindow.ToolButtonCommand, core::ToolButton::TimeNow);
      }
      return true;
    }
  }
  if (event->type() == QEvent::MouseButtonDblClick && watched == SSTab1->tabBar()) {
    StartToolboxMove();
    return true;
  }
  if (event->type() == QEvent::FocusOut) {
    // Leaving a site box for another control reads the site; a window that
    // comes in front (a message, a menu, another window) takes none from it.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    for (int i = 0; i < 6 && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason; ++i) {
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
  mapwin::ShowToolboxPlacingFrame();
}

void ObjInfo::showEvent(QShowEvent* event) {
  // A tool window that the map window owns: the window manager keeps it in
  // front of the map, maximised or not, while its enabled state stays its
  // own (the map window is no parent widget of it).
  auto* map = dynamic_cast<QWidget*>(mapwin::CurrentMapView());
  if (map != nullptr && map != this && windowHandle() != nullptr) {
    map->winId();
    windowHandle()->setTransientParent(map->windowHandle());
    if (ownerWindow_ != map) {
      ownerWindow_ = map;
      map->installEventFilter(this);
    }
  }
  QWidget::showEvent(event);
}

void ObjInfo::FollowOwnerShown() {
  // A window manager reads the owner of a window when the window appears:
  // shown before its owner (as at start-up), the toolbox appears again once
  // the map window is there, so that it stays in front of it.
  QTimer::singleShot(0, this, [this] {
    if (!isVisible() || ownerWindow_ == nullptr || !ownerWindow_->isVisible()) return;
    const QRect frame = geometry();
    hide();
    setGeometry(frame);
    show();
  });
}

void ObjInfo::FocusControl(QWidget* control) {
  control->setFocus(Qt::OtherFocusReason);
  if (isActiveWindow()) return;
  // The toolbox is a window of its own: the keys go to the control only once
  // the window manager has made the toolbox the active window.
  focusOnActivation_ = control;
  if (!isVisible()) return;
  raise();
  activateWindow();
}

void ObjInfo::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    // A control's claim holds for this activation change only, whatever it
    // is: the toolbox made active or left.
    const QWidget* tookFocus = std::exchange(focusOnActivation_, nullptr);
    if (isActiveWindow()) {
      if (isMinimized()) showMaximized();
      // A control that took the focus keeps it through the activation that
      // followed (unless the focus moved on before the window manager's
      // answer came). Coming back to the notes box (from another program)
      // keeps the focus there: moving it would count as leaving the notes.
      const bool keepsFocus = tookFocus != nullptr && focusWidget() == tookFocus;
      if (!keepsFocus && focusWidget() != RTF1) Picture4->setFocus(Qt::ActiveWindowFocusReason);
    }
  }
  QWidget::changeEvent(event);
}

void ObjInfo::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    core::CallHook(core::Hooks().SkyView.SwitchPlanetariumMode, core::PlanetariumSwitch::Leave);
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// Shut-down

bool ObjInfo::ConfirmShutDown() {
  core::ChartState& state = core::CurrentChartState;
  // A site box that refuses its text (with its message) keeps the program
  // open with the box shown, so that the site typed is not lost.
  const bool siteRead = core::ReadObserverLocation() < 0;
  RefreshSiteWidgets();
  if (!siteRead) return false;
  const QString root = state.RootFolder;
  QString question = QStringLiteral("Save the configuration file (Orvantix.INI)");
  const catalog::ObservingListModel& list = catalog::ObservingList();
  question += list.IsEmpty() ? QStringLiteral("?")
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
    // An empty list never writes PROGRAM.OBS.
    if (written && !list.IsEmpty()) {
      const QString path = platform::ResolvePath(root, QStringLiteral("PROGRAM.OBS"));
      written = catalog::WriteObservingListFile(path, list.Lines());
    }
    if (written) written = core::CallHookOr(true, core::Hooks().SkyView.WriteDefaultHorizon);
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
  core::CallHook(core::Hooks().Viewer.HideViewer);
  core::CallHook(core::Hooks().Help.CloseHelp);
  core::CallHook(core::Hooks().Program.CloseMapWindow);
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

}  // namespace toolbox
