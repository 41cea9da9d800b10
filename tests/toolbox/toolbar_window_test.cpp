// The toolbar's buttons on the toolbox window, pressed with the mouse: their
// places, tool tips and captions, the buttons that wait for later windows,
// the focus after the zoom swap and zoom menu buttons, and the keys of the
// toolbox pictures that go to the map.
#include "toolbox_fixture.h"

#include "mapwin/map_keys.h"
#include "toolbox/toolbar.h"
#include "toolbox/toolbar_commands.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace toolboxtest {
namespace {

using core::ToolboxControls;

// Presses toolbar buttons by index on a real toolbox window. SetUp puts the shared toolbox state
// and hooks back to a known start, Create() from the base fixture builds the window, and Click()
// sends a mouse click to the button that Button() finds by its control name. Chart redraws end up
// as text in log_, so a test can check both the number of redraws and their mode.
class ToolbarWindowTest : public ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    mapwin::ResetMapKeys();
    core::ToolboxPlacing = 0;
    core::HorizonViewActive = 0;
    core::Hooks().Map.RedrawMainChart = [this](core::RedrawMode mode) {
      log_ << QStringLiteral("redraw %1").arg(core::IndexOf(mode));
    };
    // The control is looked up by object name below the toolbox, and a name that finds no widget
    // leaves the focus where it was.
    core::Hooks().ToolboxWindow.FocusToolboxControl = [this](const QString& control) {
      if (QWidget* widget = toolbox_->findChild<QWidget*>(control)) widget->setFocus();
    };
  }
  QPushButton* Button(int index) { return Find<QPushButton>(core::ControlName(QStringLiteral("Command5"), index)); }
  void Click(int index) { QTest::mouseClick(Button(index), Qt::LeftButton); }

  QStringList log_;
};

// A null on either side gives false, so a missing button or page fails the expectation instead of
// crashing. Nesting may be deep: a button in a frame on the page still counts as inside.
bool Inside(const QWidget* widget, const QWidget* container) {
  return widget != nullptr && container != nullptr && container->isAncestorOf(widget);
}

TEST_F(ToolbarWindowTest, EveryButtonSitsOnItsTabWithItsTip) {
  toolbox::ObjInfo& box = Create();
  // This has to be fatal, because the loop below indexes the array up to 46.
  ASSERT_EQ(toolbox::Controls(box).Command5.size(), 47u);
  // Comparing pointers ties the object name to the array slot, so two buttons with swapped names
  // would fail here.
  for (int i = 0; i < 47; ++i) ASSERT_EQ(Button(i), toolbox::Controls(box).Command5[static_cast<std::size_t>(i)]) << i;
  struct Place {
    int Index;
    QWidget* Container;
  };
  const std::vector<Place> places = {
      {0, toolbox::Controls(box).SSTab1->widget(0)},   {2, toolbox::Controls(box).SSTab5->widget(0)},  {24, toolbox::Controls(box).SSTab7->widget(0)},
      {30, toolbox::Controls(box).Frame1[5]},          {41, toolbox::Controls(box).SSTab7->widget(4)}, {42, toolbox::Controls(box).SSTab10->widget(0)},
      {43, toolbox::Controls(box).SSTab10->widget(1)}, {45, toolbox::Controls(box).SSTab5->widget(1)}, {16, toolbox::Controls(box).SSTab1->widget(0)},
      {23, toolbox::Controls(box).SSTab1->widget(7)},  {19, toolbox::Controls(box).SSTab1->widget(3)}};
  for (const Place& p : places) EXPECT_TRUE(Inside(Button(p.Index), p.Container)) << p.Index;
  EXPECT_EQ(Button(8)->toolTip(), QStringLiteral("Zoom in  (also drag the mouse downwards, or press F1-F10)"));
  EXPECT_EQ(Button(5)->toolTip(), QStringLiteral("Increase rotation 0.25\u00BA (CW) (also Alt+drag mouse)"));
  EXPECT_EQ(Button(44)->toolTip(), QStringLiteral("Deploy the output list (below)"));
  EXPECT_TRUE(Button(21)->toolTip().startsWith(QStringLiteral("Hide toolbox (also move the mouse")));
  EXPECT_TRUE(Button(33)->toolTip().startsWith(QStringLiteral("Plot more/less stars (level:")));
  // Picture buttons have no caption, except four.
  for (int i = 0; i < 47; ++i) {
    // Four of the 47 buttons carry text, which leaves 43 that must have an icon. The comparison
    // works both ways: a missing caption fails as well as an unwanted one.
    const bool captioned = i == 30 || i == 31 || i == 32 || i == 41;
    EXPECT_EQ(Button(i)->text().isEmpty(), !captioned) << i;
    if (!captioned) {
      EXPECT_FALSE(Button(i)->icon().isNull()) << i;
    }
  }
  EXPECT_EQ(Button(30)->text(), QStringLiteral("Mono"));
  EXPECT_EQ(Button(31)->text(), QStringLiteral("Color"));
}

