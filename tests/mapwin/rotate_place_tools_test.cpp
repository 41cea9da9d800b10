// The rotate-map and frame-rotation tools, placing the toolbox, the telescope
// target icon, background-picture reference points, the outline editor's
// clicks and the approach of the window edges.
#include "tools_fixture.h"

#include "astro/angles.h"
#include "chart/outline_overlay.h"
#include "core/display_options.h"

namespace maptest {
namespace {

using mapwin::kLeftButton;
using mapwin::kRightButton;

class RotateTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    core::Hooks().ToolboxWindow.ToolboxCommand = [this](core::ToolboxCommandId command) {
      commands_.push_back(core::IndexOf(command));
    };
  }
  std::vector<int> commands_;
};

// The angle the rotation box shows while dragging is the rotation the chart
// gets, and the pointed direction ends up at the top of the chart.
TEST_F(RotateTest, ShownAngleIsTheChartsRotation) {
  struct Case {
    float StartRotation;
    float X, Y;
  };
  const Case cases[] = {{0, 181, 0}, {0, 180, -2}, {30, 179, 1}, {300, 182, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.StartRotation << " " << c.X << "," << c.Y);
    core::CurrentChartState.MapRotation = c.StartRotation;
    core::RotateToolActive = -1;
    chart::ClickX = 180;
    chart::ClickY = 0;
    float ra = 0;
    float dec = 0;
    astro::ChartToEquatorial(c.X, c.Y, ra, dec, core::CurrentChartState);
    // The release clears the zenith mode.
    Controls().SetValue(QStringLiteral("Check1(18)"), 1);
    // The press stops at its guard: the angle is measured from the centre.
    Down(kLeftButton, 0, c.X, c.Y);
    EXPECT_FLOAT_EQ(chart::ClickX, 180);
    Move(0, 0, c.X, c.Y);
    EXPECT_TRUE(host_.Caption.startsWith(QStringLiteral("ROTATE TOOL - ")));
    EXPECT_TRUE(Overlays().Line1.Visible);
    EXPECT_FLOAT_EQ(Overlays().Line1.X1, 180);
    const QString shown = Controls().Text(QStringLiteral("Text2(16)"));
    Up(kLeftButton, 0, c.X, c.Y);
    EXPECT_EQ(shown, core::Format(core::CurrentChartState.MapRotation, u"##0"));
    EXPECT_EQ(Controls().Text(QStringLiteral("Text2(16)")), shown);
    EXPECT_EQ(core::RotateToolActive, 0);
    EXPECT_EQ(host_.Caption, QStringLiteral("(End of rotation)"));
    EXPECT_EQ(Controls().Value(QStringLiteral("Check1(18)")), 0);
    EXPECT_EQ(commands_.back(), -1);
    // The sky point under the pointer now lies straight above the centre.
    float x = 0;
    float y = 0;
    astro::EquatorialToMainChart(ra, dec, x, y);
    EXPECT_NEAR(x, 180, 1e-3);
    EXPECT_GT(y, 0);
  }
}

TEST_F(RotateTest, RightClickAppliesTheRotationToo) {
  core::RotateToolActive = -1;
  Up(kRightButton, 0, 181, 0);
  EXPECT_EQ(core::RotateToolActive, 0);
  EXPECT_NEAR(core::CurrentChartState.MapRotation, 90, 1e-3);
}

TEST_F(RotateTest, FrameRotationToolDrawsAndApplies) {
  core::CcdRotateToolActive = -1;
  std::vector<float> frames;
  core::Hooks().ToolboxPanels.DrawFieldFrame = [&](float angle) { frames.push_back(angle); };
  Move(0, 0, 180, -1);  // below the centre: PA 180
  EXPECT_EQ(Controls().Text(QStringLiteral("Text2(17)")), QStringLiteral("180"));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_NEAR(frames[0], 180, 1e-3);
  EXPECT_TRUE(host_.Caption.startsWith(QStringLiteral("CCD FRAME - ")));
  Overlays().Line2[0].Visible = true;
  Up(kLeftButton, 0, 180, -1);
  EXPECT_EQ(core::CcdRotateToolActive, 0);
  EXPECT_EQ(host_.Caption, QStringLiteral("(End of CCD rotation)"));
  EXPECT_FALSE(Overlays().Line2[0].Visible);
  EXPECT_EQ(commands_, std::vector<int>{-1});
  EXPECT_FLOAT_EQ(core::CurrentChartState.MapRotation, 0);
}

