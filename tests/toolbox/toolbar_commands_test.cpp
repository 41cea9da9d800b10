// The toolbar's commands without the window: the zoom, fine zoom, zoom swap,
// pan and rotation arithmetic, the navigator and object-list panels with
// their refusals, and the telescope, observing-list and output-list buttons.
#include "astro/angles.h"
#include "catalog/active_object.h"
#include "catalog/record_helpers.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_keys.h"
#include "mapwin/chart_centre.h"
#include "mapwin/map_tools.h"
#include "mapwin/map_view.h"
#include "platform/recording_surface.h"
#include "support/scripted_prompts.h"
#include "toolbox/obj_info.h"
#include "toolbox/toolbar_commands.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#ifdef ORVANTIX_HAVE_ERFA
#include <erfa.h>
#endif

namespace toolboxtest {
namespace {

using core::ToolboxControls;
using toolbox::ToolbarCommand;

// Map window reduced to what the commands ask of it. There is no inset surface, and the drawing
// and caption calls are dropped, so tests read results from the chart state and the logs rather
// than from a picture.
class FakeView : public mapwin::MapView {
 public:
  bool IsVisible() const override { return true; }
  QSize OuterSize() const override { return Outer; }
  platform::DrawingSurface& ChartSurface() override { return Surface; }
  platform::DrawingSurface* InsetSurface() override { return nullptr; }
  void MainChartDrawn(const chart::ChartDrawing&) override {}
  void InsetDrawn(const chart::ChartDrawing&) override {}
  void SetCaption(const QString&) override {}
  void ShowPointerLabel(const QString&) override {}

  // Kept public so that a test can change it. The pan step is the field divided by this height: a
  // field of 10 degrees over 500 pixels gives 0.02 degrees. A size of 0 by 0 plays the part of a
  // missing map window.
  QSize Outer{700, 500};
  platform::RecordingSurface Surface{700, 500};
};

// The inset, list and line setters write straight to public members, so a test can both preset a
// panel's state and read what a command left there. Calls without a lasting state go to Log
// instead.
class FakeHost : public mapwin::MapToolHost {
 public:
  mapwin::ScaleRect Scale() const override { return {}; }
  QRect OuterFrame() const override { return {}; }
  QSizeF CaptionSize(const QString&) const override { return {}; }
  bool Enabled() const override { return MapEnabled; }
  bool InsetVisible() const override { return Inset; }
  void SetInsetVisible(bool visible) override { Inset = visible; }
  bool ObjectListVisible() const override { return List; }
  void SetObjectListVisible(bool visible) override { List = visible; }
  void SetObjectListLines(const QStringList& lines) override { ListLines = lines; }
  void HidePointerMarks() override { Log << QStringLiteral("marks hidden"); }
  void SetPointer(mapwin::MapPointer) override {}
  void SetCaption(const QString&) override {}
  void BringToFront() override { Log << QStringLiteral("map to front"); }
  void TakeFocus() override { Log << QStringLiteral("map focus"); }
  void ClearChart() override {}
  QImage BackgroundPicture() const override { return {}; }
  void OverlaysChanged() override {}

  // While this is false the toolbox must stay where it is, because hiding it would leave the user
  // with a map that takes no input.
  bool MapEnabled = true;
  bool Inset = false;
  bool List = false;
  QStringList ListLines;
  // Separate from the fixture's log_. The order of calls within each log is checked, but the order
  // between a host call and a hook call is not visible.
  QStringList Log;
};

// The commands work on process-wide state: chart state, control values, active object and hooks.
// Every test therefore starts from a full reset, and the hooks append to log_ in call order, which
// lets a test compare the whole sequence at once.
class ToolbarCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A root folder of the test's own: the commands may write beside it.
    ASSERT_TRUE(root_.isValid());
    // The current directory belongs to the process, so it is put back in TearDown. That happens
    // before the members are destroyed, and so before root_ deletes its folder.
    savedCurrent_ = QDir::currentPath();
    core::StartupRootChoice = core::RootFolderChoice{};
    // The choice must be in place before SetDefaults runs, as the defaults are set up with this
    // folder as the root.
    core::StartupRootChoice.overrideFolder = root_.path();
    ASSERT_TRUE(core::SetDefaults());
    // Has to come before the assignments further down, which would otherwise be wiped out again.
    core::ResetHooks();
    ToolboxControls().Clear();
    catalog::ResetActiveObject();
    mapwin::ResetMapTools();
    mapwin::ResetMapKeys();
    // This flag uses -1 for on and 0 for off. The tests set -1 to make the all-sky view the one on
    // show.
    core::HorizonViewActive = 0;
    core::ToolboxPlacing = 0;
    mapwin::SetMapView(&view_);
    mapwin::SetMapToolHost(&host_);
    core::AppHooks& h = core::Hooks();
    // The mode is logged by its number, so "redraw 0" and "redraw -1" in the expectations are two
    // different redraw modes, not a count or a result.
    h.Map.RedrawMainChart = [this](core::RedrawMode mode) { log_ << QStringLiteral("redraw %1").arg(core::IndexOf(mode)); };
    h.SkyView.DrawHorizonView = [this] { log_ << QStringLiteral("sky view"); };
    h.ToolboxWindow.ToolboxCommand = [this](core::ToolboxCommandId command) {
      log_ << QStringLiteral("command %1").arg(core::IndexOf(command));
    };
    h.ToolboxWindow.FocusToolboxControl = [this](const QString& control) { log_ << QStringLiteral("focus ") + control; };
    h.ToolboxWindow.ShowToolbox = [this] { log_ << QStringLiteral("toolbox shown"); };
    h.ToolboxWindow.HideToolbox = [this] { log_ << QStringLiteral("toolbox hidden"); };
  }
  // The view and host pointers and the hooks' captured this all refer to the fixture. They are
  // dropped here, while it still exists, so nothing global is left pointing at a destroyed object.
  void TearDown() override {
    mapwin::SetMapView(nullptr);
    mapwin::SetMapToolHost(nullptr);
    core::ResetHooks();
    ToolboxControls().Clear();
    core::HorizonViewActive = 0;
    QDir::setCurrent(savedCurrent_);
    core::StartupRootChoice = core::RootFolderChoice{};
  }
  // A reference to the live global state, not a copy: assignments through it are what the next
  // command sees.
  core::ChartState& State() { return core::CurrentChartState; }
  // After the Clear in SetUp a box that nothing has written reads as empty, which compares equal
  // to QString().
  QString Box(const char* name) const { return ToolboxControls().Text(QString::fromLatin1(name)); }

