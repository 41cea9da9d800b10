#include "chart/solar_system_layer.h"

#include "astro/planet_ephemeris.h"
#include "astro/planet_table.h"
#include "astro/series_fixture.h"
#include "astro/sky_time.h"
#include "catalog/active_object.h"
#include "chart/chart_layers.h"
#include "chart/plotted_objects.h"
#include "core/display_options.h"
#include "layer_fixture.h"

#include <cmath>

namespace {

using platform::PrimitiveKind;

constexpr double kLayerPi = 3.14159265358979;

class SolarSystemLayerTest : public charttest::LayerTest {
 protected:
  // Puts a body's row of the planet table at (ra, dec) with its size.
  static void PlaceBody(int body, float ra, float dec, float size) {
    astro::PlanetTableEntry& row = astro::PlanetTable[static_cast<std::size_t>(body - 1)];
    row.RA = ra;
    row.Dec = dec;
    row.Size = size;
  }

  void DrawBody(int16_t mode, int body, const QString& owner = QStringLiteral("Photo")) {
    Run(mode, [body](chart::DrawingContext& d) { chart::DrawSolarBody(d, body); }, owner);
  }

  void DrawAllBodies(int16_t mode, const QString& owner = QStringLiteral("Photo")) {
    chart::PlanetsDrawn = 0;
    Run(mode,
        [](chart::DrawingContext& d) {
          for (int body = 10; body >= 1; --body) {
            chart::DrawSolarBody(d, body);
          }
        },
        owner);
  }
};

TEST_F(SolarSystemLayerTest, RadiusFromFieldApparentSizeAndTwoPixels) {
  struct Case {
    const char* name;
    int body;
    float size;  // planets: arc seconds; Sun and Moon: arc minutes
    float field;
    double radius;
  };
  // Field 0.5: Jupiter's base 45/600 x 0.1 = 0.0075 is below its true size
  // 45" = 0.0125 degrees. The Sun (semidiameter 16') at a 30-degree field:
  // base 0.07 x 6 = 0.42 above 16/60. The Moon at 2 degrees: base 0.028 below
  // its true 15.5/60. Neptune (2.3") at 60 degrees: 2 pixels (0.2) win.
  const Case cases[] = {
      {"jupiter", 4, 45, 0.5f, 45.0 / 3600},
      {"sun", 9, 16, 30, 0.07 * 30 / 5},
      {"moon", 10, 15.5f, 2, 15.5 / 60},
      {"neptune", 7, 2.3f, 60, 2 * 60.0 / 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Chart(6, 20, c.field);
    PlaceBody(c.body, 6, 20, c.size);
    DrawBody(chart::kMainMapMode, c.body);
    const auto circles = Circles();
    ASSERT_FALSE(circles.empty());
    EXPECT_NEAR(circles[0].Radius, c.radius, 1e-5);
    EXPECT_NEAR(circles[0].X1, 180, 1e-3);
    EXPECT_NEAR(circles[0].Y1, 0, 1e-3);
    EXPECT_EQ(circles[0].Ink, chart::SolarBodyStyleOf(c.body).Colour);
    EXPECT_EQ(circles[0].State.FillStyle, platform::kFillSolid);
    EXPECT_EQ(circles[0].State.DrawMode, c.body >= 8 ? platform::kDrawModeMergePen : platform::kDrawModeCopyPen);
    // The name is centred under the disc.
    ASSERT_EQ(surface_.PrintedTexts().size(), 1);
    EXPECT_EQ(surface_.PrintedTexts()[0], chart::SolarBodyStyleOf(c.body).Name);
    const auto* text = surface_.Last(PrimitiveKind::Text);
    EXPECT_NEAR(text->X1, 180 - surface_.TextWidth(text->Text) / 2, 1e-4);
    EXPECT_NEAR(text->Y1, -c.radius + surface_.TextHeight(text->Text) / 2, 1e-4);
  }
}

TEST_F(SolarSystemLayerTest, FullTheoriesAtTwentyFiveDegreesOrLessElseThePlanetTable) {
  // No series files in this root: the full theory's attempt shows as the
  // missing VSOP87 file, reported once, and the body is drawn at its table
  // place.
  struct Case {
    float field;
    int alwaysFull;  // "Always use VSOP87"
    bool full;
  };
  const Case cases[] = {{20, 0, true}, {25, 0, true}, {30, 0, false}, {30, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    core::CurrentDisplayOptions.AlwaysFullTheory = static_cast<int16_t>(c.alwaysFull);
    EXPECT_EQ(chart::UseFullTheories(c.field), c.full);
    result_ = chart::ChartDrawing{};
    Chart(6, 20, c.field);
    PlaceBody(4, 6, 20, 40);
    PlaceBody(5, 6.01f, 20, 18);
    DrawAllBodies(chart::kMainMapMode);
    EXPECT_EQ(chart::PlanetsDrawn, 2);
    if (c.full) {
      ASSERT_EQ(result_.MissingFiles.size(), 1);
      EXPECT_TRUE(result_.MissingFiles[0].endsWith(QStringLiteral("VSOP87.BIN"))) << result_.MissingFiles[0].toStdString();
    } else {
      EXPECT_TRUE(result_.MissingFiles.isEmpty());
    }
    ASSERT_EQ(Circles().size(), 2u);
    EXPECT_NEAR(Circles()[1].X1, 180, 1e-3);
  }
}

TEST_F(SolarSystemLayerTest, VisibilityMarginCountsAndPickTableOnlyOnTheMainMap) {
  Chart(6, 0, 40);
  // Mars 1.5 degrees beyond the top edge, Venus 2.5 beyond it, Saturn at the
  // centre.
  PlaceBody(3, 6, 21.5f, 10);
  PlaceBody(2, 6, 22.5f, 10);
  PlaceBody(5, 6, 0, 18);
  DrawAllBodies(chart::kMainMapMode);
  EXPECT_EQ(chart::PlanetsDrawn, 2);
  ASSERT_EQ(chart::PlottedCount, 2);
  EXPECT_EQ(chart::PlottedObjects[0].DatabaseCode, chart::kSolarSystemBodyCode);
  EXPECT_EQ(chart::PlottedObjects[0].RecordNumber, 4);  // Saturn's body index
  EXPECT_EQ(chart::PlottedObjects[1].RecordNumber, 2);  // Mars
  EXPECT_NEAR(chart::PlottedObjects[1].ChartY, 21.5, 1e-3);
  EXPECT_EQ(catalog::PlanetBodies[2].Name, QStringLiteral("Mars"));
  EXPECT_NEAR(catalog::PlanetBodies[2].Dec, 21.5, 1e-5);
  EXPECT_TRUE(catalog::PlanetBodies[1].Name.isEmpty());
  // Other modes count and store but append nothing.
  for (const int16_t mode : {chart::kPictureMode, chart::kPrintMode, chart::kViewerChartMode, chart::kFinderMode,
                             chart::kEyepieceMode}) {
    SCOPED_TRACE(mode);
    chart::ResetPlottedObjects();
    DrawAllBodies(mode);
    EXPECT_EQ(chart::PlanetsDrawn, 2);
    EXPECT_EQ(chart::PlottedCount, 0);
  }
}

TEST_F(SolarSystemLayerTest, NavigatorInsetAndPrintsWithoutBodiesDrawNothing) {
  Chart(6, 0, 40);
  PlaceBody(5, 6, 0, 18);
  PlaceBody(10, 6.2f, 1, 15);
  target_ = chart::ChartTarget::NavigatorInset;
  DrawAllBodies(chart::kFinderMode);
  EXPECT_EQ(chart::PlanetsDrawn, 0);
  EXPECT_TRUE(surface_.Primitives().empty());
  target_ = chart::ChartTarget::PictureBox;
  options_.PrintSolarSystemBodies = false;
  DrawAllBodies(chart::kPrintMode, chart::kPrintChartOwner);
  EXPECT_EQ(chart::PlanetsDrawn, 0);
  EXPECT_TRUE(surface_.Primitives().empty());
  // Printed from the print dialog: black open discs and black names, the
  // Moon's outline still white.
  options_.PrintSolarSystemBodies = true;
  DrawAllBodies(chart::kPrintMode, chart::kPrintChartOwner);
  EXPECT_EQ(chart::PlanetsDrawn, 2);
  ASSERT_EQ(Circles().size(), 2u);
  for (const auto& circle : Circles()) {
    EXPECT_EQ(circle.Ink, 0);
    EXPECT_EQ(circle.State.FillStyle, platform::kFillTransparent);
  }
  for (const auto& p : surface_.OfKind(PrimitiveKind::Text)) {
    EXPECT_EQ(p.Ink, 0);
  }
  const auto lines = Lines();
  ASSERT_FALSE(lines.empty());
  for (const auto& line : lines) {
    EXPECT_EQ(line.Ink, platform::PackColour(255, 255, 255));
  }
}

// The Moon's outline: the bright limb (PSet and 179 lines) then the
// terminator (PSet and 180 lines), as points relative to the centre.
struct MoonOutline {
  std::vector<QPointF> Limb;
  std::vector<QPointF> Terminator;
};

MoonOutline OutlineOf(const platform::RecordingSurface& surface, double cx, double cy) {
  MoonOutline outline;
  std::vector<QPointF>* current = nullptr;
  for (const auto& p : surface.Primitives()) {
    if (p.Kind == PrimitiveKind::Point) {
      current = current == nullptr ? &outline.Limb : &outline.Terminator;
      current->emplace_back(p.X1 - cx, p.Y1 - cy);
    } else if (p.Kind == PrimitiveKind::Line && current != nullptr) {
      current->emplace_back(p.X2 - cx, p.Y2 - cy);
    }
  }
  return outline;
}

double AngleOf(const QPointF& p) {
  double a = std::atan2(p.y(), p.x()) * 180 / kLayerPi;
  return a < 0 ? a + 360 : a;
}

TEST_F(SolarSystemLayerTest, MoonPhaseOutlineMatchesMeeusExample48a) {
  // Meeus, Astronomical Algorithms, example 48.a (1992 April 12): elongation
  // 110.79 degrees, illuminated fraction k = 0.6786, bright limb at position
  // angle 285.0. The outline's lit width across the disc is (1 - cos E) / 2
  // of the diameter; its lit side points to the limb's position angle, which
  // on an unmirrored chart (north up, east left) is 90 + 285 degrees from +x.
  Chart(12, 0, 10);
  const float r = 1;
  chart::DrawMoonPhaseOutline(180, 0, r, 285.0f, 110.79f, surface_, 0, 0, 0);
  const MoonOutline outline = OutlineOf(surface_, 180, 0);
  ASSERT_EQ(outline.Limb.size(), 180u);
  ASSERT_EQ(outline.Terminator.size(), 181u);
  const QPointF limbMiddle = outline.Limb[90];
  EXPECT_NEAR(AngleOf(limbMiddle), 15.0, 0.05);
  // The terminator's middle lies on the far side of the centre.
  const QPointF terminatorMiddle = outline.Terminator[90];
  const double along = (terminatorMiddle.x() * limbMiddle.x() + terminatorMiddle.y() * limbMiddle.y()) / r;
  EXPECT_NEAR((r - along) / (2 * r), 0.6786, 0.002);
  for (const auto& p : surface_.Primitives()) {
    EXPECT_EQ(p.Ink, platform::PackColour(255, 255, 255));
  }
}

TEST_F(SolarSystemLayerTest, MoonPhasesUnderEachFlipAndRotation) {
  struct Phase {
    float elongation;
    double terminatorAlong;  // the terminator's middle along the lit direction, in radii
  };
  // New, waxing crescent, first quarter, gibbous, full, last quarter.
  const Phase phases[] = {{0, 1}, {60, 0.5}, {90, 0}, {120, -0.5}, {180, -1}, {270, 0}};
  struct Orientation {
    int16_t flipH;
    int16_t flipV;
    float rotation;
    float limbAngle;
    double litDirection;  // degrees from +x on the chart
  };
  // Bright limb east (90): left unmirrored, right with FlipH. Bright limb
  // north (0): down with FlipV, left when the chart is turned by 90.
  const Orientation orientations[] = {
      {0, 0, 0, 90, 180}, {1, 0, 0, 90, 0}, {0, 1, 0, 0, 270}, {1, 1, 0, 0, 270}, {0, 0, 90, 0, 180},
      {0, 1, 0, 90, 180},
  };
  Chart(12, 0, 10);
  for (const Orientation& o : orientations) {
    for (const Phase& phase : phases) {
      SCOPED_TRACE(testing::Message() << "flips " << o.flipH << o.flipV << " rotation " << o.rotation << " limb "
                                      << o.limbAngle << " elongation " << phase.elongation);
      surface_.ClearRecording();
      chart::DrawMoonPhaseOutline(180, 0, 0.5f, o.limbAngle, phase.elongation, surface_, o.rotation, o.flipH,
                                  o.flipV);
      const MoonOutline outline = OutlineOf(surface_, 180, 0);
      ASSERT_EQ(outline.Limb.size(), 180u);
      ASSERT_EQ(outline.Terminator.size(), 181u);
      const double lit = o.litDirection * kLayerPi / 180;
      EXPECT_NEAR(outline.Limb[90].x(), 0.5 * std::cos(lit), 1e-4);
      EXPECT_NEAR(outline.Limb[90].y(), 0.5 * std::sin(lit), 1e-4);
      const QPointF middle = outline.Terminator[90];
      EXPECT_NEAR(middle.x(), 0.5 * phase.terminatorAlong * std::cos(lit), 1e-4);
      EXPECT_NEAR(middle.y(), 0.5 * phase.terminatorAlong * std::sin(lit), 1e-4);
      // The cusps lie across the lit direction.
      EXPECT_NEAR(outline.Terminator.front().x(), 0.5 * std::cos(lit + kLayerPi / 2), 1e-4);
      EXPECT_NEAR(outline.Terminator.front().y(), 0.5 * std::sin(lit + kLayerPi / 2), 1e-4);
    }
  }
}

TEST_F(SolarSystemLayerTest, BrightLimbFromTablePlacesMatchesMeeus) {
  // Meeus example 48.a: Sun at RA 20.6579, Dec +8.6964 degrees; Moon at RA
  // 134.6885, Dec +13.7684 degrees; bright limb chi = 285.0 degrees.
  const double sunRa = 20.6579 / 15;
  const double sunDec = 8.6964;
  const double moonRa = 134.6885 / 15;
  const double moonDec = 13.7684;
  EXPECT_NEAR(chart::BrightLimbAngle(moonRa, moonDec, sunRa, sunDec), 285.0, 0.1);
}

TEST_F(SolarSystemLayerTest, MainDrawingRunsTheLayerWhenPlanetsIsTicked) {
  core::CurrentChartState.CentreRA = 6;
  core::CurrentChartState.CentreDec = 20;
  core::CurrentChartState.FieldOfView = 40;
  PlaceBody(4, 6, 20, 40);
  chart::RenderOptions options;
  options.Planets = 1;
  platform::RecordingSurface surface(800, 600);
  chart::DrawChart(chart::kMainMapMode, core::ScreenColours, surface, MapOwner(), options);
  EXPECT_EQ(chart::PlanetsDrawn, 1);
  EXPECT_TRUE(surface.PrintedTexts().contains(QStringLiteral("Jupiter")));
  // Cleared, the layer does not run and the count keeps its value.
  options.Planets = 0;
  chart::PlanetsDrawn = 7;
  chart::DrawChart(chart::kMainMapMode, core::ScreenColours, surface, MapOwner(), options);
  EXPECT_EQ(chart::PlanetsDrawn, 7);
}

// The data folder the pipeline builds: at 20 degrees Jupiter is drawn at the
// place of the full theory, at 30 degrees at its planet-table place.
class SolarSystemPipelineDataTest : public SolarSystemLayerTest {
 protected:
  void SetUp() override {
    SolarSystemLayerTest::SetUp();
    const QString root = seriestest::PipelineDataRoot();
    if (!QFileInfo::exists(root + QStringLiteral("EPHEM/VSOP87.BIN"))) {
      GTEST_SKIP() << "no EPHEM/VSOP87.BIN in " << root.toStdString() << ": build the data first";
    }
    core::CurrentChartState.RootFolder = root;
  }
};

TEST_F(SolarSystemPipelineDataTest, NarrowFieldsDrawTheFullTheoryPlace) {
  astro::CurrentJulianDay = 2460676.5;  // 2025 January 1, 0h UT
  double ra = 0;
  double dec = 0;
  astro::BodyPosition body;
  ASSERT_EQ(astro::PlanetEphemeris(3, astro::CurrentJulianDay, ra, dec, body), astro::SeriesFileStatus::Ok);
  for (const float field : {20.0f, 30.0f}) {
    SCOPED_TRACE(field);
    result_ = chart::ChartDrawing{};
    Chart(static_cast<float>(ra), static_cast<float>(dec), field);
    // A table place 0.05 h east of the theory's.
    PlaceBody(4, static_cast<float>(ra + 0.05), static_cast<float>(dec), 45);
    DrawBody(chart::kMainMapMode, 4);
    EXPECT_TRUE(result_.MissingFiles.isEmpty());
    ASSERT_EQ(Circles().size(), 1u);
    const auto expected = field <= 25 ? Projected(static_cast<float>(ra), static_cast<float>(dec))
                                      : Projected(static_cast<float>(ra + 0.05), static_cast<float>(dec));
    EXPECT_NEAR(Circles()[0].X1, expected.first, 1e-4);
    EXPECT_NEAR(Circles()[0].Y1, expected.second, 1e-4);
    EXPECT_NEAR(catalog::PlanetBodies[3].RA, field <= 25 ? ra : ra + 0.05, 1e-5);
  }
}

}  // namespace
