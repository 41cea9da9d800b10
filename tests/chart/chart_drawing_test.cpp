/*
 * Draws whole charts with chart::DrawChart into a RecordingSurface and checks the stored state,
 * the returned values and the recorded primitives. State() and the hooks in chart::Layers() are
 * shared globals: a drawing reads its settings from State() and writes corrected ones back, while
 * the tests swap hooks to trace the order of steps or to sample the surface and state in
 * mid-drawing. A drawing runs only while RedrawEnabled is nonzero, and modes 2 to 5 leave it at 0,
 * so tests set it to -1 again before the next call. LayerOrderTest compares complete step
 * sequences; the other tests look at limits, rotation, printing, pens and failures.
 */
#include "chart/abbreviations.h"
#include "chart/current_state.h"
#include "chart/chart_drawing.h"
#include "chart_fixture.h"
#include "core/text_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using charttest::ChartTest;
using platform::PrimitiveKind;
using platform::RecordingSurface;
using Trace = std::vector<std::string>;

using charttest::State;

// Draws in mode 3 (a picture box) and returns the limit it stored.
float LimitOfSecondaryDrawing(float field) {
  charttest::WithoutOverlays();
  State().FieldOfView = field;
  // A limit of 0 asks for the automatic one. The drawing stores its result back in StarLimit, so
  // without this reset the limit of the previous field would count as a fixed limit here.
  State().StarLimit = 0;
  // Mode 3 ends with RedrawEnabled at 0. Without setting it again, the second call from a loop
  // would be refused and StarLimitUsed would still hold the previous field's value.
  State().RedrawEnabled = -1;
  RecordingSurface surface;
  chart::DrawChart(chart::kViewerChartMode, core::ScreenColours, surface, {});
  return State().StarLimitUsed;
}

// Checks the limit twice for each field: straight from AutomaticStarLimit, and through a complete
// drawing that starts with StarLimit at 0.
TEST_F(ChartTest, AutomaticLimitFollowsTheBrokenLineOfTheField) {
  struct Case {
    float field;
    float limit;
  };
  // The cases mix corners of the line with points on it. 176.5 lies halfway between 203 (4.5) and
  // 150 (5.5), so it gives 5.0. From 203 degrees up the limit stays at 4.5, and from 1.5 degrees
  // down it stays at 15.5.
  for (const Case c : {Case{300, 4.5f}, Case{203, 4.5f}, Case{176.5f, 5.0f}, Case{150, 5.5f}, Case{100, 6.5f},
                       Case{75, 7}, Case{44, 8.5f}, Case{13, 10}, Case{4, 12.7f}, Case{1.5f, 15.5f}, Case{1, 15.5f}}) {
    SCOPED_TRACE(c.field);
    EXPECT_FLOAT_EQ(chart::AutomaticStarLimit(c.field), c.limit);
    EXPECT_FLOAT_EQ(LimitOfSecondaryDrawing(c.field), c.limit);
    // The automatic limit replaces the 0 in StarLimit, which is what makes a later main map
    // drawing keep it.
    EXPECT_FLOAT_EQ(State().StarLimit, c.limit);
  }
}

