// The navigator inset's handlers: the markers of the pointer, a click that
// recentres the main chart, a box that zooms it, and the keys.
#include "tools_fixture.h"

#include "core/text_helpers.h"
#include "mapwin/navigator_inset.h"

#include <gtest/gtest.h>

namespace {

using mapwin::kLeftButton;
using mapwin::kRightButton;

class FakeInsetView : public mapwin::InsetView {
 public:
  QSizeF InsetCaptionSize(const QString&) const override { return QSizeF(6, 1); }
  QSizeF InsetMarkerSize() const override { return QSizeF(2, 2); }
  QSizeF MapMarkerSize() const override { return QSizeF(1, 0.5); }
  void InsetOverlaysChanged() override { ++Repaints; }
  int Repaints = 0;
};

// The map is 80 x 60 chart degrees in an 800 x 600 pixel window (9000 twips
// high) at a field of 10 degrees: a drag of 1/9 degree is the zoom threshold.
class NavigatorInsetTest : public maptest::ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    mapwin::ResetNavigatorInset();
    mapwin::SetInsetView(&insetView_);
    host_.Inset = true;
    core::SavedChartState = core::CurrentChartState;
    core::LastDrawnChartState = core::CurrentChartState;
  }
  void TearDown() override {
    mapwin::SetInsetView(nullptr);
    mapwin::ResetNavigatorInset();
    ToolsTest::TearDown();
  }
  void InsetDown(int16_t button, float x, float y) { mapwin::InsetMouseDown(Args(button, 0, x, y)); }
  void InsetMove(int16_t button, int16_t shift, float x, float y) { mapwin::InsetMouseMove(Args(button, shift, x, y)); }
  void InsetUp(int16_t button, float x, float y) { mapwin::InsetMouseUp(Args(button, 0, x, y)); }
  static mapwin::InsetOverlays& Inset() { return mapwin::InsetControls(); }
  static void SkyOf(float x, float y, float& ra, float& dec) {
    astro::ChartToEquatorial(x, y, ra, dec, core::CurrentChartState);
  }

  FakeInsetView insetView_;
};

TEST_F(NavigatorInsetTest, HoverMarksThePointerOnBothCharts) {
  struct Case {
    float CentreDec;
    float X;
    float Y;
  };
  for (const Case& c : {Case{20, 181, 1}, Case{-20.5f, 180, 0}}) {
    SCOPED_TRACE(c.CentreDec);
    core::CurrentChartState.CentreDec = c.CentreDec;
    astro::SetUpProjection(core::CurrentChartState);
    InsetMove(0, 0, c.X, c.Y);
    float ra = 0;
    float dec = 0;
    SkyOf(c.X, c.Y, ra, dec);
    EXPECT_EQ(host_.Caption, QStringLiteral("Orvantix [AR,DEC]=[") + core::FormatSexagesimal(ra, 1) +
                                 QStringLiteral(",") + mapwin::InsetDeclinationText(dec) + QStringLiteral("]"));
    // The main chart's marker is centred on the same chart point.
    EXPECT_TRUE(Inset().Image3.Visible);
    EXPECT_FALSE(Inset().Image2.Visible);
    EXPECT_FLOAT_EQ(Inset().Image3.Left, c.X - 0.5f);
    EXPECT_FLOAT_EQ(Inset().Image3.Top, c.Y + 0.25f);
  }
  EXPECT_EQ(mapwin::InsetDeclinationText(-20.5f), QStringLiteral("-20:30.0"));
  EXPECT_EQ(mapwin::InsetDeclinationText(23.99999f), QStringLiteral("24:00.0"));
  EXPECT_EQ(mapwin::InsetDeclinationText(-0.5f), QStringLiteral("-00:30.0"));

  // The pointer over the main chart: the inset's marker shows instead.
  Move(0, 0, 182, 2);
  EXPECT_TRUE(Inset().Image2.Visible);
  EXPECT_FALSE(Inset().Image3.Visible);
  EXPECT_FLOAT_EQ(Inset().Image2.Left, 181);
  EXPECT_FLOAT_EQ(Inset().Image2.Top, 3);
  // Without the inset the map leaves the markers alone.
  host_.Inset = false;
  Inset().Image2.Visible = false;
  Move(0, 0, 182, 2);
  EXPECT_FALSE(Inset().Image2.Visible);
}

TEST_F(NavigatorInsetTest, AClickRecentresAndKeepsTheField) {
  core::CurrentChartState.StarLimit = 9;
  float ra = 0;
  float dec = 0;
  SkyOf(181, 1, ra, dec);
  InsetDown(kLeftButton, 181, 1);
  EXPECT_EQ(mapwin::DragState, 1);
  EXPECT_TRUE(Inset().Nav2.Visible);
  EXPECT_EQ(Inset().Nav1.Caption, QStringLiteral("[Move]"));
  EXPECT_EQ(Inset().Nav1.Colour, QColor(0, 255, 0));
  InsetUp(kLeftButton, 181, 1);
  const core::ChartState& s = core::CurrentChartState;
  EXPECT_FLOAT_EQ(s.CentreRA, ra);
  EXPECT_NEAR(s.CentreDec, dec, 1e-4);
  EXPECT_FLOAT_EQ(s.FieldOfView, 10);
  EXPECT_EQ(mapwin::DragState, -1);
  EXPECT_FLOAT_EQ(chart::ClickX, 180);
  EXPECT_FLOAT_EQ(chart::ClickY, 0);
  EXPECT_FALSE(Inset().Nav2.Visible);
  EXPECT_FALSE(Inset().Nav1.Visible);
  EXPECT_EQ(view_.DrawnCount(), 1);
  // The chart was drawn with the automatic limit, as a fresh drawing there is.
  const float used = s.StarLimitUsed;
  EXPECT_NE(used, 9);
  core::CurrentChartState.StarLimit = 0;
  mapwin::RedrawMainChart();
  EXPECT_FLOAT_EQ(s.StarLimitUsed, used);
}

