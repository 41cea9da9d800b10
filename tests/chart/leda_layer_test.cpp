// The LEDA galaxy layer on galaxy files built here: dots or ellipses by the
// apparent size, the "P" labels and when they are written, the entries of
// PlottedObjects (code 255, the record's position) by mode, and charts across
// 0 h.
#include "chart/leda_layer.h"
#include "chart/current_state.h"

#include "chart/deep_sky_pass.h"
#include "chart/star_file.h"
#include "core/number_text.h"
#include "deep_sky_builders.h"
#include "platform/cached_file.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace {

using charttest::TestGalaxy;
using platform::PrimitiveKind;
using platform::RecordingSurface;

using charttest::State;

class LedaLayerTest : public charttest::ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    platform::ClearFileCache();
    State().CentreRA = 12;
    State().CentreDec = 10;
    State().FieldOfView = 2;
  }
  void TearDown() override {
    platform::ClearFileCache();
    ChartTest::TearDown();
  }

  void WriteGalaxies(const std::vector<TestGalaxy>& galaxies) {
    platform::ClearFileCache();
    charttest::WriteFile(root_ + QStringLiteral("GALXY/HLEDA.DAT"), charttest::BuildLedaFile(galaxies, &positions_));
  }

  chart::ChartDrawing Draw(RecordingSurface& surface, int16_t mode = chart::kMainMapMode) {
    State().RedrawEnabled = -1;
    return chart::DrawChart(mode, core::ScreenColours, surface,
                            mode == chart::kMainMapMode ? MapOwner() : PictureOwner(), options_);
  }

  static platform::Colour LedaColour() {
    return static_cast<platform::Colour>(core::RoundHalfEven(0.6 * core::ScreenColours[26]));
  }

  // Radii of the circles drawn in the LEDA colour.
  static std::vector<double> LedaCircles(const RecordingSurface& surface) {
    std::vector<double> radii;
    for (const auto& p : surface.OfKind(PrimitiveKind::Circle)) {
      if (p.Ink == LedaColour()) radii.push_back(p.Radius);
    }
    return radii;
  }

  std::map<int32_t, qint64> positions_;
  chart::RenderOptions options_;
};

TEST_F(LedaLayerTest, DotsAndEllipsesBySize) {
  WriteGalaxies({{.Number = 1, .Ra = 12, .Dec = 10, .Major = 0.5f, .Minor = 0.25f},
                 {.Number = 2, .Ra = 12.01f, .Dec = 10.1f, .Major = 1500, .Minor = 1000}});
  // 2 pixels of a 600-pixel 2-degree chart are 0.0067 degree, less than the
  // 0.5' (0.0083 degree) axis: an ellipse (so small that its outline is the
  // 3-pixel flat circle of the shapes). The 1500' galaxy is a dot.
  RecordingSurface tall(800, 600);
  const chart::ChartDrawing drawing = Draw(tall);
  const double px = drawing.Values.DegreesPerPixel;
  std::vector<double> radii = LedaCircles(tall);
  ASSERT_EQ(radii.size(), 2u);
  EXPECT_NEAR(radii[0], 3 * px, 1e-6);
  EXPECT_NEAR(radii[1], px, 1e-6);
  // On a 300-pixel chart of the same field it is a dot too.
  RecordingSurface low(400, 300);
  const double lowPx = Draw(low).Values.DegreesPerPixel;
  radii = LedaCircles(low);
  ASSERT_EQ(radii.size(), 2u);
  EXPECT_NEAR(radii[0], lowPx, 1e-6);
  EXPECT_NEAR(radii[1], lowPx, 1e-6);
}

