// The pointer tool's state machine: press, drag and release on a chart, the
// zoom arithmetic and its bounds, the all-sky view's clicks, identification,
// the measuring line and the eyepiece circle.
#include "tools_fixture.h"

#include "catalog/active_object.h"

namespace maptest {
namespace {

using mapwin::DragState;
using mapwin::kAltKey;
using mapwin::kCtrlAltKeys;
using mapwin::kCtrlKey;
using mapwin::kLeftButton;
using mapwin::kMiddleButton;
using mapwin::kRightButton;
using mapwin::kShiftKey;

// At a field of 10 degrees in a 600-pixel window a drag of 1/9 degree is 100.
constexpr float kShortDrag = 0.05f;
// By the scale above, 0.05 degree comes to 45 and 2 degrees to 1800, so the two constants lie well
// to either side of 100.
constexpr float kLongDrag = 2.0f;

// The rows form one continuous gesture: DragState is not reset between them, so each row starts
// from the state the row before it left. Reordering them or inserting one changes what the later
// rows must expect.
TEST_F(ToolsTest, DragStateTable) {
  struct Step {
    const char* What;
    char Event;  // d down, m move, u up
    int16_t Button;
    int16_t Shift;
    float Dy;
    int16_t State;
  };
  // Chart Y grows upward, so a negative Dy is a drag down the screen. A long drag down gives 1
  // (zoom in), a long drag up gives -1 (zoom out) and a short one gives 2. Once a short Shift drag
  // has set 0, plain movements leave it there until the next left press.
  const Step steps[] = {
      {"left press", 'd', kLeftButton, 0, 0, 1},
      {"short drag", 'm', kLeftButton, 0, -kShortDrag, 2},
      {"long drag down zooms in", 'm', kLeftButton, 0, -kLongDrag, 1},
      {"long drag up zooms out", 'm', kLeftButton, 0, kLongDrag, -1},
      {"back to a short drag", 'm', kLeftButton, 0, kShortDrag, 2},
      {"shift drag short", 'm', kLeftButton, kShiftKey, kShortDrag, 0},
      {"hovering keeps 0", 'm', kLeftButton, 0, kLongDrag, 0},
      {"right press keeps the state", 'd', kRightButton, 0, 0, 0},
      {"shift press starts a line", 'd', kLeftButton, kShiftKey, 0, 1},
      {"shift drag long", 'm', kLeftButton, kShiftKey, kLongDrag, 1},
      {"ctrl press alone keeps the state", 'd', kLeftButton, kCtrlKey, 0, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.What);
    if (s.Event == 'd') {
      Down(s.Button, s.Shift, 180, s.Dy);
    } else {
      // Down takes Dy as the absolute Y of the press, while a movement is measured from
      // chart::ClickY, the point which the last accepted press stored.
      Move(s.Button, s.Shift, 180, chart::ClickY + s.Dy);
    }
    EXPECT_EQ(DragState, s.State);
  }
}

TEST_F(ToolsTest, PressShowsTheMoveCaptionAndTheZoomBoxFollowsTheDrag) {
  Down(kLeftButton, 0, 181, 1);
  EXPECT_FLOAT_EQ(chart::ClickX, 181);
  EXPECT_FLOAT_EQ(chart::ClickY, 1);
  EXPECT_TRUE(Overlays().Label1.Visible);
  EXPECT_EQ(Overlays().Label1.Caption, QStringLiteral("[Move]"));
  EXPECT_EQ(Overlays().Label1.Colour, QColor(0, 255, 0));
  // Zoom in: a white box 2h high centred on the press point, as wide as the
  // window's aspect (80 / 60) makes it.
  Move(kLeftButton, 0, 181, -1);
  const mapwin::OverlayBox& box = Overlays().Shape1;
  EXPECT_TRUE(box.Visible);
  EXPECT_FLOAT_EQ(box.Height, 4);
  // The drag of 2 degrees is the half height. Times the aspect of 4/3 it gives a half width of
  // 8/3, doubled to about 5.33.
  EXPECT_FLOAT_EQ(box.Width, 2 * 4.0f / 3 * 2);
  // Top is the larger Y: the press at 1 plus the half height of 2. The box grows around the press
  // point and does not start from it.
  EXPECT_FLOAT_EQ(box.Top, 3);
  EXPECT_FLOAT_EQ(box.Left, 181 - 8.0f / 3);
  EXPECT_EQ(box.Colour, QColor(255, 255, 255));
  EXPECT_EQ(Overlays().Label1.Caption, QStringLiteral("[Zoom in: 4.00\u00BA]"));
  EXPECT_EQ(host_.Pointer, mapwin::MapPointer::ZoomIn);
  EXPECT_TRUE(Overlays().LineX.Visible);
  // Zoom out: red, the field 10^2 / 4.
  Move(kLeftButton, 0, 181, 3);
  EXPECT_EQ(Overlays().Shape1.Colour, QColor(255, 0, 0));
  EXPECT_EQ(Overlays().Label1.Caption, QStringLiteral("[Zoom out: 25.00\u00BA]"));
  // Past 150 degrees the caption announces the all-sky view.
  Move(kLeftButton, 0, 181, 1.2f);
  // A drag of 0.2 degree makes a box 0.4 high, and 10^2 / 0.4 = 250 is past the bound. A short
  // zoom-out drag therefore asks for a larger field than a long one.
  EXPECT_EQ(Overlays().Label1.Caption, QStringLiteral("[HORIZON VIEW (Zoom>150)]"));
  EXPECT_EQ(Overlays().Shape1.Colour, QColor(255, 255, 0));
  // No drawing happened during the drag.
  EXPECT_EQ(view_.DrawnCount(), 0);
}

TEST_F(ToolsTest, ClickRecentresOnThePressPoint) {
  float ra = 0;
  float dec = 0;
  // The expected centre has to be worked out before the click. The conversion depends on the
  // current chart state, and the click replaces that state's centre.
  astro::ChartToEquatorial(183, 2, ra, dec, core::CurrentChartState);
  Down(kLeftButton, 0, 183, 2);
  Up(kLeftButton, 0, 183, 2);
  const core::ChartState& s = core::CurrentChartState;
  EXPECT_FLOAT_EQ(s.CentreRA, ra);
  EXPECT_FLOAT_EQ(s.CentreDec, dec);
  EXPECT_FLOAT_EQ(s.FieldOfView, 10);
  EXPECT_EQ(catalog::ActiveObject.Name1, QStringLiteral("[Custom]"));
  EXPECT_EQ(catalog::ActiveObject.RaText.size(), 7);
  EXPECT_EQ(Controls().Text(QStringLiteral("Text2(1)")), QStringLiteral("[Custom]"));
  // A release that redraws the chart leaves -1 here, the same value that a zoom-out drag has while
  // it is under way.
  EXPECT_EQ(DragState, -1);
  EXPECT_EQ(view_.DrawnCount(), 1);
  EXPECT_FALSE(Overlays().Label2Visible);
  EXPECT_FALSE(Overlays().Shape1.Visible);
}

// The state set by the last movement decides what the release does, not the distance at the
// release itself. Judged by its own 2 degrees, this release would zoom in to a field of 4; as the
// state is still 2, it counts as a click and the field stays 10.
TEST_F(ToolsTest, LongReleaseAfterAShortLastMoveRecentres) {
  Down(kLeftButton, 0, 180, 0);
  Move(kLeftButton, 0, 180, -kShortDrag);
  ASSERT_EQ(DragState, 2);
  Up(kLeftButton, 0, 180, -kLongDrag);
  EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 10);
  EXPECT_EQ(catalog::ActiveObject.Name1, QStringLiteral("[Custom]"));
}

// The box is twice as high as the drag is long. Zooming in takes that height as the new field;
// zooming out takes the old field squared divided by it. Results are then held between 0.01 and
// 150, and passing the upper bound in either direction switches to the all-sky view.
TEST_F(ToolsTest, ZoomArithmeticAndBounds) {
  struct Case {
    const char* What;
    float Field;
    float Dy;  // release point below (negative) or above the press point
    float ExpectedField;
    bool AllSky;
  };
  // In the last two rows the bound is passed from both sides: zooming out gives 100 / 0.4 = 250,
  // and zooming in from a field of 200 gives a box 160 high. Both end at 150. The tiny box is only
  // 0.00004 high, yet its drag is 1/50 of the field, the same share as 0.2 of 10.
  const Case cases[] = {
      {"zoom in to the box height", 10, -2, 4, false},
      {"zoom out to F^2 / height", 10, 2, 25, false},
      // 16 / 3: the field box shows thousandths, and the field is what it shows.
      {"zoom out to a field of thousandths", 4, 1.5f, 5.333f, false},
      {"a tiny box gives 0.01", 0.001f, -0.00002f, 0.01f, false},
      {"zoom out past 150", 10, 0.2f, 150, true},
      {"zoom-in box higher than 150", 200, -80, 150, true},
  };
  int drawings = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    core::CurrentChartState.FieldOfView = c.Field;
    // An all-sky row leaves this at -1. Without the reset the row after it would begin in the
    // all-sky view, where clicks and drags follow other rules.
    core::HorizonViewActive = 0;
    int horizonDrawings = 0;
    core::Hooks().SkyView.DrawHorizonView = [&] { ++horizonDrawings; };
    Down(kLeftButton, 0, 180, 0);
    Move(kLeftButton, 0, 180, c.Dy);
    Up(kLeftButton, 0, 180, c.Dy);
    if (c.AllSky) {
      EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, c.ExpectedField);
    }
    EXPECT_EQ(core::HorizonViewActive, c.AllSky ? -1 : 0);
    EXPECT_EQ(horizonDrawings, c.AllSky ? 1 : 0);
    if (c.AllSky) {
      EXPECT_EQ(Controls().Text(QStringLiteral("Text2(2)")), QStringLiteral("150"));
      // The saved state receives the bounded field as well as the current one.
      EXPECT_FLOAT_EQ(core::SavedChartState.FieldOfView, 150);
      EXPECT_TRUE(host_.Log.contains(QStringLiteral("clear")));
      EXPECT_FLOAT_EQ(core::CurrentChartState.StarLimit, 0);
      EXPECT_FLOAT_EQ(core::CurrentChartState.DsoLevel, 0);
    } else {
      // The redraw writes the field it was given into the field box (the
      // renderer may then widen a field too small to draw).
      EXPECT_EQ(Controls().Text(QStringLiteral("Text2(2)")), core::GeneralNumberText(c.ExpectedField));
      // The view's count runs on over all rows, so the expected number rises by one with each row
      // that ends in a chart.
      EXPECT_EQ(view_.DrawnCount(), ++drawings);
      EXPECT_EQ(DragState, -1);
    }
  }
}

