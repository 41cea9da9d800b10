// The map window's pop-up menus on the offscreen platform: each menu's items,
// what choosing them does, which are shown disabled while their windows are
// missing, the information card with its pop-up menu and style, and the
// in-field object list on a small catalogue.
#include "map_fixture.h"

#include "catalog/active_object.h"
#include "catalog/catalogue_files.h"
#include "chart/plotted_objects.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "mapwin/map_keys.h"
#include "mapwin/map_menus.h"
#include "mapwin/map_tools.h"
#include "mapwin/map_window.h"
#include "objects/active_selection.h"
#include "objects/chart_object_list.h"
#include "platform/fixed_pitch_font.h"
#include "support/font_checks.h"
#include "support/scripted_prompts.h"
#include "toolbox/object_panel.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <map>

namespace maptest {
namespace {

using mapwin::MapMenu;
using mapwin::MapWindow;

// Fixture that opens a map window for each test. Three toolbox hooks are replaced with recorders,
// so a test sees what a menu asked of the toolbox without a toolbox window. The recorded values
// build up over a test, so tests that compare whole vectors clear them first.
class MapMenusTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    // The map tools are shared by the whole program, so they are reset before the window is built
    // and again after it is destroyed. Otherwise one test's overlays or drag state would reach the
    // next.
    mapwin::ResetMapTools();
    core::CurrentChartState.FieldOfView = 20;
    core::CurrentChartState.CentreRA = 5.5f;
    // The recorders capture this, so they may only be called while the fixture lives. Commands are
    // kept as their plain index, which lets the tests compare them with numbers such as -1 or 27.
    core::Hooks().ToolboxWindow.ToolboxCommand = [this](core::ToolboxCommandId command) {
      commands_.push_back(core::IndexOf(command));
    };
    core::Hooks().ToolboxWindow.FocusToolboxControl = [this](const QString& control) { focused_.push_back(control); };
    core::Hooks().ToolboxWindow.ShowToolbox = [this] { ++toolboxShown_; };
    // The window is built last, once the chart state and the hooks hold their test values. It is
    // an optional so that TearDown can destroy it before the base fixture cleans up.
    window_.emplace();
    Settle();
  }
  void TearDown() override {
    // A test may end with a menu still open, as MenusCarryTheirItems does with the zoom menu. All
    // of them are hidden while the window that owns them still exists.
    for (int m = 0; m < mapwin::kMapMenuCount; ++m) window_->Menu(static_cast<MapMenu>(m))->hide();
    window_.reset();
    mapwin::ResetMapTools();
    MapTest::TearDown();
  }

  // Runs several rounds of pending events, because handling one event can post another, as showing
  // a window or moving the focus does. It does not wait for time to pass.
  static void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  // Finds an item by its object name, which is built from the menu's item name and the index. The
  // result is null when no such item exists; Choose checks for that, while Enabled and the
  // visibility check of the picture menu use it directly.
  QAction* Item(MapMenu menu, int item) {
    const mapwin::MapMenuInfo& info = mapwin::MapMenuOf(menu);
    return window_->Menu(menu)->findChild<QAction*>(core::ControlName(info.ItemName, item));
  }

  // Pops the menu up as the toolbar does and chooses an item.
  void Choose(MapMenu menu, int item) {
    // The pop-up has to come first, because an item's enabled and visible state must be current by
    // then. The tests change hooks or picture entries between two pop-ups and expect the second to
    // show the change.
    mapwin::PopUpMapMenu(menu);
    QAction* action = Item(menu, item);
    // A failed ASSERT returns from this helper only, so the calling test carries on. The menu then
    // stays open until TearDown hides it.
    ASSERT_NE(action, nullptr);
    // A user cannot choose a disabled item, so the test must not trigger one either. Each test
    // therefore has to register the hooks its items need before it calls Choose.
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    // Triggering the action from code does not close the pop-up as a click on it would, so it is
    // hidden by hand.
    window_->Menu(menu)->hide();
  }

  // Opens the menu anew on each call, so two calls around a hook change can give different
  // answers. The item must exist, as the pointer is not checked.
  bool Enabled(MapMenu menu, int item) {
    mapwin::PopUpMapMenu(menu);
    const bool enabled = Item(menu, item)->isEnabled();
    window_->Menu(menu)->hide();
    return enabled;
  }

  // A tool tip is stored as a text of its own, under the button's name with a suffix: for
  // "Command5(36)" the key is "Command5(36).ToolTipText".
  QString ToolTip(const QString& button) { return Controls().Text(button + QStringLiteral(".ToolTipText")); }

  std::optional<MapWindow> window_;
  std::vector<int> commands_;
  std::vector<QString> focused_;
  int toolboxShown_ = 0;
};