  QTemporaryDir root_;
  QString savedCurrent_;
  testsupport::ScopedScriptedPrompts prompts_;
  FakeView view_;
  FakeHost host_;
  QStringList log_;
};

// --- arithmetic ---------------------------------------------------------------

TEST(ToolbarArithmetic, ZoomStaysWithinHalfADegreeAndOneHundredFifty) {
  struct Case {
    float Field;
    bool In;
    float Expected;
  };
  // The factor is 1.33 and the limits are applied after it. Zooming in from 0.5 would give 0.376
  // and is raised back to 0.5; zooming out from 150 would give 199.5 and is lowered back to 150,
  // so both limits are fixed points.
  const std::vector<Case> cases = {
      {0.6f, true, 0.5f},                            // 0.451 is raised to 0.5
      {0.5f, true, 0.5f},
      {10.0f, true, static_cast<float>(10.0 / 1.33)},
      {120.0f, false, 150.0f},                       // 159.6 is lowered to 150
      {150.0f, false, 150.0f},
      {10.0f, false, static_cast<float>(10.0 * 1.33)},
  };
  for (const Case& c : cases) {
    const float got = c.In ? toolbox::ZoomedInField(c.Field) : toolbox::ZoomedOutField(c.Field);
    EXPECT_FLOAT_EQ(got, c.Expected) << c.Field << (c.In ? " in" : " out");
  }
}

TEST(ToolbarArithmetic, FineZoomHasNoBounds) {
  float field = 0.5f;
  // Each step multiplies by 0.998, and ten of them take 0.5 to about 0.4901, below the limit of
  // the coarse zoom. The result is compared with a tolerance because rounding in single precision
  // builds up over the steps.
  for (int i = 0; i < 10; ++i) field = toolbox::FineZoomedField(field, true);
  EXPECT_NEAR(field, 0.5 * std::pow(0.998, 10), 1e-6);
  EXPECT_LT(field, 0.5f);
  float wide = 150.0f;
  // One step outward is a factor of 1.002: 150 x 1.002 = 150.3, past the upper limit of the coarse
  // zoom.
  wide = toolbox::FineZoomedField(wide, false);
  EXPECT_NEAR(wide, 150.3, 1e-4);
}

TEST(ToolbarArithmetic, ZoomSwapTakesTheStoredFieldFartherAway) {
  struct Case {
    float Field, Z1, Z2, Expected;
  };
  // The stored value with the larger distance from the current field wins, and a tie goes to the
  // first. For 31 the distances to 60 and 2 are both 29, so the answer is 60. For 0.9 they are 0.9
  // to the empty box and 1.1 to 2, so the answer is 2.
  const std::vector<Case> cases = {
      {60, 60, 2, 2},    // at the first field: the second
      {2, 60, 2, 60},    // and back
      {31, 60, 2, 60},   // equally far from both: the first box
      {2, 0, 2, 0},      // an empty first box reads as 0 ...
      {1, 0, 2, 0},      // ... and wins while the field is at least as close to the second
      {0.9f, 0, 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toolbox::SwappedField(c.Field, c.Z1, c.Z2), c.Expected) << c.Field << " " << c.Z1 << " " << c.Z2;
  }
  // At most two decimals are written, trailing zeros are dropped and the decimal point stays even
  // after a whole number. 0.125 is exact in binary, so it is a true half and shows that halves
  // round up to 0.13.
  EXPECT_EQ(toolbox::SwappedFieldText(2), QStringLiteral("2."));
  EXPECT_EQ(toolbox::SwappedFieldText(60), QStringLiteral("60."));
  EXPECT_EQ(toolbox::SwappedFieldText(1.5f), QStringLiteral("1.5"));
  EXPECT_EQ(toolbox::SwappedFieldText(0.125f), QStringLiteral("0.13"));
}

