// The main map's refresh: one drawing per call, none during start-up or while
// the drawing guard is clear, the field check, the zoom bar, the navigator
// inset and the automatic update of the map time.
#include "map_fixture.h"

#include "astro/planet_table.h"
#include "chart/field_frames.h"
#include "chart/solar_system_layer.h"
#include "core/control_names.h"
#include "mapwin/main_chart.h"

namespace maptest {
namespace {

using mapwin::RedrawMainChart;

class RedrawTest : public MapTest {};

TEST_F(RedrawTest, DrawsOncePerCallAndClearsTheAllSkyView) {
  core::HorizonViewActive = -1;
  core::CurrentChartState.FieldOfView = 20;
  core::CurrentChartState.CentreRA = 5.5f;
  core::CurrentChartState.CentreDec = -5;
  RedrawMainChart();
  EXPECT_EQ(core::HorizonViewActive, 0);
  ASSERT_EQ(view_.MainDrawings.size(), 1u);
  EXPECT_TRUE(view_.MainDrawings[0].Drawn);
  EXPECT_EQ(view_.Main.Count(platform::PrimitiveKind::Clear), 1);
  EXPECT_EQ(core::CurrentChartState.RedrawEnabled, -1);
  EXPECT_EQ(core::CurrentChartState.DsoDisplay, 1);
  // The drawing's centre boxes reach the toolbox.
  EXPECT_EQ(Controls().Text(QStringLiteral("Text2(0)")), view_.MainDrawings[0].Updates.CentreRaText);
  EXPECT_EQ(Controls().Text(QStringLiteral("Text2(14)")), view_.MainDrawings[0].Updates.CentreDecText);
  EXPECT_FALSE(view_.MainDrawings[0].Updates.CentreRaText.isEmpty());
  EXPECT_EQ(Controls().Text(QStringLiteral("Text2(2)")), QStringLiteral("20"));
  RedrawMainChart(core::RedrawMode::InsetShown);
  EXPECT_EQ(view_.DrawnCount(), 2);
  EXPECT_EQ(view_.Main.Count(platform::PrimitiveKind::Clear), 2);
}

TEST_F(RedrawTest, NoDrawingDuringStartUpOrWhileTheGuardIsClear) {
  core::CurrentChartState.FieldOfView = 20;
  core::StartingUp = -1;
  RedrawMainChart();
  EXPECT_EQ(view_.DrawnCount(), 0);
  EXPECT_TRUE(view_.Main.Primitives().empty());
  // Start-up still settles the field and the zoom bar and sets the clock.
  EXPECT_EQ(Controls().Value(QStringLiteral("HScroll5")), 30);
  EXPECT_EQ(Controls().Text(QStringLiteral("Text1(10)")), QStringLiteral("2024-06-21 22:30:00"));
  EXPECT_EQ(core::MapTimeText, QStringLiteral("2024-06-21 22:30:00"));
  core::StartingUp = 0;

  // A call while a drawing runs, or while controls are set from code, draws
  // nothing and must not re-arm the guard (that would start a nested
  // drawing), but it still settles the field box, the zoom bar and the clock.
  core::HorizonViewActive = -1;
  core::CurrentChartState.RedrawEnabled = 0;
  core::CurrentChartState.FieldOfView = 0;
  Controls().SetValue(QStringLiteral("SSTab16"), 2);
  Controls().SetValue(QStringLiteral("Check1(22)"), 1);
  clock_->Advance(60000);
  RedrawMainChart();
  EXPECT_EQ(view_.DrawnCount(), 0);
  EXPECT_EQ(core::CurrentChartState.RedrawEnabled, 0);
  EXPECT_EQ(core::HorizonViewActive, -1);
  EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 10);
  EXPECT_EQ(Controls().Text(QStringLiteral("Text2(2)")), QStringLiteral("10"));
  EXPECT_EQ(Controls().Value(QStringLiteral("HScroll5")), 23);
  EXPECT_EQ(Controls().Text(QStringLiteral("Text1(10)")), QStringLiteral("2024-06-21 22:31:00"));
}

// The drawing's deep-sky level and rotation angles reach the tool tips of
// their toolbox buttons, and the chart frame the toolbox's shape.
TEST_F(RedrawTest, TheDrawingsToolTipsAndFrameReachTheToolbox) {
  std::vector<QRectF> shapes;
  core::Hooks().ToolboxWindow.PlaceToolboxShape = [&shapes](const QRectF& frame) { shapes.push_back(frame); };
  struct Case {
    float Field;
    int16_t DsoLevel;
    float Rotation;
    const char* Angle;
    const char* Level;
  };
  const Case cases[] = {{4, 2, 33.6f, "34", " 2"}, {40, 3, 0, "0", "Auto"}, {12, 3, 270, "270", " 1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Field);
    core::CurrentChartState.FieldOfView = c.Field;
    core::CurrentChartState.DsoLevel = c.DsoLevel;
    core::CurrentChartState.MapRotation = c.Rotation;
    Controls().StoreText(QStringLiteral("Text2(17)"), QString::fromLatin1(c.Angle));
    RedrawMainChart();
    const QString tip = QStringLiteral(".ToolTipText");
    EXPECT_EQ(Controls().Text(QStringLiteral("Command5(37)") + tip),
              QStringLiteral("Plot more/less DSO (autoreset when zoom changes), level:") + QString::fromLatin1(c.Level));
    EXPECT_EQ(Controls().Text(QStringLiteral("Command6(11)") + tip),
              QStringLiteral("Toggle rotate map tool: off (blue) / on (green); Ang=") + QString::fromLatin1(c.Angle) +
                  QStringLiteral("\u00BA"));
    EXPECT_EQ(Controls().Text(QStringLiteral("Command6(8)") + tip),
              QStringLiteral("Toggle rotate CCD frame tool: off (blue) / on (green); Ang=") +
                  QString::fromLatin1(c.Angle) + QStringLiteral("\u00BA"));
    // The frame of an 800 x 600 chart, in chart-plane units.
    ASSERT_FALSE(shapes.empty());
    const double width = c.Field * 800.0 / 600.0;
    EXPECT_NEAR(shapes.back().left(), 180 - width / 2, 1e-3);
    EXPECT_NEAR(shapes.back().top(), -c.Field / 2, 1e-4);
    EXPECT_NEAR(shapes.back().width(), width, 1e-3);
    EXPECT_NEAR(shapes.back().height(), c.Field, 1e-4);
  }
  // A refused drawing sets nothing.
  const std::size_t placed = shapes.size();
  core::CurrentChartState.RedrawEnabled = 0;
  RedrawMainChart();
  EXPECT_EQ(shapes.size(), placed);
}

// The navigator inset shows the sky around the chart without the Sun, the
// Moon and the planets, which the main chart draws.
TEST_F(RedrawTest, TheNavigatorInsetDrawsNoSunMoonOrPlanet) {
  chart::Layers().SolarSystemBody = chart::DrawSolarBody;
  Controls().StoreValue(core::kPlanetsCheck, 1);
  astro::ResetPlanetTable();
  astro::PlanetTableEntry& mars = astro::PlanetTable[3];
  mars.RA = 5.6f;
  mars.Dec = 1;
  mars.Size = 10;
  view_.Inset.emplace(200, 150);
  core::CurrentChartState.FieldOfView = 10;
  core::CurrentChartState.CentreRA = 5.5f;
  core::CurrentChartState.CentreDec = 0;
  // The fixture has no planet series: the layer draws the table's places
  // and the file is reported once.
  prompts_.ExpectMessage(QStringLiteral("File ") + root_ + QStringLiteral("EPHEM/VSOP87.BIN not found"),
                         QStringLiteral("Orvantix"), platform::Buttons::Ok);
  RedrawMainChart();
  ASSERT_EQ(view_.InsetDrawings.size(), 1u);
  ASSERT_TRUE(view_.InsetDrawings[0].Drawn);
  EXPECT_EQ(view_.Inset->Count(platform::PrimitiveKind::Circle), 0);
  EXPECT_GE(view_.Main.Count(platform::PrimitiveKind::Circle), 1);
  EXPECT_EQ(chart::PlanetsDrawn, 1);
  astro::ResetPlanetTable();
}

TEST_F(RedrawTest, FieldCheckTakesTheZoomTab) {
  struct Case {
    float Field;
    int Tab;
    float Expected;
  };
  const Case cases[] = {
      {0, 1, 40}, {0, 0, 120}, {0, 4, 1}, {0, 5, 7}, {0, 7, 7}, {0, 9, 7}, {0.005f, 2, 10}, {0.01f, 2, 0.01f}, {3, 7, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Field << " tab " << c.Tab);
    core::CurrentChartState.FieldOfView = c.Field;
    Controls().SetValue(QStringLiteral("SSTab16"), c.Tab);
    RedrawMainChart();
    EXPECT_EQ(Controls().Text(QStringLiteral("Text2(2)")), core::GeneralNumberText(c.Expected));
  }
}

TEST_F(RedrawTest, FieldCheckTakesACustomZoomTabCaption) {
  QStringList captions = {QStringLiteral("120\u00BA"), QStringLiteral("25\u00BA "), QStringLiteral("10\u00BA")};
  Controls().SetLines(QStringLiteral("SSTab16"), captions);
  Controls().SetValue(QStringLiteral("SSTab16"), 1);
  core::CurrentChartState.FieldOfView = 0;
  RedrawMainChart();
  EXPECT_EQ(Controls().Text(QStringLiteral("Text2(2)")), QStringLiteral("25"));
}

TEST_F(RedrawTest, ZoomBarFollowsTheField) {
  struct Case {
    float Field;
    int Bar;  // -1: the bar keeps its place
  };
  // 10 ln f: 47.87 for 120, 52.98 (over 50) for 200, 0 for 1, 1.0 at 1.1052.
  const Case cases[] = {{120, 48}, {200, 50}, {1, -1}, {1.1f, -1}, {1.106f, 1}, {20, 30}, {7, 19}, {12.18f, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Field);
    Controls().SetValue(QStringLiteral("HScroll5"), 33);
    core::CurrentChartState.FieldOfView = c.Field;
    RedrawMainChart();
    EXPECT_EQ(Controls().Value(QStringLiteral("HScroll5")), c.Bar < 0 ? 33 : c.Bar);
  }
  // The bar moves with drawing disabled, so that its change handler does not
  // start a second drawing.
  int16_t guardSeen = 99;
  Controls().SetListener([&](const QString& control) {
    if (control == QStringLiteral("HScroll5")) guardSeen = core::CurrentChartState.RedrawEnabled;
  });
  core::CurrentChartState.FieldOfView = 60;
  RedrawMainChart();
  EXPECT_EQ(guardSeen, 0);
}

TEST_F(RedrawTest, NavigatorInsetFieldAndLimit) {
  struct Case {
    float MainField;
    float InsetField;
  };
  const Case cases[] = {{3, 15}, {30, 120}, {25, 100}, {3.75f, 15}, {25.5f, 120}, {10, 40}};
  view_.Inset.emplace(200, 150);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.MainField);
    view_.InsetDrawings.clear();
    core::CurrentChartState.FieldOfView = c.MainField;
    core::CurrentChartState.StarLimit = 0;
    RedrawMainChart();
    ASSERT_EQ(view_.InsetDrawings.size(), 1u);
    const chart::ChartDrawing& inset = view_.InsetDrawings[0];
    ASSERT_TRUE(inset.Drawn);
    EXPECT_EQ(inset.Mode, chart::kFinderMode);
    EXPECT_FLOAT_EQ(inset.DrawnState.FieldOfView, c.InsetField);
    EXPECT_EQ(inset.DrawnState.DsoDisplay, -2);
    // The main state comes back whole, and is the one kept while the inset
    // was drawn.
    EXPECT_FLOAT_EQ(view_.MainDrawings.back().DrawnState.FieldOfView, c.MainField);
    EXPECT_FLOAT_EQ(core::SavedChartState.FieldOfView, c.MainField);
    EXPECT_EQ(core::SavedChartState.RedrawEnabled, -1);
  }
  // exp(-0.2471652991 ln f + 2.843708911): 8.80 at 15 degrees, 5.26 at 120.
  EXPECT_NEAR(mapwin::InsetStarLimit(15), 8.80, 0.005);
  EXPECT_NEAR(mapwin::InsetStarLimit(120), 5.26, 0.005);
  core::CurrentChartState.FieldOfView = 3;
  core::CurrentChartState.StarLimit = 0;
  RedrawMainChart();
  EXPECT_NEAR(view_.InsetDrawings.back().DrawnState.StarLimitUsed, 8.80, 0.005);
  // The main chart keeps its automatic limit.
  EXPECT_NEAR(view_.MainDrawings.back().DrawnState.StarLimitUsed, chart::AutomaticStarLimit(3), 1e-4);
}