TEST_F(NavigatorInsetTest, ABoxZoomsAndRecentres) {
  struct Case {
    const char* What;
    float ReleaseY;  // the press is at (181, 1)
    float Field;
    const char* Caption;
    QColor Colour;
  };
  const std::vector<Case> cases = {
      {"downward by a 2-degree box zooms in to 2 degrees", 0, 2, "[Zoom in: 2.00\u00BA]", QColor(255, 255, 255)},
      {"upward by the same box from 10 degrees gives 50", 2, 50, "[Zoom out: 50.00\u00BA]", QColor(255, 0, 0)},
      {"a field above 150 is held at 150", 1.2f, 150, "[Zoom out: 250.00\u00BA]", QColor(255, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    core::ChartState& s = core::CurrentChartState;
    s.CentreRA = 6;
    s.CentreDec = 20;
    s.FieldOfView = 10;
    s.DsoLevel = 2;
    astro::SetUpProjection(s);
    float ra = 0;
    float dec = 0;
    SkyOf(181, 1, ra, dec);
    InsetDown(kLeftButton, 181, 1);
    InsetMove(kLeftButton, 0, 181, c.ReleaseY);
    const float hh = std::fabs(c.ReleaseY - 1);
    EXPECT_FLOAT_EQ(Inset().Nav2.Height, 2 * hh);
    EXPECT_FLOAT_EQ(Inset().Nav2.Width, 2 * hh * 80 / 60);
    EXPECT_FLOAT_EQ(Inset().Nav2.Left, 181 - hh * 80 / 60);
    EXPECT_FLOAT_EQ(Inset().Nav2.Top, 1 + hh);
    EXPECT_FLOAT_EQ(Inset().Nav1.Top, 1 + hh + 1);
    EXPECT_EQ(Inset().Nav1.Caption, QString::fromUtf8(c.Caption));
    EXPECT_EQ(Inset().Nav1.Colour, c.Colour);
    EXPECT_EQ(Inset().Nav2.Colour, c.Colour);
    InsetUp(kLeftButton, 181, c.ReleaseY);
    EXPECT_NEAR(s.FieldOfView, c.Field, c.Field * 1e-5);
    EXPECT_FLOAT_EQ(s.CentreRA, ra);
    EXPECT_NEAR(s.CentreDec, dec, 1e-4);
    EXPECT_FLOAT_EQ(s.DsoLevel, 0);
    EXPECT_FALSE(Inset().Nav2.Visible);
  }
}

TEST_F(NavigatorInsetTest, CrossingThePressPointSwitchesTheZoom) {
  InsetDown(kLeftButton, 181, 1);
  InsetMove(kLeftButton, 0, 181, 0.5f);
  EXPECT_EQ(mapwin::DragState, 1);
  EXPECT_EQ(Inset().Nav1.Colour, QColor(255, 255, 255));
  InsetMove(kLeftButton, 0, 181, 1.5f);
  EXPECT_EQ(mapwin::DragState, -1);
  EXPECT_EQ(Inset().Nav1.Colour, QColor(255, 0, 0));
  // Closer than the threshold (0.05 degree is 45 twips here): a move.
  InsetMove(kLeftButton, 0, 181, 1.05f);
  EXPECT_EQ(mapwin::DragState, 2);
  EXPECT_EQ(Inset().Nav1.Caption, QStringLiteral("[Move]"));
  EXPECT_EQ(Inset().Nav1.Colour, QColor(0, 255, 0));
  // A held key leaves the box as it is.
  InsetMove(kLeftButton, mapwin::kShiftKey, 181, 3);
  EXPECT_EQ(mapwin::DragState, 2);
  InsetUp(kLeftButton, 181, 1.05f);
  EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 10);
}

TEST_F(NavigatorInsetTest, OnlyLeftReleasesAct) {
  // A right press does nothing; a right release after a left drag leaves the
  // gesture alone.
  InsetDown(kRightButton, 181, 1);
  EXPECT_EQ(mapwin::DragState, 0);
  InsetDown(kLeftButton, 181, 1);
  InsetMove(kLeftButton, 0, 181, 2);
  InsetUp(kRightButton, 181, 2);
  EXPECT_EQ(mapwin::DragState, -1);  // still the zoom-out drag
  EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 10);
  EXPECT_EQ(view_.DrawnCount(), 0);
  // A left release far from a press that drew no box is a move, not a zoom
  // by a box of height 0.
  InsetDown(kLeftButton, 181, 1);
  InsetUp(kLeftButton, 181, 5);
  EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 10);
  EXPECT_EQ(view_.DrawnCount(), 1);
}

TEST_F(NavigatorInsetTest, JJumpsToTheNameBoxAndOtherKeysHideTheInset) {
  QStringList focused;
  core::Hooks().ToolboxWindow.FocusToolboxControl = [&](const QString& control) { focused << control; };
  mapwin::InsetKeyDown(mapwin::kKeyJ, 0);
  EXPECT_EQ(focused, QStringList{QStringLiteral("Text2(1)")});
  EXPECT_TRUE(host_.Inset);
  mapwin::InsetKeyDown(65, 0);
  EXPECT_FALSE(host_.Inset);
}

}  // namespace