TEST(ToolbarArithmetic, RotationStepsAQuarterDegreeWithoutWrapping) {
  EXPECT_EQ(toolbox::RotatedMap(0, true), -0.25f);
  EXPECT_EQ(toolbox::RotatedMap(0, false), 0.25f);
  float rotation = 0;
  // A quarter is exact in binary, so 1440 additions give exactly 360 and an exact comparison is
  // right. The value is not folded back to 0 after a full turn.
  for (int i = 0; i < 1440; ++i) rotation = toolbox::RotatedMap(rotation, false);
  EXPECT_EQ(rotation, 360.0f);
}

// --- navigation commands --------------------------------------------------------

TEST_F(ToolbarCommandsTest, ZoomButtonsRedrawTheChartOrTheAllSkyView) {
  State().FieldOfView = 0.6f;
  ToolbarCommand(core::ToolbarButton::ZoomIn);
  EXPECT_EQ(State().FieldOfView, 0.5f);
  // The focus moves to the tab strip before the chart is drawn. Comparing the whole log also shows
  // that the coarse zoom sends no toolbox command, unlike the fine zoom.
  EXPECT_EQ(log_, (QStringList{"focus SSTab1", "redraw 0"}));
  EXPECT_EQ(Box("Text2(2)"), QString());  // no box is written
  log_.clear();
  // With the flag set the same buttons must draw the sky view in place of the chart, and must
  // leave the flag as it was.
  core::HorizonViewActive = -1;
  State().FieldOfView = 120;
  ToolbarCommand(core::ToolbarButton::ZoomOut);
  EXPECT_EQ(State().FieldOfView, 150.0f);
  EXPECT_EQ(log_, (QStringList{"focus SSTab1", "sky view"}));
  EXPECT_EQ(core::HorizonViewActive, -1);
}

// Each step keeps the field to the thousandths the field box shows of it:
// 10 x 1.33^3 is 23.52637, shown and drawn as 23.526.
TEST_F(ToolbarCommandsTest, ZoomStepsKeepTheFieldInThousandths) {
  State().FieldOfView = 10;
  // Rounding happens at each step, so the next step starts from the rounded value: 13.3, then
  // 17.689, then 23.52637 cut to 23.526. The exact comparison holds because the stored field is
  // the float nearest to the three-decimal number.
  for (const float expected : {13.3f, 17.689f, 23.526f}) {
    ToolbarCommand(core::ToolbarButton::ZoomOut);
    EXPECT_EQ(State().FieldOfView, expected);
  }
  // 23.526 / 1.33 is 17.68872, which rounds to 17.689, so here one step back returns to the
  // earlier field in spite of the rounding.
  ToolbarCommand(core::ToolbarButton::ZoomIn);
  EXPECT_EQ(State().FieldOfView, 17.689f);
}

TEST_F(ToolbarCommandsTest, FineZoomWritesTheFieldBoxAndAppliesIt) {
  State().FieldOfView = 10;
  ToolbarCommand(core::ToolbarButton::FineZoomIn);
  EXPECT_EQ(Box("Text2(2)"), QStringLiteral("9.98"));
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("SSTab1")), 7);
  // There is no redraw entry: the fine zoom hands over to the toolbox command instead of calling
  // the redraw hook itself. The command hook only logs here, so the new field in the state does
  // not depend on a toolbox window answering.
  EXPECT_EQ(log_, (QStringList{"focus SSTab1", "command -1"}));
  ToolbarCommand(core::ToolbarButton::FineZoomOut);
  // The step starts from 9.98 and gives 9.99996. The field is not rounded to thousandths as in the
  // coarse zoom, which would have made it 10 again.
  EXPECT_EQ(State().FieldOfView, static_cast<float>(static_cast<double>(9.98f) * 1.002));
}