TEST_F(RedrawTest, InsetShowsTheMainFieldAsARedBox) {
  view_.Inset.emplace(200, 150);
  core::CurrentChartState.FieldOfView = 10;
  RedrawMainChart();  // gives the main surface its chart scale
  view_.Inset->ClearRecording();
  RedrawMainChart();
  const platform::SurfacePrimitive* box = view_.Inset->Last(platform::PrimitiveKind::Box);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Ink, core::RgbColour(255, 0, 0));
  EXPECT_EQ(box->State.DrawMode, platform::kDrawModeMergePen);
  // 800 x 600 pixels: the main field is 10 degrees high and 13.33 wide.
  EXPECT_NEAR(box->X1, 180 - 5 * 800.0 / 600, 1e-4);
  EXPECT_NEAR(box->X2, 180 + 5 * 800.0 / 600, 1e-4);
  EXPECT_NEAR(box->Y1, -5, 1e-6);
  EXPECT_NEAR(box->Y2, 5, 1e-6);
  EXPECT_EQ(view_.Inset->State().DrawMode, platform::kDrawModeCopyPen);
}

// "Autoupdate Solar System with plots": the map time follows the computer
// clock at redraws once the interval has passed, measured on the monotonic
// clock so that midnight changes nothing.
TEST_F(RedrawTest, AutomaticUpdateAcrossMidnight) {
  clock_->SetNow(QDateTime(QDate(2024, 6, 21), QTime(23, 59, 30), QTimeZone::systemTimeZone()));
  Controls().SetValue(QStringLiteral("Check1(22)"), 1);
  Controls().SetText(QStringLiteral("Combo11"), QStringLiteral("1 minute"));
  Controls().SetText(QStringLiteral("Text1(10)"), QStringLiteral("2024-01-01 00:00:00"));
  core::CurrentChartState.FieldOfView = 20;
  mapwin::ClockMark = clock_->MonotonicMs();
  RedrawMainChart();
  EXPECT_EQ(Controls().Text(QStringLiteral("Text1(10)")), QStringLiteral("2024-01-01 00:00:00"));
  clock_->Advance(61000);  // 00:00:31 of the next day
  RedrawMainChart();
  EXPECT_EQ(Controls().Text(QStringLiteral("Text1(10)")), QStringLiteral("2024-06-22 00:00:31"));
  EXPECT_EQ(core::MapTimeText, QStringLiteral("2024-06-22 00:00:31"));
  clock_->Advance(60000);  // exactly the interval: not more
  RedrawMainChart();
  EXPECT_EQ(Controls().Text(QStringLiteral("Text1(10)")), QStringLiteral("2024-06-22 00:00:31"));
  clock_->Advance(1);
  RedrawMainChart();
  EXPECT_EQ(Controls().Text(QStringLiteral("Text1(10)")), QStringLiteral("2024-06-22 00:01:31"));
  // Unticked: the time stays.
  Controls().SetValue(QStringLiteral("Check1(22)"), 0);
  clock_->Advance(600000);
  RedrawMainChart();
  EXPECT_EQ(Controls().Text(QStringLiteral("Text1(10)")), QStringLiteral("2024-06-22 00:01:31"));
}