TEST_F(MapMenusTest, MenusCarryTheirItems) {
  // Count is compared with all the actions of the menu, and Qt counts separators among them, so
  // adding a separator changes it as well. Last pins the end of the item order, which the other
  // tests rely on when they choose by index.
  struct Case {
    MapMenu Menu;
    const char* Name;
    int Count;
    const char* Last;
  };
  const Case cases[] = {
      {MapMenu::DsoLevel, "DSO_level_change", 3, "Reset the number of plotted DSO"},
      {MapMenu::Contrast, "contrast_change", 3, "Reset contrast to the default values"},
      {MapMenu::StarSize, "roffset_change", 3, "Reset star radius to the default values"},
      {MapMenu::StarCount, "ML_offset_Change", 3, "Reset the number of stars"},
      {MapMenu::Zoom, "Zoom_Change", 9, "Zoom 0.5\u00BA"},
      {MapMenu::LoadImage, "Load_Image_Root", 6, "... Load any other picture"},
      {MapMenu::Documents, "RTF_Help_Root", 8, "Load a TXT/RTF file"},
      {MapMenu::Main, "MainMenu", 16, "Slew telescope to object"},
      {MapMenu::DeployToolbox, "Deploytb", 3, "Deploy the toolbox horizontally"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QMenu* menu = window_->findChild<QMenu*>(QString::fromUtf8(c.Name));
    // The menus are looked up by object name below the window, so both the name and the ownership
    // by the window are tested here.
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), c.Count);
    EXPECT_EQ(menu->actions().back()->text(), QString::fromUtf8(c.Last));
  }
  mapwin::PopUpMapMenu(MapMenu::Zoom);
  EXPECT_TRUE(window_->Menu(MapMenu::Zoom)->isVisible());
}

TEST_F(MapMenusTest, SettingsMenusStepWriteTheirBoxAndApply) {
  core::ChartState& s = core::CurrentChartState;
  // Start is written to the chart state before the item is chosen, and Expected is what the same
  // field must hold afterwards.
  struct Case {
    MapMenu Menu;
    int Item;
    float Start;
    float Expected;
  };
  // The deep-sky level stays within 0..3; the contrast within 1..10 and
  // resets to 5; the two offsets step without bounds and reset to 0.
  const Case cases[] = {
      {MapMenu::DsoLevel, 0, 3, 3},        {MapMenu::DsoLevel, 0, 1, 2},      {MapMenu::DsoLevel, 1, 0, 0},
      {MapMenu::DsoLevel, 2, 2, 0},        {MapMenu::Contrast, 0, 9.8f, 10},  {MapMenu::Contrast, 1, 1.2f, 1},
      {MapMenu::Contrast, 2, 7, 5},        {MapMenu::Contrast, 0, 5, 5.5f},   {MapMenu::StarSize, 0, 10, 10.5f},
      {MapMenu::StarSize, 1, -3, -3.5f},   {MapMenu::StarSize, 2, 2.5f, 0},   {MapMenu::StarCount, 0, 20, 20.5f},
      {MapMenu::StarCount, 1, -3, -3.5f},  {MapMenu::StarCount, 2, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(mapwin::MapMenuOf(c.Menu).Items[c.Item].toStdString() + " from " + std::to_string(c.Start));
    // Star count is the fallback of this choice. A row for a further menu would need its own
    // branch, or it would set and check StarLimitOffset.
    float* field = c.Menu == MapMenu::DsoLevel   ? &s.DsoLevel
                   : c.Menu == MapMenu::Contrast ? &s.MagnitudeContrast
                   : c.Menu == MapMenu::StarSize ? &s.StarSizeOffset
                                                 : &s.StarLimitOffset;
    *field = c.Start;
    // Cleared for each row, so the comparisons below prove that one choice sends exactly one
    // command and one focus request.
    commands_.clear();
    focused_.clear();
    Choose(c.Menu, c.Item);
    EXPECT_FLOAT_EQ(*field, c.Expected);
    // The toolbox applies its fields and redraws.
    EXPECT_EQ(commands_, std::vector<int>{-1});
    EXPECT_EQ(focused_, std::vector<QString>{QStringLiteral("SSTab1")});
  }
  // The boxes and the toolbar buttons' tool tips of the last values.
  EXPECT_EQ(Controls().Text(QStringLiteral("Text2(6)")), QStringLiteral("5.5"));
  // These checks depend on the order of the table. Its last contrast row ends at 5.5, and its last
  // star size and star count rows are the resets to 0, so adding or moving rows can change the
  // texts expected here.
  EXPECT_EQ(ToolTip(QStringLiteral("Command5(36)")), QStringLiteral("Increase/decrease brightness contrast (level: 5.5)"));
  EXPECT_EQ(Controls().Text(QStringLiteral("Text2(5)")), QStringLiteral("0"));
  EXPECT_EQ(ToolTip(QStringLiteral("Command5(35)")), QStringLiteral("Increase/decrease star size (level:0.0)"));
  EXPECT_EQ(Controls().Text(core::kLimitOffsetBox), QStringLiteral("0"));
  // The box and the tool tip format the same value differently: the box shows "0", while the star
  // tool tips keep one decimal and show "0.0".
  EXPECT_EQ(ToolTip(QStringLiteral("Command5(33)")), QStringLiteral("Plot more/less stars (level:0.0)"));
  s.StarLimitOffset = 1;
  Choose(MapMenu::StarCount, 1);
  EXPECT_EQ(Controls().Text(core::kLimitOffsetBox), QStringLiteral("0.5"));
  EXPECT_EQ(ToolTip(QStringLiteral("Command5(33)")), QStringLiteral("Plot more/less stars (level:0.5)"));
  // The size offset has no lower bound, so a step down from -2 gives -2.5, and the sign must
  // appear in both the box and the tool tip.
  s.StarSizeOffset = -2;
  Choose(MapMenu::StarSize, 1);
  EXPECT_EQ(Controls().Text(QStringLiteral("Text2(5)")), QStringLiteral("-2.5"));
  EXPECT_EQ(ToolTip(QStringLiteral("Command5(35)")), QStringLiteral("Increase/decrease star size (level:-2.5)"));
  // A step from 9.5 lands exactly on the upper limit. Unlike the star tool tips, the contrast tool
  // tip drops the decimal and shows 10.
  s.MagnitudeContrast = 9.5f;
  Choose(MapMenu::Contrast, 0);
  EXPECT_EQ(Controls().Text(QStringLiteral("Text2(6)")), QStringLiteral("10"));
  EXPECT_EQ(ToolTip(QStringLiteral("Command5(36)")), QStringLiteral("Increase/decrease brightness contrast (level: 10)"));
}

TEST_F(MapMenusTest, WithoutTheToolboxTheSettingsMenusApplyTheMapFields) {
  BuildDatabase(QStringLiteral("GENERAL"), {{"NGC 1952", "M 1", "SNREM", "05 34.5", "+22 01", "8.4"}});
  // With no dispatcher registered the menu cannot hand the work to the toolbox, so the map has to
  // apply the fields itself.
  core::Hooks().ToolboxWindow.ToolboxCommand = nullptr;
  // SetUp left the field of view at 20, so the 12 expected below can only have come from this box.
  Controls().SetText(QStringLiteral("Text2(2)"), QStringLiteral("12"));
  Controls().SetText(QStringLiteral("Text2(6)"), QStringLiteral("4"));
  // Box and state start out equal at 4. The step must reach the box before the boxes are applied,
  // since an apply step reading the old text would put 4 back in place of 4.5.
  core::CurrentChartState.MagnitudeContrast = 4;
  Choose(MapMenu::Contrast, 0);
  // The map's own apply step read the field box back.
  EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 12);
  EXPECT_FLOAT_EQ(core::CurrentChartState.MagnitudeContrast, 4.5f);
}