// A release that ends either rotation tool, with any button, gives the tool's
// toolbox button its picture for "off" again.
TEST_F(RotateTest, TheReleaseTurnsTheToolsButtonOff) {
  struct Case {
    int16_t* Flag;
    const char* Button;
    const char* OnPicture;
    const char* OffPicture;
    int16_t MouseButton;
  };
  const Case cases[] = {
      {&core::RotateToolActive, "Command6(11)", "ROTATE_TOOL2", "ROTATE_TOOL1", kLeftButton},
      {&core::RotateToolActive, "Command6(11)", "ROTATE_TOOL2", "ROTATE_TOOL1", kRightButton},
      {&core::CcdRotateToolActive, "Command6(8)", "FRAME2", "FRAME1", kLeftButton},
      {&core::CcdRotateToolActive, "Command6(8)", "FRAME2", "FRAME1", kRightButton},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Button << " " << c.MouseButton);
    const QString button = QString::fromLatin1(c.Button);
    Controls().SetText(button, QString::fromLatin1(c.OnPicture));
    *c.Flag = -1;
    Move(0, 0, 181, 1);
    Up(c.MouseButton, 0, 181, 1);
    EXPECT_EQ(*c.Flag, 0);
    EXPECT_EQ(Controls().Text(button), QString::fromLatin1(c.OffPicture));
  }
}

TEST_F(ToolsTest, ToolboxPlacing) {
  QRect toolbox(0, 0, 200, 300);
  core::Hooks().Program.ToolboxFrame = [&] { return std::optional<QRect>(toolbox); };
  core::Hooks().Program.MoveToolbox = [&](int left, int top) { toolbox.moveTo(left, top); };
  host_.Frame = QRect(100, 0, 800, 600);
  core::ToolboxPlacing = -1;
  Down(kLeftButton, 0, 150, 20);
  EXPECT_EQ(mapwin::DragState, 0);
  Move(kLeftButton, 0, 150, 20);
  EXPECT_TRUE(Overlays().Shape1.Visible);
  EXPECT_FLOAT_EQ(Overlays().Shape1.Width, 20);   // 200 / 800 of 80 units
  EXPECT_FLOAT_EQ(Overlays().Shape1.Height, 30);  // 300 / 600 of 60 units
  // The caption's lower edge is the frame's top edge (chart y grows upwards).
  EXPECT_FLOAT_EQ(Overlays().Label1.Left, 150);
  EXPECT_FLOAT_EQ(Overlays().Label1.Top, 21);
  // Released near the top of the map: the toolbox stays 500 twips below the
  // top of the screen.
  Up(kLeftButton, 0, 150, 29.9f);
  EXPECT_EQ(toolbox.left(), 200);
  EXPECT_EQ(toolbox.top(), 33);
  EXPECT_EQ(core::ToolboxPlacing, 0);
  EXPECT_FALSE(Overlays().Shape1.Visible);
  // Lower down it goes where the box was.
  core::ToolboxPlacing = -1;
  Up(kLeftButton, 0, 140, 20);
  EXPECT_EQ(toolbox.topLeft(), QPoint(100, 100));
}

TEST_F(ToolsTest, TargetIconFollowsTheFirstMovement) {
  mapwin::Tools().TargetIconDragging = -1;
  Down(kLeftButton, 0, 180, 0);
  EXPECT_EQ(mapwin::DragState, 0);
  Move(kLeftButton, 0, 181, 1);
  EXPECT_EQ(mapwin::Tools().TargetIconDragging, 0);
  float ra = 0;
  float dec = 0;
  astro::ChartToEquatorial(181, 1, ra, dec, core::CurrentChartState);
  EXPECT_EQ(Controls().Text(QStringLiteral("Text5(3)")), core::FormatSexagesimal(ra, 10));
  EXPECT_EQ(Controls().Text(QStringLiteral("Text5(4)")), core::FormatSexagesimal(dec, 11));
  // A release with no movement between only ends the drag.
  mapwin::Tools().TargetIconDragging = -1;
  Up(kLeftButton, 0, 181, 1);
  EXPECT_EQ(mapwin::Tools().TargetIconDragging, 0);
  EXPECT_EQ(view_.DrawnCount(), 0);
}