TEST_F(ToolsTest, RightClickIdentifiesWithoutRedrawing) {
  // This option chooses what a right click does: with 1 it runs the object selection, with 0 it
  // shows the star tip, as the next test checks.
  Controls().SetValue(QStringLiteral("Option10(0)"), 1);
  std::vector<int> modes;
  core::Hooks().Selection.SelectChartObject = [&](core::PickMode mode) { modes.push_back(core::IndexOf(mode)); };
  Down(kRightButton, 0, 182, -1);
  EXPECT_FLOAT_EQ(chart::ClickX, 182);
  Up(kRightButton, 0, 182, -1);
  EXPECT_EQ(modes, std::vector<int>{0});
  // The release also stores the clicked chart position as the mark, although the chart is not
  // drawn again.
  EXPECT_FLOAT_EQ(core::CurrentChartState.MarkX, 182);
  EXPECT_FLOAT_EQ(core::CurrentChartState.MarkY, -1);
  EXPECT_EQ(view_.DrawnCount(), 0);
  // The toolbox and viewer are not brought forward after a right click.
  EXPECT_FALSE(host_.Log.contains(QStringLiteral("toolbox")));
}

TEST_F(ToolsTest, RightClickOnBackgroundStarsShowsTheStarTip) {
  Controls().SetValue(QStringLiteral("Option10(0)"), 0);
  int tips = 0;
  core::Hooks().Selection.ShowStarTip = [&](float, float, float, float, float, float, float, const QString&) { ++tips; };
  Down(kRightButton, 0, 182, -1);
  Up(kRightButton, 0, 182, -1);
  EXPECT_EQ(tips, 1);
  EXPECT_EQ(view_.DrawnCount(), 0);
}

