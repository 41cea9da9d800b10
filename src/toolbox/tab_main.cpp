// The toolbox's "Main" tab: its frame and tab strip with the viewer pictures,
// the map fields Text2, the observing list and the display boxes Check1, and
// the handling of the display boxes.
#include "toolbox/obj_info.h"

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/display_options.h"
#include "core/toolbox_controls.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace toolbox {

namespace {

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

}  // namespace

// The "Main" frame with its own tab strip: the viewer pictures, the map
// fields, the observing list and the display boxes.
void ObjInfo::BuildMainTab() {
  Frame1[1]->setTitle(QStringLiteral("Main"));
  SSTab7 = Named(TabStrip({QStringLiteral("View"), QStringLiteral("Conf"), QStringLiteral("Obs"),
                           QStringLiteral("Key"), QStringLiteral("Map"), QStringLiteral("His")}),
                 QStringLiteral("SSTab7"));
  (new QVBoxLayout(Frame1[1]))->addWidget(SSTab7);
  PageLayout(SSTab1, kMainTab)->addWidget(Frame1[1]);
  Picture3 = Named(new QWidget, QStringLiteral("Picture3"));
  Image2 = Named(new QLabel, QStringLiteral("Image2"));
  Image2->setToolTip(QStringLiteral("Click to undock the viewer"));
  Image2->installEventFilter(this);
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
  // The two colour buttons under the observing list.
  Command2[39] = Named(new QPushButton, QStringLiteral("Command2(39)"));
  Command2[40] = Named(new QPushButton, QStringLiteral("Command2(40)"));
  PageLayout(SSTab7, 2)->addWidget(Command2[39]);
  PageLayout(SSTab7, 2)->addWidget(Command2[40]);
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
}

// ---------------------------------------------------------------------------
// Display boxes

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
    platform::SetBackColour(this, ScreenEntry(8));
    for (QLabel* label : Label20) label->setText(QStringLiteral(" "));
    SSTab1->setCurrentIndex(kMainTab);
    SSTab7->setCurrentIndex(0);
    for (QWidget* w : {static_cast<QWidget*>(RTF2), static_cast<QWidget*>(SSTab10),
                       static_cast<QWidget*>(List8)}) {
      w->show();
    }
  } else {
    if (hooks.MaximizeMapWindow) hooks.MaximizeMapWindow();
    platform::SetBackColour(this, ScreenEntry(15));
    // Nothing recorded (a toolbox made without the start-up) keeps its place.
    if (start.ToolboxHeight > 0) {
      move(px(start.ToolboxLeft), px(start.ToolboxTop));
      resize(width(), px(start.ToolboxHeight));
    }
    for (QLabel* label : Label20) label->setText(QStringLiteral(">>"));
    core::ToolboxControls().SetText(core::kFoldLabel, QStringLiteral(">>"));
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
        if (hooks.ShowObjectViewer) hooks.ShowObjectViewer(core::ViewerOption::Refresh, QString());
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
      if (hooks.ShowObjectViewer) hooks.ShowObjectViewer(core::ViewerOption::Refresh, QString());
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
  RunToolboxCommand(core::ToolboxCommandId::ApplyFields);
  if (hooks.ShowMapWindow) hooks.ShowMapWindow(false);
  SSTab1->setCurrentIndex(kMainTab);
  const bool helpFocused = index == kSpecBox && hooks.FocusHelpWindow && hooks.FocusHelpWindow();
  if (!helpFocused && hooks.ShowMapWindow) hooks.ShowMapWindow(true);
}

}  // namespace toolbox
