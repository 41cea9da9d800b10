// The apply of the toolbox's map boxes: the fields it copies, the root folder
// check and its message, the go-to of the name box, and the hooks the map
// registers.
#include "map_fixture.h"

#include "core/control_names.h"
#include "mapwin/main_chart.h"

#include <QDir>

namespace maptest {
namespace {

// Fills the toolbox boxes with values that differ from the chart state, so that each test can tell
// an applied field from an untouched one.
class ApplySettingsTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    BuildDatabase(QStringLiteral("GENERAL"),
                  {{"NGC 1952", "M 1", "SNREM", "05 34.5", "+22 01", "8.4", "Crab Nebula", "6'x4'"}});
    core::Hooks().ToolboxWindow.SetCentreBoxAlert = [this](bool alert) { alerts_.push_back(alert); };
    // A decimal comma is accepted: "12,5" has to arrive as 12.5.
    Controls().SetText(QStringLiteral("Text2(2)"), QStringLiteral("12,5"));
    Controls().SetText(QStringLiteral("Text2(3)"), QStringLiteral("1;4"));
    Controls().SetText(QStringLiteral("Text2(7)"), QStringLiteral(" 20.1'x15.1' "));
    Controls().SetText(QStringLiteral("Text2(4)"), QStringLiteral("(Auto)"));
    Controls().SetText(core::kLimitOffsetBox, QStringLiteral("0,5"));
    Controls().SetText(QStringLiteral("Text2(5)"), QStringLiteral("0.25"));
    Controls().SetText(QStringLiteral("Text2(6)"), QStringLiteral("5"));
    // Marker values: a go-to that succeeds replaces the click point with 180 and 0 and sets
    // LayoutReady to -1, so 10, 10 and 0 mean that none took place.
    chart::ClickX = 10;
    chart::ClickY = 10;
    core::CurrentChartState.LayoutReady = 0;
    // Starts away from 0, so that the 0 expected for "(Auto)" can only come from the apply.
    core::CurrentChartState.StarLimit = 9;
  }

  // Covers only the fields copied from the boxes, not the go-to, so the test with the invalid root
  // can use it too.
  void ExpectBoxesApplied() {
    const core::ChartState& s = core::CurrentChartState;
    EXPECT_FLOAT_EQ(s.FieldOfView, 12.5f);
    // The circles and the trimmed frame text are joined by "@" into one field.
    EXPECT_EQ(s.FieldFrameSpec, QStringLiteral("1;4@20.1'x15.1'"));
    EXPECT_EQ(s.StarLimit, 0);
    EXPECT_FLOAT_EQ(s.StarLimitOffset, 0.5f);
    EXPECT_FLOAT_EQ(s.StarSizeOffset, 0.25f);
    EXPECT_FLOAT_EQ(s.MagnitudeContrast, 5);
  }

  std::vector<bool> alerts_;
};

TEST_F(ApplySettingsTest, CopiesTheBoxesAndGoesToTheNamedTarget) {
  Controls().SetText(QStringLiteral("Text2(1)"), QStringLiteral("m 1"));
  view_.Visible = false;  // no drawing: the limit read stays to be seen
  mapwin::ApplyChartSettings();
  ExpectBoxesApplied();
  // 05 34.5 is hours and minutes: 5 + 34.5 / 60 = 5.575 hours.
  EXPECT_NEAR(core::CurrentChartState.CentreRA, 5 + 34.5 / 60, 1e-4);
  // The alert hook is called once, with false, when the root folder is valid.
  EXPECT_EQ(alerts_, (std::vector<bool>{false}));
  EXPECT_EQ(chart::ClickX, 180);
  EXPECT_EQ(chart::ClickY, 0);
  EXPECT_EQ(core::CurrentChartState.LayoutReady, -1);
}

