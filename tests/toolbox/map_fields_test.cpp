// The navigation boxes: the coordinate forms Enter rewrites, what Enter does
// in each kind of box, the docked viewer's map click, zoom slider and mode
// list, and the name search started from the information panel's boxes.
#include "toolbox_fixture.h"

#include "astro/chart_projection.h"
#include "toolbox/map_fields.h"

#include <QTest>

namespace toolboxtest {
namespace {

using core::ToolboxControls;

// The index is the same number that ApplyMapField takes, so Box(14) names the control that
// ApplyMapField(14, 13) acts on.
QString Box(int i) { return core::ControlName(QStringLiteral("Text2"), i); }

// The hooks are replaced by recorders, so a test sees which calls a box asked for and in what
// number without a chart or viewer being drawn. Picks, viewer options and modes are kept as plain
// numbers; commands_ comes from the base fixture. The lists grow through a test unless it clears
// them.
class MapFieldsTest : public ToolboxTest {
 protected:
  void SetUp() override {
    ToolboxTest::SetUp();
    core::Hooks().Selection.SelectChartObject = [this](core::PickMode mode) { picks_.push_back(core::IndexOf(mode)); };
    core::Hooks().Viewer.ShowObjectViewer = [this](core::ViewerOption option, const QString&) {
      viewer_.push_back(core::IndexOf(option));
    };
    core::Hooks().ToolboxWindow.ViewerModeClick = [this](core::ViewerMode mode) { modeClicks_.push_back(core::IndexOf(mode)); };
    core::Hooks().Map.RedrawMainChart = [this](core::RedrawMode) { ++redraws_; };
  }
  // Also used for tab pages, where the value is the page index, and with 0 to untick.
  void Tick(const char* control, int value = 1) { ToolboxControls().SetValue(QString::fromLatin1(control), value); }

  std::vector<int> picks_;
  std::vector<int> viewer_;
  std::vector<int> modeClicks_;
  int redraws_ = 0;
};

TEST_F(MapFieldsTest, CoordinateBoxesAreRewrittenInTheirNormalForm) {
  struct Case {
    int box;
    const char* typed;
    const char* written;
  };
  // Right ascension is written as hours and minutes to a tenth, declination as a sign, degrees and
  // whole minutes. 5 59 59 is 59.98 minutes, which rounds to 60.0 and so becomes 06 00.0; -5 59 40
  // is 59.67 minutes and becomes -06 00. The sign has to come from the text: in "-0 30" the
  // degrees are zero and cannot carry it.
  const Case cases[] = {
      {0, "5.5", "05 30.0"},
      {0, "5 30 30", "05 30.5"},
      {0, "5 30", "05 30.0"},
      // Minutes that round to 60 are carried into the hours, and 24 h wraps.
      {0, "5 59 59", "06 00.0"},
      {0, "5.99999", "06 00.0"},
      {0, "23 59 59", "00 00.0"},
      {0, "  7 15  ", "07 15.0"},
      // Letters read as 0: the centre goes to 0 h.
      {0, "abc", "00 00.0"},
      {0, "", "00 00.0"},
      {14, "-12.25", "-12 15"},
      {14, "12 30", "+12 30"},
      {14, "-0 30", "-00 30"},
      {14, "-0.5", "-00 30"},
      {14, "+5 20 45", "+05 21"},
      {14, "-5 59 40", "-06 00"},
      {14, "x", "+00 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const QString typed = QString::fromLatin1(c.typed);
    const QString written = QString::fromLatin1(c.written);
    EXPECT_EQ(c.box == 0 ? toolbox::NormalizeTypedRa(typed) : toolbox::NormalizeTypedDec(typed), written);
  }
}

TEST_F(MapFieldsTest, EnterInACentreBoxRewritesBothAndGoesToThePosition) {
  ToolboxControls().SetText(Box(0), QStringLiteral("5 59 59"));
  ToolboxControls().SetText(Box(14), QStringLiteral("-0.5"));
  ToolboxControls().SetText(Box(1), QStringLiteral("M31"));
  // Starts on another page, so that the return to page 0 can be seen.
  Tick("SSTab1", 6);
  // Enter (key code 13) is pressed in the declination box alone, yet the right ascension box must
  // be rewritten too, because the position needs both.
  toolbox::ApplyMapField(14, 13);
  EXPECT_EQ(ToolboxControls().Text(Box(0)), QStringLiteral("06 00.0"));
  EXPECT_EQ(ToolboxControls().Text(Box(14)), QStringLiteral("-00 30"));
  // The old name no longer describes the centre, so a marker takes its place.
  EXPECT_EQ(ToolboxControls().Text(Box(1)), QStringLiteral("(RA/DEC)"));
  EXPECT_EQ(commands_, std::vector<int16_t>{-1});
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("SSTab1")), 0);
  EXPECT_TRUE(picks_.empty());
}

TEST_F(MapFieldsTest, OnlyEnterActsAndTheViewerZoomBoxDoesNothing) {
  Tick("SSTab1", 6);
  // 65 is the key code of the letter A, so this call is refused for its key and the next two for
  // their box.
  toolbox::ApplyMapField(2, 65);
  toolbox::ApplyMapField(9, 13);
  toolbox::ApplyMapField(21, 13);
  EXPECT_TRUE(commands_.empty());
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("SSTab1")), 6);
  // The site altitude on the setup tab applies and returns to " Main ".
  toolbox::ApplyMapField(19, 13);
  // The list was still empty above, so this one entry belongs to the altitude box.
  EXPECT_EQ(commands_, std::vector<int16_t>{-1});
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("SSTab1")), 0);
}

