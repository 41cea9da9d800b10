// The zoom tabs with their custom values, the all-sky tabs and the all-sky
// exit, the zoom bar and the jump list.
#include "toolbox_fixture.h"

#include "core/number_text.h"
#include "toolbox/zoom_controls.h"

#include <cmath>

namespace toolboxtest {
namespace {

using core::ToolboxControls;

// Each scripted answer is queued together with this prompt and title, before the click that asks
// for it.
const QString kPrompt =
    QStringLiteral("Enter the zoom level (deg) associated to the current tab\r\n(Allowed values are z>0.01 and z<120 deg)");
const QString kTitle = QStringLiteral("Custom zoom levels");

// Drives the zoom functions through the control store alone, without a toolbox window. The fakes
// note the chart's field at the moment they are called, which shows whether the field was set
// before the redraw or the go-to.
class ZoomControlsTest : public ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    core::Hooks().Map.RedrawMainChart = [this](core::RedrawMode) {
      redrawFields_.push_back(core::CurrentChartState.FieldOfView);
    };
    core::Hooks().Selection.SelectChartObject = [this](core::PickMode mode) { picks_.push_back(core::IndexOf(mode)); };
    core::Hooks().SkyView.DrawHorizonView = [this] { ++skyDrawings_; };
    // The field is stored beside the name because a jump out of the all-sky view must change the
    // field first; checking it afterwards could not show that order.
    core::Hooks().Map.GoToObject = [this](QString& name) {
      goTos_.push_back(name);
      goToFields_.push_back(core::CurrentChartState.FieldOfView);
      return int16_t{1};
    };
  }
  // Only stores the selected tab. The click handler reads it from there, so each test selects the
  // tab before it calls ZoomTabMouseUp.
  void SelectTab(int tab) { ToolboxControls().SetValue(QStringLiteral("SSTab16"), tab); }
  QString Caption(int tab) const { return toolbox::ZoomTabCaptions()[tab]; }
  QString FieldBox() const { return ToolboxControls().Text(QStringLiteral("Text2(2)")); }

  std::vector<float> redrawFields_;
  std::vector<int> picks_;
  std::vector<QString> goTos_;
  std::vector<float> goToFields_;
  int skyDrawings_ = 0;
};

TEST_F(ZoomControlsTest, ARightClickCustomisesTheSelectedTab) {
  SelectTab(1);
  prompts_.ExpectInput(kPrompt, kTitle, QStringLiteral("25"));
  toolbox::ZoomTabMouseUp(2);
  // A custom caption ends in a blank after the degree sign, whereas the built-in one of tab 3
  // below does not.
  EXPECT_EQ(Caption(1), QStringLiteral("25\u00BA "));
  EXPECT_EQ(redrawFields_, std::vector<float>{25});
  EXPECT_EQ(FieldBox(), QStringLiteral("25"));
  // A later left click takes the custom value again.
  core::CurrentChartState.FieldOfView = 3;
  // The field was moved to 3 beforehand, so the second 25 can only come from the value stored for
  // the tab.
  toolbox::ZoomTabMouseUp(1);
  EXPECT_EQ(redrawFields_, (std::vector<float>{25, 25}));
  EXPECT_EQ(core::HorizonViewActive, 0);
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("SSTab1")), 0);
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("SSTab7")), 0);
}

// Tab 1 stands at 40 degrees, so the answer 40 is valid but changes nothing. The trailing blank in
// the caption shows that it was still taken as a custom value.
TEST_F(ZoomControlsTest, TheSameValueRewritesTheCaptionWithoutARedraw) {
  SelectTab(1);
  prompts_.ExpectInput(kPrompt, kTitle, QStringLiteral("40"));
  toolbox::ZoomTabMouseUp(2);
  EXPECT_EQ(Caption(1), QStringLiteral("40\u00BA "));
  EXPECT_TRUE(redrawFields_.empty());
}