// Each row sets one combination of mode, target, field and limit settings. A starLimit of 0 means
// automatic, any other value is a fixed limit, and offset and extra are magnitudes added under the
// conditions that the row's name tells.
TEST_F(ChartTest, LimitRulesByTargetModeAndOffsets) {
  charttest::WithoutOverlays();
  struct Case {
    const char* name;
    int16_t mode;
    chart::ChartTarget target;
    bool mapEnabled;
    float field;
    float starLimit;
    float offset;
    int16_t extra;
    float expected;
  };
  using chart::ChartTarget;
  // Between 13 degrees (limit 10) and 4 degrees (limit 12.7) the limit rises 0.3 per degree, so 10
  // degrees gives 10 + 3 * 0.3 = 10.9.
  const float auto10 = chart::AutomaticStarLimit(10);  // 10.9
  // Worked rows: the main map offset gives 10.9 + 1 = 11.9; the extra magnitude at 100 degrees
  // gives 6.5 + 1 = 7.5; a print with a fixed limit of 8 uses 7. At 1 degree the automatic limit
  // is already 15.5, so neither the offset nor the extra magnitude raises it.
  const Case cases[] = {
      {"offset on the main map", 0, ChartTarget::MapWindow, true, 10, 0, 1, 0, auto10 + 1},
      {"no offset at the faintest automatic limit", 0, ChartTarget::MapWindow, true, 1, 0, 1, 0, 15.5f},
      {"a fixed limit takes no offset", 0, ChartTarget::MapWindow, true, 10, 9, 1, 0, 9},
      {"no offset on other pictures", 3, ChartTarget::PictureBox, true, 10, 0, 1, 0, auto10},
      {"offset on the toolbox viewer map", 3, ChartTarget::ToolboxViewerMap, true, 10, 0, 1, 0, auto10 + 1},
      {"extra magnitude", 3, ChartTarget::PictureBox, true, 100, 0, 0, 1, 7.5f},
      {"extra magnitude is capped", 3, ChartTarget::PictureBox, true, 1, 0, 0, 1, 15.5f},
      {"the viewer's picture keeps the automatic limit", 1, ChartTarget::ViewerPicture, true, 10, 8, 0, 0, auto10},
      {"a print is one magnitude brighter", 2, ChartTarget::PictureBox, true, 10, 8, 0, 0, 7},
      {"a print with the automatic limit", 2, ChartTarget::PictureBox, true, 10, 0, 0, 0, auto10},
      {"a print while the map is disabled", 2, ChartTarget::PictureBox, false, 10, 8, 0, 0, auto10},
      {"a fixed limit is capped", 3, ChartTarget::PictureBox, true, 10, 18, 0, 0, 15.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows with modes 2 and 3 leave redrawing disabled, so each row has to enable it for
    // itself.
    State().RedrawEnabled = -1;
    State().FieldOfView = c.field;
    State().StarLimit = c.starLimit;
    State().StarLimitOffset = c.offset;
    State().ExtraMagnitude = c.extra;
    chart::RenderOptions options;
    options.MapWindowEnabled = c.mapEnabled;
    RecordingSurface surface;
    const chart::ChartDrawing drawing =
        chart::DrawChart(c.mode, core::ScreenColours, surface, {QStringLiteral("Owner"), c.target}, options);
    // The limit must agree in three places: the values of this drawing, the record of the limit
    // used, and the setting that the next drawing starts from.
    EXPECT_FLOAT_EQ(drawing.Values.Limit, c.expected);
    EXPECT_FLOAT_EQ(State().StarLimitUsed, c.expected);
    EXPECT_FLOAT_EQ(State().StarLimit, c.expected);
  }
}

// The first drawing turns the automatic 0 into a stored 10.9, which from then on acts as a fixed
// limit. Widening the field to 100 degrees therefore changes nothing until StarLimit is set to 0
// again, and then the limit becomes 6.5.
TEST_F(ChartTest, TheMainMapKeepsItsFirstLimitUntilTheLimitIsMadeAutomaticAgain) {
  RecordingSurface surface;
  State().FieldOfView = 10;
  DrawMain(surface);
  const float first = State().StarLimitUsed;
  EXPECT_FLOAT_EQ(first, chart::AutomaticStarLimit(10));
  State().FieldOfView = 100;
  DrawMain(surface);
  EXPECT_FLOAT_EQ(State().StarLimitUsed, first);
  State().StarLimit = 0;
  DrawMain(surface);
  EXPECT_FLOAT_EQ(State().StarLimitUsed, 6.5f);
}

TEST_F(ChartTest, SmallestFieldAndCentreAtTheOriginAreStored) {
  RecordingSurface surface(800, 600);
  State().FieldOfView = 0.01f;
  State().CentreRA = 0;
  State().CentreDec = 0;
  const chart::ChartDrawing drawing = DrawMain(surface);
  EXPECT_FLOAT_EQ(State().FieldOfView, 0.05f);
  // The scale comes from the raised field over the surface height of 600 pixels, not from the 0.01
  // that was asked for.
  EXPECT_FLOAT_EQ(drawing.Values.DegreesPerPixel, 0.05f / 600);
  EXPECT_FLOAT_EQ(State().CentreRA, 0.001f);
  EXPECT_FLOAT_EQ(State().CentreDec, 0.01f);

  // 24 hours is the same place as 0 hours, so this centre must get the same correction as the
  // origin above.
  State().CentreRA = 24;
  State().CentreDec = 0;
  DrawMain(surface);
  EXPECT_FLOAT_EQ(State().CentreRA, 0.001f);
  EXPECT_FLOAT_EQ(State().CentreDec, 0.01f);
}

// The cap drops as the field widens: a level of 3 becomes 2 at 8 degrees, 1 at 20 degrees and 0 at
// 40 degrees, and stays 3 at 4 degrees. The capped level is stored in DsoLevel, and the tool tip
// shows 0 as "Auto".
TEST_F(ChartTest, DeepSkyLevelIsCappedByTheFieldExceptInPrints) {
  struct Case {
    int16_t mode;
    float field;
    float level;
    float expected;
    const char* toolTipEnd;
  };
  // The two rows with 40 degrees and level 3 differ in their mode alone: mode 0 falls to 0 while
  // the print, mode 2, keeps 3. The last row shows that mode 3 is capped as well.
  const Case cases[] = {
      {0, 8, 3, 2, "level: 2"}, {0, 20, 3, 1, "level: 1"}, {0, 40, 3, 0, "level:Auto"},
      {0, 4, 3, 3, "level: 3"}, {2, 40, 3, 3, "level: 3"}, {3, 40, 1, 0, "level:Auto"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.field));
    State().RedrawEnabled = -1;
    State().FieldOfView = c.field;
    State().DsoLevel = c.level;
    RecordingSurface surface;
    const chart::ChartDrawing drawing = chart::DrawChart(c.mode, core::ScreenColours, surface, PictureOwner());
    EXPECT_FLOAT_EQ(State().DsoLevel, c.expected);
    EXPECT_EQ(drawing.Updates.DsoLevelToolTip,
              QStringLiteral("Plot more/less DSO (autoreset when zoom changes), ") + QString::fromLatin1(c.toolTipEnd));
  }
}