TEST_F(RedrawTest, EachPlotUpdatesWheneverTimeHasPassed) {
  Controls().SetValue(QStringLiteral("Check1(22)"), 1);
  Controls().SetText(QStringLiteral("Combo11"), QStringLiteral("Each plot"));
  core::CurrentChartState.FieldOfView = 20;
  RedrawMainChart();  // no time has passed since the mark
  EXPECT_EQ(Controls().Text(QStringLiteral("Text1(10)")), QString());
  clock_->Advance(1);
  RedrawMainChart();
  EXPECT_EQ(Controls().Text(QStringLiteral("Text1(10)")), QStringLiteral("2024-06-21 22:30:00"));
}

TEST_F(RedrawTest, MissingDataFileIsReportedOncePerRun) {
  chart::Layers().OpenStarFile = [this](chart::DrawingContext& d) {
    d.Result.NoteMissingFile(root_ + QStringLiteral("GSC.DAT"));
  };
  core::CurrentChartState.FieldOfView = 20;
  prompts_.ExpectMessage(QStringLiteral("File ") + root_ + QStringLiteral("GSC.DAT not found"),
                         QStringLiteral("Orvantix"), platform::Buttons::Ok);
  RedrawMainChart();
  RedrawMainChart();
  EXPECT_EQ(view_.DrawnCount(), 2);
}