TEST_F(ToolbarCommandsTest, ZoomSwapAlternatesBetweenTheSwapBoxes) {
  ToolboxControls().SetText(QStringLiteral("Text2(12)"), QStringLiteral("60"));
  ToolboxControls().SetText(QStringLiteral("Text2(13)"), QStringLiteral("2,5"));  // a decimal comma reads too
  State().FieldOfView = 60;
  // Set to a nonzero level so that its reset to 0 by the swap can be seen.
  State().DsoLevel = 2;
  ToolbarCommand(core::ToolbarButton::ZoomSwap);
  EXPECT_EQ(State().FieldOfView, 2.5f);
  EXPECT_EQ(State().DsoLevel, 0);
  EXPECT_EQ(Box("Text2(2)"), QStringLiteral("2.5"));
  // The focus goes to the tab strip at the end, after the fields are applied.
  EXPECT_EQ(log_, (QStringList{"command -1", "focus SSTab1"}));
  // Now 2.5 is the current field and 60 lies farther away, so the same button returns to the start
  // without any record of which box was used last.
  ToolbarCommand(core::ToolbarButton::ZoomSwap);
  EXPECT_EQ(State().FieldOfView, 60.0f);
  EXPECT_EQ(Box("Text2(2)"), QStringLiteral("60."));
  EXPECT_EQ(Box("Text2(12)"), QStringLiteral("60"));  // the swap boxes keep their text
}

TEST_F(ToolbarCommandsTest, RotationUnticksZenithAndWritesTheRotationBox) {
  // Ticked beforehand, since the map cannot keep the zenith up and also hold a rotation set by
  // hand.
  ToolboxControls().SetValue(QStringLiteral("Check1(18)"), 1);
  ToolbarCommand(core::ToolbarButton::RotateClockwise);
  EXPECT_EQ(State().MapRotation, -0.25f);
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("Check1(18)")), 0);
  EXPECT_EQ(Box("Text2(16)"), QStringLiteral("-0.25"));
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("SSTab1")), 7);
  EXPECT_EQ(log_, (QStringList{"focus SSTab1", "command -1"}));
  State().MapRotation = 0;
  // The command adds its quarter degree to the state each time, so the sum stays exact through all
  // 1440 presses. The rotation box shows "360" without the trailing point that the swapped field
  // text carries.
  for (int i = 0; i < 1440; ++i) ToolbarCommand(core::ToolbarButton::RotateAnticlockwise);
  EXPECT_EQ(State().MapRotation, 360.0f);
  EXPECT_EQ(Box("Text2(16)"), QStringLiteral("360"));
}

// The angular distance between two places (hours, degrees), in degrees.
double Separation(double ra1, double dec1, double ra2, double dec2) {
  // Turns degrees into radians. Right ascension comes in hours and needs the further factor of 15.
  const double k = M_PI / 180;
#ifdef ORVANTIX_HAVE_ERFA
  // Takes longitude and latitude of the first place, then of the second, all in radians, and
  // returns radians.
  return eraSeps(ra1 * 15 * k, dec1 * k, ra2 * 15 * k, dec2 * k) / k;
#else
  const double c = std::sin(dec1 * k) * std::sin(dec2 * k) +
                   std::cos(dec1 * k) * std::cos(dec2 * k) * std::cos((ra1 - ra2) * 15 * k);
  // Rounding can push the cosine of two nearly equal places just past 1, where acos would return
  // NaN and spoil every comparison made with it.
  return std::acos(std::clamp(c, -1.0, 1.0)) / k;
#endif
}

TEST_F(ToolbarCommandsTest, PanStepsOnePixelOfTheMapWindow) {
  // A field of 10 degrees on a map 500 pixels high: each step is 0.02 degrees
  // on the chart plane, along right ascension for left and right and along
  // declination for up and down.
  struct Case {
    core::ToolbarButton Button;
    bool AlongDeclination;
    double DecChange;
  };
  const std::vector<Case> cases = {{core::ToolbarButton::PanLeft, false, 0},
                                   {core::ToolbarButton::PanRight, false, 0},
                                   {core::ToolbarButton::PanUp, true, 0.02},
                                   {core::ToolbarButton::PanDown, true, -0.02}};
  for (const Case& c : cases) {
    // Each pan moves the centre, so every case sets the whole starting position again. A mark at
    // 180, 0 is the chart's own centre, meaning that the pan starts there.
    State().FieldOfView = 10;
    State().CentreRA = 6;
    State().CentreDec = 20;
    State().MapRotation = 0;
    State().MarkX = 180;
    State().MarkY = 0;
    // Must follow any change to the centre made directly in the state; otherwise the projection
    // would still belong to the previous case.
    mapwin::SetProjectionCentre();
    log_.clear();
    ToolbarCommand(c.Button);
    // Measured on the sphere because a step sideways is small in hours: at declination 20, 0.02
    // degrees is about 0.0014 hours. The tolerance is one hundredth of the step.
    EXPECT_NEAR(Separation(6, 20, State().CentreRA, State().CentreDec), 0.02, 2e-4) << core::IndexOf(c.Button);
    if (c.AlongDeclination) {
      EXPECT_NEAR(State().CentreDec - 20, c.DecChange, 2e-4) << core::IndexOf(c.Button);
      EXPECT_NEAR(State().CentreRA, 6, 1e-4) << core::IndexOf(c.Button);
    } else {
      // Along the chart's x axis; the projection works in single precision.
      EXPECT_NEAR(State().CentreDec, 20, 2e-3) << core::IndexOf(c.Button);
    }
    // Panning leaves the catalogue object behind: the new centre becomes a custom active object,
    // and the name and position boxes must show the texts of that same record.
    EXPECT_EQ(catalog::ActiveObject.Name1, QStringLiteral("[Custom]"));
    EXPECT_EQ(Box("Text2(1)"), QStringLiteral("[Custom]"));
    EXPECT_EQ(Box("Text2(0)"), catalog::ActiveObject.RaText);
    EXPECT_EQ(Box("Text2(14)"), catalog::ActiveObject.DecText);
    // The mark must be back at the centre, or the next pan would start from the old mark.
    EXPECT_EQ(State().MarkX, 180.0f);
    EXPECT_EQ(State().MarkY, 0.0f);
    EXPECT_EQ(log_, (QStringList{"focus SSTab1", "redraw 0"}));
  }
  // Left and right go opposite ways.
  State().CentreRA = 6;
  // The product of the two shifts is negative only if they have opposite signs, so this does not
  // fix which button raises right ascension. A start at 6 h keeps both results far from the wrap
  // at 0 h.
  State().CentreDec = 20;
  mapwin::SetProjectionCentre();
  ToolbarCommand(core::ToolbarButton::PanLeft);
  const float left = State().CentreRA;
  State().CentreRA = 6;
  State().CentreDec = 20;
  mapwin::SetProjectionCentre();
  ToolbarCommand(core::ToolbarButton::PanRight);
  EXPECT_LT((left - 6) * (State().CentreRA - 6), 0);
}

