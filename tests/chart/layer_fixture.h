// A chart of a chosen centre and field on a recording surface, set up as a
// drawing sets it up (projection, frame, scale, sky window), so that a test
// can run one layer on it directly.
#pragma once

#include "astro/body_records.h"
#include "astro/orbit_trails.h"
#include "astro/planet_table.h"
#include "catalog/active_object.h"
#include "chart/sky_window.h"
#include "chart_fixture.h"

#include <cmath>
#include <utility>
#include <vector>

namespace charttest {

class LayerTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    ResetBodies();
  }
  void TearDown() override {
    ResetBodies();
    ChartTest::TearDown();
  }
  static void ResetBodies() {
    astro::ResetPlanetTable();
    astro::ResetBodyRecords();
    astro::ResetOrbitTrack();
    catalog::ResetActiveObject();
    core::CometCount = 0;
    core::AsteroidCount = 0;
    core::TimeZoneOffset = 0;
  }

  // Centre (hours, degrees) and vertical field (degrees) of the next context.
  void Chart(float centreRa, float centreDec, float field) {
    core::ChartState& s = core::CurrentChartState;
    s.CentreRA = centreRa;
    s.CentreDec = centreDec;
    s.FieldOfView = field;
    chart::PrepareProjection();
    values_ = chart::WorkingValues{};
    values_.DegreesPerPixel = field / static_cast<float>(surface_.PixelHeight());
    values_.HalfPixelDegrees = values_.DegreesPerPixel / 2;
    const float width = field * static_cast<float>(surface_.PixelWidth()) / static_cast<float>(surface_.PixelHeight());
    values_.XMin = 180 - width / 2;
    values_.XMax = 180 + width / 2;
    values_.YMin = -field / 2;
    values_.YMax = field / 2;
    values_.ContrastFactor = s.MagnitudeContrast / 2.5f;
    values_.Limit = 10;
    values_.SizeLineSlope = 1;
    values_.SizeAtLimit = -1;
    surface_.Scale(values_.XMin, values_.YMax, width, -field);
    surface_.SetBackColor(colours_[15]);
    float labelRa = 0;
    values_.Window = chart::ComputeSkyWindow(values_, labelRa);
  }

  // Runs layer on the chart in the given mode, the recording and the labels
  // written cleared first.
  template <typename Layer>
  void Run(int16_t mode, Layer&& layer, const QString& ownerName = QStringLiteral("Photo")) {
    owner_ = {ownerName, target_};
    chart::DrawingContext context{mode, colours_, surface_, owner_, options_, result_, values_};
    surface_.ClearRecording();
    // A new drawing: no label written yet.
    result_.Labels = chart::LabelRoom{};
    layer(context);
  }

  std::pair<float, float> Projected(float ra, float dec) const {
    float x = 0;
    float y = 0;
    chart::ProjectPoint(values_, ra, dec, x, y);
    return {x, y};
  }

  std::vector<platform::SurfacePrimitive> Circles() const { return surface_.OfKind(platform::PrimitiveKind::Circle); }
  std::vector<platform::SurfacePrimitive> Lines() const { return surface_.OfKind(platform::PrimitiveKind::Line); }

  platform::RecordingSurface surface_{800, 600};
  chart::WorkingValues values_;
  chart::RenderOptions options_;
  chart::ChartDrawing result_;
  chart::ChartOwner owner_;
  chart::ChartTarget target_ = chart::ChartTarget::MapWindow;
  core::ColourTable colours_ = DistinctColours();
};

}  // namespace charttest