TEST_F(ToolsTest, DistanceTextsAndPositionAngles) {
  EXPECT_EQ(mapwin::DistanceText(0.5f), QStringLiteral("30.000'"));
  // 0.01 degree is 0.6 arcminute, less than one, so the text goes down to arcseconds: 0.01 * 3600
  // = 36.
  EXPECT_EQ(mapwin::DistanceText(0.01f), QStringLiteral("36.000\""));
  EXPECT_EQ(mapwin::DistanceText(2), QStringLiteral("2.000\u00BA"));
  // Bearing and PositionAngle take only the far point; the near one is the stored press point,
  // which is set by hand here because no button was pressed.
  chart::ClickX = 180;
  chart::ClickY = 0;
  // Exactly right of the press point: bearing about 90, PA 270; below: 180.
  EXPECT_NEAR(mapwin::Bearing(181, 0), 90, 1e-3);
  EXPECT_EQ(core::Format(mapwin::PositionAngle(181, 0), u"##0.0"), QStringLiteral("270.0"));
  EXPECT_NEAR(mapwin::Bearing(180, -1), 180, 1e-3);
  EXPECT_NEAR(mapwin::PositionAngle(180, -1), 180, 1e-3);
  // The position angle is 360 minus the clockwise bearing, so straight up reads 360 and not 0. The
  // measuring line's caption shows the same 360.
  EXPECT_NEAR(mapwin::PositionAngle(180, 1), 360, 1e-3);
}