TEST_F(ToolbarCommandsTest, PanStartsFromTheMarkedPoint) {
  State().FieldOfView = 10;
  State().CentreRA = 6;
  State().CentreDec = 20;
  State().MarkX = 179;  // a tool left a mark one degree off the centre
  State().MarkY = 0;
  mapwin::SetProjectionCentre();
  ToolbarCommand(core::ToolbarButton::PanUp);
  // The mark lies one degree along x and the step 0.02 degrees across it, so the new centre is
  // about 1.0002 degrees from the old one.
  EXPECT_NEAR(Separation(6, 20, State().CentreRA, State().CentreDec), std::hypot(1.0, 0.02), 0.01);
  EXPECT_EQ(State().MarkX, 180.0f);
}

TEST_F(ToolbarCommandsTest, PanWrapsRightAscensionAndStopsAtThePole) {
  // Right ascension stays within 0..24 hours on either side of 0 h.
  std::vector<float> ras;
  for (core::ToolbarButton button : {core::ToolbarButton::PanLeft, core::ToolbarButton::PanRight}) {
    State().FieldOfView = 10;
    // 0.0001 h is less than one step, which is about 0.00135 h at declination 10. One of the two
    // buttons therefore crosses 0 h and must come out just below 24, at about 23.9988; taking the
    // larger result avoids assuming which.
    State().CentreRA = 0.0001f;
    State().CentreDec = 10;
    mapwin::SetProjectionCentre();
    ToolbarCommand(button);
    EXPECT_GE(State().CentreRA, 0.0f);
    EXPECT_LE(State().CentreRA, 24.0f);
    ras.push_back(State().CentreRA);
  }
  EXPECT_GT(std::max(ras[0], ras[1]), 23.99f);
  // Near the pole the declination never passes 90.
  for (int i = 0; i < 5; ++i) {
    State().FieldOfView = 10;
    // 0.02 degrees up from here would be 90.015. The lower bound of 89.9 makes sure that the
    // centre stays by the pole instead of being thrown elsewhere.
    State().CentreDec = 89.995f;
    mapwin::SetProjectionCentre();
    ToolbarCommand(core::ToolbarButton::PanUp);
    EXPECT_LE(State().CentreDec, 90.0f);
    EXPECT_GE(State().CentreDec, 89.9f);
  }
}

TEST_F(ToolbarCommandsTest, PanWithTheAllSkyViewRedrawsIt) {
  core::HorizonViewActive = -1;
  State().FieldOfView = 10;
  State().CentreRA = 12;
  State().CentreDec = 0;
  mapwin::SetProjectionCentre();
  ToolbarCommand(core::ToolbarButton::PanDown);
  EXPECT_NE(State().CentreDec, 0.0f);
  EXPECT_EQ(log_.last(), QStringLiteral("sky view"));
}

TEST_F(ToolbarCommandsTest, PanWithoutAMapWindowDoesNothing) {
  // A map without height has no degrees per pixel, so no step can be worked out. Only the centre
  // and the redraw are checked, since the focus may still move.
  view_.Outer = QSize(0, 0);
  State().CentreRA = 6;
  ToolbarCommand(core::ToolbarButton::PanLeft);
  EXPECT_EQ(State().CentreRA, 6.0f);
  EXPECT_FALSE(log_.contains(QStringLiteral("redraw 0")));
}

