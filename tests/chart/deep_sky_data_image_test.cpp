// Deep-sky charts of the data folder the pipeline builds: the field of M 31 at
// 3 degrees and the Virgo cluster at 10 degrees, drawn into images saved next
// to the test executable for a person to look at, and recorded to check that
// the Messier objects are drawn, labelled and recorded where their catalogue
// places are.
#include "catalog/active_object.h"
#include "chart/current_state.h"
#include "catalog/record_helpers.h"
#include "chart/deep_sky_pass.h"
#include "data_image_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::RecordingSurface;

using charttest::State;

class DeepSkyPipelineDataTest : public charttest::DataImageTest {
 protected:
  DeepSkyPipelineDataTest() : DataImageTest({"CONSTEL.DAT", "TARVO.RES", "GENERAL/SAC.DAT", "GALXY/HLEDA.DAT"}) {}

  static chart::RenderOptions Options() {
    chart::RenderOptions options;
    options.ConstellationBorders = 1;
    options.SpectralColours = 1;
    options.DeepSkyObjects = 1;  // "DSO"
    options.ObjectLabels = 1;    // "Labels"
    options.MapDateYear = 2025;
    return options;
  }

  chart::ChartDrawing DrawBoth(const QString& name, RecordingSurface& recording) {
    return DataImageTest::DrawBoth(name, recording, Options(), Overlays::Kept);
  }

  // The plotted database object whose names hold `name`, loaded; its index,
  // or -1.
  static int FindPlotted(const QString& name) {
    const int count = std::min<int>(chart::PlottedCount, chart::kPlottedObjectCapacity);
    for (int k = 0; k < count; ++k) {
      const chart::PlottedObject& p = chart::PlottedObjects[static_cast<std::size_t>(k)];
      if (p.DatabaseCode < 1 || p.DatabaseCode > 15) continue;
      if (catalog::LoadObjectRecord(p.DatabaseCode, p.Volume, p.RecordNumber).Status != catalog::ObjectLoad::Loaded) {
        continue;
      }
      if (catalog::ActiveObject.Name1.trimmed() == name || catalog::ActiveObject.Name2.trimmed() == name) return k;
    }
    return -1;
  }

  // Checks that the object is recorded at the projection of its catalogue
  // place and that its label is written.
  static void ExpectDrawnAt(const chart::WorkingValues& v, const RecordingSurface& surface, const char* name,
                            const char* label) {
    SCOPED_TRACE(name);
    const int k = FindPlotted(QString::fromLatin1(name));
    ASSERT_GE(k, 0);
    float ra = 0;
    float dec = 0;
    catalog::ParseRecordRaDec(catalog::ActiveObject, ra, dec);
    float x = 0;
    float y = 0;
    chart::ProjectPoint(v, ra, dec, x, y);
    EXPECT_NEAR(chart::PlottedObjects[static_cast<std::size_t>(k)].ChartX, x, 1e-4);
    EXPECT_NEAR(chart::PlottedObjects[static_cast<std::size_t>(k)].ChartY, y, 1e-4);
    EXPECT_TRUE(surface.PrintedTexts().contains(QString::fromLatin1(label)));
  }
};

TEST_F(DeepSkyPipelineDataTest, AndromedaGalaxyOnAThreeDegreeField) {
  State().CentreRA = 0.7123f;  // M 31
  State().CentreDec = 41.27f;
  State().FieldOfView = 3;
  RecordingSurface surface(1200, 900);
  const chart::ChartDrawing drawing = DrawBoth(QStringLiteral("chart-m31-3.png"), surface);
  const chart::WorkingValues& v = drawing.Values;
  ExpectDrawnAt(v, surface, "M 31", "M31");
  ExpectDrawnAt(v, surface, "M 32", "M32");
  ExpectDrawnAt(v, surface, "M 110", "M110");
  // M 31 is near the centre and drawn at its size: an ellipse whose outline
  // spans more than a degree of the chart.
  const int m31 = FindPlotted(QStringLiteral("M 31"));
  EXPECT_LT(std::hypot(chart::PlottedObjects[m31].ChartX - 180, chart::PlottedObjects[m31].ChartY), 0.1);
  double west = 180;
  double east = 180;
  for (const auto& p : surface.OfKind(platform::PrimitiveKind::Line)) {
    if (p.Ink == core::ScreenColours[26]) {
      west = std::min({west, p.X1, p.X2});
      east = std::max({east, p.X1, p.X2});
    }
  }
  EXPECT_GT(east - west, 1.0);
}

TEST_F(DeepSkyPipelineDataTest, VirgoClusterOnATenDegreeField) {
  State().CentreRA = 12.47f;  // between M 84/M 86 and M 87
  State().CentreDec = 12.8f;
  State().FieldOfView = 10;
  RecordingSurface surface(1200, 900);
  const chart::ChartDrawing drawing = DrawBoth(QStringLiteral("chart-virgo-10.png"), surface);
  const chart::WorkingValues& v = drawing.Values;
  for (const auto& [name, label] : {std::pair{"M 87", "M87"}, std::pair{"M 84", "M84"}, std::pair{"M 86", "M86"},
                                    std::pair{"M 49", "M49"}, std::pair{"M 58", "M58"}}) {
    ExpectDrawnAt(v, surface, name, label);
  }
  // Dozens of galaxies of the general and galaxy databases, none of the
  // LEDA file at this field.
  int objects = 0;
  for (int k = 0; k < std::min<int>(chart::PlottedCount, chart::kPlottedObjectCapacity); ++k) {
    EXPECT_NE(chart::PlottedObjects[static_cast<std::size_t>(k)].DatabaseCode, 255);
    ++objects;
  }
  EXPECT_GT(objects, 50);
}

TEST_F(DeepSkyPipelineDataTest, LedaGalaxiesOnAOneDegreeField) {
  State().CentreRA = 12.5137f;  // M 87
  State().CentreDec = 12.391f;
  State().FieldOfView = 1;
  RecordingSurface surface(1200, 900);
  DrawBoth(QStringLiteral("chart-m87-1.png"), surface);
  int leda = 0;
  for (int k = 0; k < std::min<int>(chart::PlottedCount, chart::kPlottedObjectCapacity); ++k) {
    leda += chart::PlottedObjects[static_cast<std::size_t>(k)].DatabaseCode == 255;
  }
  EXPECT_GT(leda, 10);
}

}  // namespace
