// The all-sky view on the real data folder: the full sky and the south
// quadrant for 40 degrees north at 22:00 local time on 2025-01-12 (a Moon two
// days before full), drawn on the map window's surface with every layer. The
// pictures are written to sky-screens/ beside the test program for a look.
#include "skyview_fixture.h"

#include "astro/series_fixture.h"
#include "chart/sky_outline_data.h"
#include "platform/painter_surface.h"
#include "platform/recording_surface.h"
#include "toolbox/toolbox_tables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace skyviewtest {
namespace {

using platform::PrimitiveKind;

class SkyViewOnPipelineData : public SkyViewTest {
 protected:
  void SetUp() override {
    SkyViewTest::SetUp();
    root_ = seriestest::PipelineDataRoot();
    if (!QFileInfo::exists(root_ + QStringLiteral("CONSTEL.DAT"))) GTEST_SKIP() << "no data folder in " << root_.toStdString();
    core::CurrentChartState.RootFolder = root_;
    core::CurrentChartState.ConstelFolder = root_;
    core::CurrentChartState.MagnitudeContrast = 5;
    core::CurrentChartState.StarSizeOffset = 0;
    core::SiteLatitude = 40;
    core::SiteLongitude = 3.7f;  // west positive
    core::TimeZoneOffset = 1;
    core::MapTimeText = QStringLiteral("2025-01-12 22:00:00");
    core::ToolboxControls().StoreValue(QStringLiteral("Check3(0)"), 1);
    ASSERT_TRUE(toolbox::LoadConstelTables(root_));
    chart::LoadSkyOutlineData();
    astro::ComputeNightInfo(astro::kNightInfoFull);
  }
  void TearDown() override {
    toolbox::ResetToolboxTables();
    chart::ResetSkyOutlineData();
    SkyViewTest::TearDown();
  }

  void DrawAndSave(bool fullSky, const QString& name, platform::RecordingSurface& recording) {
    skyview::SkyViewControls controls;
    controls.FullSky = fullSky;
    core::HorizonAzimuth = 0;
    core::HorizonAltitude = 5;
    const QSizeF size(recording.PixelWidth(), recording.PixelHeight());
    skyview::DrawHorizonView(skyview::SkySurface::MapWindow, recording, size, controls);
    core::HorizonAltitude = 5;
    platform::PainterSurface painter(recording.PixelWidth(), recording.PixelHeight());
    skyview::DrawHorizonView(skyview::SkySurface::MapWindow, painter, size, controls);
    painter.Flush();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/sky-screens");
    QDir().mkpath(folder);
    EXPECT_TRUE(painter.Image().save(folder + u'/' + name));
  }

  QString root_;
};

TEST_F(SkyViewOnPipelineData, FullSkyAndSouthQuadrant) {
  for (bool fullSky : {true, false}) {
    SCOPED_TRACE(fullSky ? "full sky" : "south");
    platform::RecordingSurface surface(1200, 800);
    DrawAndSave(fullSky, fullSky ? QStringLiteral("full_sky.png") : QStringLiteral("south.png"), surface);
    const QStringList texts = surface.PrintedTexts();
    for (const char* letter : {"S", "E", "W", "N", "SW", "SE", "NW", "NE"}) {
      EXPECT_TRUE(texts.contains(QString::fromLatin1(letter))) << letter;
    }
    for (const char* body : {"Moon", "Sun", "Jupiter", "Mars", "Ori", "UMa"}) {
      EXPECT_TRUE(texts.contains(QString::fromLatin1(body))) << body;
    }
    // Every star to 6.5 of the table is a disc on the map window.
    int stars = 0;
    for (const platform::SurfacePrimitive& c : surface.OfKind(PrimitiveKind::Circle)) {
      if (c.State.FillColor == core::ScreenColours[17]) ++stars;
    }
    EXPECT_GT(stars, 5000);
  }
}

}  // namespace
}  // namespace skyviewtest