TEST_F(ToolbarCommandsTest, ACustomCentreNearZeroKeepsItsPlace) {
  // An exponent form cut to the field width would read back as 1.2345 degrees.
  mapwin::MoveChartCentre(6.5f, 1.234567e-5f);
  // The text is padded to six characters, and a value this small is written as plain zero rather
  // than with an exponent.
  EXPECT_EQ(catalog::ActiveObject.DecText, QStringLiteral("+0    "));
  float ra = 0;
  float dec = 0;
  // Reads the position back from the record's texts, the way other code would recover it, so the
  // check covers writing and parsing together.
  catalog::ParseRecordRaDec(catalog::ActiveObject, ra, dec);
  EXPECT_NEAR(dec, 0, 1e-4);
  EXPECT_NEAR(ra, 6.5, 1e-4);
}

TEST_F(ToolbarCommandsTest, HideToolboxActsOnlyWhileTheMapIsEnabled) {
  host_.MapEnabled = false;
  ToolbarCommand(20);
  // Nothing at all may happen in this state, not even the move of the focus that otherwise comes
  // first.
  EXPECT_TRUE(log_.isEmpty());
  EXPECT_TRUE(host_.Log.isEmpty());
  host_.MapEnabled = true;
  ToolbarCommand(16);
  // The toolbox stays in front of its map: it goes out of sight.
  EXPECT_EQ(log_, (QStringList{"focus SSTab1", "toolbox hidden"}));
  EXPECT_EQ(host_.Log, (QStringList{"map to front", "map focus"}));
}

TEST_F(ToolbarCommandsTest, IndicesOutsideTheToolbarDoNothing) {
  State().FieldOfView = 10;
  // One below the range, one just past the highest button used here, 46, and one far outside. The
  // empty log shows that the index is checked before the focus is moved.
  for (int16_t index : {int16_t{-1}, int16_t{47}, int16_t{1000}}) ToolbarCommand(index);
  EXPECT_TRUE(log_.isEmpty());
  EXPECT_EQ(State().FieldOfView, 10.0f);
  EXPECT_FALSE(toolbox::ToolbarTargetReady(47));
  EXPECT_FALSE(toolbox::ToolbarTargetReady(-1));
}

TEST_F(ToolbarCommandsTest, MaximiseAndCloseGoToTheirWindows) {
  core::Hooks().Program.SwitchMapWindowMaximized = [this] { log_ << QStringLiteral("maximise"); };
  core::Hooks().Program.CloseToolbox = [this] { log_ << QStringLiteral("close"); };
  State().LayoutReady = 0;
  ToolbarCommand(core::ToolbarButton::Maximise);
  EXPECT_EQ(State().LayoutReady, -1);
  ToolbarCommand(core::ToolbarButton::Close);
  // Maximising brings the toolbox back into view afterwards, as the map window may have covered
  // it; closing must not show it again.
  EXPECT_EQ(log_, (QStringList{"focus SSTab1", "maximise", "toolbox shown", "focus SSTab1", "close"}));
}

// --- panels ----------------------------------------------------------------------

TEST_F(ToolbarCommandsTest, NavigatorShowsWithARedrawAndHidesWithout) {
  // The copy differs from the live state in two fields, so the state coming back when the
  // navigator closes can be told apart from the state simply staying unchanged.
  core::SavedChartState = State();
  core::SavedChartState.FieldOfView = 33;
  core::SavedChartState.EquatorialGrid = -1;
  ToolbarCommand(core::ToolbarButton::Navigator);
  EXPECT_TRUE(host_.Inset);
  EXPECT_EQ(log_, (QStringList{"redraw -1", "toolbox shown", "focus Picture4"}));
  EXPECT_EQ(host_.Log, QStringList{"marks hidden"});
  // The option of the other panel is selected.
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("Option2(0)")), 1);
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("Option2(1)")), 0);
  log_.clear();
  ToolbarCommand(core::ToolbarButton::Navigator);
  EXPECT_FALSE(host_.Inset);
  EXPECT_EQ(log_, (QStringList{"toolbox shown", "focus Picture4"}));
  EXPECT_EQ(State().FieldOfView, 33.0f);  // the main chart's state is back
  // The saved flag of -1 comes back as 1, so after the restore this setting must not be compared
  // with -1.
  EXPECT_EQ(State().EquatorialGrid, 1);
}