TEST_F(ChartTest, MainMapRotationAndItsToolTips) {
  RecordingSurface surface;
  State().MapRotation = 33.6f;
  chart::RenderOptions options;
  // The angle is text with a decimal comma and must be read as 12.4; a reader that stops at the
  // comma would give 12.
  options.CcdFrameAngleText = QStringLiteral("12,4");
  chart::ChartDrawing drawing = DrawMain(surface, options);
  EXPECT_FLOAT_EQ(drawing.Values.ChartRotation, 33.6f);
  EXPECT_FLOAT_EQ(drawing.Values.CcdFrameAngle, 12.4f);
  // Tool tips show the angle rounded to whole degrees, 33.6 as 34 and 12.4 as 12, while the values
  // keep the fraction.
  EXPECT_EQ(drawing.Updates.RotateMapToolTip.value_or(QString()),
            QStringLiteral("Toggle rotate map tool: off (blue) / on (green); Ang=34\u00BA"));
  EXPECT_EQ(drawing.Updates.RotateFrameToolTip.value_or(QString()),
            QStringLiteral("Toggle rotate CCD frame tool: off (blue) / on (green); Ang=12\u00BA"));

  // Zenith up: the rotation turns the zenith's direction up.
  core::CurrentDisplayOptions.Zenith = 1;
  core::SiteLatitude = 40;
  // Sidereal time two hours ahead of the centre's right ascension puts the centre two hours west
  // of the meridian, where the zenith is not straight up on the chart. At the meridian the angle
  // could be 0 and the check below would show nothing.
  astro::LocalSiderealTime = State().CentreRA + 2;
  drawing = DrawMain(surface, options);
  EXPECT_GT(State().ZenithAngle, 0);
  // With Zenith set, the rotation comes from the zenith angle and the MapRotation of 33.6 is no
  // longer used.
  EXPECT_NEAR(drawing.Values.ChartRotation, 360 - State().ZenithAngle, 1e-4);

  // A finder chart turns like the main map; the other charts do not turn.
  for (int16_t mode : {1, 2, 3, 4, 5}) {
    // ZenithAngle is read again after each drawing, so the expected value uses the angle that
    // belongs to that drawing.
    SCOPED_TRACE(mode);
    State().RedrawEnabled = -1;
    drawing = chart::DrawChart(mode, core::ScreenColours, surface, PictureOwner(), options);
    EXPECT_FLOAT_EQ(drawing.Values.ChartRotation, mode == 4 ? 360 - State().ZenithAngle : 0.0f);
    EXPECT_FLOAT_EQ(drawing.Values.CcdFrameAngle, mode == 4 ? 12.4f : 0.0f);
    EXPECT_FALSE(drawing.Updates.RotateMapToolTip.has_value());
  }
}

// The two sets of flip settings are exact opposites, so taking even one flag from the wrong set
// fails. The eyepiece view reads the flags in RenderOptions; the viewer chart reads
// CurrentDisplayOptions.
TEST_F(ChartTest, EyepieceViewMirrorsByItsOwnBoxes) {
  core::CurrentDisplayOptions.FlipH = 1;
  core::CurrentDisplayOptions.FlipV = 0;
  chart::RenderOptions options;
  options.EyepieceFlipH = 0;
  options.EyepieceFlipV = 1;
  RecordingSurface surface;
  chart::ChartDrawing drawing =
      chart::DrawChart(chart::kEyepieceMode, core::ScreenColours, surface, PictureOwner(), options);
  EXPECT_EQ(drawing.Values.FlipH, 0);
  EXPECT_EQ(drawing.Values.FlipV, 1);
  State().RedrawEnabled = -1;
  drawing = chart::DrawChart(chart::kViewerChartMode, core::ScreenColours, surface, PictureOwner(), options);
  EXPECT_EQ(drawing.Values.FlipH, 1);
  EXPECT_EQ(drawing.Values.FlipV, 0);
}

// Three things refuse a drawing: StartingUp set, RedrawEnabled at 0, and a mode outside 0 to 5. A
// refused call returns Drawn as false, runs no layer, records no primitive and leaves the state as
// it was.
TEST_F(ChartTest, GuardsDrawNothingAndChangeNothing) {
  Trace trace;
  charttest::TraceLayers(trace);
  RecordingSurface surface;
  // This field is below the minimum, so a drawing that got past a guard would raise it to 0.05 and
  // the comparisons with the saved state would fail.
  State().FieldOfView = 0.01f;
  const core::ChartState before = State();
  core::StartingUp = -1;
  EXPECT_FALSE(DrawMain(surface).Drawn);
  core::StartingUp = 0;
  State().RedrawEnabled = 0;
  // A second copy is needed because RedrawEnabled is itself part of the state and now differs from
  // the first copy.
  const core::ChartState disarmed = State();
  EXPECT_FALSE(DrawMain(surface).Drawn);
  EXPECT_EQ(State(), disarmed);
  State().RedrawEnabled = -1;
  for (int16_t mode : {-1, 6}) {
    EXPECT_FALSE(chart::DrawChart(mode, core::ScreenColours, surface, MapOwner()).Drawn);
  }
  EXPECT_EQ(State(), before);
  EXPECT_TRUE(surface.Primitives().empty());
  EXPECT_TRUE(trace.empty());
}

// Every layer enabled: boundaries file, reference lines, planets, a track
// file, an ephemeris track and an outline.
class LayerOrderTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    // The step BoundariesAndMilkyWay depends on this file being there; ConditionsSwitchLayersOff
    // removes it and expects the step to drop out.
    charttest::WriteFile(root_ + QStringLiteral("cmbound.DAT"), QByteArray("x"));
    charttest::TraceLayers(trace_, 5);
    options_.GalacticEquator = 1;
    options_.Horizon = 1;
    options_.Planets = 1;
    options_.TrackFileName = QStringLiteral("track.txt");
    State().FieldOfView = 120;
    chart::OutlinePath.PointCount = 2;
  }

  // Runs one drawing and returns a copy of its steps. The trace is emptied first, so that several
  // calls in one test do not run together.
  Trace Draw(int16_t mode, const chart::ChartOwner& owner) {
    trace_.clear();
    State().RedrawEnabled = -1;
    chart::DrawChart(mode, core::ScreenColours, surface_, owner, options_);
    return trace_;
  }

  // Bodies are drawn from 10 down to 1, so where they overlap the lower number ends up on top.
  static Trace Bodies() {
    Trace bodies;
    for (int body = 10; body >= 1; --body) {
      bodies.push_back("Body" + std::to_string(body));
    }
    return bodies;
  }

  // Strings the parts together in the order given, so an expected sequence can be built from the
  // shared start, the bodies and the steps of one mode.
  static Trace Join(std::initializer_list<Trace> parts) {
    Trace all;
    for (const Trace& part : parts) {
      all.insert(all.end(), part.begin(), part.end());
    }
    return all;
  }

  Trace trace_;
  chart::RenderOptions options_;
  RecordingSurface surface_;
  // Every mode begins with these ten steps when all their conditions are met; the modes differ in
  // what follows.
  const Trace common_ = {"GridLines", "FieldFrames", "BoundariesAndMilkyWay", "OpenStarFile", "ConstellationFigures",
                         "GalacticEquator", "HorizonLine", "Ecliptic", "Stars", "GridLabels"};
};