// The main map's options take the toolbox's switches and boxes that the
// chart layers read, each from its own control; a box never written keeps
// the option's built-in text.
TEST_F(RedrawTest, MainMapOptionsFollowTheToolboxControls) {
  struct Switch {
    const QString& control;
    int16_t chart::RenderOptions::*option;
  };
  const Switch switches[] = {{core::kDsoCheck, &chart::RenderOptions::DeepSkyObjects},
                             {core::kRestrictDsoCheck, &chart::RenderOptions::RestrictDeepSky},
                             {core::kLabelsCheck, &chart::RenderOptions::ObjectLabels},
                             {core::kLedaLabelsCheck, &chart::RenderOptions::LedaLabels},
                             {core::kPlotListCheck, &chart::RenderOptions::PlotObservingList},
                             {core::kListLabelsCheck, &chart::RenderOptions::ObservingListLabels},
                             {core::kPlotCirclesCheck, &chart::RenderOptions::PlotFieldCircles},
                             {core::kSpectralCheck, &chart::RenderOptions::SpectralColours}};
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.control.toStdString());
    EXPECT_EQ(mapwin::MainMapRenderOptions().*s.option, 0);
    Controls().StoreValue(s.control, 1);
    EXPECT_EQ(mapwin::MainMapRenderOptions().*s.option, 1);
    for (const Switch& other : switches) {
      if (&other.control != &s.control) {
        EXPECT_EQ(mapwin::MainMapRenderOptions().*other.option, 0);
      }
    }
    Controls().StoreValue(s.control, 0);
  }
  struct Box {
    const QString& control;
    QString chart::RenderOptions::*option;
    const char* unset;
  };
  const Box boxes[] = {{core::kCirclesBox, &chart::RenderOptions::FieldCirclesText, ""},
                       {core::kFrameBox, &chart::RenderOptions::FieldFramesText, ""},
                       {core::kReferenceCircleBox, &chart::RenderOptions::ReferenceCircleText, ""},
                       {core::kComaSizeBox, &chart::RenderOptions::ComaSizeText, "1.00"}};
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.control.toStdString());
    EXPECT_EQ(mapwin::MainMapRenderOptions().*b.option, QString::fromLatin1(b.unset));
    Controls().StoreText(b.control, b.control);
    EXPECT_EQ(mapwin::MainMapRenderOptions().*b.option, b.control);
  }
}