TEST_F(ToolbarCommandsTest, NavigatorAndObjectListExcludeEachOther) {
  core::Hooks().Selection.FillChartObjectList = [] { return QStringList{"M 31", "M 32"}; };
  // Set directly on the host, as if the list had been opened earlier, so that the navigator
  // command has something to close.
  host_.List = true;
  ToolbarCommand(core::ToolbarButton::Navigator);
  EXPECT_FALSE(host_.List);
  EXPECT_TRUE(host_.Inset);

  log_.clear();
  ToolbarCommand(core::ToolbarButton::ObjectList);
  EXPECT_FALSE(host_.Inset);
  EXPECT_TRUE(host_.List);
  EXPECT_EQ(host_.ListLines, (QStringList{"M 31", "M 32"}));
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("Option2(1)")), 1);
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("Option2(0)")), 0);
  EXPECT_EQ(log_, (QStringList{"toolbox shown", "focus Picture4"}));  // no redraw

  // Emptied so that a refill would show: closing the list must not ask for the objects again.
  host_.ListLines.clear();
  ToolbarCommand(core::ToolbarButton::ObjectList);
  EXPECT_FALSE(host_.List);
  EXPECT_TRUE(host_.ListLines.isEmpty());
}

TEST_F(ToolbarCommandsTest, PanelsAreRefusedWhileTheAllSkyViewShows) {
  core::HorizonViewActive = -1;
  // Open beforehand to show that the refusal works both ways: the list command neither opens nor
  // closes the panel while the all-sky view is up.
  host_.List = true;
  prompts_.ExpectMessage(QStringLiteral("Navigator is only valid for normal maps"), QStringLiteral("Not available"),
                         platform::Buttons::Ok);
  prompts_.ExpectMessage(QStringLiteral("Deep Sky Objects in the field is only valid for normal maps"),
                         QStringLiteral("Not available"), platform::Buttons::Ok);
  ToolbarCommand(core::ToolbarButton::Navigator);
  ToolbarCommand(core::ToolbarButton::ObjectList);
  EXPECT_TRUE(host_.List);
  EXPECT_FALSE(host_.Inset);
  EXPECT_TRUE(log_.isEmpty());
  EXPECT_TRUE(host_.Log.isEmpty());
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("Option2(0)")), 0);
}

// --- other buttons ---------------------------------------------------------------

TEST_F(ToolbarCommandsTest, TelescopeButtonIsRefusedWhileThePortIsClosed) {
  core::Hooks().Telescope.TelescopeCommand = [this](core::TelescopeCommandId command) {
    log_ << QStringLiteral("telescope %1").arg(core::IndexOf(command));
  };
  prompts_.ExpectMessage(QStringLiteral("The serial port should be activated first (LX200 tab)"),
                         QStringLiteral("Port is closed"), platform::Buttons::Ok);
  ToolbarCommand(core::ToolbarButton::Telescope);
  EXPECT_EQ(log_, QStringList{"focus Picture4"});
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("Check6")), 0);

  // With the port open, the first press sets the target icon, the second slews.
  log_.clear();
  // The command learns that the port is open from this button's caption, so changing the caption
  // would also change when the telescope can be used.
  ToolboxControls().SetText(QStringLiteral("Command9(0)"), QStringLiteral("Disconnect"));
  ToolbarCommand(core::ToolbarButton::Telescope);
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("Check6")), 1);
  EXPECT_EQ(log_, QStringList{"focus Picture4"});
  // Check6 is what tells the two presses apart: it is already 1, so this press sends the telescope
  // command. The log still holds the first press's focus entry.
  ToolbarCommand(core::ToolbarButton::Telescope);
  EXPECT_EQ(log_, (QStringList{"focus Picture4", "telescope 2", "focus Picture4"}));
}

TEST_F(ToolbarCommandsTest, AddToListWithTheAllSkyViewAddsNothingAndRedrawsIt) {
  // Appending a list to the log adds one entry for each line, so the size checked below counts
  // lines, not calls of the hook.
  core::Hooks().Planner.AppendObservingList = [this](const QStringList& lines) { log_ << lines; };
  core::HorizonViewActive = -1;
  ToolbarCommand(core::ToolbarButton::AddToList);
  EXPECT_FALSE(log_.contains(QStringLiteral("redraw 0")));
  EXPECT_EQ(log_.first(), QStringLiteral("focus SSTab1"));
  EXPECT_EQ(log_.last(), QStringLiteral("sky view"));
  EXPECT_TRUE(ToolboxControls().Lines(QStringLiteral("Prog")).isEmpty());

  // On the chart the active object becomes a line of the list.
  core::HorizonViewActive = 0;
  log_.clear();
  catalog::ActiveObject.Name1 = QStringLiteral("NGC 7000");
  ToolbarCommand(core::ToolbarButton::AddToList);
  ASSERT_EQ(log_.size(), 5);
  // The catalogue prefix is shortened on the way into the list: "NGC 7000" becomes "N7000".
  EXPECT_TRUE(log_[1].startsWith(QStringLiteral("N7000"))) << log_[1].toStdString();
  EXPECT_EQ(log_.last(), QStringLiteral("redraw 0"));
  // The short list's row comes from the list itself, not from the command.
  EXPECT_TRUE(ToolboxControls().Lines(QStringLiteral("Prog")).isEmpty());
}

