// The all-sky view on the real data folder: the full sky and the south
// quadrant for 40 degrees north at 22:00 local time on 2025-01-12 (a Moon two
// days before full), drawn on the map window's surface with every layer. The
// pictures are written to sky-screens/ beside the test program for a look.
#include "skyview_fixture.h"

#include "astro/series_fixture.h"
#include "astro/planet_magnitudes.h"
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
    // The night information reads the site from the site boxes.
    core::SiteBoxes.Text13[core::kLatitudeDegreesBox] = QStringLiteral("40");
    core::SiteBoxes.Text13[core::kLongitudeDegreesBox] = QStringLiteral("3.7");  // west positive
    core::SiteBoxes.GmtOffset = QStringLiteral("+1");
    core::MapTimeText = QStringLiteral("2025-01-12 22:00:00");
    core::ToolboxControls().StoreValue(QStringLiteral("Check3(0)"), 1);
    ASSERT_TRUE(toolbox::LoadConstelTables(root_));
    chart::LoadSkyOutlineData();
    // The planets' mean elements, as the program loads them at its start.
    ASSERT_TRUE(astro::LoadMeanElementTable(root_));
    astro::ComputeNightInfo(astro::kNightInfoFull);
    ASSERT_EQ(core::SiteLatitude, 40);
    ASSERT_EQ(core::TimeZoneOffset, 1);
  }
  void TearDown() override {
    toolbox::ResetToolboxTables();
    chart::ResetSkyOutlineData();
    astro::ResetMeanElementTable();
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
    for (const char* body : {"Moon", "Sun", "Jupiter", "Mars", "Ori", "Uma"}) {
      EXPECT_TRUE(texts.contains(QString::fromLatin1(body))) << body;
    }
    // Every star of the table brighter than the limit (5.0 in the full sky,
    // 6.5 in a quadrant) is a disc on the map window.
    const float limit = fullSky ? 5.0f : 6.5f;
    int expected = 0;
    for (std::size_t i = 0; i < toolbox::BrightStars.size() && i < 6590; ++i) {
      if (toolbox::BrightStars[i].Magnitude < limit) ++expected;
    }
    int stars = 0;
    for (const platform::SurfacePrimitive& c : surface.OfKind(PrimitiveKind::Circle)) {
      if (c.State.FillColor == core::ScreenColours[17]) ++stars;
    }
    EXPECT_EQ(stars, expected);
    EXPECT_GT(expected, 1000);
  }
}

}  // namespace
}  // namespace skyviewtest