// After the shared steps, modes 0 and 1 draw the abbreviations and put the tracks after
// CloseFiles. A print, mode 2, draws the tracks before the bodies and closes the files last. Modes
// 3 to 5 leave out the track file, the legend and the object selection. The compass and the
// outline belong to mode 0.
TEST_F(LayerOrderTest, EachModeRunsItsLayersInOrder) {
  EXPECT_EQ(Draw(0, MapOwner()),
            Join({common_,
                  {"ConstellationAbbreviations", "DeepSkyPass", "CometsAndAsteroids"},
                  Bodies(),
                  {"Legend", "SelectChartObject(2)", "Compass", "CloseFiles", "TrackFile", "EphemerisTrack",
                   "OutlineOverlay"}}));
  EXPECT_EQ(Draw(1, PictureOwner()),
            Join({common_,
                  {"ConstellationAbbreviations", "DeepSkyPass", "CometsAndAsteroids"},
                  Bodies(),
                  {"SelectChartObject(2)", "CloseFiles", "TrackFile", "EphemerisTrack"}}));
  EXPECT_EQ(Draw(2, {chart::kPrintChartOwner, chart::ChartTarget::PictureBox}),
            Join({common_, {"DeepSkyPass", "CometsAndAsteroids", "TrackFile", "EphemerisTrack"}, Bodies(),
                  {"Legend", "CloseFiles"}}));
  for (int16_t mode : {3, 4, 5}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(Draw(mode, PictureOwner()),
              Join({common_, {"DeepSkyPass", "CometsAndAsteroids", "EphemerisTrack"}, Bodies(), {"CloseFiles"}}));
  }
  // An atlas page in a print run draws its own deep-sky pass, no comet,
  // asteroid, track, Sun, Moon or planet, and goes on with the legend.
  State().PrintSession = -1;
  EXPECT_EQ(Draw(2, {chart::kAtlasOwner, chart::ChartTarget::PictureBox}),
            Join({common_, {"AtlasDeepSkyPass", "Legend", "CloseFiles"}}));
}

// Starts from the full set of SetUp and takes the conditions away. The steps that remain are those
// that need no option, extra file or outline.
TEST_F(LayerOrderTest, ConditionsSwitchLayersOff) {
  QFile::remove(root_ + QStringLiteral("cmbound.DAT"));
  // Paths found earlier are cached, so the cache has to be cleared whenever a test removes or adds
  // a file; otherwise the lookup could answer for the old folder contents.
  platform::ClearResolvePathCache();
  charttest::TraceLayers(trace_, 0);
  options_ = chart::RenderOptions{};
  // This is just above the 2 degrees below which reference lines stop, so the ecliptic, which has
  // no option here, is still expected.
  State().FieldOfView = 2.5f;
  State().ShowLegend = 0;
  chart::OutlinePath.PointCount = 0;
  const Trace expected = {"GridLines", "FieldFrames", "OpenStarFile", "Ecliptic", "Stars", "GridLabels",
                          "DeepSkyPass", "CometsAndAsteroids", "SelectChartObject(2)", "Compass", "CloseFiles"};
  EXPECT_EQ(Draw(0, MapOwner()), expected);

  // Below 2 degrees no reference lines; without deep-sky objects no
  // boundaries even with the file.
  charttest::WriteFile(root_ + QStringLiteral("CMBound.dat"), QByteArray("x"));
  platform::ClearResolvePathCache();
  State().DsoDisplay = -1;
  State().FieldOfView = 1.9f;
  // Both options are switched on to show that the small field, and not a missing option, keeps the
  // lines away. The ecliptic goes too. DeepSkyPass is still called although DsoDisplay is -1.
  options_.GalacticEquator = 1;
  options_.Horizon = 1;
  EXPECT_EQ(Draw(0, MapOwner()),
            (Trace{"GridLines", "FieldFrames", "OpenStarFile", "Stars", "GridLabels", "DeepSkyPass",
                   "CometsAndAsteroids", "SelectChartObject(2)", "Compass", "CloseFiles"}));
}

// With these three colours at 0 no reference line is drawn on screen or in a single print. In a
// print run the galactic equator and the ecliptic are drawn all the same, while the horizon line
// still follows its colour.
TEST_F(LayerOrderTest, ReferenceLinesFollowTheirColoursOnScreenAndAlwaysPrint) {
  core::ColourTable colours = core::ScreenColours;
  colours[13] = 0;
  colours[12] = 0;
  colours[11] = 0;
  // Draws once with the changed colours and keeps just the three reference lines of the trace, in
  // the order they ran.
  auto lines = [&](int16_t mode) {
    trace_.clear();
    State().RedrawEnabled = -1;
    chart::DrawChart(mode, colours, surface_, PictureOwner(), options_);
    Trace found;
    for (const std::string& name : trace_) {
      if (name == "GalacticEquator" || name == "HorizonLine" || name == "Ecliptic") {
        found.push_back(name);
      }
    }
    return found;
  };
  EXPECT_EQ(lines(0), Trace{});
  EXPECT_EQ(lines(2), Trace{});
  State().PrintSession = -1;
  EXPECT_EQ(lines(2), (Trace{"GalacticEquator", "Ecliptic"}));
}

