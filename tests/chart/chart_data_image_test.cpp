// Charts of the data folder the pipeline builds: Orion on a 30-degree field
// and the north celestial pole on a 10-degree field, drawn into images that
// are saved next to the test executable for a person to look at, and
// recorded to check that the bright stars, boundaries and figures are where
// they belong.
#include "chart/star_layer.h"
#include "chart/current_state.h"

#include "data_image_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::PrimitiveKind;
using platform::RecordingSurface;
using platform::SurfacePrimitive;

using charttest::State;

class ChartPipelineDataTest : public charttest::DataImageTest {
 protected:
  ChartPipelineDataTest() : DataImageTest({"CONSTEL.DAT", "CMBound.dat", "MWAY.dat", "TARVO.RES"}) {}

  static chart::RenderOptions Options() {
    chart::RenderOptions options;
    options.ConstellationBorders = 1;
    options.MilkyWay = 1;
    options.GalacticEquator = 1;
    options.SpectralColours = 1;
    options.MapDateYear = 2025;
    return options;
  }

  // The recording leaves out the legend and the compass: their circles are
  // not stars.
  chart::ChartDrawing DrawBoth(const QString& name, RecordingSurface& recording) {
    return DataImageTest::DrawBoth(name, recording, Options(), Overlays::Left);
  }

  // The largest star circle within `reach` chart degrees of a place.
  static double LargestStarNear(const RecordingSurface& surface, const chart::WorkingValues& v, float ra, float dec,
                                double reach) {
    float x = 0;
    float y = 0;
    chart::ProjectPoint(v, ra, dec, x, y);
    double largest = 0;
    for (const SurfacePrimitive& p : surface.OfKind(PrimitiveKind::Circle)) {
      if (std::hypot(p.X1 - x, p.Y1 - y) < reach) {
        largest = std::max(largest, p.Radius);
      }
    }
    return largest;
  }

  static int CountInk(const RecordingSurface& surface, platform::Colour colour) {
    int n = 0;
    for (const SurfacePrimitive& p : surface.Primitives()) {
      n += (p.Kind == PrimitiveKind::Line || p.Kind == PrimitiveKind::Point) && p.Ink == colour;
    }
    return n;
  }
};

TEST_F(ChartPipelineDataTest, OrionOnAThirtyDegreeField) {
  State().CentreRA = 5.6f;
  State().CentreDec = 2;
  State().FieldOfView = 30;
  RecordingSurface surface(1200, 900);
  const chart::ChartDrawing drawing = DrawBoth(QStringLiteral("chart-orion-30.png"), surface);
  const chart::WorkingValues& v = drawing.Values;
  // Betelgeuse and Rigel (Hipparcos, J2000) are among the largest discs.
  const double betelgeuse = LargestStarNear(surface, v, 5.0f + 55.0f / 60 + 10.3f / 3600, 7.407f, 0.05);
  const double rigel = LargestStarNear(surface, v, 5.0f + 14.0f / 60 + 32.3f / 3600, -8.202f, 0.05);
  const double typical = LargestStarNear(surface, v, 4.8f, 0, 2);
  EXPECT_GT(betelgeuse, 0);
  EXPECT_GT(rigel, 0);
  EXPECT_GT(betelgeuse, typical);
  EXPECT_GT(surface.Count(PrimitiveKind::Circle) + surface.Count(PrimitiveKind::Point), 1000);
  EXPECT_GT(CountInk(surface, core::ScreenColours[45]), 50);  // boundaries
  EXPECT_GT(CountInk(surface, core::ScreenColours[24]), 10);  // figures
  EXPECT_GT(CountInk(surface, core::ScreenColours[44]), 10);  // the Milky Way
  EXPECT_LE(drawing.Values.FaintestStarMagnitude, 15.5f);
  EXPECT_GT(drawing.Values.FaintestStarMagnitude, 9);
}

TEST_F(ChartPipelineDataTest, NorthPoleOnATenDegreeField) {
  State().CentreRA = 0;
  State().CentreDec = 90;
  State().FieldOfView = 10;
  RecordingSurface surface(1200, 900);
  const chart::ChartDrawing drawing = DrawBoth(QStringLiteral("chart-pole-10.png"), surface);
  const chart::WorkingValues& v = drawing.Values;
  ASSERT_EQ(v.Window.PoleInWindow, 1);
  // Polaris (Hipparcos, J2000) is the largest disc of the chart.
  const double polaris = LargestStarNear(surface, v, 2.0f + 31.0f / 60 + 49.1f / 3600, 89.264f, 0.05);
  EXPECT_GT(polaris, 0);
  EXPECT_DOUBLE_EQ(polaris, LargestStarNear(surface, v, 0, 90, 20));
  EXPECT_GT(surface.Count(PrimitiveKind::Circle) + surface.Count(PrimitiveKind::Point), 500);
  EXPECT_GT(CountInk(surface, core::ScreenColours[45]), 10);  // boundaries around the pole
}

}  // namespace