TEST_F(ToolsTest, MeasuringLineReportsChartThenSphereDistance) {
  Down(kLeftButton, kAltKey, 180, 0);
  Move(kLeftButton, kAltKey, 180.5f, 0);
  // Half a degree is still below the limit for the sphere, so this is the plain chart distance:
  // 0.5 * 60 = 30 arcminutes.
  EXPECT_EQ(host_.Caption, QStringLiteral("[Position]=[Dist:30.000',PA:270.0]"));
  EXPECT_TRUE(Overlays().Line1.Visible);
  // Beyond 1 degree the distance is measured on the sphere: north along the
  // centre's meridian the chart and the sky agree closely near the centre.
  Move(kLeftButton, kAltKey, 180, 3);
  float ra0 = 0, dec0 = 0, ra1 = 0, dec1 = 0;
  astro::ChartToEquatorial(180, 0, ra0, dec0, core::CurrentChartState);
  astro::ChartToEquatorial(180, 3, ra1, dec1, core::CurrentChartState);
  // Both points lie on the centre's meridian, so their distance on the sphere is simply the
  // difference of their declinations, and no separate great-circle formula is needed for the
  // expected value.
  EXPECT_EQ(host_.Caption, mapwin::PositionText(dec1 - dec0, 360));
  EXPECT_NEAR(dec1 - dec0, 3, 0.05);
  // Shift alone draws no line.
  Down(kLeftButton, kShiftKey, 180, 0);
  Move(kLeftButton, kShiftKey, 180.5f, 0);
  EXPECT_FALSE(Overlays().Line1.Visible);
  Up(kLeftButton, kShiftKey, 180.5f, 0);
  EXPECT_FALSE(Overlays().Line1.Visible);
}

TEST_F(ToolsTest, CtrlAltMeasuresFromTheChartCentre) {
  // The arguments are kept in a variable because MouseDown changes them in place: the pointer's
  // 185, 3 becomes the chart centre 180, 0, and the same point is stored as the press point.
  mapwin::MouseArgs a = Args(kLeftButton, kCtrlAltKeys, 185, 3);
  mapwin::Tools().MouseDown(a);
  EXPECT_FLOAT_EQ(a.X, 180);
  EXPECT_FLOAT_EQ(a.Y, 0);
  EXPECT_FLOAT_EQ(chart::ClickX, 180);
  EXPECT_FLOAT_EQ(chart::ClickY, 0);
}