TEST_F(MapMenusTest, FieldPresetsRedrawWithoutReadingTheLimit) {
  core::ChartState& s = core::CurrentChartState;
  // Field sizes in the order of the menu items; the index in this array is the item number.
  const float fields[] = {120, 60, 30, 15, 8, 4, 2, 1, 0.5f};
  for (int item = 0; item < 9; ++item) {
    SCOPED_TRACE(item);
    // The stored limit of 9 and the box text of 12 differ on purpose: a preset that read the box
    // would leave 12. The deep-sky level starts at 2 so that its return to 0 can be seen.
    s.StarLimit = 9;
    s.DsoLevel = 2;
    Controls().SetText(QStringLiteral("Text2(4)"), QStringLiteral("12"));
    // A new spy for each preset starts its count at zero, so the check below means one drawing per
    // choice and not a running total.
    QSignalSpy drawn(&*window_, &MapWindow::chartDrawn);
    Choose(MapMenu::Zoom, item);
    EXPECT_FLOAT_EQ(s.FieldOfView, fields[item]);
    EXPECT_FLOAT_EQ(s.DsoLevel, 0);
    EXPECT_FLOAT_EQ(s.StarLimit, 9);
    EXPECT_EQ(drawn.count(), 1);
  }
  EXPECT_EQ(Controls().Text(QStringLiteral("Text2(2)")), QStringLiteral("0.5"));
  // The presets redraw from the map itself, even though the toolbox dispatcher is registered.
  EXPECT_TRUE(commands_.empty());
}

TEST_F(MapMenusTest, PictureMenuShowsTheFoundPictures) {
  std::vector<std::pair<int, QString>> shown;
  core::Hooks().Viewer.ShowObjectViewer = [&](core::ViewerOption option, const QString& path) {
    shown.emplace_back(core::IndexOf(option), path);
  };
  // Pops the menu up before reading the item, because the picture list may have changed since the
  // last look.
  const auto visible = [this](int item) {
    mapwin::PopUpMapMenu(MapMenu::LoadImage);
    const bool v = Item(MapMenu::LoadImage, item)->isVisible();
    window_->Menu(MapMenu::LoadImage)->hide();
    return v;
  };
  // No pictures: only "... Load any other picture".
  for (int item = 0; item < 5; ++item) EXPECT_FALSE(visible(item)) << item;
  EXPECT_TRUE(visible(5));
  // Entry 2 of the list belongs to item 1, so the two counts differ by one here. Item 0 stays
  // hidden because its own entry is still empty.
  core::ViewerImageList[2] = root_ + QStringLiteral("IMAGEDB/CLASS/M42.JPG");
  EXPECT_TRUE(visible(1));
  EXPECT_FALSE(visible(0));
  Choose(MapMenu::LoadImage, 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::make_pair(0, core::ViewerImageList[2]));
  EXPECT_EQ(core::ViewerImageFile, core::ViewerImageList[2]);
  // An empty entry shows nothing.
  mapwin::Load_Image_Click(0);
  // The handler is called directly because the menu hides an item with no picture. No viewer is
  // opened, but the current picture name is cleared, so the earlier path does not linger.
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_TRUE(core::ViewerImageFile.isEmpty());
}

