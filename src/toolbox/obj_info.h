// The toolbox window ObjInfo: the tabbed control panel beside the map. Its
// controls hold the master copies of the map fields, the map time, the display
// switches, the observing site and the instrument; it mirrors every control's
// value into core::ToolboxControls() so that model code reads them there, and
// shows model writes to the store in its widgets.
//
// Creating the window runs its load: the program-wide tables (constellation
// figures and bright stars, constellation names, the planets' mean elements,
// the accessory list, the default observing list) are read and every box is
// filled from the settings in force.
//
// The window's code: obj_info.cpp composes the window (title and zoom strips,
// tab buttons, the main tab strip, the lists) and handles its events and its
// closing; each page of the main tab strip is built with its handlers in its
// tab_<page>.cpp, the Quick Finder panel in tab_quick_finder.cpp;
// control_mirror.cpp mirrors the controls into the store, toolbox_load.cpp
// runs the load. The controls themselves are in toolbox/window_controls.h.
#pragma once

#include "core/commands.h"
#include "core/single_window.h"
#include "core/toolbox_controls.h"
#include "toolbox/toolbox_tabs.h"
#include "toolbox/window_controls.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QBoxLayout;
class QRect;

namespace toolbox {

class NotesBox;

class ObjInfo : public QWidget, public core::SingleWindow<ObjInfo>, private WindowControls {
 public:
  // Builds the window and runs its load. The start-up sets core::StartingUp
  // around the creation, so that handlers the load triggers return at once.
  explicit ObjInfo(QWidget* parent = nullptr);
  ~ObjInfo() override;

  // The program's toolbox, created on first use.
  static ObjInfo& Instance();
  // True while a model write to the store shows in a widget (its signals then run no handler).
  bool ShowingModelWrite() const { return showingModelWrite_; }

  void upcolors();
  // The chart colour buttons (star fill, the observing list's labels and
  // circles) show the colours they pick.
  void ShowChartColourButtons();
  void SetInstrumentType(int type);
  void HideToolboxSplash();
  // The toolbox's entry to its command dispatcher: removes the intro panel,
  // then runs the command through core::Hooks().ToolboxWindow.ToolboxCommand.
  void RunToolboxCommand(core::ToolboxCommandId command);
  // The command dispatcher, the program's command entry (ApplyFields applies
  // the toolbox fields and goes to the named object, which redraws when it is
  // found). ReindexDatabase, the indices 45 and 46 and any index outside
  // -1 to 48 do nothing.
  void ToolboxCommand(core::ToolboxCommandId command);
  // The dispatcher reached with a bare index (a button's, or one that names
  // no command): the command of that index.
  void ToolboxCommand(int16_t index);
  // Click of display box i (also called as a procedure).
  void ApplyDisplayToggle(int index);
  // Click of colour-scheme button i (0 "Standard" .. 4 "All red").
  void ChooseColourScheme(int scheme);
  // The notebook box RTF2 takes the map window's notebook (the layouts that
  // show it under or beside the toolbox's tabs).
  void ShowMapNotebook();
  // Click of swatch i (0..31) or of its button: picks its colour.
  void PickSwatchColour(int swatch);
  // Copies one colour between swatch Label3(swatch) and its entry of
  // ScreenColours: toPalette 0 paints the swatch, any other value stores it.
  void SyncPaletteSwatch(int swatch, int toPalette);
  // Shows the setup tab's observing site and focuses site box 0..5, or the
  // GMT offset box for core::kGmtOffsetSiteBox.
  void FocusSiteBox(int box);
  // Gives a control of the toolbox the keyboard: a shown toolbox that is not
  // the active window is brought forward and made active, and the control
  // keeps the focus through that activation. A hidden toolbox stays hidden;
  // the control keeps the focus through the activation that comes when it
  // shows, unless another window takes the keyboard first.
  void FocusControl(QWidget* control);
  // Reads the site boxes (Enter in or leaving one of them).
  void ReadSiteBoxes();

  // Shows or folds the Quick Finder panel; deploying preselects the
  // constellation of the active object (or of the map centre) and requeries.
  void toolbox_deploy();
  // The available area of the screen the toolbox is on (the screen less its
  // panels).
  QRect ScreenArea() const;
  // Moves the toolbox's frame's top-left corner to (left, top), the whole
  // frame kept in the screen's available area: a frame larger than the area
  // is first made to fit, then the corner is moved as little as needed.
  void PlaceFrame(int left, int top);

  // Shows the Quick Finder column while the panel is deployed (the fold
  // label reads "<<") and the notebook in the landscape layout; in the
  // vertical layout both go below the toolbox column.
  void ArrangeColumns();

  // The enabled state the switches keep in program state shown on their
  // controls (the preview mode's controls, the marker options).
  void ShowSwitchStates();

  // How the program ends once the toolbox has closed (tests replace it).
  std::function<void()> EndProgram;

  // The back colour a swatch shows (a colour number).
  int32_t SwatchColour(int swatch) const;
  // The key to the chart symbols of the "Key" page (Image4) in the screen
  // colours; drawn first if the colours changed since it was last drawn.
  QPixmap SymbolKey();

  // Click of notes button i (Command7), also called as a procedure; the
  // notes box and its focus rule are in notes_box.h.
  void NotesCommand(int index);
  NotesBox& Notes() { return *notes_; }

  // Button i of the observing list's frame "Program" (Command1), also called
  // as a procedure: 0 "Delete", 1 "Clear", 2 "Save", 3 "Load", 4 "Show !",
  // 5 "Inverse", 6 "Verify"; any other index does nothing.
  void ObservingListCommand(int index);

