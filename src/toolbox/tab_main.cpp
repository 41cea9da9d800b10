// The toolbox's "Main" tab: its frame and tab strip with the viewer pictures,
// the map fields Text2, the observing list and the display boxes Check1, and
// the handling of the display boxes.
#include "toolbox/obj_info.h"

#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/display_options.h"
#include "core/program_pictures.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_window.h"
#include "platform/picture_box.h"
#include "platform/twips.h"
#include "platform/widget_colours.h"
#include "toolbox/info_card.h"
#include "toolbox/map_fields.h"
#include "toolbox/search_buttons.h"
#include "toolbox/toolbar.h"
#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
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

constexpr int kRiseSetBox = 17;

// The View page's command buttons beside the zenith switch: command, tool
// tip and the glyph of its picture.
struct ViewButton {
  core::ToolboxCommandId Command;
  const char* Tip;
  const char* Glyph;
};
constexpr std::array<ViewButton, 5> kViewButtons = {{
    {core::ToolboxCommandId::DockViewer, "Dock/Undock (=show in an independent window) the viewer", "\u21F1"},
    {core::ToolboxCommandId::SlewTelescope, "Slew telescope to the current object", "\u2197"},
    {core::ToolboxCommandId::ViewEphemerides, "Ephemerides for the current object", "\u2609"},
    {core::ToolboxCommandId::ViewNightReport, "Main data for the current night", "\u263E"},
    {core::ToolboxCommandId::ViewVisibility, "Calculate visibility for the current object", "\u25C9"},
}};
// The display boxes of what the map shows, two to a row, the longer
// captions on the left.
constexpr std::array<int, 17> kMapContentBoxes = {27, 0, 30, 2, 28, 1, 10, 5, 24, 13, 25, 14, 26, 16, 9, 19, 20};
// Tool buttons in one row of a page, and of the Main tab's toolbar.
constexpr int kToolsPerRow = 8;
constexpr int kMainToolsPerRow = 9;
// The list of recently visited objects, List5(8).
constexpr int kRecentList = 8;
constexpr double kDockedPictureFontPoints = 6.75;
// The page of the Main tab's strip that holds the key to the chart symbols.
constexpr int kKeyPage = 3;


}  // namespace

// The "Main" frame with its own tab strip: the viewer pictures, the map
// fields, the observing list and the display boxes.
void ObjInfo::BuildMainTab() {
  Frame1[1]->setTitle(QStringLiteral("Main"));
  SSTab7 = Named(TabStrip({QStringLiteral("View"), QStringLiteral("Conf"), QStringLiteral("Obs"),
                           QStringLiteral("Key"), QStringLiteral("Map"), QStringLiteral("His")}),
                 QStringLiteral("SSTab7"));
  const QSize dockedSize(platform::TwipsToWholePixels(kDockedViewerWidthTwips),
                         platform::TwipsToWholePixels(kDockedViewerHeightTwips));
  Picture3 = new platform::PictureBox(nullptr, QStringLiteral("Picture3"), dockedSize, core::kBlack,
                                      platform::SurfaceFont{QStringLiteral("Monotype.com"), kDockedPictureFontPoints});
  Picture3->setFixedSize(Picture3->size());
  Picture3->setToolTip(QStringLiteral("Docked view of the current object"));
  Picture3->setCursor(core::ProgramPointer());
  // The observation note of the active object, read-only.
  Text8 = Named(new QPlainTextEdit, core::kObsNoteBox);
  Text8->setReadOnly(true);
  Text8->setToolTip(QStringLiteral("Observation note of the active object (NGC and IC objects)"));
  Image2 = Named(new QLabel, QStringLiteral("Image2"));
  Image2->setToolTip(QStringLiteral("Click to undock the viewer"));
  Image2->installEventFilter(this);
  AddInfoCardLabel(*this);
  Text2.resize(20);
  for (int i = 0; i < 20; ++i) {
    Text2[i] = Named(new QLineEdit, core::ControlName(QStringLiteral("Text2"), i));
  }
  Prog = Named(new QListWidget, QStringLiteral("Prog"));
  // The key to the chart symbols, drawn when its page shows (upcolors).
  Image4 = Named(new QLabel, QStringLiteral("Image4"));
  Image4->installEventFilter(this);
  // The two colour buttons of the observing list's marks.
  MakeCommandButton(core::ToolboxCommandId::DsoLabelColour,
                    QStringLiteral("Select the color to use in the DSO labels"));
  MakeCommandButton(core::ToolboxCommandId::DsoCircleColour,
                    QStringLiteral("Select the color to use in the DSO circles"));
  // The switch between the equatorial and the pseudohorizontal modes.
  MakeCommandButton(core::ToolboxCommandId::ToggleZenith,
                    QStringLiteral("Swap between equatorial and pseudohorizontal modes"));
  FollowPicture(CommandButton(core::ToolboxCommandId::ToggleZenith), QStringLiteral("\u22A5"));
  for (const ViewButton& b : kViewButtons) {
    QPushButton* button = MakeCommandButton(b.Command, QString::fromUtf8(b.Tip));
    MakeToolButton(button);
    button->setIcon(GlyphIcon(QString::fromUtf8(b.Glyph)));
  }
  Check1.resize(kDisplayBoxCount);
  for (int i = 0; i < kDisplayBoxCount; ++i) {
    const DisplayBox& box = kDisplayBoxes[static_cast<std::size_t>(i)];
    Check1[i] = Named(new QCheckBox(QString::fromUtf8(box.Caption)), core::ControlName(QStringLiteral("Check1"), i));
    Check1[i]->setChecked(box.Ticked);
    Check1[i]->setEnabled(box.Enabled);
    Check1[i]->setToolTip(QString::fromUtf8(box.Tip));
  }
}