TEST_F(MapMenusTest, AnyOtherPictureGoesToTheDockedPicture) {
  std::vector<QString> docked;
  int viewerHidden = 0;
  core::Hooks().Program.ShowDockedPicture = [&](const QString& path) { docked.push_back(path); };
  core::Hooks().Viewer.HideViewer = [&] { ++viewerHidden; };
  core::CurrentChartState.ImageFolders[core::kUserPictures] = root_ + QStringLiteral("MYPICS/");
  const QString picture = root_ + QStringLiteral("m42.jpg");
  // The content need not be an image, because the hook only records the path. The file does have
  // to exist, as a missing one is turned down further on.
  catalogtest::WriteFile(picture, "not really a picture");
  Controls().SetValue(QStringLiteral("Check1(7)"), 1);
  // The main tab starts on page 3, so the later check for page 0 shows that loading a picture
  // turned the page.
  Controls().SetValue(QStringLiteral("SSTab1"), 3);
  testsupport::ScopedScriptedPrompts prompts;
  // One answer for each of the three choices below, in order: a file that exists, a path with no
  // file behind it, and a cancelled dialog.
  prompts.ExpectOpenFile(QStringLiteral("Select any image file in the wished folder"), picture);
  prompts.ExpectOpenFile(QStringLiteral("Select any image file in the wished folder"), root_ + QStringLiteral("gone.jpg"));
  prompts.ExpectOpenFile(QStringLiteral("Select any image file in the wished folder"), std::nullopt);
  Choose(MapMenu::LoadImage, mapwin::kAnyPictureItem);
  ASSERT_FALSE(prompts.Asked().empty());
  EXPECT_EQ(prompts.Asked()[0].Folder, root_ + QStringLiteral("MYPICS/"));
  EXPECT_EQ(prompts.Asked()[0].Filter, QStringLiteral("All Files|*.*|GIF Graphics|*.gif|JPG Graphics|*.jpg"));
  // The filter index counts from 1, so 3 is the third pair of the filter text, "JPG Graphics".
  EXPECT_EQ(prompts.Asked()[0].FilterIndex, 3);
  EXPECT_EQ(docked, std::vector<QString>{picture});
  EXPECT_EQ(core::ViewerImageFile, picture);
  EXPECT_EQ(Controls().Value(QStringLiteral("SSTab1")), 0);
  EXPECT_EQ(viewerHidden, 1);
  EXPECT_EQ(focused_.back(), QStringLiteral("Picture4"));
  // A missing file and a cancelled dialog load nothing.
  Choose(MapMenu::LoadImage, mapwin::kAnyPictureItem);
  Choose(MapMenu::LoadImage, mapwin::kAnyPictureItem);
  // The count stays at one after three choices, and the picture name still holds the first file,
  // so a failed load leaves the earlier picture in place.
  EXPECT_EQ(docked.size(), 1u);
  EXPECT_EQ(core::ViewerImageFile, picture);
}

TEST_F(MapMenusTest, LaterWindowsItemsWaitForTheirHooks) {
  // Nothing registered but the toolbox's dispatcher: the items reaching
  // later windows are disabled.
  for (int item = 0; item <= 15; ++item) {
    SCOPED_TRACE(item);
    // Items 0 to 4 need no more than the fixture provides. Items such as 6 to 9 do run toolbox
    // commands, yet they stay disabled, so the dispatcher alone is not enough to enable them.
    EXPECT_EQ(Enabled(MapMenu::Main, item), item <= 4);
  }
  for (int item = 0; item < 8; ++item) EXPECT_FALSE(Enabled(MapMenu::Documents, item));
  EXPECT_FALSE(Enabled(MapMenu::LoadImage, mapwin::kAnyPictureItem));

  core::AppHooks& h = core::Hooks();
  // The hooks may be empty, because it is their presence that enables an item, not what they do.
  // The telescope link is different: its return value counts too.
  h.TimePlots.ShowHorizontalEphemeris = [](core::EphemerisMode) {};
  h.ToolboxPanels.ReportVisibility = [] {};
  h.Viewer.ShowReport = [](const core::ReportRequest&) {};
  h.Help.ShowHelp = [] {};
  h.Help.OpenHelpDocument = [](core::HelpDocument) {};
  h.ToolboxWindow.ToolbarCommand = [](core::ToolbarButton) {};
  h.ToolboxWindow.DatabaseCommand = [](core::ToolboxCommandId) {};
  h.Telescope.SlewToActiveObject = [] {};
  // Captured by reference, so the link can be opened further down without registering the hook
  // again. The next pop-up asks for the state anew.
  bool linkOpen = false;
  h.Telescope.TelescopeLinkOpen = [&] { return linkOpen; };
  // Stops at 14 because item 15, the slew, needs an open link as well as its hook and is checked
  // on its own.
  for (int item = 0; item <= 14; ++item) EXPECT_TRUE(Enabled(MapMenu::Main, item)) << item;
  // The slew item follows the telescope link.
  EXPECT_FALSE(Enabled(MapMenu::Main, core::IndexOf(mapwin::MainMenuItem::SlewTelescope)));
  linkOpen = true;
  EXPECT_TRUE(Enabled(MapMenu::Main, core::IndexOf(mapwin::MainMenuItem::SlewTelescope)));
  for (int item = 0; item < 8; ++item) EXPECT_TRUE(Enabled(MapMenu::Documents, item));
}