TEST_F(ZoomControlsTest, AnswersOutsideTheRangeKeepTheTabsValue) {
  // The bounds themselves are outside, as the prompt says; Cancel reads as 0.
  const std::optional<QString> refused[] = {QStringLiteral("200"), QStringLiteral("120"), QStringLiteral("0.01"),
                                           QStringLiteral("abc"), QString(), std::nullopt};
  for (const auto& answer : refused) {
    SCOPED_TRACE(answer.value_or(QStringLiteral("(cancel)")).toStdString());
    // Cleared for each answer, so that the check below sees the redraw of this round alone.
    redrawFields_.clear();
    SelectTab(3);
    prompts_.ExpectInput(kPrompt, kTitle, answer);
    toolbox::ZoomTabMouseUp(2);
    EXPECT_EQ(Caption(3), QStringLiteral("4\u00BA"));
    // A refused answer still redraws, with the tab's own 4 degrees, unlike a valid answer that
    // equals the tab's value.
    EXPECT_EQ(redrawFields_, std::vector<float>{4});
  }
  // Just inside both bounds.
  for (const char* accepted : {"0.02", "119.5"}) {
    // Tab 3 is still selected from the loop above.
    prompts_.ExpectInput(kPrompt, kTitle, QString::fromLatin1(accepted));
    toolbox::ZoomTabMouseUp(2);
    EXPECT_EQ(Caption(3), QString::fromLatin1(accepted) + QStringLiteral("\u00BA "));
  }
}

TEST_F(ZoomControlsTest, AHorizonQuarterShowsTheAllSkyViewAndTheExitRestoresAField) {
  core::CurrentChartState.FieldOfView = 10;
  SelectTab(7);
  toolbox::ZoomTabMouseUp(1);
  EXPECT_EQ(core::HorizonViewActive, -1);
  EXPECT_FLOAT_EQ(core::HorizonAzimuth, 0);
  EXPECT_FLOAT_EQ(core::HorizonAltitude, 5);
  // The all-sky field of 150 lies beyond the 120 that a custom tab may hold. The former field of
  // 10 is kept in both the saved and the last drawn state.
  EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 150);
  EXPECT_FLOAT_EQ(core::SavedChartState.FieldOfView, 10);
  EXPECT_FLOAT_EQ(core::LastDrawnChartState.FieldOfView, 10);
  EXPECT_EQ(FieldBox(), QStringLiteral("150"));
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("Option5(2)")), 1);
  EXPECT_EQ(skyDrawings_, 1);
  EXPECT_EQ(toolbox::ZoomStripTip, toolbox::kSkyViewTabTip);

  // A jump to Mars first leaves the all-sky view with 1 degree.
  toolbox::JumpListClick(2);
  // The exit takes its field from the selected tab, still 7, and not from the saved state; that
  // gives 1 degree rather than the earlier 10. The go-to fake has seen this 1, so the exit ran
  // before the jump.
  EXPECT_EQ(core::HorizonViewActive, 0);
  EXPECT_EQ(goTos_, std::vector<QString>{QStringLiteral("Mars")});
  EXPECT_EQ(goToFields_, std::vector<float>{1});
  EXPECT_EQ(picks_, std::vector<int>{0});
}

TEST_F(ZoomControlsTest, TheAllSkyExitNeverSetsAFieldOfZero) {
  struct Case {
    int tab;
    float field;
  };
  // Tabs 0 and 1 give back their own fields, 120 and 40; tabs 5, 6 and 9 are among those that end
  // at 1 degree.
  const Case cases[] = {{0, 120}, {1, 40}, {4, 1}, {5, 1}, {6, 1}, {9, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    SelectTab(c.tab);
    // Set again in each round, because the exit clears it and acts only while it is set.
    core::HorizonViewActive = -1;
    toolbox::AllSkyExit();
    EXPECT_EQ(core::HorizonViewActive, 0);
    EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, c.field);
    EXPECT_EQ(FieldBox(), core::GeneralNumberText(c.field));
  }
  // Outside the all-sky view it does nothing.
  core::CurrentChartState.FieldOfView = 33;
  toolbox::AllSkyExit();
  EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 33);
}

TEST_F(ZoomControlsTest, TheFullSkyTabHandsOverToTheSkyViewDirection) {
  std::vector<int> directions;
  // The hook refers to a local of this test, so it must not be called once the body has ended;
  // TearDown resets the hooks.
  core::Hooks().SkyView.SetSkyViewDirection = [&directions](core::SkyDirection direction) {
    directions.push_back(core::IndexOf(direction));
  };
  ToolboxControls().SetValue(QStringLiteral("Option5(3)"), 1);
  SelectTab(5);
  toolbox::ZoomTabMouseUp(1);
  EXPECT_EQ(directions, std::vector<int>{1});
  // The click moves the selection from option 3 to option 1, in step with the direction 1 that was
  // handed over.
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("Option5(1)")), 1);
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("Option5(3)")), 0);
}