TEST_F(MapFieldsTest, EnterInTheNameBoxPicksTheObjectDockedOrNot) {
  toolbox::ApplyMapField(1, 13);
  EXPECT_EQ(commands_, std::vector<int16_t>{-1});
  EXPECT_EQ(picks_, std::vector<int>{0});
  EXPECT_TRUE(viewer_.empty());
  EXPECT_EQ(core::CurrentChartState.LayoutReady, -1);

  // Viewer ticked, not docked: the pick, then picture mode selected (its
  // handling runs) and the viewer shows the object.
  picks_.clear();
  Tick("Check1(4)");
  // Another mode is selected first, so that switching to mode 0 is a real change and runs its
  // handling once.
  Tick("Option7(1)");
  toolbox::ApplyMapField(1, 13);
  EXPECT_EQ(modeClicks_, std::vector<int>{0});
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("Option7(0)")), 1);
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("Option7(1)")), 0);
  EXPECT_EQ(viewer_, std::vector<int>{1});
  EXPECT_EQ(picks_, std::vector<int>{0});

  // Viewer docked as well: the object named is picked all the same, and the
  // viewer's page shows; a mode already selected runs no handling.
  picks_.clear();
  Tick("Check1(7)");
  Tick("SSTab7", 3);
  toolbox::ApplyMapField(1, 13);
  // This list was not cleared with picks_, so the single entry is the one from the step before and
  // no second click was added.
  EXPECT_EQ(modeClicks_, std::vector<int>{0});
  EXPECT_EQ(picks_, std::vector<int>{0});
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("SSTab7")), 0);
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("SSTab1")), 0);
}