TEST_F(MapMenusTest, MainMenuItemsRunTheirCommands) {
  core::AppHooks& h = core::Hooks();
  std::vector<int> toolbar;
  std::vector<int> help;
  std::vector<int> plots;
  int slews = 0;
  h.TimePlots.ShowHorizontalEphemeris = [&](core::EphemerisMode mode) { plots.push_back(core::IndexOf(mode)); };
  // This hook and the other empty ones are here only so that their items are enabled; Choose fails
  // on a disabled item.
  h.ToolboxPanels.ReportVisibility = [] {};
  h.Viewer.ShowReport = [](const core::ReportRequest&) {};
  h.Help.ShowHelp = [] {};
  h.Help.OpenHelpDocument = [&](core::HelpDocument document) { help.push_back(core::IndexOf(document)); };
  h.ToolboxWindow.ToolbarCommand = [&](core::ToolbarButton button) { toolbar.push_back(core::IndexOf(button)); };
  h.ToolboxWindow.DatabaseCommand = [](core::ToolboxCommandId) {};
  h.Telescope.SlewToActiveObject = [&] { ++slews; };
  h.Telescope.TelescopeLinkOpen = [] { return true; };
  // Items that run a toolbox command.
  const std::map<int, int> toolboxCommands{{6, 27}, {7, 25}, {8, 26}, {9, 19}, {13, 31}, {14, 32}};
  // Each pair is the menu item and the index of the one command it must send.
  for (const auto& [item, command] : toolboxCommands) {
    commands_.clear();
    Choose(MapMenu::Main, item);
    EXPECT_EQ(commands_, std::vector<int>{command}) << item;
  }
  Choose(MapMenu::Main, 10);
  Choose(MapMenu::Main, 11);
  Choose(MapMenu::Main, 12);
  Choose(MapMenu::Main, 15);
  EXPECT_EQ(help, std::vector<int>{0});
  // The recorder keeps the order of the calls, so the button indices appear in the order in which
  // the items were chosen, not sorted.
  EXPECT_EQ(toolbar, (std::vector<int>{31, 30}));
  EXPECT_EQ(slews, 1);

  // The toolbox pages of items 3, 4 and 5; 5 also draws the altitude plot.
  struct Pages {
    // Tabs names the inner tab control and Page the page it must show, while MainPage is the page
    // of SSTab1. Both levels have to be turned for the wanted page to be seen.
    int Item;
    const char* Tabs;
    int Page;
    int MainPage;
  };
  const Pages pages[] = {{3, "SSTab2", 2, 2}, {4, "SSTab3", 1, 1}, {5, "SSTab3", 2, 1}};
  for (const Pages& p : pages) {
    SCOPED_TRACE(p.Item);
    // Both tab controls go back to page 0 for each row. Items 4 and 5 share main page 1, so
    // without this the second could pass on what the first had left.
    Controls().SetValue(QStringLiteral("SSTab1"), 0);
    Controls().SetValue(QString::fromLatin1(p.Tabs), 0);
    toolboxShown_ = 0;
    Choose(MapMenu::Main, p.Item);
    EXPECT_EQ(Controls().Value(QStringLiteral("SSTab1")), p.MainPage);
    EXPECT_EQ(Controls().Value(QString::fromLatin1(p.Tabs)), p.Page);
    EXPECT_GE(toolboxShown_, 1);
  }
  // One plot after all three rows, so items 3 and 4 turn their pages without drawing any.
  EXPECT_EQ(plots, std::vector<int>{2});
  // "Close menu" does nothing.
  commands_.clear();
  Choose(MapMenu::Main, 0);
  EXPECT_TRUE(commands_.empty());
}

TEST_F(MapMenusTest, AddToTheProgramAddsToTheObservingListAndNeverSlews) {
  std::vector<QStringList> appended;
  int slews = 0;
  core::Hooks().Planner.AppendObservingList = [&](const QStringList& lines) { appended.push_back(lines); };
  // The slew hook is set and the link reports open, so a slew would be possible. Only then does
  // the count of zero at the end prove anything.
  core::Hooks().Telescope.SlewToActiveObject = [&] { ++slews; };
  core::Hooks().Telescope.TelescopeLinkOpen = [] { return true; };
  catalog::ObjectRecord& a = catalog::ActiveObject;
  // The active object is shared by the whole program, so it is emptied before the fields are
  // filled and nothing from an earlier object reaches the line.
  a = catalog::ObjectRecord();
  a.Name1 = QStringLiteral("NGC 1976");
  a.Name2 = QStringLiteral("M 42");
  a.ObjectType = QStringLiteral("BRTNB");
  a.Constellation = QStringLiteral("ORI");
  a.RaText = QStringLiteral("05 35.4");
  a.DecText = QStringLiteral("-05 27");
  Choose(MapMenu::Main, core::IndexOf(mapwin::MainMenuItem::AddToProgram));
  ASSERT_EQ(appended.size(), 1u);
  ASSERT_EQ(appended[0].size(), 1);
  // Name, right ascension from column 18, declination from column 26.
  EXPECT_EQ(appended[0][0].mid(17, 7), QStringLiteral("05 35.4"));
  // mid() counts from 0, so position 25 is column 26. The right ascension fills columns 18 to 24,
  // which leaves column 25 as the gap between the two.
  EXPECT_EQ(appended[0][0].mid(25, 6), QStringLiteral("-05 27"));
  EXPECT_TRUE(Controls().Lines(QStringLiteral("Prog")).isEmpty());  // the list's own row
  EXPECT_EQ(slews, 0);
}

TEST_F(MapMenusTest, NextNearObjectStepsBackThroughTheCandidates) {
  std::vector<int> modes;
  core::Hooks().Selection.SelectChartObject = [&](core::PickMode mode) { modes.push_back(core::IndexOf(mode)); };
  // Both tabs start away from page 0, so the checks below can tell that the command turned them
  // back.
  Controls().SetValue(QStringLiteral("SSTab1"), 4);
  Controls().SetValue(QStringLiteral("SSTab7"), 1);
  Choose(MapMenu::Main, core::IndexOf(mapwin::MainMenuItem::NextNearObject));
  EXPECT_EQ(modes, std::vector<int>{-1});
  EXPECT_EQ(Controls().Value(QStringLiteral("SSTab1")), 0);
  EXPECT_EQ(Controls().Value(QStringLiteral("SSTab7")), 0);
}

