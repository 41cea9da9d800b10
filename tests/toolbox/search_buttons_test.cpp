// The toolbox's tool buttons Command6 without the window: the search boxes,
// the candidate steps, the orientation reset, the rotation tools, the flips,
// the hand pad, printing and the time set to now.
#include "toolbox_fixture.h"

#include "mapwin/tools_fixture.h"
#include "toolbox/map_switches.h"
#include "toolbox/search_buttons.h"

namespace toolboxtest {
namespace {

using namespace toolbox;

// Presses tool buttons by calling ToolButtonCommand with no window created, and judges each press
// by what it leaves behind: values and texts in the control store, flags in core, the focus
// requests in focus_, the pointer and caption in host_, and the command numbers in commands_. Each
// test first writes the controls the button reads, then presses, then checks. The store, the flags
// and the hooks are shared by the whole process, so SetUp resets the map tools and keys and
// TearDown detaches the host. Expected prompts must be announced before the press that raises
// them.
class SearchButtonsTest : public ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    mapwin::ResetMapTools();
    mapwin::ResetMapKeys();
    mapwin::SetMapToolHost(&host_);
    // Keeps each control name in the order asked, so a test can see both a missing focus request
    // and a repeated one.
    core::Hooks().ToolboxWindow.FocusToolboxControl = [this](const QString& control) { focus_ << control; };
  }
  void TearDown() override {
    // The map tools hold a pointer to host_, a member of this fixture, so it is taken away before
    // the fixture is destroyed.
    mapwin::SetMapToolHost(nullptr);
    // The candidate test switches to the all-sky view; left at -1 it would change how the buttons
    // act in the next test.
    core::HorizonViewActive = 0;
    ToolboxTest::TearDown();
  }
  static core::ToolboxControlStore& C() { return core::ToolboxControls(); }
  static QString Check1(int i) { return core::ControlName(QStringLiteral("Check1"), i); }

  maptest::FakeToolHost host_;
  QStringList focus_;
};

TEST_F(SearchButtonsTest, ClearEmptiesAllNineteenSearchBoxes) {
  for (int k = 0; k < 19; ++k) C().StoreText(core::ControlName(QStringLiteral("Text4"), k), QStringLiteral("x"));
  // Index 19 lies one past the last search box (18). Its text must survive, which catches a
  // clearing loop that runs one step too far.
  C().StoreText(QStringLiteral("Text4(19)"), QStringLiteral("other"));
  ToolButtonCommand(core::ToolButton::ClearSearch);
  for (int k = 0; k < 19; ++k) EXPECT_EQ(C().Text(core::ControlName(QStringLiteral("Text4"), k)), QString()) << k;
  EXPECT_EQ(C().Text(QStringLiteral("Text4(19)")), QStringLiteral("other"));
}

TEST_F(SearchButtonsTest, EveryButtonEndsWithTheKeyCapturePicture) {
  // With this caption the port counts as open, as the hand pad test shows, so no press is held up
  // by the closed-port message.
  C().StoreText(QStringLiteral("Command9(0)"), QStringLiteral("Disconnect"));
  for (int16_t index : {int16_t{1}, int16_t{9}, int16_t{10}, int16_t{12}, int16_t{14}, int16_t{15}, int16_t{99}}) {
    focus_.clear();
    ToolButtonCommand(index);
    EXPECT_EQ(focus_, QStringList{QStringLiteral("Picture4")}) << index;
  }
}

TEST_F(SearchButtonsTest, CandidateStepsSwitchToTheMainViewPage) {
  // With no candidates the steps only switch the toolbox's pages.
  for (core::ToolButton button : {core::ToolButton::PreviousCandidate, core::ToolButton::NextCandidate,
                                  core::ToolButton::PreviousCandidatePicture, core::ToolButton::NextCandidatePicture}) {
    // Both pages start away from 0 in each round, because the button before has already left them
    // at 0 and the checks would pass without a switch.
    C().StoreValue(QStringLiteral("SSTab1"), 3);
    C().StoreValue(QStringLiteral("SSTab7"), 2);
    ToolButtonCommand(button);
    EXPECT_EQ(C().Value(QStringLiteral("SSTab1")), 0) << core::IndexOf(button);
    EXPECT_EQ(C().Value(QStringLiteral("SSTab7")), 0) << core::IndexOf(button);
  }
  // In the all-sky view "<<" (the map's N) sets the time to now and ">>"
  // (the map's P) changes nothing.
  core::HorizonViewActive = -1;
  // Only commands sent in the all-sky view may count below. PreviousCandidate must add none, and
  // NextCandidate adds 16, the number the TimeNow button also sends.
  commands_.clear();
  ToolButtonCommand(core::ToolButton::PreviousCandidate);
  EXPECT_TRUE(commands_.empty());
  ToolButtonCommand(core::ToolButton::NextCandidate);
  EXPECT_EQ(commands_, std::vector<int16_t>{16});
}