// Modes 0, 3, 4 and 5 clear the surface; mode 1 draws over what is there and mode 2 prints. Modes
// 0 and 1 are the ones that empty the list of plotted objects and leave redrawing enabled.
TEST_F(ChartTest, WhichModesClearAndCollectPlottedObjects) {
  for (int16_t mode = 0; mode <= 5; ++mode) {
    SCOPED_TRACE(mode);
    State().RedrawEnabled = -1;
    // A leftover count of 7 tells a list that was emptied (0) from one that was left alone (7).
    chart::PlottedCount = 7;
    // The starting values 1 and -1 are none of the expected results, so a hook that never runs
    // fails the checks below.
    int16_t redrawDuringLayers = 1;
    int16_t countAtDeepSky = -1;
    chart::Layers().Stars = [&](chart::DrawingContext&) { redrawDuringLayers = State().RedrawEnabled; };
    chart::Layers().DeepSkyPass = [&](chart::DrawingContext&) { countAtDeepSky = chart::PlottedCount; };
    RecordingSurface surface;
    surface.SetBackColor(0x123456);
    chart::DrawChart(mode, core::ScreenColours, surface, PictureOwner());
    const bool clears = mode == 0 || mode >= 3;
    ASSERT_EQ(surface.Count(PrimitiveKind::Clear), clears ? 1 : 0);
    if (clears) {
      EXPECT_EQ(surface.OfKind(PrimitiveKind::Clear)[0].Ink, core::ScreenColours[15]);
    }
    if (mode != 2) {
      EXPECT_EQ(surface.BackColor(), core::ScreenColours[15]);
    }
    // Redrawing is disabled while the layers run, so a drawing requested from inside a layer is
    // refused instead of starting over the unfinished one.
    EXPECT_EQ(redrawDuringLayers, 0);
    EXPECT_EQ(State().RedrawEnabled, mode <= 1 ? -1 : 0);
    EXPECT_EQ(countAtDeepSky, mode <= 1 ? 0 : 7);
    // The mark returns to the chart centre, which lies at x = 180 and y = 0 in chart degrees.
    EXPECT_FLOAT_EQ(State().MarkX, 180);
    EXPECT_FLOAT_EQ(State().MarkY, 0);
  }
}

// Sets every input to a value that the drawing must change or convert, then checks what it leaves
// in the state, the click position, the updates for the window and the surface.
TEST_F(ChartTest, ValuesWrittenBackByAMainDrawing) {
  charttest::WithoutOverlays();
  chart::ClickX = 200;
  chart::ClickY = 3;
  State().ObjectCycling = -1;
  State().CentreRA = 5.5f;
  State().CentreDec = -20.25f;
  State().FieldOfView = 12;
  // Changes the level in mid-drawing, so the saved copy and the live state differ and show when
  // the copy was taken.
  chart::Layers().DeepSkyPass = [](chart::DrawingContext&) { State().DsoLevel = 3; };
  RecordingSurface surface(800, 600);
  const chart::ChartDrawing drawing = DrawMain(surface);
  const chart::WorkingValues& v = drawing.Values;
  // The field of 12 degrees spans the 600 pixels of height, 0.02 degrees per pixel. The width is
  // 800 * 0.02 = 16 degrees, so x runs from 180 - 8 to 180 + 8 and y from -6 to 6.
  EXPECT_FLOAT_EQ(v.XMin, 172);
  EXPECT_FLOAT_EQ(v.XMax, 188);
  EXPECT_FLOAT_EQ(v.YMin, -6);
  EXPECT_FLOAT_EQ(v.YMax, 6);
  EXPECT_FLOAT_EQ(State().FrameXMin, 172);
  EXPECT_FLOAT_EQ(State().FrameYMax, 6);
  // The projection works from the point 12 hours away, 5.5 + 12 = 17.5, and from the distance to
  // the north pole, 90 + 20.25 = 110.25.
  EXPECT_FLOAT_EQ(State().ProjectionRA, 17.5f);
  EXPECT_FLOAT_EQ(State().PoleDistance, 110.25f);
  EXPECT_FLOAT_EQ(v.HalfPixelDegrees, 0.01f);
  EXPECT_FLOAT_EQ(v.ContrastFactor, State().MagnitudeContrast / 2.5f);
  EXPECT_EQ(drawing.Updates.CentreRaText, core::FormatSexagesimal(5.5f, 10));
  EXPECT_EQ(drawing.Updates.CentreDecText, core::FormatSexagesimal(-20.25f, 11));
  EXPECT_EQ(drawing.Updates.ToolboxFrame.value_or(QRectF()), QRectF(172, -6, 16, 12));
  EXPECT_TRUE(drawing.Updates.HideMapOverlays);
  EXPECT_TRUE(drawing.Updates.HideAltitudeStrip);
  EXPECT_EQ(drawing.Updates.CardBackColour, core::ScreenColours[14]);
  // The copy is taken before the deep-sky pass changed the live state.
  EXPECT_FLOAT_EQ(core::LastDrawnChartState.DsoLevel, 0);
  EXPECT_FLOAT_EQ(State().DsoLevel, 3);
  EXPECT_EQ(core::LastDrawnChartState.FrameXMin, 172);
  EXPECT_EQ(drawing.DrawnState, core::LastDrawnChartState);
  EXPECT_FLOAT_EQ(chart::ClickX, 180);
  EXPECT_FLOAT_EQ(chart::ClickY, 0);
  EXPECT_EQ(State().ObjectCycling, 0);
  EXPECT_EQ(surface.MousePointer(), 99);
  EXPECT_EQ(surface.DrawMode(), platform::kDrawModeCopyPen);
  // The chart frame lies inside the surface: bottom and right 0.6 pixel in.
  const platform::SurfacePrimitive* frame = surface.Last(PrimitiveKind::Box);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Ink, core::ScreenColours[18]);
  EXPECT_NEAR(frame->X1, 172, 1e-5);
  // 0.6 pixel is 0.6 * 0.02 = 0.012 degrees, so the bottom edge is at -5.988 and the right edge at
  // 187.988. On the exact edge of the scale these two sides could fall outside the pixels.
  EXPECT_NEAR(frame->Y1, -6 + 0.6 * 12.0 / 600, 1e-5);
  EXPECT_NEAR(frame->X2, 188 - 0.6 * 12.0 / 600, 1e-5);
  EXPECT_NEAR(frame->Y2, 6, 1e-5);
}