TEST_F(MapMenusTest, DocumentMenuOpensEachDocument) {
  std::vector<int> opened;
  core::Hooks().Help.OpenHelpDocument = [&](core::HelpDocument document) { opened.push_back(core::IndexOf(document)); };
  // Item and document share the same index, so the recorded values run from 0 to 7. This one hook
  // is enough to enable all eight items.
  for (int item = 0; item < 8; ++item) Choose(MapMenu::Documents, item);
  EXPECT_EQ(opened, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(MapMenusTest, ToolboxMenuFoldsAndDeploys) {
  std::vector<double> widths;
  int deployed = 0;
  core::Hooks().Program.SetToolboxWidth = [&](double twips) { widths.push_back(twips); };
  core::Hooks().ToolboxWindow.ToolboxDeploy = [&] { ++deployed; };
  // Starts checked, so that folding has something to clear. The next choice sets it again, and the
  // last one clears it once more.
  Controls().SetValue(QStringLiteral("Check1(29)"), 1);
  Choose(MapMenu::DeployToolbox, 0);
  EXPECT_EQ(Controls().Value(QStringLiteral("Check1(29)")), 0);
  EXPECT_EQ(Controls().Text(QStringLiteral("Label16")), QStringLiteral(">>"));
  EXPECT_EQ(Controls().Text(QStringLiteral("Label20(0)")), QStringLiteral(">>"));

  Choose(MapMenu::DeployToolbox, 1);
  EXPECT_EQ(Controls().Value(QStringLiteral("Check1(29)")), 1);
  EXPECT_EQ(deployed, 1);

  // Horizontally: the Quick Finder opens on the active object's constellation.
  Controls().SetLines(QStringLiteral("List3(0)"),
                      {QStringLiteral("(Any CONS)"), QStringLiteral("AND Andromeda"), QStringLiteral("ORI Orion")});
  // This list and the tab below start on other values, so the zeros checked later are the work of
  // the menu choice.
  Controls().SetValue(QStringLiteral("List3(1)"), 4);
  Controls().SetValue(QStringLiteral("SSTab10"), 3);
  catalog::ActiveObject = catalog::ObjectRecord();
  catalog::ActiveObject.Constellation = QStringLiteral("ORI");
  core::CurrentChartState.CentreRA = 5.5f;
  core::CurrentChartState.CentreDec = -5;
  // Counts only the last choice, as the two before it may already have shown the toolbox.
  toolboxShown_ = 0;
  Choose(MapMenu::DeployToolbox, 2);
  EXPECT_EQ(Controls().Value(QStringLiteral("Check1(29)")), 0);
  EXPECT_EQ(Controls().Text(QStringLiteral("Label16")), QStringLiteral("<<"));
  EXPECT_EQ(Controls().Text(QStringLiteral("Label20(0)")), QStringLiteral(">>"));
  // The constellation code "ORI" is matched to the line "ORI Orion". It is row 2, because "(Any
  // CONS)" takes row 0 and Andromeda row 1.
  EXPECT_EQ(Controls().Value(QStringLiteral("List3(0)")), 2);
  EXPECT_EQ(Controls().Value(QStringLiteral("List3(1)")), 0);
  EXPECT_EQ(Controls().Value(QStringLiteral("SSTab10")), 0);
  // The target is taken from the centre of the chart, not from the active object, whose
  // coordinates were left empty above.
  EXPECT_FLOAT_EQ(core::TargetRA, 5.5f);
  EXPECT_FLOAT_EQ(core::TargetDec, -5);
  // Widths are in twips, 1440 to the inch, and were collected from the start of the test. Three
  // choices leave just two widths, the narrow one first and the wide one last.
  EXPECT_EQ(widths, (std::vector<double>{4950, 8900}));
  EXPECT_EQ(toolboxShown_, 1);
}

TEST_F(MapMenusTest, InformationCardShowsHidesAndOpensTheMainMenu) {
  ASSERT_TRUE(core::Hooks().Map.ShowMapCard);
  // Qt reports a child as visible only while its window is shown too, so this must come before the
  // checks on the label.
  window_->show();
  Settle();
  core::MapCardRequest card;
  card.Text = QStringLiteral("M 42\r\nBRTNB");
  card.Left = 180;
  card.Top = 0;
  card.CrossX = 180;
  card.CrossY = 0;
  card.CyanCross = true;
  core::Hooks().Map.ShowMapCard(card);
  QLabel* label = window_->Label2;
  ASSERT_TRUE(label->isVisible());
  // The request uses carriage return and line feed, while the label must hold a bare line feed.
  EXPECT_EQ(label->text(), QStringLiteral("M 42\nBRTNB"));
  EXPECT_EQ(label->toolTip(), QStringLiteral("Click on the infocard: Right for pop-up  menu; Left for hide"));
  // A reference to the live overlays, not a copy, so the checks after the clicks below read the
  // new state through it.
  const mapwin::MapOverlays& o = mapwin::Tools().Overlays;
  EXPECT_TRUE(o.Label2Visible);
  EXPECT_TRUE(o.LineX.Visible && o.LineY.Visible);
  EXPECT_EQ(o.LineX.Colour, QColor(0, 255, 255));
  // The corner mark: LineX ends on the point from the left, LineY from above.
  EXPECT_FLOAT_EQ(o.LineX.X2, 180);
  EXPECT_LT(o.LineX.X1, 180);
  // Chart heights grow upward, so a line coming from above starts at a Y greater than the 0 of the
  // marked point.
  EXPECT_GT(o.LineY.Y1, 0);

  // A left release hides the card and the cross-hair.
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_FALSE(label->isVisible());
  EXPECT_FALSE(o.LineX.Visible || o.LineY.Visible);
  EXPECT_FALSE(window_->Menu(MapMenu::Main)->isVisible());
  // A right release also pops the main menu up.
  core::Hooks().Map.ShowMapCard(card);
  // The left click above hid the card, so it is shown again and checked. Without that, the hidden
  // label below would prove nothing about the right click.
  ASSERT_TRUE(label->isVisible());
  QTest::mouseClick(label, Qt::RightButton);
  EXPECT_FALSE(label->isVisible());
  EXPECT_TRUE(window_->Menu(MapMenu::Main)->isVisible());
  window_->Menu(MapMenu::Main)->hide();

  // A key on the map hides a shown card too, and so does every main drawing.
  core::Hooks().Map.ShowMapCard(card);
  mapwin::RedrawMainChart();
  EXPECT_FALSE(label->isVisible());
}

TEST_F(MapMenusTest, CardStyleFollowsTheTransparentCardsSwitch) {
  window_->show();
  // Slot 14 of the screen colours supplies the text colour of a transparent card, which has no
  // background of its own to stand out against.
  core::ScreenColours[14] = core::RgbColour(128, 128, 255);
  core::MapCardRequest card;
  card.Text = QStringLiteral("R.A.= +05h35.40m");
  Controls().SetValue(QStringLiteral("Check9(9)"), 1);
  mapwin::CardStyle style = mapwin::InformationCardStyle(core::RgbColour(10, 20, 30));
  EXPECT_TRUE(style.Transparent);
  EXPECT_EQ(style.TextColour, core::RgbColour(128, 128, 255));
  core::Hooks().Map.ShowMapCard(card);
  EXPECT_TRUE(window_->Label2->styleSheet().contains(QStringLiteral("transparent")));
  Controls().SetValue(QStringLiteral("Check9(9)"), 0);
  style = mapwin::InformationCardStyle(core::RgbColour(10, 20, 30));
  EXPECT_FALSE(style.Transparent);
  // An opaque card uses black text and takes the colour passed in as its background, where the
  // transparent one above took its text colour from the table.
  EXPECT_EQ(style.TextColour, core::kBlack);
  EXPECT_EQ(style.BackColour, core::RgbColour(10, 20, 30));
  // A colour picked for the cards after the drawing shows on the next card.
  Controls().StoreValue(QStringLiteral("Label4"), core::RgbColour(200, 100, 50));
  // The colour must be read when the card is shown, since no chart is drawn between the change and
  // this call.
  core::Hooks().Map.ShowMapCard(card);
  EXPECT_TRUE(window_->Label2->styleSheet().contains(QStringLiteral("rgb(200,100,50)")));
  EXPECT_TRUE(window_->Label2->styleSheet().contains(QStringLiteral("border: 1px solid black")));
}

TEST_F(MapMenusTest, SmallControlsShowTheToolboxAndCentreOnTheTelescope) {
  std::vector<int> telescope;
  core::Hooks().Telescope.TelescopeCommand = [&](core::TelescopeCommandId command) {
    telescope.push_back(core::IndexOf(command));
  };
  window_->show();
  // The test shows both labels itself, so the clicks do not depend on what would normally make
  // them appear.
  window_->Label5->show();
  window_->Label6->show();
  Settle();
  QTest::mouseClick(window_->Label5, Qt::LeftButton);
  EXPECT_EQ(toolboxShown_, 1);
  QTest::mouseClick(window_->Label6, Qt::LeftButton);
  EXPECT_EQ(telescope, std::vector<int>{3});
}

TEST_F(MapMenusTest, TargetIconPressStartsItsDrag) {
  mapwin::MapOverlays& o = mapwin::Tools().Overlays;
  o.Image1 = mapwin::OverlayBox{true, 178, 2, 4, 4, QColor()};
  mapwin::TargetIconPressed(mapwin::kLeftButton, 0);
  // The flag holds -1 while the icon is being dragged, so code that compares it with 1 would miss
  // the drag.
  EXPECT_EQ(mapwin::Tools().TargetIconDragging, -1);
  // The press went on to the map with the icon's place, where the drag guard
  // stops it before a zoom box starts.
  EXPECT_FALSE(o.Shape1.Visible);
  EXPECT_EQ(mapwin::DragState, 0);
}

// Adds a catalogue of three objects and plots all of them, so the in-field list has known lines to
// fill in and pick from.
class MapObjectListTest : public MapMenusTest {
 protected:
  void SetUp() override {
    MapMenusTest::SetUp();
    objects::RegisterObjectHooks();
    toolbox::RegisterObjectPanelHooks();
    BuildDatabase(QStringLiteral("GENERAL"), {{"NGC 1952", "M 1", "SNREM", "05 34.5", "+22 01", "8.4", "Crab Nebula"},
                                              {"NGC 1976", "M 42", "BRTNB", "05 35.4", "-05 27", "4.0"},
                                              {"NGC 2168", "M 35", "OPNCL", "06 08.9", "+24 20", "5.1"}});
    // The records are read back from the built volume, so the tests compare with what the
    // catalogue really holds, in its own order.
    records_ = VolumeRecords(QStringLiteral("GENERAL"), 0);
    // A fatal failure in SetUp makes the test framework skip the test body, so the later accesses
    // to records_ up to index 2 are never reached with too few records.
    ASSERT_GE(records_.size(), 3u);
    // The plotted objects are shared by the whole program. Any left from an earlier drawing would
    // add lines to the list.
    chart::ResetPlottedObjects();
    // Record numbers count from 1, while records_ counts from 0: n = 1 stands for records_[0]. The
    // points lie side by side at x 181, 182 and 183.
    for (int n = 1; n <= 3; ++n) chart::AppendPlottedObject(7, 0, n, 180.0f + n, 0);
    window_->show();
    Settle();
  }
  std::vector<catalog::ObjectRecord> records_;
};

TEST_F(MapObjectListTest, ColumnsLineUpInTheFixedPitchFont) {
  QListWidget* list = window_->List1;
  EXPECT_EQ(list->font(), platform::FixedPitchFont(platform::kListFontPoints));
  // Checks the result and not just the font request, because a substitute font could have the
  // right name and still put the columns out of line.
  EXPECT_TRUE(testsupport::LinesUpColumns(list->font()));
}

TEST_F(MapObjectListTest, FillsOnFocusAndPicksOnKeysAndRelease) {
  QListWidget* list = window_->List1;
  list->show();
  // Gaining the focus is what fills the list. The focus event arrives through the event loop, so
  // the lines are there only after Settle.
  list->setFocus();
  Settle();
  ASSERT_EQ(list->count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list->item(i)->text(), objects::ChartListLine(records_[static_cast<size_t>(i)], false)) << i;
  }
  // A focus on a filled list does not fill it again.
  window_->setFocus();
  // The focus has to leave the list first, as above, because a widget that already has it gets no
  // new focus event. A second filling would show as six lines.
  list->setFocus();
  Settle();
  EXPECT_EQ(list->count(), 3);

  // Down moves the selection and picks the line it moved to.
  list->setCurrentRow(0);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->currentRow(), 1);
  // Both names are trimmed, so padding in either does not matter to the comparison.
  EXPECT_EQ(catalog::ActiveObject.Name1.trimmed(), records_[1].Name1.trimmed());
  EXPECT_EQ(Controls().Text(QStringLiteral("Text2(1)")), records_[1].Name1.trimmed());
  // A release on a line picks it.
  const QRect third = list->visualItemRect(list->item(2));
  // The click goes to the viewport because item rectangles are in its coordinates and it is the
  // widget that receives the mouse.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
  EXPECT_EQ(catalog::ActiveObject.Name1.trimmed(), records_[2].Name1.trimmed());

  // Space hides the viewer and shows the toolbox.
  int viewerHidden = 0;
  core::Hooks().Viewer.HideViewer = [&] { ++viewerHidden; };
  toolboxShown_ = 0;
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_EQ(viewerHidden, 1);
  EXPECT_GE(toolboxShown_, 1);
  // Enter goes to the map, which hides the list while "DSOs in field" is selected.
  Controls().SetValue(QStringLiteral("Option2(0)"), 1);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_FALSE(list->isVisible());
  // A letter goes to the map's keyboard (V: the visibility prediction).
  commands_.clear();
  // The list is still hidden after Enter, but the test library sends the key straight to the
  // widget, so its key handling runs all the same.
  QTest::keyClick(list, Qt::Key_V);
  EXPECT_EQ(commands_, std::vector<int>{9});
}