TEST_F(MapFieldsTest, TheViewerFieldBoxSetsTheFieldOfTheSelectedMode) {
  ToolboxControls().SetText(Box(8), QStringLiteral("2,5"));
  toolbox::ApplyMapField(8, 13);
  // No mode is selected yet, so the typed field is stored nowhere and both fields keep their
  // starting values; the command is still sent.
  EXPECT_FLOAT_EQ(core::MapViewField, 0.5f);
  EXPECT_FLOAT_EQ(core::FindViewField, 30.0f);
  EXPECT_TRUE(modeClicks_.empty());
  EXPECT_EQ(commands_, std::vector<int16_t>{-1});

  Tick("Option7(1)");
  // The same text is applied again, now to the map field; the comma counts as a decimal point,
  // giving 2.5.
  toolbox::ApplyMapField(8, 13);
  EXPECT_FLOAT_EQ(core::MapViewField, 2.5f);
  EXPECT_EQ(modeClicks_, std::vector<int>{1});

  // The first mode is unticked by hand, so that just one is selected when the box is applied.
  Tick("Option7(1)", 0);
  Tick("Option7(2)");
  ToolboxControls().SetText(Box(8), QStringLiteral("12"));
  toolbox::ApplyMapField(8, 13);
  EXPECT_FLOAT_EQ(core::FindViewField, 12.0f);
  EXPECT_EQ(modeClicks_, (std::vector<int>{1, 2}));
}

TEST_F(MapFieldsTest, TheRotationBoxTurnsTheMapAndClearsZenith) {
  Tick("Check1(18)");
  ToolboxControls().SetText(Box(16), QStringLiteral("350"));
  ToolboxControls().SetText(Box(17), QStringLiteral("30"));
  toolbox::ApplyMapField(16, 13);
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("Check1(18)")), 0);
  // The value follows the rotation and wraps at a full circle: 30 + 350 = 380, which is 20.
  EXPECT_EQ(ToolboxControls().Text(Box(17)), QStringLiteral("20"));
  EXPECT_FLOAT_EQ(core::CurrentChartState.MapRotation, 350.0f);
  EXPECT_EQ(commands_, std::vector<int16_t>{-1});
}

TEST_F(MapFieldsTest, ThePanBoxesPanTheViewer) {
  std::vector<int> pans;
  core::Hooks().Viewer.ApplyViewerPan = [&pans](core::PanAxis axis) { pans.push_back(core::IndexOf(axis)); };
  toolbox::ApplyMapField(10, 13);
  toolbox::ApplyMapField(11, 13);
  EXPECT_EQ(pans, (std::vector<int>{0, 1}));
  EXPECT_EQ(viewer_, (std::vector<int>{0, 0}));
  EXPECT_TRUE(commands_.empty());
}

TEST_F(MapFieldsTest, AClickOnTheViewersMapRecentresAfterAPause) {
  std::vector<std::pair<float, float>> rendered;
  core::Hooks().Viewer.RenderMapView = [&rendered](float ra, float dec) { rendered.emplace_back(ra, dec); };
  core::DetailChartState.CentreRA = 5;
  core::DetailChartState.CentreDec = 20;
  // The projection must be set up after the centre is changed and before the conversion below,
  // which works out the expected position from it.
  astro::SetUpProjection(core::DetailChartState);
  float ra = 0;
  float dec = 0;
  astro::ChartToEquatorial(180.5f, 0.25f, ra, dec, core::DetailChartState);

  // The right button, and the picture mode, do nothing.
  Tick("Option7(1)");
  toolbox::ViewerMapClick(2, 180.5f, 0.25f);
  Tick("Option7(1)", 0);
  Tick("Option7(0)");
  toolbox::ViewerMapClick(1, 180.5f, 0.25f);
  // One check covers both refused clicks: either would have moved the centre to this right
  // ascension.
  EXPECT_NE(core::CurrentChartState.CentreRA, ra);

  Tick("Option7(0)", 0);
  Tick("Option7(2)");
  core::HorizonViewActive = -1;
  toolbox::ViewerMapClick(1, 180.5f, 0.25f);
  EXPECT_EQ(core::HorizonViewActive, 0);
  EXPECT_FLOAT_EQ(core::CurrentChartState.CentreRA, ra);
  // The right ascension is checked in the current state and the declination in the saved one, so
  // the click has to reach both.
  EXPECT_FLOAT_EQ(core::SavedChartState.CentreDec, dec);
  // Nothing is redrawn during the click itself; the redraw comes later, while qWaitFor runs the
  // event loop.
  EXPECT_EQ(redraws_, 0);
  EXPECT_TRUE(QTest::qWaitFor([this] { return redraws_ == 1; }));
  // Stops the test before the list is indexed, and shows that the refused clicks rendered nothing.
  ASSERT_EQ(rendered.size(), 1u);
  EXPECT_FLOAT_EQ(rendered[0].first, ra);
  EXPECT_FLOAT_EQ(rendered[0].second, dec);
}