TEST_F(ApplySettingsTest, FrameTextAndLimitVariants) {
  struct Case {
    const char* Circles;
    const char* Frame;
    const char* Limit;
    const char* Spec;
    float StarLimit;
  };
  // A frame box of blanks adds no "@", while empty circles still keep it before the frame. An
  // empty limit reads as 0.
  const Case cases[] = {{"1;4", "   ", "9,5", "1;4", 9.5f},
                        {"", "30'x20'", "(auto)", "@30'x20'", 0},  // only "(Auto)" exactly is the word
                        {"0.5", "", "", "0.5", 0}};
  view_.Visible = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Spec);
    Controls().SetText(QStringLiteral("Text2(3)"), QString::fromLatin1(c.Circles));
    Controls().SetText(QStringLiteral("Text2(7)"), QString::fromLatin1(c.Frame));
    Controls().SetText(QStringLiteral("Text2(4)"), QString::fromLatin1(c.Limit));
    mapwin::ApplyChartSettings();
    EXPECT_EQ(core::CurrentChartState.FieldFrameSpec, QString::fromLatin1(c.Spec));
    EXPECT_FLOAT_EQ(core::CurrentChartState.StarLimit, c.StarLimit);
  }
}

TEST_F(ApplySettingsTest, InvalidRootFolderIsReportedAndStopsBeforeTheGoTo) {
  core::CurrentChartState.RootFolder = folder_;  // no GENERAL database there
  // The current folder is tried when the root is invalid, so it must lack the database as well or
  // no message would appear.
  ASSERT_TRUE(QDir::setCurrent(catalogtest::FixtureRoot()));
  Controls().SetText(QStringLiteral("Text2(1)"), QStringLiteral("M 1"));
  const float centreRa = core::CurrentChartState.CentreRA;
  prompts_.ExpectMessage(QStringLiteral("Orvantix root folder not valid\r\nCorrect the location and try it again"),
                         QStringLiteral("Error"), platform::Buttons::Ok);
  mapwin::ApplyChartSettings();
  prompts_.VerifyDone();
  // The boxes are copied before the root check, so their values stay applied even though the apply
  // stops.
  ExpectBoxesApplied();
  EXPECT_EQ(alerts_, (std::vector<bool>{true}));
  // An exact comparison is right here, because the centre must not be written at all.
  EXPECT_EQ(core::CurrentChartState.CentreRA, centreRa);
  EXPECT_NE(core::CurrentChartState.CentreObjectName.trimmed(), QStringLiteral("NGC 1952"));
  EXPECT_EQ(chart::ClickX, 10);
  EXPECT_EQ(core::CurrentChartState.LayoutReady, 0);
  EXPECT_TRUE(view_.MainDrawings.empty());
}

TEST_F(ApplySettingsTest, CurrentFolderStandsInForAnInvalidRoot) {
  core::CurrentChartState.RootFolder = folder_;
  // Only the current folder holds the database now, and the apply has to take it over as the root.
  ASSERT_TRUE(QDir::setCurrent(root_));
  Controls().SetText(QStringLiteral("Text2(1)"), QStringLiteral("M 1"));
  mapwin::ApplyChartSettings();
  // File paths are made by appending to the root text, so the slash at its end is needed.
  EXPECT_TRUE(core::CurrentChartState.RootFolder.endsWith(u'/'));
  // Canonical paths are compared because one folder can be spelled in several ways, for example
  // through a symbolic link.
  EXPECT_EQ(QDir(core::CurrentChartState.RootFolder).canonicalPath(), QDir(root_).canonicalPath());
  // Object names are padded with blanks to 16 characters, and the comparison includes them.
  EXPECT_EQ(core::CurrentChartState.CentreObjectName, QStringLiteral("NGC 1952").leftJustified(16));
  EXPECT_EQ(view_.DrawnCount(), 1);
}

TEST_F(ApplySettingsTest, RegisteredHooksReachTheMap) {
  mapwin::RegisterMapHooks();
  ASSERT_TRUE(core::Hooks().Map.GoToObject);
  ASSERT_TRUE(core::Hooks().Map.RedrawMainChart);
  // The map's registration leaves this hook empty.
  EXPECT_FALSE(core::Hooks().SkyView.DrawHorizonView);
  // The go-to rewrites its argument in place, trimmed and in capitals, so it needs a variable and
  // not a literal.
  QString target = QStringLiteral(" ngc 1952 ");
  EXPECT_EQ(core::Hooks().Map.GoToObject(target), 1);
  EXPECT_EQ(target, QStringLiteral("NGC 1952"));
  core::Hooks().Map.RedrawMainChart(core::RedrawMode::Normal);
  // One drawing comes from the go-to and one from the redraw hook.
  EXPECT_EQ(view_.DrawnCount(), 2);
}

}  // namespace
}  // namespace maptest