// LastDrawnChartState belongs to the main map. A finder chart returns its own state in DrawnState
// and must not touch that copy, nor ask for changes to the toolbox frame or the altitude strip.
TEST_F(ChartTest, OtherDrawingsLeaveTheMainMapsCopyAlone) {
  RecordingSurface surface;
  DrawMain(surface);
  const core::ChartState mainCopy = core::LastDrawnChartState;
  State().FieldOfView = 60;
  State().RedrawEnabled = -1;
  const chart::ChartDrawing inset = chart::DrawChart(chart::kFinderMode, core::ScreenColours, surface, PictureOwner());
  EXPECT_EQ(core::LastDrawnChartState, mainCopy);
  EXPECT_FLOAT_EQ(inset.DrawnState.FieldOfView, 60);
  EXPECT_FALSE(inset.Updates.ToolboxFrame.has_value());
  EXPECT_FALSE(inset.Updates.HideAltitudeStrip);
}

TEST_F(ChartTest, PrintSpecifics) {
  core::FillPrintColours(false);
  RecordingSurface surface(1000, 750);
  State().FieldOfView = 10;
  State().LineWidth = 1;
  chart::RenderOptions options;
  // The pen is one wider than the index, so index 3 prints with width 4. The LineWidth of 1 above
  // must lose against it.
  options.PrintLineWidthIndex = 3;  // "Line - 4 pt"
  options.ColourBackground = true;
  int widthAtEcliptic = 0;
  int widthAtStars = 0;
  bool boldAtEcliptic = true;
  // Width and font are sampled from inside two layers because the pen is set several times during
  // a drawing, and its final state would not show what each layer drew with.
  chart::Layers().Ecliptic = [&](chart::DrawingContext& d) {
    widthAtEcliptic = d.Surface.DrawWidth();
    boldAtEcliptic = d.Surface.Font().Bold;
  };
  chart::Layers().Stars = [&](chart::DrawingContext& d) { widthAtStars = d.Surface.DrawWidth(); };
  const chart::ChartOwner printer{chart::kPrintChartOwner, chart::ChartTarget::PictureBox};
  chart::DrawChart(chart::kPrintMode, core::PrintColours, surface, printer, options);

  // 2.5 % margins around the frame rectangle (180 -+ 6.667, -+5).
  const double width = 40.0 / 3 * 1.025;
  const double height = -10 * 1.025;
  EXPECT_NEAR(surface.ScaleWidth(), width, 1e-4);
  EXPECT_NEAR(surface.ScaleHeight(), height, 1e-4);
  EXPECT_NEAR(surface.ScaleLeft(), 180 - 20.0 / 3 - 0.0125 * width, 1e-4);
  // Half of the 2.5 % lies on each side: the top is 5 + 0.128 = 5.128 and the bottom 5.128 - 10.25
  // = -5.122.
  EXPECT_NEAR(surface.ScaleTop(), 5 - 0.0125 * height, 1e-4);
  // The page background first, then the black page frame around the whole
  // scale area and the end of the document.
  const auto fills = surface.OfKind(PrimitiveKind::FilledBox);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].Ink, core::PrintColours[15]);
  EXPECT_NEAR(fills[0].X1, surface.ScaleLeft(), 1e-9);
  EXPECT_NEAR(fills[0].Y2, surface.ScaleTop() + surface.ScaleHeight(), 1e-9);
  const platform::SurfacePrimitive* frame = surface.Last(PrimitiveKind::Box);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Ink, 0);
  EXPECT_NEAR(frame->X1, surface.ScaleLeft(), 1e-9);
  EXPECT_NEAR(frame->Y1, surface.ScaleTop(), 1e-9);
  // The right and bottom edges get a wider tolerance than the other two. It is still less than one
  // pixel, which is 13.667 / 1000 = 0.0137 degrees.
  EXPECT_NEAR(frame->X2, surface.ScaleLeft() + surface.ScaleWidth(), 0.01);
  EXPECT_NEAR(frame->Y2, surface.ScaleTop() + surface.ScaleHeight(), 0.01);
  EXPECT_EQ(surface.Primitives().back().Kind, PrimitiveKind::EndDoc);
  EXPECT_EQ(surface.Count(PrimitiveKind::EndDoc), 1);
  // The print line width after every width setting; no bold outside a print run's rule.
  EXPECT_EQ(widthAtEcliptic, 4);
  EXPECT_EQ(widthAtStars, 4);
  EXPECT_TRUE(boldAtEcliptic);

  // In a print run the print code ends the document, and labels are not bold.
  State().PrintSession = -1;
  State().RedrawEnabled = -1;
  // Drops the primitives of the first print, whose EndDoc would otherwise be counted for the print
  // run.
  surface.ClearRecording();
  chart::DrawChart(chart::kPrintMode, core::PrintColours, surface, printer, options);
  EXPECT_EQ(surface.Count(PrimitiveKind::EndDoc), 0);
  EXPECT_FALSE(boldAtEcliptic);
}