TEST_F(ToolbarWindowTest, ButtonsOfLaterWindowsAreEnabledOnceTheirWindowIsThere) {
  toolbox::ObjInfo& box = Create();
  EXPECT_FALSE(Button(4)->isEnabled());
  EXPECT_FALSE(Button(46)->isEnabled());
  EXPECT_TRUE(Button(8)->isEnabled());
  EXPECT_TRUE(Button(34)->isEnabled());
  QStringList menus;
  core::Hooks().Map.PopUpMapMenu = [&menus](const QString& menu) { menus << menu; };
  // The load showed the window; the next showing looks again.
  box.hide();
  // Qt sends no show event to a window that is already visible, hence the hide before this.
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  EXPECT_TRUE(Button(4)->isEnabled());
  // Button 46 stays disabled although the menu hook is now set, so the two buttons do not wait for
  // the same thing.
  EXPECT_FALSE(Button(46)->isEnabled());
  Click(4);
  EXPECT_EQ(menus, QStringList{"Zoom_Change"});
}

TEST_F(ToolbarWindowTest, MouseClicksRunTheNavigationCommands) {
  toolbox::ObjInfo& box = Create();
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  core::ChartState& s = core::CurrentChartState;

  s.FieldOfView = 0.6f;
  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kMainTab);
  Click(8);
  // One press takes 0.6 to 0.5. The exact comparison works because 0.5 has an exact float value,
  // as have 0.25 and 2.0 further down.
  EXPECT_EQ(s.FieldOfView, 0.5f);
  EXPECT_EQ(log_, QStringList{"redraw 0"});

  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kAddsTab);
  s.FieldOfView = 10;
  // Cleared so that the comparison below sees just what this click sends. The step here is finer:
  // 10 becomes 9.98.
  commands_.clear();
  Click(39);
  EXPECT_EQ(toolbox::Controls(box).Text2[2]->text(), QStringLiteral("9.98"));
  EXPECT_EQ(commands_, std::vector<int16_t>{-1});

  toolbox::Controls(box).Check1[toolbox::kZenithBox]->setChecked(true);
  // Selected again after the tick, since a display box may turn the strip to another tab, and the
  // last check of this block needs a known start.
  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kAddsTab);
  s.MapRotation = 0;
  Click(6);
  EXPECT_EQ(s.MapRotation, 0.25f);
  EXPECT_EQ(toolbox::Controls(box).Text2[16]->text(), QStringLiteral("0.25"));
  EXPECT_FALSE(toolbox::Controls(box).Check1[toolbox::kZenithBox]->isChecked());
  EXPECT_EQ(toolbox::Controls(box).SSTab1->currentIndex(), toolbox::kAddsTab);

  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kMainTab);
  toolbox::Controls(box).Text2[12]->setText(QStringLiteral("60"));
  toolbox::Controls(box).Text2[13]->setText(QStringLiteral("2"));
  s.FieldOfView = 60;
  // The two boxes hold the widths to swap between. The chart stands at 60, the first one, so the
  // press takes the second, 2, which the field box shows as "2." with its point.
  Click(1);
  EXPECT_EQ(s.FieldOfView, 2.0f);
  EXPECT_EQ(toolbox::Controls(box).Text2[2]->text(), QStringLiteral("2."));
}

TEST_F(ToolbarWindowTest, TheZoomButtonsLeaveTheFocusToTheMapKeys) {
  toolbox::ObjInfo& box = Create();
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  core::Hooks().Map.PopUpMapMenu = [](const QString&) {};
  // The menu hook was set after the window was shown, so button 4 must be looked at again. While
  // it is disabled, a click on it would do nothing.
  toolbox::RefreshToolbar(box);
  for (int index : {1, 4}) {
    toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kMainTab);
    // Starting from a text box keeps the focus left by the previous round from passing as the
    // result.
    toolbox::Controls(box).Text2[2]->setFocus();
    Click(index);
    // The window's own focusWidget() is asked, not the application's, so the answer does not
    // depend on the window being active.
    EXPECT_EQ(box.focusWidget(), toolbox::Controls(box).Picture4) << index;
  }
  // Other buttons leave the focus on the tab strip.
  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kMainTab);
  Click(8);
  QWidget* focus = box.focusWidget();
  EXPECT_TRUE(focus == toolbox::Controls(box).SSTab1 || toolbox::Controls(box).SSTab1->isAncestorOf(focus));
}

TEST_F(ToolbarWindowTest, KeysOnTheToolboxPicturesGoToTheMap) {
  toolbox::ObjInfo& box = Create();
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  std::vector<int> picks;
  core::Hooks().Selection.SelectChartObject = [&picks](core::PickMode mode) { picks.push_back(core::IndexOf(mode)); };
  QTest::keyClick(toolbox::Controls(box).Picture4, Qt::Key_N);
  toolbox::Controls(box).SSTab1->setCurrentIndex(toolbox::kMainTab);
  toolbox::Controls(box).SSTab7->setCurrentIndex(0);
  QTest::keyClick(toolbox::Controls(box).Picture3, Qt::Key_P);
  EXPECT_EQ(picks, (std::vector<int>{1, -1}));
  // The newest key code is at index 1 and the one before it at 2, so N followed by P reads back as
  // P, N.
  EXPECT_EQ(mapwin::LastKeyCodes[1], mapwin::kKeyP);
  EXPECT_EQ(mapwin::LastKeyCodes[2], mapwin::kKeyN);
}

}  // namespace
}  // namespace toolboxtest