TEST_F(MapFieldsTest, TheViewerZoomSliderResetsTheBaseFields) {
  // Both values differ from the base fields, so the reset shows.
  core::MapViewField = 3;
  core::FindViewField = 7;
  toolbox::ViewerZoomChanged();
  EXPECT_FLOAT_EQ(core::MapViewField, 0.5f);
  EXPECT_FLOAT_EQ(core::FindViewField, 30.0f);
  EXPECT_EQ(viewer_, std::vector<int>{0});
}

TEST_F(MapFieldsTest, TheViewerModeListSetsTheViewerAndItsMode) {
  struct Case {
    int line;
    int viewer;      // Check1(4) afterwards
    int mode;        // the selected Option7, -1 none changed
    int shows;       // ShowObjectViewer calls
  };
  const Case cases[] = {{0, 1, 0, 0}, {1, 1, 1, 0}, {2, 1, 2, 0}, {3, 1, 0, 1}, {4, 1, 0, 1}, {5, 0, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ToolboxControls().Clear();
    // The box starts opposite to the expected result, so each line has to change it.
    Tick("Check1(4)", c.line == 5 ? 1 : 0);
    viewer_.clear();
    toolbox::ViewerModeListClick(c.line);
    EXPECT_EQ(ToolboxControls().Value(QStringLiteral("Check1(4)")), c.viewer);
    for (int m = 0; m < 3; ++m) {
      // With mode -1 no index matches, so all three options must be off.
      EXPECT_EQ(ToolboxControls().Value(core::ControlName(QStringLiteral("Option7"), m)), m == c.mode ? 1 : 0);
    }
    EXPECT_EQ(static_cast<int>(viewer_.size()), c.shows);
  }
  // Without a selected line nothing changes.
  ToolboxControls().Clear();
  toolbox::ViewerModeListClick(-1);
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("Check1(4)")), 0);
}

TEST_F(MapFieldsTest, TypingInAnInformationBoxStartsANameSearch) {
  QString focused;
  core::Hooks().ToolboxWindow.FocusToolboxControl = [&focused](const QString& control) { focused = control; };
  ToolboxControls().SetText(Box(1), QStringLiteral("NGC 7000"));
  Tick("SSTab1", 1);
  int key = 77;
  toolbox::InfoBoxKey(0, key, QStringLiteral("M"), QStringLiteral("M 31"));
  // The key is passed by reference and set to 0, which marks it as used up; Enter further down
  // stays 13.
  EXPECT_EQ(key, 0);
  // The typed letter replaces the old name instead of being added to it.
  EXPECT_EQ(ToolboxControls().Text(Box(1)), QStringLiteral("M"));
  EXPECT_EQ(focused, Box(1));
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("SSTab1")), 0);
  EXPECT_TRUE(commands_.empty());

  // With "Circles" ticked, Enter in the name boxes goes to that name, keeps
  // the box's text and picks nothing.
  Tick("Check1(9)");
  key = 13;
  toolbox::InfoBoxKey(1, key, QStringLiteral("\r"), QStringLiteral("  M 31 "));
  EXPECT_EQ(key, 13);
  // The name comes from the information box, with the spaces around it removed.
  EXPECT_EQ(ToolboxControls().Text(Box(1)), QStringLiteral("M 31"));
  EXPECT_EQ(commands_, std::vector<int16_t>{-1});
  EXPECT_TRUE(picks_.empty());
}

}  // namespace
}  // namespace toolboxtest