TEST_F(ToolsTest, EyepieceCircleCaptions) {
  core::ChartState& s = core::CurrentChartState;
  s.BinocularSpecText = QStringLiteral("10x50     ");
  Controls().SetValue(QStringLiteral("Option3(3)"), 1);
  struct Case {
    const char* Field;
    const char* Caption;
    float Radius;
  };
  // The radius is half the field. A field below one degree is captioned in whole arcminutes, 0.8 *
  // 60 = 48, and a larger one in degrees with two decimals. The padding after the instrument text
  // must not reach the caption.
  const Case cases[] = {{"0.8", "10x50 binos (48')", 0.4f}, {"2.75", "10x50 binos (2.75\u00BA)", 1.375f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Field);
    s.BinocularFieldText = QString::fromLatin1(c.Field);
    float r = 0;
    QString caption;
    ASSERT_TRUE(mapwin::EyepieceCircleOf(r, caption));
    EXPECT_EQ(caption, QString::fromUtf8(c.Caption));
    EXPECT_FLOAT_EQ(r, c.Radius);
  }
  // Lines of the magnification list: the eyepiece, the focal modifier's
  // factor (or "-" without one) and the true field, in arcminutes or degrees.
  Controls().SetValue(QStringLiteral("Option3(3)"), 0);
  struct LineCase {
    const char* Line;
    const char* Caption;
    float Radius;
  };
  // Fields in arcminutes are halved and divided by 60 to give a radius in degrees, so 33.5'
  // becomes about 0.279. The magnification after the equals sign is not carried into the caption,
  // and a "-" drops the factor altogether.
  const LineCase lines[] = {
      {"25.0 mm 2.00x  =   100 33.5'", "25.0mm x 2.00\r\nField: 33.5'", 33.5f / 2 / 60},
      {"25.0 mm      - =    50 1.12\u00BA", "25.0mm\r\nField: 1.12\u00BA", 0.56f},
      {" 9.0 mm 0.63x  =   175 25.0'", "9.0mm x 0.63\r\nField: 25.0'", 25.0f / 2 / 60},
  };
  QString line;
  // The hook reads the variable by reference, so assigning a new line changes what the next call
  // sees without installing the hook again.
  core::Hooks().ToolboxPanels.MagnificationLine = [&] { return line; };
  for (const LineCase& c : lines) {
    SCOPED_TRACE(c.Line);
    line = QString::fromUtf8(c.Line);
    float r = 0;
    QString caption;
    ASSERT_TRUE(mapwin::EyepieceCircleOf(r, caption));
    EXPECT_EQ(caption, QString::fromUtf8(c.Caption));
    EXPECT_FLOAT_EQ(r, c.Radius);
  }
  // No line selected: no circle.
  line.clear();
  float r = 0;
  QString caption;
  EXPECT_FALSE(mapwin::EyepieceCircleOf(r, caption));
}

TEST_F(ToolsTest, ShiftClickDrawsTheEyepieceCircleAndLaterClicksMoveIt) {
  core::CurrentChartState.BinocularFieldText = QStringLiteral("2");
  core::CurrentChartState.BinocularSpecText = QStringLiteral("7x50");
  Controls().SetValue(QStringLiteral("Option3(3)"), 1);
  std::vector<float> frames;
  core::Hooks().ToolboxPanels.DrawFieldFrame = [&](float angle) { frames.push_back(angle); };
  // A small movement draws nothing.
  Down(kLeftButton, kShiftKey, 181, 1);
  // Even 0.05 degree of movement cancels the circle. In the state table a short Shift drag ends at
  // 0, while a press alone leaves 1.
  Move(kLeftButton, kShiftKey, 181, 1 + kShortDrag);
  Up(kLeftButton, kShiftKey, 181, 1 + kShortDrag);
  EXPECT_FALSE(Overlays().Shape2.Visible);
  // No movement: drawn at the click point.
  Down(kLeftButton, kShiftKey, 181, 1);
  Up(kLeftButton, kShiftKey, 181, 1);
  ASSERT_TRUE(Overlays().Shape2.Visible);
  // The field of 2 gives a radius of 1, so the box around 181, 1 has its left edge at 180 and its
  // top at 2.
  EXPECT_FLOAT_EQ(Overlays().Shape2.Left, 180);
  EXPECT_FLOAT_EQ(Overlays().Shape2.Top, 2);
  EXPECT_FLOAT_EQ(Overlays().Shape2.Width, 2);
  EXPECT_TRUE(Overlays().Label3.Visible);
  EXPECT_EQ(Overlays().Label3.Caption, QStringLiteral("7x50 binos (2.00\u00BA)"));
  // The camera frame is asked for once, together with the circle; the cancelled gesture before it
  // asked for none.
  EXPECT_EQ(frames.size(), 1u);
  // While it shows, a right click moves it and identifies nothing.
  int selections = 0;
  core::Hooks().Selection.SelectChartObject = [&](core::PickMode) { ++selections; };
  Down(kRightButton, 0, 185, -2);
  // The press records that a circle was already standing, which tells the release to move it
  // instead of selecting an object.
  EXPECT_EQ(mapwin::Tools().CircleShownAtPress, -1);
  Up(kRightButton, 0, 185, -2);
  EXPECT_EQ(selections, 0);
  EXPECT_FLOAT_EQ(Overlays().Shape2.Left, 184);
  EXPECT_FLOAT_EQ(chart::ClickX, 185);
  EXPECT_EQ(view_.DrawnCount(), 0);
}