TEST_F(ZoomControlsTest, TheZoomBarShowsItsFieldWhileDraggedAndAppliesItOnRelease) {
  core::CurrentChartState.DsoLevel = 2;
  // The field is e^(position / 10), so 23 gives e^2.3, written with 15 significant digits.
  // Scrolling fills the box and sets DsoLevel to 0, but sends no command.
  toolbox::ZoomBarScroll(23);
  // e^2.3 = 9.974182454814718.
  EXPECT_EQ(FieldBox(), QStringLiteral("9.97418245481472"));
  EXPECT_FLOAT_EQ(core::CurrentChartState.DsoLevel, 0);
  EXPECT_TRUE(commands_.empty());
  struct Case {
    int position;
    double field;
  };
  for (const Case& c : {Case{0, 1.0}, Case{10, 2.718281828459045}, Case{50, 148.4131591025766}}) {
    EXPECT_NEAR(toolbox::ZoomBarField(c.position), c.field, 1e-12);
  }

  // The change applies the field box only while redraws are enabled.
  core::CurrentChartState.RedrawEnabled = 0;
  toolbox::ZoomBarChange();
  EXPECT_TRUE(commands_.empty());
  core::CurrentChartState.RedrawEnabled = -1;
  toolbox::ZoomBarChange();
  // Exactly one command: the change made while redraws were disabled was dropped, not held back
  // for later.
  EXPECT_EQ(commands_, std::vector<int16_t>{-1});
}

TEST_F(ZoomControlsTest, TheJumpListHoldsItsLinesAndJumps) {
  const QStringList lines = toolbox::JumpListLines();
  EXPECT_EQ(lines, (QStringList{"Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto", "Sun",
                                "Moon", "Comets", "Asteroids", "Messier", "BestNGC", "H400", "CNames", "Stars",
                                "Constels", "BestDBL"}));
  for (int line = 0; line < 10; ++line) toolbox::JumpListClick(line);
  EXPECT_EQ(goTos_, (std::vector<QString>(lines.begin(), lines.begin() + 10)));
  EXPECT_EQ(picks_.size(), 10u);

  // Some text is put in the edit field first, so that its clearing by the click can be seen.
  ToolboxControls().SetText(QStringLiteral("Combo6"), QStringLiteral("Asteroids"));
  toolbox::JumpListClick(11);
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("SSTab1")), 3);
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("SSTab9")), 2);
  EXPECT_EQ(ToolboxControls().Text(QStringLiteral("Combo6")), QString());
  toolbox::JumpListClick(10);
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("SSTab9")), 1);

  std::vector<std::pair<int, int>> help;
  core::Hooks().Help.ShowHelpSection = [&help](int chapter, int section) { help.emplace_back(chapter, section); };
  for (int line = 12; line <= 18; ++line) toolbox::JumpListClick(line);
  EXPECT_EQ(help, (std::vector<std::pair<int, int>>{{22, 0}, {22, 1}, {22, 3}, {28, 0}, {21, 1}, {21, 2}, {24, 0}}));
  // No line selected: nothing.
  toolbox::JumpListClick(-1);
  // Still the ten jumps of the first loop, so neither the page lines, the help lines nor -1
  // started a go-to.
  EXPECT_EQ(goTos_.size(), 10u);
}

TEST_F(ZoomControlsTest, EnterInTheJumpListGoesToTheTypedName) {
  ToolboxControls().SetText(QStringLiteral("Combo6"), QStringLiteral("M 31"));
  // Key 65 is not Enter (13), so the typed name stays where it is and no command is sent.
  toolbox::JumpListKey(65);
  EXPECT_TRUE(commands_.empty());
  core::HorizonViewActive = -1;
  SelectTab(2);
  toolbox::JumpListKey(13);
  EXPECT_EQ(core::HorizonViewActive, 0);
  // Enter leaves the all-sky view first, and tab 2 supplies its 10 degrees.
  EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 10);
  EXPECT_EQ(ToolboxControls().Text(QStringLiteral("Text2(1)")), QStringLiteral("M 31"));
  EXPECT_EQ(ToolboxControls().Text(QStringLiteral("Combo6")), QString());
  // The name is moved to the name box and then sent off by the same command, -1, that the zoom bar
  // uses.
  EXPECT_EQ(commands_, std::vector<int16_t>{-1});
  EXPECT_EQ(picks_, std::vector<int>{0});
  // An empty edit field keeps the name box.
  toolbox::JumpListKey(13);
  EXPECT_EQ(ToolboxControls().Text(QStringLiteral("Text2(1)")), QStringLiteral("M 31"));
}

}  // namespace
}  // namespace toolboxtest