// Field circles drawn on the main map put its star limit back to automatic,
// which the toolbox's limit box shows after the drawing.
TEST_F(RedrawTest, FieldCirclesShowTheAutomaticLimit) {
  chart::Layers().FieldFrames = chart::DrawFieldOverlay;
  core::CurrentChartState.FieldOfView = 20;
  Controls().StoreText(core::kLimitBox, QStringLiteral("11"));
  RedrawMainChart();
  EXPECT_EQ(Controls().Text(core::kLimitBox), QStringLiteral("11"));  // "Plot circles" unticked
  Controls().StoreValue(core::kPlotCirclesCheck, 1);
  Controls().StoreText(core::kCirclesBox, QStringLiteral("1"));
  RedrawMainChart();
  ASSERT_EQ(view_.MainDrawings.size(), 2u);
  EXPECT_TRUE(view_.MainDrawings[1].Updates.AutoLimitBox);
  EXPECT_EQ(Controls().Text(core::kLimitBox), QStringLiteral("(Auto)"));
  EXPECT_EQ(core::CurrentChartState.StarLimit, 0);
}

TEST_F(RedrawTest, WithoutAWindowOnlyTheFieldAndClockAreSettled) {
  mapwin::SetMapView(nullptr);
  core::CurrentChartState.FieldOfView = 0;
  Controls().SetValue(QStringLiteral("SSTab16"), 2);
  RedrawMainChart();
  EXPECT_FLOAT_EQ(core::CurrentChartState.FieldOfView, 10);
  EXPECT_EQ(Controls().Value(QStringLiteral("HScroll5")), 23);
}

}  // namespace
}  // namespace maptest