TEST_F(ToolsTest, GuardsRefuseGestures) {
  struct Case {
    const char* What;
    std::function<void()> Set;
  };
  const Case cases[] = {
      {"planetarium", [] { core::CurrentChartState.PlanetariumMode = -1; }},
      {"drawing in progress", [] { core::CurrentChartState.RedrawEnabled = 0; }},
      {"toolbox placing", [] { core::ToolboxPlacing = -1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // All three guards are opened again before each row closes one, so a refusal can come only
    // from the guard under test.
    core::CurrentChartState.PlanetariumMode = 0;
    core::CurrentChartState.RedrawEnabled = -1;
    core::ToolboxPlacing = 0;
    DragState = 0;
    c.Set();
    Down(kLeftButton, 0, 183, 2);
    // An accepted left press would have set the state to 1 and the press point to 183. Both must
    // keep their earlier values.
    EXPECT_EQ(DragState, 0);
    EXPECT_FLOAT_EQ(chart::ClickX, 180);
  }
}

TEST_F(ToolsTest, MiddleClickSwitchesViewerAndToolbox) {
  std::vector<bool> viewer;
  bool viewerShown = false;
  core::Hooks().Viewer.ShowViewer = [&](bool show) { viewer.push_back(show); };
  core::Hooks().Viewer.ViewerVisible = [&] { return viewerShown; };
  Controls().SetValue(QStringLiteral("Check1(4)"), 1);
  Down(kMiddleButton, 0, 180, 0);
  Up(kMiddleButton, 0, 180, 0);
  EXPECT_EQ(viewer, std::vector<bool>{true});
  EXPECT_TRUE(host_.Log.contains(QStringLiteral("focus")));
  viewerShown = true;
  host_.Log.clear();
  // A release alone is enough to switch back, which shows that the middle button acts on release.
  // The log was emptied first, so the toolbox entry can only come from this second click.
  Up(kMiddleButton, 0, 180, 0);
  EXPECT_EQ(viewer, (std::vector<bool>{true, false}));
  EXPECT_TRUE(host_.Log.contains(QStringLiteral("toolbox")));
}

// Starts each test in the all-sky view at its field of 150 and counts the sky drawings through a
// hook, apart from the chart drawings that view_ counts.
class AllSkyTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    core::HorizonViewActive = -1;
    core::CurrentChartState.FieldOfView = 150;
    // The view spans -180 to 180 across and runs from 90 at the top to -90 at the foot. The height
    // is negative because Y grows upward.
    host_.ScaleValue = mapwin::ScaleRect{-180, 90, 360, -180};
    core::Hooks().SkyView.DrawHorizonView = [this] { ++skyDrawings_; };
  }
  void Click(float x, float y) {
    Down(kLeftButton, 0, x, y);
    Up(kLeftButton, 0, x, y);
  }
  int skyDrawings_ = 0;
};

TEST_F(AllSkyTest, ClicksTurnAndTilt) {
  struct Case {
    float X, Y;
    float AzimuthBefore, AltitudeBefore;
    float Azimuth, Altitude;
  };
  // The X of the click picks the turn: -60 adds 90, -50 adds 45, 0 takes 45 off and 50 takes 90
  // off, wrapped so that 0 - 45 becomes 315. Near the top or foot the click tilts by 5 degrees
  // instead and leaves the azimuth alone, even though X is 10.
  const Case cases[] = {
      {-60, 0, 0, 5, 90, 5},   {-50, 0, 0, 5, 45, 5},   {0, 0, 0, 5, 315, 5},
      {50, 0, 0, 5, 270, 5},   {10, 80, 0, -25, 0, -30}, {10, -80, 0, 60, 0, 65},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
    core::HorizonAzimuth = c.AzimuthBefore;
    core::HorizonAltitude = c.AltitudeBefore;
    const int before = skyDrawings_;
    Click(c.X, c.Y);
    EXPECT_FLOAT_EQ(core::HorizonAzimuth, c.Azimuth);
    EXPECT_FLOAT_EQ(core::HorizonAltitude, c.Altitude);
    EXPECT_EQ(skyDrawings_, before + 1);
    // Unlike a click on a chart, which ends at -1, an all-sky click leaves the state at 2.
    EXPECT_EQ(DragState, 2);
    EXPECT_EQ(core::HorizonViewActive, -1);
  }
}