// In a print run the declination step comes from PrintDecGridStep and the right ascension step
// changes with it. The run's 10 degrees equals the field's own step, so the right ascension step,
// 1 instead of 0.5, is what shows that the run's setting was used.
TEST_F(ChartTest, PrintRunGridSteps) {
  State().FieldOfView = 120;
  State().CentreDec = 20;
  RecordingSurface surface;
  chart::ChartDrawing drawing = chart::DrawChart(chart::kPrintMode, core::PrintColours, surface, PictureOwner());
  EXPECT_FLOAT_EQ(drawing.Values.DecGridStep, 10);
  EXPECT_FLOAT_EQ(drawing.Values.RaGridStep, 0.5f);
  State().PrintSession = -1;
  State().PrintDecGridStep = 10;
  State().RedrawEnabled = -1;
  drawing = chart::DrawChart(chart::kPrintMode, core::PrintColours, surface, PictureOwner());
  EXPECT_FLOAT_EQ(drawing.Values.RaGridStep, 1);
  // A step of 0 would never end the grid: the field's step stays.
  State().PrintDecGridStep = 0;
  State().RedrawEnabled = -1;
  drawing = chart::DrawChart(chart::kPrintMode, core::PrintColours, surface, PictureOwner());
  EXPECT_FLOAT_EQ(drawing.Values.DecGridStep, 10);
}

// Hooks copy the surface state and the working values while the layers run, since the drawing
// changes pens and fills again before it returns.
TEST_F(ChartTest, SetUpPensAndColoursSeenByTheLayers) {
  State().EquatorialGrid = -1;  // the grid lines draw with width 1 and leave it
  State().LineWidth = 3;
  State().ChartFontName = QStringLiteral("Arial");
  State().ChartFontSize = 9;
  State().ChartFontItalic = -1;
  core::ColourTable colours = core::ScreenColours;
  colours[16] = core::RgbColour(1, 2, 3);
  // The odd values 255 and 253 are there to test how halves are rounded.
  colours[17] = core::RgbColour(255, 253, 4);
  platform::SurfaceState atStars;
  platform::SurfaceState atFigures;
  chart::WorkingValues values;
  chart::Layers().ConstellationFigures = [&](chart::DrawingContext& d) { atFigures = d.Surface.State(); };
  chart::Layers().Stars = [&](chart::DrawingContext& d) {
    atStars = d.Surface.State();
    values = d.Values;
  };
  RecordingSurface surface;
  chart::DrawChart(chart::kViewerChartMode, colours, surface, PictureOwner());
  EXPECT_EQ(atFigures.DrawWidth, 3);
  EXPECT_EQ(atFigures.Font.Name, QStringLiteral("Arial"));
  EXPECT_EQ(atFigures.Font.Size, 9);
  EXPECT_TRUE(atFigures.Font.Italic);
  EXPECT_FALSE(atFigures.Font.Bold);
  EXPECT_EQ(atStars.DrawWidth, 3);
  EXPECT_EQ(atStars.FillStyle, platform::kFillSolid);
  EXPECT_EQ(atStars.FillColor, colours[17]);
  EXPECT_EQ(atStars.DrawStyle, platform::kDrawStyleSolid);
  EXPECT_EQ(values.StarOutlineColour, colours[16]);
  // Each channel is halved and a half goes to the even number: 127.5 becomes 128, 126.5 becomes
  // 126, and 4 becomes 2. Rounding halves up would give 127 for green.
  EXPECT_EQ(values.DimOutlineColour, core::RgbColour(128, 126, 2));
  EXPECT_FLOAT_EQ(values.BackgroundBoost, 0);
  EXPECT_FLOAT_EQ(values.SizeLineSlope, 1);
  EXPECT_FLOAT_EQ(values.SizeAtLimit, -1);
  EXPECT_EQ(surface.FillStyle(), platform::kFillTransparent);

  // Over a background image the star outline takes colour 17 instead of 16, and the background
  // boost rises from 0 to 0.5.
  State().BackgroundImageMode = -1;
  State().RedrawEnabled = -1;
  chart::DrawChart(chart::kViewerChartMode, colours, surface, PictureOwner());
  EXPECT_EQ(values.StarOutlineColour, colours[17]);
  EXPECT_FLOAT_EQ(values.BackgroundBoost, 0.5f);

  // No stars without a positive limit.
  bool starsRan = false;
  chart::Layers().Stars = [&](chart::DrawingContext&) { starsRan = true; };
  State().StarLimit = 0;
  // The automatic limit is at most 15.5, so adding -20 leaves it below zero whatever the field is.
  State().ExtraMagnitude = -20;
  State().RedrawEnabled = -1;
  chart::DrawChart(chart::kViewerChartMode, colours, surface, {QStringLiteral("x"), chart::ChartTarget::PictureBox});
  EXPECT_FALSE(starsRan);
}

// The load hook clears the flag that the missing check reads, so the second drawing must not load
// again. The star layer throws in both drawings, yet each one reaches its frame and leaves
// redrawing enabled.
TEST_F(ChartTest, SkyOutlineDataIsLoadedWhenMissingAndAFailingLayerDoesNotStopTheDrawing) {
  charttest::WithoutOverlays();
  int loads = 0;
  bool missing = true;
  chart::Layers().SkyOutlineDataMissing = [&] { return missing; };
  chart::Layers().LoadSkyOutlineData = [&](chart::DrawingContext&) {
    ++loads;
    missing = false;
  };
  chart::Layers().Stars = [](chart::DrawingContext&) { throw std::runtime_error("damaged star file"); };
  RecordingSurface surface;
  EXPECT_TRUE(DrawMain(surface).Drawn);
  State().RedrawEnabled = -1;
  DrawMain(surface);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(State().RedrawEnabled, -1);
  EXPECT_EQ(surface.Count(PrimitiveKind::Box), 2);  // both frames drawn
}