TEST_F(MapObjectListTest, SelectionFromAPickMarksTheLine) {
  QListWidget* list = window_->List1;
  list->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  objects::ScrollChartList(2);
  EXPECT_EQ(list->currentRow(), 1);
  const core::ChartListView view = core::Hooks().Map.ChartObjectListView();
  EXPECT_EQ(view.LineCount, 3);
  EXPECT_EQ(view.SelectedLine, 1);
}

// The toolbox reaches the map's menus by name and its caption, card and list
// switches through the hooks the window registers.
TEST_F(MapMenusTest, ToolboxHooksReachTheMenusAndControls) {
  mapwin::RegisterMapHooks();
  const core::AppHooks& hooks = core::Hooks();
  for (int m = 0; m < mapwin::kMapMenuCount; ++m) {
    const auto menu = static_cast<MapMenu>(m);
    ASSERT_TRUE(hooks.Map.PopUpMapMenu);
    hooks.Map.PopUpMapMenu(mapwin::MapMenuOf(menu).Name);
    EXPECT_TRUE(window_->Menu(menu)->isVisible()) << mapwin::MapMenuOf(menu).Name.toStdString();
    window_->Menu(menu)->hide();
  }
  // An unknown name must be ignored: no menu opens and nothing fails. The loop above hid each menu
  // again, so any visible one here would come from this call.
  hooks.Map.PopUpMapMenu(QStringLiteral("No_Such_Menu"));
  for (int m = 0; m < mapwin::kMapMenuCount; ++m) EXPECT_FALSE(window_->Menu(static_cast<MapMenu>(m))->isVisible());

  ASSERT_TRUE(hooks.Map.ShowMapCaptionLabel);
  hooks.Map.ShowMapCaptionLabel(true);
  EXPECT_TRUE(window_->Label5->isVisible());
  hooks.Map.ShowMapCaptionLabel(false);
  EXPECT_FALSE(window_->Label5->isVisible());

  ASSERT_TRUE(hooks.Map.ShowMapObjectList);
  hooks.Map.ShowMapObjectList({QStringLiteral("M 42"), QStringLiteral("M 43")});
  ASSERT_EQ(window_->List1->count(), 2);
  EXPECT_EQ(window_->List1->item(1)->text(), QStringLiteral("M 43"));
  // Only the registration of this hook is checked; what the switch does to a card is covered by
  // CardStyleFollowsTheTransparentCardsSwitch.
  EXPECT_TRUE(static_cast<bool>(hooks.Map.SetTransparentCards));
}

}  // namespace
}  // namespace maptest