// The ellipse's first vertex lies on its major axis: a galaxy without a
// position angle (999) is turned by the 999 as it stands, the angle of 279
// degrees (two turns and 279), 9 degrees from west towards north.
TEST_F(LedaLayerTest, EllipseOrientation) {
  struct Case {
    float positionAngle;
    double vertexX;  // chart degrees from the centre, with the semi-major axis 1/6 degree
    double vertexY;
  };
  const double a = 20.0 / 120;
  const double nine = 9 * 3.14159265358979 / 180;
  const Case cases[] = {{90, -a, 0},
                        {0, 0, a},
                        {279, a * std::cos(nine), a * std::sin(nine)},
                        {999, a * std::cos(nine), a * std::sin(nine)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.positionAngle);
    WriteGalaxies({{.Number = 1, .Ra = 12, .Dec = 10, .Major = 20, .Minor = 10, .PositionAngle = c.positionAngle}});
    State().FieldOfView = 1;
    RecordingSurface surface(800, 600);
    Draw(surface);
    const platform::SurfacePrimitive* vertex = nullptr;
    for (const auto& p : surface.Primitives()) {
      if (p.Kind == PrimitiveKind::Point && p.Ink == LedaColour()) vertex = &p;
    }
    ASSERT_NE(vertex, nullptr);
    EXPECT_NEAR(vertex->X1 - 180, c.vertexX, 2e-3);
    EXPECT_NEAR(vertex->Y1, c.vertexY, 2e-3);
  }
}

// Damaged records: axes that are not numbers, or a minor axis past any real
// size, draw a dot; an angle that is not a number counts as none. Each is
// still plotted, and a record whose place is not a number is left out.
TEST_F(LedaLayerTest, DamagedSizesDrawDots) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  WriteGalaxies({{.Number = 1, .Ra = 12, .Dec = 10, .Major = nan, .Minor = 10},
                 {.Number = 2, .Ra = 12.01f, .Dec = 10.1f, .Major = 20, .Minor = inf},
                 {.Number = 3, .Ra = 12.02f, .Dec = 10.2f, .Major = 20, .Minor = 1e30f},
                 {.Number = 4, .Ra = 11.99f, .Dec = 9.9f, .Major = 20, .Minor = 10, .PositionAngle = nan},
                 {.Number = 5, .Ra = nan, .Dec = 10}});
  State().FieldOfView = 1;
  RecordingSurface surface(800, 600);
  const double px = Draw(surface).Values.DegreesPerPixel;
  const std::vector<double> radii = LedaCircles(surface);
  EXPECT_EQ(std::count_if(radii.begin(), radii.end(), [px](double r) { return std::fabs(r - px) < 1e-6; }), 3);
  EXPECT_EQ(chart::PlottedCount, 4);

  // The fourth, without an angle, lies as one of 999 does.
  WriteGalaxies({{.Number = 4, .Ra = 12, .Dec = 10, .Major = 20, .Minor = 10, .PositionAngle = nan}});
  RecordingSurface alone(800, 600);
  Draw(alone);
  const platform::SurfacePrimitive* vertex = nullptr;
  for (const auto& p : alone.Primitives()) {
    if (p.Kind == PrimitiveKind::Point && p.Ink == LedaColour()) vertex = &p;
  }
  ASSERT_NE(vertex, nullptr);
  const double nine = 9 * 3.14159265358979 / 180;
  EXPECT_NEAR(vertex->X1 - 180, 20.0 / 120 * std::cos(nine), 2e-3);
  EXPECT_NEAR(vertex->Y1, 20.0 / 120 * std::sin(nine), 2e-3);
}

// A zone whose records would start inside the zone index (read there they
// would be index bytes) is skipped; the other zones are drawn.
TEST_F(LedaLayerTest, ZoneStartingInsideTheIndexIsSkipped) {
  QByteArray file = charttest::BuildLedaFile(
      {{.Number = 1, .Ra = 12, .Dec = 10}, {.Number = 2, .Ra = 11.99f, .Dec = 9.9f}}, &positions_);
  const int zone = chart::ZoneNumber(12 * 15, 10);
  for (const qint32 start : {0, 4 * 96 * 48, -29}) {
    SCOPED_TRACE(start);
    qToLittleEndian(start, file.data() + chart::kLedaZoneEntrySize * zone);
    platform::ClearFileCache();
    charttest::WriteFile(root_ + QStringLiteral("GALXY/HLEDA.DAT"), file);
    RecordingSurface surface(800, 600);
    Draw(surface);
    ASSERT_EQ(chart::PlottedCount, 1);
    EXPECT_EQ(chart::PlottedObjects[0].RecordNumber, positions_[2]);
  }
}

