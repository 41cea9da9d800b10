// Charts of the data folder the pipeline builds, drawn into images that are
// saved next to the test executable for a person to look at, and drawn again
// onto a recording surface for the checks. A suite names the files of the
// data folder it needs; without one of them its tests are skipped with a
// message saying how to build the data.
#pragma once

#include "astro/series_fixture.h"
#include "catalog/active_object.h"
#include "chart/sky_window.h"
#include "platform/cached_file.h"
#include "platform/painter_surface.h"
#include "sky_data_builders.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace charttest {

class DataImageTest : public ChartTest {
 protected:
  // Whether the recording keeps the legend, the compass and the field
  // overlay that the image shows.
  enum class Overlays { Kept, Left };

  explicit DataImageTest(std::initializer_list<const char*> neededFiles) : neededFiles_(neededFiles) {}

  void SetUp() override {
    ChartTest::SetUp();
    const QString root = seriestest::PipelineDataRoot();
    for (const char* name : neededFiles_) {
      if (!QFileInfo::exists(root + QLatin1String(name))) {
        GTEST_SKIP() << "no " << name << " in " << root.toStdString()
                     << ": build the data first (ctest -R pipeline.data, or tools/datagen/test_pipeline.sh <build>)";
      }
    }
    chart::ResetSkyOutlineData();
    platform::ClearFileCache();
    core::CurrentChartState.RootFolder = root;
    core::CurrentChartState.ConstelFolder = root;
    core::CurrentChartState.StarLimit = 0;
  }

  void TearDown() override {
    chart::ResetSkyOutlineData();
    platform::ClearFileCache();
    catalog::ResetActiveObject();
    ChartTest::TearDown();
  }

  // Draws the main map into an image saved as `name` in the build folder
  // (no file may be missing), then, from the same chart state, onto the
  // recording surface of the same size; returns the recording's drawing.
  chart::ChartDrawing DrawBoth(const QString& name, platform::RecordingSurface& recording,
                               const chart::RenderOptions& options, Overlays overlays) {
    core::ChartState& state = core::CurrentChartState;
    platform::PainterSurface image(recording.PixelWidth(), recording.PixelHeight());
    state.RedrawEnabled = -1;
    const core::ChartState before = state;
    const chart::ChartDrawing drawn =
        chart::DrawChart(chart::kMainMapMode, core::ScreenColours, image, MapOwner(), options);
    image.Flush();
    EXPECT_TRUE(image.Image().save(QCoreApplication::applicationDirPath() + u'/' + name));
    EXPECT_TRUE(drawn.MissingFiles.isEmpty()) << drawn.MissingFiles.join(u' ').toStdString();
    state = before;
    state.RedrawEnabled = -1;
    if (overlays == Overlays::Left) WithoutOverlays();
    return chart::DrawChart(chart::kMainMapMode, core::ScreenColours, recording, MapOwner(), options);
  }

 private:
  std::vector<const char*> neededFiles_;
};

}  // namespace charttest