// A step that fails is named on standard error with what went wrong, and the
// drawing goes on to its end.
TEST_F(ChartTest, AFailingStepIsReportedWithItsName) {
  // Each case makes its step throw a runtime_error whose text is `what`.
  struct Case {
    // This is the step name expected in the error output, so it must match the name the drawing
    // reports and not merely describe the case.
    const char* name;
    std::function<void(const std::string& what)> install;
  };
  const Case cases[] = {
      {"Stars",
       [](const std::string& what) {
         // The text is captured by copy because the hook runs after install has returned and must
         // not depend on its reference parameter.
         chart::Layers().Stars = [what](chart::DrawingContext&) { throw std::runtime_error(what); };
       }},
      {"DeepSkyPass",
       [](const std::string& what) {
         chart::Layers().DeepSkyPass = [what](chart::DrawingContext&) { throw std::runtime_error(what); };
       }},
      {"SolarSystemBody",
       [](const std::string& what) {
         chart::Layers().SolarSystemBody = [what](chart::DrawingContext&, int) { throw std::runtime_error(what); };
       }},
      {"SelectChartObject",
       [](const std::string& what) {
         // The selection is reached through core::Hooks() and not chart::Layers(), so this case
         // checks that a failure there is handled in the same way.
         core::Hooks().Selection.SelectChartObject = [what](core::PickMode) { throw std::runtime_error(what); };
       }},
  };
  chart::RenderOptions options;
  // Without this option no body is drawn, and the SolarSystemBody case would never throw.
  options.Planets = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes out the failing hook of the previous case; otherwise its error would turn up in this
    // case too. It comes before the hooks below because it would undo them.
    ResetState();
    charttest::WithoutOverlays();
    bool closed = false;
    // CloseFiles comes after each of the failing steps, so reaching it proves that the drawing
    // went on and that its files are closed after a failure.
    chart::Layers().CloseFiles = [&](chart::DrawingContext&) { closed = true; };
    const std::string what = std::string("damaged input for ") + c.name;
    c.install(what);
    State().RedrawEnabled = -1;
    RecordingSurface surface;
    testing::internal::CaptureStderr();
    const bool drawn = DrawMain(surface, options).Drawn;
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(closed);
    EXPECT_EQ(State().RedrawEnabled, -1);
    // The step name and the exception text are searched for separately, which leaves the rest of
    // the message free to change.
    EXPECT_NE(errors.find(std::string(c.name) + " failed"), std::string::npos) << errors;
    EXPECT_NE(errors.find(what), std::string::npos) << errors;
  }
}

// The pass here never runs out of records, so the guard alone can end it. The stop is reported in
// DeepSkyStopped and sets the level to 0, but comets, legend, selection, compass and closing still
// follow.
TEST_F(ChartTest, DeepSkyStopEndsOnlyTheDeepSkyPass) {
  Trace trace;
  charttest::TraceLayers(trace);
  // A field of 5 degrees does not cap level 2, so the 0 found afterwards comes from the stop and
  // not from the cap by field.
  State().DsoLevel = 2;
  State().FieldOfView = 5;
  chart::Layers().DeepSkyPass = [&trace](chart::DrawingContext& d) {
    trace.emplace_back("DeepSkyPass");
    for (int record = 1;; ++record) {
      // The guard is asked before each append, and the pass itself has to return on Stop; nothing
      // else leaves this loop.
      const chart::AppendDecision decision = chart::PlottedObjectGuard(d, chart::PlottedSource::DeepSky);
      if (decision == chart::AppendDecision::Stop) {
        return;
      }
      chart::AppendPlottedObject(7, 0, record, 180, 0);
    }
  };
  RecordingSurface surface;
  const chart::ChartDrawing drawing = DrawMain(surface);
  EXPECT_TRUE(drawing.DeepSkyStopped);
  EXPECT_EQ(chart::PlottedCount, 32001);
  // Records are numbered from 1 and the list from 0, so index 4999 holds record 5000.
  EXPECT_EQ(chart::PlottedObjects[4999].RecordNumber, 5000);
  EXPECT_FLOAT_EQ(State().DsoLevel, 0);
  EXPECT_EQ(State().RedrawEnabled, -1);
  const Trace tail(trace.end() - 5, trace.end());
  EXPECT_EQ(tail, (Trace{"CometsAndAsteroids", "Legend", "SelectChartObject(2)", "Compass", "CloseFiles"}));
}

// A main drawing keeps the abbreviations already in memory, while a drawing over a picture reads
// them again from the resource file.
TEST_F(ChartTest, DrawingOverThePictureReloadsTheAbbreviations) {
  QByteArray section = "' resource\r\nabreviaturas:\r\n";
  // Pairs are counted from 1 and pair i is stored at index i. The blanks around the comma must be
  // trimmed: "CAT1 , C1" has to give "CAT1" and "C1".
  for (int i = 1; i <= chart::kAbbreviationPairs; ++i) {
    section += QByteArray("CAT") + QByteArray::number(i) + " , C" + QByteArray::number(i) + "\r\n";
  }
  charttest::WriteFile(root_ + QStringLiteral("TARVO.RES"), section);
  // The resource file may already be cached from an earlier read, so the cache is cleared to make
  // the next read use the file just written.
  core::ClearResourceFileCache();
  // This marker is not in the file, so finding it after the main drawing proves that nothing was
  // reloaded.
  chart::Abbreviations[1] = {QStringLiteral("old"), QStringLiteral("o")};
  RecordingSurface surface;
  DrawMain(surface);
  EXPECT_EQ(chart::Abbreviations[1].LongPrefix, QStringLiteral("old"));
  State().RedrawEnabled = -1;
  chart::DrawChart(chart::kPictureMode, core::ScreenColours, surface,
                   {QStringLiteral("Photo"), chart::ChartTarget::ViewerPicture});
  EXPECT_EQ(chart::Abbreviations[1].LongPrefix, QStringLiteral("CAT1"));
  EXPECT_EQ(chart::Abbreviations[1].ShortPrefix, QStringLiteral("C1"));
  EXPECT_EQ(chart::Abbreviations[50].LongPrefix, QStringLiteral("CAT50"));
}

}  // namespace