TEST_F(LedaLayerTest, PlottedObjectsByMode) {
  WriteGalaxies({{.Number = 12345, .Ra = 12, .Dec = 10}, {.Number = 777, .Ra = 12.02f, .Dec = 10.2f}});
  RecordingSurface surface(800, 600);
  Draw(surface);
  ASSERT_EQ(chart::PlottedCount, 2);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(chart::PlottedObjects[k].DatabaseCode, 255);
    EXPECT_EQ(chart::PlottedObjects[k].Volume, 0);
  }
  EXPECT_EQ(chart::PlottedObjects[0].RecordNumber, positions_[12345]);
  EXPECT_EQ(chart::PlottedObjects[1].RecordNumber, positions_[777]);
  EXPECT_NEAR(chart::PlottedObjects[0].ChartX, 180, 1e-3);
  EXPECT_NEAR(chart::PlottedObjects[0].ChartY, 0, 1e-3);
  // Secondary drawings add to the main map's table, except finder charts.
  struct Case {
    int16_t mode;
    int added;
  };
  for (const Case c : {Case{chart::kFinderMode, 0}, Case{chart::kPrintMode, 2}, Case{chart::kViewerChartMode, 2},
                       Case{chart::kEyepieceMode, 2}}) {
    SCOPED_TRACE(c.mode);
    chart::PlottedCount = 10;
    Draw(surface, c.mode);
    EXPECT_EQ(chart::PlottedCount, 10 + c.added);
  }
}

TEST_F(LedaLayerTest, Labels) {
  WriteGalaxies({{.Number = 12345, .Ra = 12, .Dec = 10}});
  struct Case {
    const char* label;
    float field;
    int labelsBox;
    int ledaBox;
    float dsoLevel;
    int16_t mode;
    bool labelled;
  };
  const Case cases[] = {
      {"0.4 degree, Labels ticked", 0.4f, 1, 0, 0, chart::kMainMapMode, true},
      {"0.4 degree, Labels unticked", 0.4f, 0, 1, 4, chart::kMainMapMode, false},
      {"1 degree, HLeda labels unticked", 1, 1, 0, 0, chart::kMainMapMode, false},
      {"1 degree, HLeda labels ticked", 1, 1, 1, 0, chart::kMainMapMode, true},
      {"finder chart without Labels", 0.4f, 0, 0, 0, chart::kFinderMode, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    options_.ObjectLabels = static_cast<int16_t>(c.labelsBox);
    options_.LedaLabels = static_cast<int16_t>(c.ledaBox);
    State().FieldOfView = c.field;
    State().DsoLevel = c.dsoLevel;
    RecordingSurface surface(800, 600);
    Draw(surface, c.mode);
    EXPECT_EQ(surface.PrintedTexts().contains(QStringLiteral("P12345")), c.labelled);
  }
}

TEST_F(LedaLayerTest, ChartAcrossZeroHours) {
  WriteGalaxies({{.Number = 1, .Ra = 23.99f, .Dec = 0.2f}, {.Number = 2, .Ra = 0.01f, .Dec = -0.2f},
                 {.Number = 3, .Ra = 6, .Dec = 0}});
  State().CentreRA = 0.001f;
  State().CentreDec = 0;
  State().FieldOfView = 1.5f;
  RecordingSurface surface(800, 600);
  Draw(surface);
  ASSERT_EQ(chart::PlottedCount, 2);
  EXPECT_EQ(chart::PlottedObjects[0].RecordNumber + chart::PlottedObjects[1].RecordNumber,
            positions_[1] + positions_[2]);
}

TEST_F(LedaLayerTest, RestrictedOrMissingFileDrawsNothing) {
  RecordingSurface surface(800, 600);
  Draw(surface);  // no galaxy file
  EXPECT_EQ(chart::PlottedCount, 0);
  WriteGalaxies({{.Number = 1, .Ra = 12, .Dec = 10}});
  options_.RestrictDeepSky = 1;  // "Restrict DSO"
  Draw(surface);
  EXPECT_EQ(chart::PlottedCount, 0);
  // A zone whose records run past the end of the file draws what it holds.
  options_.RestrictDeepSky = 0;
  QByteArray file = charttest::BuildLedaFile({{.Number = 1, .Ra = 12, .Dec = 10}, {.Number = 2, .Ra = 12.01f, .Dec = 10}});
  file.chop(3);
  charttest::WriteFile(root_ + QStringLiteral("GALXY/HLEDA.DAT"), file);
  platform::ClearFileCache();
  Draw(surface);
  EXPECT_EQ(chart::PlottedCount, 1);
}

}  // namespace