  // A completed load of the comet (0) or minor-planet (1) table: its "Jump",
  // "Clear" and "Mag" buttons, its "Search:" label and its search box
  // become usable.
  void EnableMinorBodyTable(int table);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Before the window shows: it stays in front of the map window.
  void showEvent(QShowEvent* event) override;
  // The map window, once shown again, has the toolbox shown again over it.
  void FollowOwnerShown();
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The window's composition around the main tab strip.
  void BuildWindow();
  // The main tab strip SSTab1 and the frames Frame1 its pages share, then
  // each page in tab order.
  void BuildMainTabs();
  // Makes the command button Command2(index) of a dispatcher command with
  // its tool tip.
  QPushButton* MakeCommandButton(core::ToolboxCommandId command, const QString& tip);
  // The window's layout, once every control exists: the toolbox column, the
  // Quick Finder column and the notebook, each page of the tab strips with
  // its controls in titled groups, and the tab order that follows them.
  void LayOutWindow();
  // One function per page of SSTab1, each making that page's controls, and
  // one laying them out (with the controls other files made for the page).
  void BuildMainTab();
  void BuildInfoTab();
  void BuildNotesControls();
  void BuildPlotControls();
  void BuildPlanTab();
  void BuildSolarTab();
  // BuildSolarTab's steps: the time picker's buttons, the year monitor, and
  // the comet and minor-planet tables with the Model page's boxes.
  void BuildTimePickerButtons();
  void BuildYearMonitor();
  void BuildMinorBodyTables();
  void BuildLx200Tab();
  void BuildEditTab();
  void BuildSetupTab();
  void BuildAddsTab();
  void LayOutMainTab();
  void LayOutInfoTab();
  void LayOutPlanTab();
  void LayOutSolarTab();
  void LayOutLx200Tab();
  void LayOutEditTab();
  void LayOutSetupTab();
  void LayOutAddsTab();
  // The database tools on the maintenance strip SSTab13: the builder and the
  // record editor.
  void LayOutDatabaseTools();
  // The Quick Finder panel SSTab10 with its strips and lists.
  void BuildQuickFinder();
  void LayOutQuickFinder();
  void ConnectStore();
  // ConnectStore's steps: the boxes and options; the lists, tab strips and
  // buttons; the program state some boxes drive; the model's writes shown.
  void MirrorBoxes(core::ToolboxControlStore& store);
  void MirrorListsAndTabs(core::ToolboxControlStore& store);
  void ConnectProgramState();
  void ListenToModelWrites(core::ToolboxControlStore& store);
  // The observing list's controls: the buttons, Prog, Check12 and Check4.
  void ConnectObservingList();
  int listListener_ = 0;
  // Shows a model write to the store in the control's widget.
  void ShowModelWrite(QWidget* widget, const QString& control);
  // The load: tables read, every box filled from the settings in force.
  void RunLoad();
  void RefreshSiteWidgets();
  void OnMainTabChanged(int tab);
  void StoreInstrumentText(int box);
  // Double click on the main tab strip: the user places the toolbox on the map.
  void StartToolboxMove();
  // The shut-down question and its writes; false when the program goes on.
  bool ConfirmShutDown();

  // Index -1: the active object's label, then the map fields applied.
  void ApplyToolboxFields();
  // The dispatcher's steps: a command that turns to a page (and shows its
  // frame), one the window runs itself, and one passed on to the subsystem
  // that runs it. The first two answer whether the command was theirs.
  bool ShowCommandPage(core::ToolboxCommandId command);
  bool RunWindowCommand(core::ToolboxCommandId command);
  void PassCommandOn(core::ToolboxCommandId command);
  // A tab button's command turns the main strip to the page that holds its
  // frame (and an inner strip, when given, to the frame's own tab).
  void ShowPage(int tab, QTabWidget* inner = nullptr, int innerTab = 0);
  // The mirrored chart-state field or display option of box i follows the box.
  void SyncDisplayField(int index);
  // "Infocards" takes the information card's colour and black text.
  void ShowCardColourSample();
  // Click on "Infocards": the user picks the information card's colour.
  void PickCardColour();
  // The picture name a tool button shows (its "picture" property).
  void ShowToolPicture(const QString& button, const QString& picture);
  // The vertical-toolbox box: the toolbox down the left side of the screen
  // and the map right of it, or the start-up places back.
  void SetVerticalLayout(bool vertical);

  // The map window that keeps the toolbox in front of it.
  QPointer<QWidget> ownerWindow_;
  // The control that FocusControl gave the focus while the toolbox was not
  // active: the activation that follows leaves the focus on it. Cleared at
  // the next change of the active window, whichever window it makes active.
  QPointer<QWidget> focusOnActivation_;
  QBoxLayout* columns_ = nullptr;
  QWidget* toolboxColumn_ = nullptr;
  QWidget* finderColumn_ = nullptr;
  bool zenithMouseRelease_ = false;
  bool readingSite_ = false;
  NotesBox* notes_ = nullptr;
  bool choosingScheme_ = false;
  std::optional<int32_t> cardColour_;
  std::array<int32_t, 32> swatchColours_{};
  // The symbol key shows colours that changed since it was drawn: it is
  // drawn again when its page shows (or SymbolKey reads it).
  bool symbolKeyDue_ = false;
  void DrawSymbolKey();
  // Set while a model write is shown in a widget, so that handlers meant for
  // the user's own changes stay quiet.
  bool showingModelWrite_ = false;
  friend void ConnectSwitchControls(ObjInfo& box);
  friend WindowControls& Controls(ObjInfo& box);
  friend const WindowControls& Controls(const ObjInfo& box);
};

}  // namespace toolbox