void ObjInfo::LayOutMainTab() {
  auto* page = static_cast<QVBoxLayout*>(PageLayout(SSTab1, kMainTab));
  page->setContentsMargins(2, 2, 2, 2);
  page->setSpacing(2);
  auto* frame = new QVBoxLayout(Frame1[1]);
  frame->setContentsMargins(2, 2, 2, 2);
  frame->addWidget(SSTab7);
  page->addWidget(Frame1[1], 1);
  // Under the pages, the map's tool buttons, with the tab's hide button at
  // the end.
  std::vector<QWidget*> tools = ToolbarButtonsAt(*this, ToolbarPlace::Main);
  tools.push_back(HideButtonOn(*this, kMainTab));
  auto* toolGrid = new QGridLayout;
  toolGrid->setSpacing(1);
  for (int i = 0; i < static_cast<int>(tools.size()); ++i) {
    toolGrid->addWidget(tools[static_cast<std::size_t>(i)], i / kMainToolsPerRow, i % kMainToolsPerRow);
  }
  page->addLayout(toolGrid);
  // The small telescope pad, hidden until shown while connected.
  page->addWidget(Frame7, 0, Qt::AlignHCenter);

  // "View": the docked viewer, its tools and the map's inset panels.
  ControlGroup viewer(QStringLiteral("Viewer"));
  viewer.Row(Present(Option7));
  viewer.Field(QStringLiteral("Mode"), Combo2);
  viewer.Row({Check1[kViewerBox], Check1[kDockedBox], Check1[kProfileBox]});
  VScroll3->setOrientation(Qt::Horizontal);
  // The field box's caption Label2(8) shows and hides with the box ("Viewer").
  if (Label2.size() <= static_cast<std::size_t>(kViewerFieldBoxIndex)) Label2.resize(kViewerFieldBoxIndex + 1, nullptr);
  Label2[kViewerFieldBoxIndex] = Named(new QLabel(QStringLiteral("Field")), QStringLiteral("Label2"), kViewerFieldBoxIndex);
  viewer.Fields(Label2[kViewerFieldBoxIndex], Text2[kViewerFieldBoxIndex], QStringLiteral("Zoom"), VScroll3);
  Text2[kViewerFieldBoxIndex]->setToolTip(QStringLiteral("Field of the viewer's map or finder chart, degrees"));
  VScroll3->setToolTip(QStringLiteral("Zoom of the viewer's map or finder chart"));
  viewer.Wide(Picture3);
  viewer.Wide(Image2);
  viewer.Wide(Label2[kInfoCardLabel]);
  ControlGroup viewTools(QStringLiteral("Tools"));
  const int firstPicture = core::IndexOf(core::ToolButton::PreviousCandidatePicture);
  std::vector<QWidget*> buttons(Command6.begin() + firstPicture, Command6.end());
  buttons.push_back(CommandButton(core::ToolboxCommandId::ToggleZenith));
  for (const ViewButton& b : kViewButtons) buttons.push_back(CommandButton(b.Command));
  for (QWidget* button : ToolbarButtonsAt(*this, ToolbarPlace::MainView)) buttons.push_back(button);
  viewTools.Buttons(buttons, kToolsPerRow);
  ControlGroup panels(QStringLiteral("Map panel"));
  panels.Row(Present(Option2));
  FillPage(SSTab7, 0, {viewer.Box(), viewTools.Box(), panels.Box()});

  // "Conf": the stars, circles and frame, and zoom settings of the map.
  ControlGroup stars(QStringLiteral("Stars"));
  stars.Fields(QStringLiteral("Star limit"), Text2[4], QStringLiteral("Offset"), Text2[15]);
  Text2[4]->setToolTip(QStringLiteral("Faintest star magnitude plotted, (Auto) to follow the field"));
  Text2[15]->setToolTip(QStringLiteral("Offset added to the automatic star limit"));
  stars.Fields(QStringLiteral("Star size"), Text2[5], QStringLiteral("Contrast"), Text2[6]);
  Text2[5]->setToolTip(QStringLiteral("Offset of the star sizes"));
  Text2[6]->setToolTip(QStringLiteral("Brightness contrast of the stars"));
  ControlGroup circles(QStringLiteral("Circles and frame"));
  circles.Wide(Check15);
  circles.Field(QStringLiteral("Circles"), Text2[3], QStringLiteral("Diameters of the reference circles"));
  circles.Field(QStringLiteral("Frame"), Text2[7], QStringLiteral("Camera frame size, such as 20.1'x15.1'"));
  circles.Fields(QStringLiteral("Rotation"), Text2[kRotationBoxIndex], QStringLiteral("Angle"),
                 Text2[kZenithAngleBoxIndex]);
  Text2[kRotationBoxIndex]->setToolTip(QStringLiteral("Map rotation, degrees"));
  Text2[kZenithAngleBoxIndex]->setToolTip(QStringLiteral("Camera frame angle, degrees"));
  ControlGroup zoom(QStringLiteral("Zoom"));
  zoom.Field(QStringLiteral("Zoom bar"), HScroll5);
  zoom.Fields(QStringLiteral("Zoom swap #1"), Text2[12], QStringLiteral("Zoom swap #2"), Text2[13]);
  Text2[12]->setToolTip(QStringLiteral("First field of the zoom swap button, degrees"));
  Text2[13]->setToolTip(QStringLiteral("Second field of the zoom swap button, degrees"));
  FillPage(SSTab7, 1, {stars.Box(), circles.Box(), zoom.Box()});

  // "Obs": the observation note (the observing list is on the Plan tab).
  ControlGroup note(QStringLiteral("Observation note"));
  note.Wide(Text8);
  FillPage(SSTab7, 2, {note.Box()});

  // "Key": the key to the chart symbols, centred at the top of the page.
  Image4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  FillPage(SSTab7, kKeyPage, {Image4});

  // "Map": what the map shows, how it is turned, the labels, the pointer
  // line and the information cards.
  ControlGroup shown(QStringLiteral("Show on the map"));
  std::vector<QWidget*> content;
  for (int i : kMapContentBoxes) content.push_back(Check1[i]);
  shown.Grid(content, 2);
  shown.Row(ToolbarButtonsAt(*this, ToolbarPlace::MainDisplay));
  ControlGroup turned(QStringLiteral("Orientation and size"));
  turned.Grid({Check1[kVerticalToolboxBox], Check1[kFlipHBox], Check1[kFullScreenBox], Check1[kFlipVBox],
               Check1[kZenithBox]},
              2);
  ControlGroup labels(QStringLiteral("DSO Labels"));
  labels.Grid({Check8[4], Check8[0], Check8[6], Check8[1], Check8[5], Check8[2], Check8[3]}, 2);
  ControlGroup pointer(QStringLiteral("Pointer"));
  pointer.Grid(Present(Check9), 1);
  pointer.Grid(Present(Option11), 2);
  ControlGroup cards(QStringLiteral("Information cards"));
  cards.Grid({Check1[kFullCardsBox], Check1[kRiseSetBox], Check1[kObsDbBox]}, 2);
  ControlGroup mouse(QStringLiteral("Mouse - right click"));
  mouse.Grid(Present(Option10), 1);
  FillPage(SSTab7, 4, {shown.Box(), turned.Box(), labels.Box(), pointer.Box(), cards.Box(), mouse.Box()});

  // "His": the objects visited lately.
  ControlGroup visited(QStringLiteral("Last visited objects (right-clicked)"));
  visited.Wide(List5[kRecentList]);
  FitListToRows(List5[kRecentList], 3, 16);
  visited.Field(QStringLiteral("Find"), Text12[2], QStringLiteral("Find a text in the list above (ENTER)"));
  FillPage(SSTab7, 5, {visited.Box()});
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

void ObjInfo::ShowMapNotebook() {
  const auto* map = dynamic_cast<mapwin::MapWindow*>(mapwin::CurrentMapView());
  if (map != nullptr && map->RTF2 != nullptr) RTF2->setHtml(map->RTF2->toHtml());
}

void ObjInfo::SetVerticalLayout(bool vertical) {
  const core::StartupGeometry& start = core::StartupLayout;
  const auto px = [](double twips) { return static_cast<int>(platform::TwipsToPixels(twips)); };
  const core::AppHooks& hooks = core::Hooks();
  if (vertical) {
    // The map takes the screen right of the toolbox.
    const double tabWidth = platform::PixelsToTwips(SSTab1->width());
    if (start.MapWidth > tabWidth) {
      mapwin::PlaceMapWindow(tabWidth, 0, start.MapWidth - tabWidth, start.MapHeight);
    }
    core::ToolboxControls().SetText(QStringLiteral("Label17"), QString());
    platform::SetWindowColour(this, ScreenEntry(8));
    for (QLabel* label : Label20) label->setText(QStringLiteral(" "));
    ShowMapNotebook();
    SSTab1->setCurrentIndex(kMainTab);
    SSTab7->setCurrentIndex(0);
    // The toolbox down the left side of the screen, its Quick Finder and
    // notebook below its tabs.
    ArrangeColumns();
    const QRect area = ScreenArea();
    resize(minimumSizeHint().width(), area.height());
    PlaceFrame(area.left(), area.top());
  } else {
    core::CallHook(hooks.Map.MaximizeMapWindow);
    platform::SetWindowColour(this, ScreenEntry(15));
    for (QLabel* label : Label20) label->setText(QStringLiteral(">>"));
    core::ToolboxControls().SetText(core::kFoldLabel, QStringLiteral(">>"));
    ArrangeColumns();
    // Nothing recorded (a toolbox made without the start-up) keeps its place.
    if (start.ToolboxHeight > 0) {
      resize(width(), px(start.ToolboxHeight) - (frameGeometry().height() - height()));
      PlaceFrame(px(start.ToolboxLeft), px(start.ToolboxTop));
    }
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
  if (!core::CallHookOr(true, hooks.Program.MapWindowVisible)) return;
  const bool ticked = Check1[index]->isChecked();
  switch (index) {
    case kViewerBox: {
      // The viewer's own controls: the mode buttons, "Profile", the field
      // box and its caption.
      std::vector<QWidget*> controls(Option7.begin(), Option7.end());
      controls.insert(controls.end(), {Check1[kProfileBox], Text2[kViewerFieldBoxIndex], Label2[kViewerFieldBoxIndex]});
      for (QWidget* control : controls) control->setVisible(ticked);
      if (ticked) {
        core::CallHook(hooks.Viewer.ShowViewer, true);
        core::CallHook(hooks.Viewer.ShowObjectViewer, core::ViewerOption::Refresh, QString());
      } else {
        core::CallHook(hooks.Viewer.HideViewer);
      }
      break;
    }
    case kAutoupdateHorizonBox:
      if (ticked) Timer4->start(); else Timer4->stop();
      break;
    case kDockedBox:
      Picture3->setVisible(ticked);
      // The docked photograph belongs to the docked viewer: once the viewer
      // floats, the page would otherwise keep an earlier object's picture.
      if (!ticked) Image2->hide();
      // While the viewer floated nothing was drawn here: the page would show
      // the start picture or an earlier object. Docking shows the active
      // object as a go-to to it would (picture, map or find view); the map
      // itself is not redrawn.
      if (ticked && Check1[kViewerBox]->isChecked()) {
        core::CallHook(hooks.Viewer.ShowObjectViewer, core::ViewerOption::Refresh, QString());
      }
      core::CallHook(hooks.Map.SetMapWindowEnabled, true);
      SSTab1->setCurrentIndex(kMainTab);
      core::CallHook(hooks.Program.ShowMapWindow, true);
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
      core::CallHook(hooks.Viewer.ShowObjectViewer, core::ViewerOption::Refresh, QString());
      break;
    case kObsDbBox:
      if (!ticked) core::CallHook(hooks.Help.CloseHelp);
      break;
    case kFullScreenBox:
      mapwin::SetMapFullScreen(ticked);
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
  core::CallHook(hooks.Map.SetMapWindowEnabled, true);
  RunToolboxCommand(core::ToolboxCommandId::ApplyFields);
  core::CallHook(hooks.Program.ShowMapWindow, false);
  SSTab1->setCurrentIndex(kMainTab);
  const bool helpFocused = index == kSpecBox && core::CallHook(hooks.Help.FocusHelpWindow);
  if (!helpFocused) core::CallHook(hooks.Program.ShowMapWindow, true);
}

}  // namespace toolbox