TEST_F(SearchButtonsTest, OrientationResetUnticksFlipsAndZenithAndRedrawsUnrotated) {
  for (int box : {8, 18, 23}) C().StoreValue(Check1(box), 1);
  // The flags are set apart from the boxes, so the reset has to bring both back to 0; clearing
  // only the boxes or only the flags fails.
  core::CurrentDisplayOptions = core::DisplayOptions{1, 1, 1};
  C().StoreText(QStringLiteral("Text2(16)"), QStringLiteral("35"));
  C().StoreText(QStringLiteral("Text2(17)"), QStringLiteral("12"));
  core::CurrentChartState.MapRotation = 35;
  ToolButtonCommand(core::ToolButton::ResetOrientation);
  for (int box : {8, 18, 23}) EXPECT_EQ(C().Value(Check1(box)), 0) << box;
  EXPECT_EQ(core::CurrentDisplayOptions.FlipH, 0);
  EXPECT_EQ(core::CurrentDisplayOptions.FlipV, 0);
  EXPECT_EQ(core::CurrentDisplayOptions.Zenith, 0);
  EXPECT_EQ(C().Text(QStringLiteral("Text2(16)")), QStringLiteral("0"));
  EXPECT_EQ(C().Text(QStringLiteral("Text2(17)")), QStringLiteral("0"));
  EXPECT_EQ(core::CurrentChartState.MapRotation, 0);
  // Three boxes, two texts and the rotation change, yet the list must hold a single -1: one redraw
  // for the whole reset.
  EXPECT_EQ(commands_, std::vector<int16_t>{-1});
}

TEST_F(SearchButtonsTest, FlipButtonsTurnTheirBoxesOver) {
  // The member pointer names the flag that belongs to each box, so one loop can check both flips.
  // A flip goes 0 to 1 on the first press, is then forced to 2, and must fall to 0 on the second.
  const struct {
    core::ToolButton button;
    int box;
    int16_t core::DisplayOptions::*flag;
  } cases[] = {{core::ToolButton::FlipH, 8, &core::DisplayOptions::FlipH},
               {core::ToolButton::FlipV, 23, &core::DisplayOptions::FlipV}};
  for (const auto& c : cases) {
    ToolButtonCommand(c.button);
    EXPECT_EQ(C().Value(Check1(c.box)), 1) << c.box;
    EXPECT_EQ(core::CurrentDisplayOptions.*c.flag, 1);
    // Any value but clear becomes clear.
    C().StoreValue(Check1(c.box), 2);
    ToolButtonCommand(c.button);
    EXPECT_EQ(C().Value(Check1(c.box)), 0) << c.box;
    EXPECT_EQ(core::CurrentDisplayOptions.*c.flag, 0);
  }
}

TEST_F(SearchButtonsTest, PointerModeButtonSwapsTheRightClickMode) {
  // Only option 0 is stored beforehand, so the press has to write both options: 1 and unset become
  // 0 and 1, and the second press turns them back. Each press also sends one -1.
  C().StoreValue(QStringLiteral("Option10(0)"), 1);
  ToolButtonCommand(core::ToolButton::PointerMode);
  EXPECT_EQ(C().Value(QStringLiteral("Option10(0)")), 0);
  EXPECT_EQ(C().Value(QStringLiteral("Option10(1)")), 1);
  EXPECT_EQ(C().Text(QStringLiteral("Command6(7)")), QStringLiteral("Pointer_stars"));
  ToolButtonCommand(core::ToolButton::PointerMode);
  EXPECT_EQ(C().Value(QStringLiteral("Option10(0)")), 1);
  EXPECT_EQ(C().Text(QStringLiteral("Command6(7)")), QStringLiteral("Pointer_DSO"));
  EXPECT_EQ(commands_, (std::vector<int16_t>{-1, -1}));
}