TEST_F(ToolbarCommandsTest, DeployShowsTheOutputListInTheClipboardViewer) {
  struct Shown {
    QStringList Lines;
    int Selected;
    QString Caption;
  };
  std::vector<Shown> shown;
  // The hook holds a reference to a local vector, so it may be called only within this test;
  // TearDown then drops it.
  core::Hooks().Help.ShowClipboardList = [&shown](const QStringList& lines, int selected, const QString& caption) {
    shown.push_back({lines, selected, caption});
  };
  // An empty list is still shown, with no lines and a selection of -1, rather than being refused.
  ToolbarCommand(core::ToolbarButton::DeployOutput);
  ToolboxControls().SetLines(QStringLiteral("List4"), {"AND GALXY M31", "AND GALXY M32"});
  ToolboxControls().SetValue(QStringLiteral("List4"), 1);
  ToolbarCommand(core::ToolbarButton::DeployOutput);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown[0].Lines.isEmpty());
  EXPECT_EQ(shown[0].Selected, -1);
  EXPECT_EQ(shown[0].Caption, toolbox::kDeployedListCaption);
  EXPECT_EQ(shown[1].Lines, (QStringList{"AND GALXY M31", "AND GALXY M32"}));
  EXPECT_EQ(shown[1].Selected, 1);
}

TEST_F(ToolbarCommandsTest, DayPlotShowsTheInfoTabsDayPage) {
  core::Hooks().TimePlots.ShowHorizontalEphemeris = [this](core::EphemerisMode mode) {
    log_ << QStringLiteral("plot %1").arg(core::IndexOf(mode));
  };
  ToolbarCommand(core::ToolbarButton::DayPlot);
  EXPECT_EQ(log_, (QStringList{"plot 2", "toolbox shown"}));
  // The page is chosen in two levels, first the main tab and then the page inside it; setting one
  // without the other would show a different page.
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("SSTab1")), 1);
  EXPECT_EQ(ToolboxControls().Value(QStringLiteral("SSTab3")), 2);
}

TEST_F(ToolbarCommandsTest, ButtonsWaitForTheWindowsTheyOpen) {
  // Buttons whose targets are later windows are not ready until registered;
  // the navigation buttons and the Quick Finder's go-to buttons (the
  // toolbox's own lists) always are.
  const std::vector<int16_t> later = {4, 10, 11, 12, 24, 26, 27, 28, 29, 30, 31, 32, 33, 35, 36, 37, 41, 44, 45, 46};
  for (int16_t index : later) EXPECT_FALSE(toolbox::ToolbarTargetReady(index)) << index;
  for (int16_t index : {0, 1, 2, 3, 5, 6, 7, 8, 9, 13, 16, 23, 25, 34, 38, 39, 40, 42, 43}) {
    EXPECT_TRUE(toolbox::ToolbarTargetReady(static_cast<int16_t>(index))) << index;
  }
  QStringList menus;
  // One hook serves all the pop-up menus, so this single assignment makes the six buttons below
  // ready. The name passed to it is what tells the menus apart.
  core::Hooks().Map.PopUpMapMenu = [&menus](const QString& menu) { menus << menu; };
  for (int16_t index : {4, 10, 33, 35, 36, 37}) {
    EXPECT_TRUE(toolbox::ToolbarTargetReady(index)) << index;
    ToolbarCommand(index);
  }
  EXPECT_EQ(menus, (QStringList{"Zoom_Change", "RTF_Help_Root", "ML_offset_Change", "roffset_change",
                                "contrast_change", "DSO_level_change"}));
  // The picture menu also needs the picture lookup, which runs first.
  EXPECT_FALSE(toolbox::ToolbarTargetReady(core::ToolbarButton::PictureMenu));
  core::Hooks().Viewer.FindObjectImages = [&menus](const QString& name) { menus << QStringLiteral("find '%1'").arg(name); };
  ToolbarCommand(core::ToolbarButton::PictureMenu);
  // Skips the six menus opened above. The name is empty because no object has been made active
  // since the reset, and the lookup still runs before the menu opens.
  EXPECT_EQ(menus.mid(6), (QStringList{"find ''", "Load_Image_Root"}));
}

TEST_F(ToolbarCommandsTest, OtherWindowsReachTheToolbarThroughItsHook) {
  // SetUp leaves this hook empty, so it must be registered before the call below. 120 then goes to
  // the limit of 150, just as when the command is called directly.
  toolbox::RegisterToolboxHooks();
  State().FieldOfView = 120;
  core::Hooks().ToolboxWindow.ToolbarCommand(core::ToolbarButton::ZoomOut);
  EXPECT_EQ(State().FieldOfView, 150.0f);
}

}  // namespace
}  // namespace toolboxtest