TEST_F(ToolsTest, ReferencePoints) {
  core::CurrentChartState.BackgroundImageMode = -1;
  // No option selected: "Atlas-1".
  Up(kLeftButton, 0, 181, 1);
  EXPECT_EQ(mapwin::ReferencePoints[0].Set, -1);
  EXPECT_FLOAT_EQ(mapwin::ReferencePoints[0].X, 181);
  EXPECT_TRUE(Overlays().Shape3[0].Visible);
  EXPECT_EQ(Overlays().Label4[0].Caption, QStringLiteral("Atlas-1"));
  EXPECT_FALSE(Overlays().Line4[0].Visible);
  Controls().SetValue(QStringLiteral("Option6(1)"), 1);
  Up(kLeftButton, 0, 183, 2);
  EXPECT_EQ(mapwin::ReferencePoints[1].Set, -1);
  EXPECT_TRUE(Overlays().Line4[0].Visible);
  EXPECT_EQ(Overlays().Line4[0].Colour, QColor(255, 128, 0));
  EXPECT_EQ(Controls().Value(QStringLiteral("Command2(11)")), 1);
  EXPECT_EQ(Controls().Value(QStringLiteral("Command2(22)")), 0);
  Controls().SetValue(QStringLiteral("Option6(1)"), 0);
  Controls().SetValue(QStringLiteral("Option6(2)"), 1);
  Up(kLeftButton, 0, 175, 2);
  Controls().SetValue(QStringLiteral("Option6(2)"), 0);
  Controls().SetValue(QStringLiteral("Option6(3)"), 1);
  Up(kLeftButton, 0, 176, 3);
  EXPECT_TRUE(Overlays().Line4[1].Visible);
  EXPECT_EQ(Controls().Value(QStringLiteral("Command2(22)")), 1);
  // A right click sets nothing, and nothing redraws.
  mapwin::ReferencePoints = {};
  Controls().SetValue(QStringLiteral("Option6(3)"), 0);
  Up(kRightButton, 0, 181, 1);
  EXPECT_EQ(mapwin::ReferencePoints[0].Set, 0);
  EXPECT_EQ(view_.DrawnCount(), 0);
}

TEST_F(ToolsTest, OutlineEditorClicks) {
  Controls().SetValue(QStringLiteral("SSTab1"), 7);
  Controls().SetValue(QStringLiteral("SSTab5"), 4);
  Controls().SetValue(QStringLiteral("SSTab13"), 2);
  Controls().SetValue(QStringLiteral("Option17(1)"), 1);
  std::vector<int> operations;
  core::Hooks().Map.OutlineEditorOperation = [&](core::OutlineOperation op, float, float) {
    operations.push_back(core::IndexOf(op));
  };
  chart::ResetOutlinePath();
  chart::OutlinePath.CurrentPoint = 3;
  // An empty outline: point 0 becomes current, then the operation runs.
  Down(kRightButton, 0, 181, 1);
  EXPECT_FLOAT_EQ(chart::OutlinePath.CurrentPoint, 0);
  EXPECT_EQ(host_.Pointer, mapwin::MapPointer::Default);
  Up(kRightButton, 0, 181, 1);
  EXPECT_EQ(operations, std::vector<int>{1});
  // With points, the nearest to the click becomes current.
  const float places[][2] = {{6, 20}, {6.1f, 21}, {5.9f, 19}};
  chart::OutlinePath.PointCount = 3;
  for (int i = 0; i < 3; ++i) {
    chart::OutlinePath.Points[static_cast<size_t>(i + 1)] = chart::OutlinePoint{places[i][0], places[i][1]};
  }
  float dec = 21;
  float x = 0;
  float y = 0;
  astro::EquatorialToMainChart(6.1f, dec, x, y);
  Down(kRightButton, 0, x + 0.1f, y);
  EXPECT_FLOAT_EQ(chart::OutlinePath.CurrentPoint, 2);
  chart::ResetOutlinePath();
}

// What the user sees once the pointer reaches a border of the map: at the
// left and bottom borders the toolbox; at the top and right borders, and so
// in the top-left corner, the map as the active window with the toolbox out
// of sight and the information card gone; in the middle nothing changes.
TEST_F(ToolsTest, EdgeApproach) {
  enum class Toolbox { Unchanged, Shown, Hidden };
  struct Case {
    const char* What;
    float X, Y;
    Toolbox After;
    bool MapActive;
  };
  // 10 pixels a degree: 40 twips is 0.27 degree from an edge.
  const Case cases[] = {
      {"middle", 180, 0, Toolbox::Unchanged, false},
      {"left edge", 140.1f, 0, Toolbox::Shown, false},
      {"bottom edge", 180, -29.9f, Toolbox::Shown, false},
      {"top edge", 180, 29.9f, Toolbox::Hidden, true},
      {"right edge", 219.9f, 0, Toolbox::Hidden, true},
      {"top-left corner", 140.1f, 29.9f, Toolbox::Hidden, true},
  };
  bool toolboxShown = false;
  core::Hooks().ToolboxWindow.ShowToolbox = [&toolboxShown] { toolboxShown = true; };
  core::Hooks().ToolboxWindow.HideToolbox = [&toolboxShown] { toolboxShown = false; };
  for (const Case& c : cases) {
    for (const bool shownBefore : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.What << (shownBefore ? ", toolbox shown" : ", toolbox hidden"));
      toolboxShown = shownBefore;
      host_.Active = false;
      Overlays().Label2Visible = true;
      Move(0, 0, c.X, c.Y);
      EXPECT_EQ(toolboxShown, c.After == Toolbox::Unchanged ? shownBefore : c.After == Toolbox::Shown);
      EXPECT_EQ(host_.Active, c.MapActive);
      EXPECT_EQ(Overlays().Label2Visible, !c.MapActive);
    }
  }
}

}  // namespace
}  // namespace maptest