TEST_F(SearchButtonsTest, RotationToolsTurnOnAndOffIndependently) {
  ToolButtonCommand(core::ToolButton::FrameRotation);
  EXPECT_EQ(core::CcdRotateToolActive, -1);
  EXPECT_EQ(host_.Pointer, mapwin::MapPointer::Frame);
  EXPECT_EQ(host_.Caption, kFrameRotationCaption);
  EXPECT_EQ(C().Text(QStringLiteral("Command6(8)")), QStringLiteral("FRAME2"));

  ToolButtonCommand(core::ToolButton::MapRotation);
  EXPECT_EQ(core::RotateToolActive, -1);
  EXPECT_EQ(core::CcdRotateToolActive, -1);  // the other tool stays on
  EXPECT_EQ(host_.Pointer, mapwin::MapPointer::Rotate);
  EXPECT_EQ(host_.Caption, kMapRotationCaption);
  EXPECT_EQ(C().Text(QStringLiteral("Command6(11)")), QStringLiteral("ROTATE_TOOL2"));

  // The second press ends each tool: the normal pointer, the closing caption,
  // the rotation line (and the frame lines) hidden.
  mapwin::MapOverlays& overlays = mapwin::Tools().Overlays;
  // The lines are made visible by hand so that hiding them can be seen. Line2 belongs to the frame
  // tool, which is still on, so ending the map rotation must hide Line1 alone.
  overlays.Line1.Visible = true;
  for (auto& line : overlays.Line2) line.Visible = true;
  ToolButtonCommand(core::ToolButton::MapRotation);
  EXPECT_EQ(core::RotateToolActive, 0);
  EXPECT_EQ(host_.Pointer, mapwin::MapPointer::Normal);
  EXPECT_EQ(host_.Caption, kEndOfRotationCaption);
  EXPECT_FALSE(overlays.Line1.Visible);
  EXPECT_TRUE(overlays.Line2[0].Visible);
  EXPECT_EQ(C().Text(QStringLiteral("Command6(11)")), QStringLiteral("ROTATE_TOOL1"));

  // Ending the map rotation has already set the normal pointer. Without this line the check for
  // Normal below would pass even if the frame tool never touched the pointer.
  host_.Pointer = mapwin::MapPointer::Frame;
  ToolButtonCommand(core::ToolButton::FrameRotation);
  EXPECT_EQ(core::CcdRotateToolActive, 0);
  EXPECT_EQ(host_.Pointer, mapwin::MapPointer::Normal);
  EXPECT_EQ(host_.Caption, kEndOfRotationCaption);
  for (const auto& line : overlays.Line2) EXPECT_FALSE(line.Visible);
  EXPECT_EQ(C().Text(QStringLiteral("Command6(8)")), QStringLiteral("FRAME1"));
}

TEST_F(SearchButtonsTest, HandPadNeedsAnOpenPort) {
  // The button's caption is the port's state: "Connect" means closed and "Disconnect" means open.
  // While it is closed the press only raises the message and Frame7 stays 0.
  C().StoreText(QStringLiteral("Command9(0)"), QStringLiteral("Connect"));
  C().StoreValue(QStringLiteral("Frame7"), 0);
  prompts_.ExpectMessage(QStringLiteral("The serial port should be activated first (LX200 tab)"),
                         QStringLiteral("Port is closed"), platform::Buttons::Ok);
  ToolButtonCommand(core::ToolButton::HandPad);
  EXPECT_EQ(C().Value(QStringLiteral("Frame7")), 0);

  C().StoreText(QStringLiteral("Command9(0)"), QStringLiteral("Disconnect"));
  ToolButtonCommand(core::ToolButton::HandPad);
  EXPECT_EQ(C().Value(QStringLiteral("Frame7")), 1);
  // With the port open each press turns Frame7 over, so the third press of the test hides the pad
  // again.
  ToolButtonCommand(core::ToolButton::HandPad);
  EXPECT_EQ(C().Value(QStringLiteral("Frame7")), 0);
}

TEST_F(SearchButtonsTest, PrintAndTimeNow) {
  std::vector<int> refreshes;
  core::Hooks().ToolboxPanels.RefreshQuickFinder = [&refreshes](int previousTab) { refreshes.push_back(previousTab); };
  ToolButtonCommand(core::ToolButton::Print);
  EXPECT_EQ(commands_, std::vector<int16_t>{13});

  // The Quick Finder's time plot follows only while the panel is deployed
  // and shows its "When" tab.
  const struct {
    // The second and third cases each break one of the two conditions, the "<<" caption of a
    // deployed panel and tab 3. Command 16 is sent in all three cases; only the first also
    // refreshes, passing the tab negated, 3 as -3.
    const char* label;
    int tab;
    bool refresh;
  } cases[] = {{"<<", 3, true}, {">>", 3, false}, {"<<", 2, false}};
  for (const auto& c : cases) {
    commands_.clear();
    refreshes.clear();
    C().StoreText(QStringLiteral("Label16"), QString::fromLatin1(c.label));
    C().StoreValue(QStringLiteral("SSTab10"), c.tab);
    ToolButtonCommand(core::ToolButton::TimeNow);
    EXPECT_EQ(commands_, std::vector<int16_t>{16});
    EXPECT_EQ(refreshes, c.refresh ? std::vector<int>{-3} : std::vector<int>{}) << c.label << c.tab;
  }
}

}  // namespace
}  // namespace toolboxtest