TEST_F(AllSkyTest, ZoomInDragReturnsToAChartOnTheNearestBrightStar) {
  // The new centre comes from this hook and not from converting the pointer position, so fixed
  // coordinates are enough to recognise it.
  core::Hooks().SkyView.NearestHorizonObject = [](float, float, float& ra, float& dec) {
    ra = 5.5f;
    dec = 0;
  };
  Down(kLeftButton, 0, 10, 20);
  Move(kLeftButton, 0, 10, 0);
  ASSERT_EQ(DragState, 1);
  Up(kLeftButton, 0, 10, 0);
  const core::ChartState& s = core::CurrentChartState;
  // The drag from 20 down to 0 is half the box, so the chart opens with a field of 40.
  EXPECT_FLOAT_EQ(s.FieldOfView, 40);
  EXPECT_FLOAT_EQ(s.CentreRA, 5.5f);
  EXPECT_FLOAT_EQ(s.CentreDec, 0);  // a declination of exactly 0 stays 0
  EXPECT_EQ(core::HorizonViewActive, 0);
  EXPECT_EQ(view_.DrawnCount(), 1);
  EXPECT_EQ(DragState, 0);
  EXPECT_EQ(catalog::ActiveObject.Name1, QStringLiteral("[Custom]"));
  EXPECT_EQ(Controls().Text(QStringLiteral("Text2(2)")), QStringLiteral("40"));  // rewritten by the redraw
}

TEST_F(AllSkyTest, ZoomOutOrHugeBoxKeepsTheView) {
  Down(kLeftButton, 0, 10, 0);
  Move(kLeftButton, 0, 10, 20);
  // The drag does register as a zoom out, so it is the release that discards it: the field is
  // already at its upper bound and nothing is drawn on a chart.
  ASSERT_EQ(DragState, -1);
  Up(kLeftButton, 0, 10, 20);
  EXPECT_EQ(core::HorizonViewActive, -1);
  EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 150);
  EXPECT_EQ(view_.DrawnCount(), 0);
}

TEST_F(AllSkyTest, ReleaseWhilePlacingTheToolboxIsAnAllSkyRelease) {
  // With both the placing flag and the all-sky view active, the view takes precedence: the release
  // must neither move the toolbox nor clear the flag.
  core::ToolboxPlacing = -1;
  int moves = 0;
  core::Hooks().Program.MoveToolbox = [&](int, int) { ++moves; };
  Up(kLeftButton, 0, 0, 0);
  EXPECT_EQ(moves, 0);
  EXPECT_EQ(core::ToolboxPlacing, -1);
}

TEST_F(ToolsTest, SetProjectionCentreBoundsTheDeclination) {
  struct Case {
    float Dec, Expected;
  };
  // Declinations are kept within 89.99 of the equator on both sides. Values closer to 0 than 0.01
  // are pushed out to 0.01 with their sign kept, but an exact 0 is left as it is.
  const Case cases[] = {{90, 89.99f}, {-89.995f, -89.99f}, {0.005f, 0.01f}, {-0.005f, -0.01f}, {0, 0}, {45, 45}};
  for (const Case& c : cases) {
    // The call overwrites the declination with its bounded value, so each row has to set its input
    // afresh.
    core::CurrentChartState.CentreDec = c.Dec;
    core::CurrentChartState.CentreRA = 1;
    mapwin::SetProjectionCentre();
    EXPECT_FLOAT_EQ(core::CurrentChartState.CentreDec, c.Expected);
    // The distance is taken from the bounded declination, not the one given: for -89.995 it is 90
    // + 89.99 = 179.99.
    EXPECT_FLOAT_EQ(core::CurrentChartState.PoleDistance, 90 - c.Expected);
    // The projection's right ascension lies 12 hours from the centre: 1 + 12 = 13.
    EXPECT_FLOAT_EQ(core::CurrentChartState.ProjectionRA, 13);
  }
}

}  // namespace
}  // namespace maptest
