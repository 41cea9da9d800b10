// DrawHorizonView's preparation on the map window and on the toolbox
// picture, and the constellation labels table.
#include "skyview_fixture.h"

#include "platform/clock.h"
#include "platform/recording_surface.h"
#include "timeplots/altitude_strip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace skyviewtest {
namespace {

using platform::PrimitiveKind;

class FakeSkyMap : public mapwin::MapView {
 public:
  bool IsVisible() const override { return true; }
  QSize OuterSize() const override { return Outer; }
  platform::DrawingSurface& ChartSurface() override { return Chart; }
  platform::DrawingSurface* InsetSurface() override { return nullptr; }
  void MainChartDrawn(const chart::ChartDrawing&) override { ++MainDrawings; }
  void InsetDrawn(const chart::ChartDrawing&) override {}
  void SetCaption(const QString&) override {}
  void ShowPointerLabel(const QString&) override {}
  void EnterSkyView() override { ++Entered; }
  void PlaceAltitudeStrip() override {
    ++StripPlaced;
    Strip.ClearRecording();
  }
  platform::DrawingSurface* AltitudeStrip() override { return &Strip; }
  void SkyViewDrawn() override { ++Drawn; }

  QSize Outer{830, 600};
  platform::RecordingSurface Chart{800, 560};
  platform::RecordingSurface Strip{800, 100};
  int MainDrawings = 0;
  int Entered = 0;
  int StripPlaced = 0;
  int Drawn = 0;
};

class SkyViewDrawTest : public SkyViewTest {
 protected:
  void SetUp() override {
    SkyViewTest::SetUp();
    clock_.Advance(123456);
    core::CurrentChartState.RootFolder = QStringLiteral(ORVANTIX_FIXTURES_DIR "/astro/root/");
    core::SiteLatitude = 40;
    core::SiteLongitude = 4;
    core::TimeZoneOffset = 1;
    core::MapTimeText = QStringLiteral("2024-03-15 21:40:00");
  }
  void TearDown() override {
    mapwin::SetMapView(nullptr);
    SkyViewTest::TearDown();
  }

  platform::FakeClock clock_;
  platform::ScopedClock scopedClock_{clock_};
};

// On the map window the inset and the object list go, the all-sky clock is
// stamped, the strip is placed at the foot and drawn, and the window
// repaints; on the toolbox picture none of these. The drawing's pixel size
// belongs to it: the map tools' value stays.
TEST_F(SkyViewDrawTest, PreparationOnEitherSurface) {
  FakeSkyMap map;
  mapwin::SetMapView(&map);
  mapwin::Tools().DegreesPerPixel = 0.25f;
  for (skyview::SkySurface kind : {skyview::SkySurface::MapWindow, skyview::SkySurface::ToolboxPicture}) {
    const bool onMap = kind == skyview::SkySurface::MapWindow;
    SCOPED_TRACE(onMap ? "map window" : "toolbox picture");
    core::ClockUpdateTimer = 7;
    platform::RecordingSurface picture(240, 133);
    platform::RecordingSurface& surface = onMap ? map.Chart : picture;
    surface.SetDrawWidth(3);
    surface.SetFillStyle(platform::kFillSolid);
    const int entered = map.Entered;
    const skyview::SkyViewDrawing drawing = skyview::DrawHorizonView(
        kind, surface, onMap ? QSizeF(map.Outer) : QSizeF(240, 133), skyview::SkyViewControls{});
    EXPECT_EQ(map.Entered - entered, onMap ? 1 : 0);
    EXPECT_EQ(core::ClockUpdateTimer, onMap ? clock_.MonotonicMs() : 7);
    EXPECT_EQ(surface.DrawWidth(), 1);
    EXPECT_EQ(surface.FillStyle(), platform::kFillTransparent);
    EXPECT_EQ(surface.DrawMode(), platform::kDrawModeCopyPen);
    // The quadrant layout's user coordinates (W 50).
    EXPECT_DOUBLE_EQ(surface.ScaleTop(), 65);
    EXPECT_DOUBLE_EQ(surface.ScaleHeight(), onMap ? -125 : -100);
    EXPECT_FLOAT_EQ(drawing.DegreesPerPixel, 100.0f / (onMap ? 600 : 133));
    EXPECT_FLOAT_EQ(drawing.PixelSize, 100.0f / (onMap ? 560 : 133));
    EXPECT_EQ(surface.Count(PrimitiveKind::Clear), 1);
    ASSERT_NE(surface.Last(PrimitiveKind::FilledBox), nullptr);  // the background
    EXPECT_EQ(surface.Last(PrimitiveKind::FilledBox)->Ink, core::ScreenColours[15]);
  }
  EXPECT_EQ(map.StripPlaced, 1);
  EXPECT_EQ(map.Drawn, 1);
  EXPECT_GT(map.Strip.Count(PrimitiveKind::FilledBox), 1) << "the strip is drawn";
  EXPECT_EQ(map.Strip.PrintedTexts().last(), QStringLiteral(" Now"));
  EXPECT_EQ(map.MainDrawings, 0);
  EXPECT_FLOAT_EQ(mapwin::Tools().DegreesPerPixel, 0.25f);
}

// The hook draws on the map window with the toolbox's controls: "Full
// Sky!!!" gives the full-sky layout and leaves direction 0 and tilt -12.
TEST_F(SkyViewDrawTest, HookDrawsTheMapWindowWithTheToolboxControls) {
  FakeSkyMap map;
  mapwin::SetMapView(&map);
  skyview::RegisterSkyViewHooks();
  ASSERT_TRUE(core::Hooks().SkyView.DrawHorizonView);
  ASSERT_TRUE(core::Hooks().SkyView.NearestHorizonObject);
  ASSERT_TRUE(core::Hooks().SkyView.PrepareMapForSkyView);
  core::ToolboxControls().StoreValue(QStringLiteral("Option5(1)"), 1);
  core::HorizonAzimuth = 90;
  core::Hooks().SkyView.DrawHorizonView();
  EXPECT_DOUBLE_EQ(map.Chart.ScaleLeft(), -180);
  EXPECT_DOUBLE_EQ(map.Chart.ScaleWidth(), 360);
  EXPECT_EQ(core::HorizonAzimuth, 0);
  EXPECT_EQ(core::HorizonAltitude, -12);
  // A zoom bar of 25 on a quadrant: W = 20.
  core::ToolboxControls().StoreValue(QStringLiteral("Option5(1)"), 0);
  core::ToolboxControls().StoreValue(QStringLiteral("VScroll2"), 25);
  core::Hooks().SkyView.DrawHorizonView();
  EXPECT_DOUBLE_EQ(map.Chart.ScaleTop(), 35);
  EXPECT_EQ(map.Drawn, 2);
}

// The labels table: the abbreviation with its last two letters in lower
// case, Dec from columns 49-55, RA from column 57 with a comma as the point.
TEST(ConstellationLabelTest, LinesReadByColumns) {
  struct Case {
    const char* Abbreviation;  // columns 1-3
    const char* Dec;           // columns 49-55, then a degree sign
    const char* Ra;            // from column 57
    const char* Shown;
    float RaHours;
    float DecDegrees;
  };
  const Case cases[] = {
      {"AND", "+38.000", " 0.7500h   45  Andromeda", "And", 0.75f, 38},
      {"UMA", "+52.000", "11,000h   55  Ursa Major", "Uma", 11, 52},
      {"CrA", "-40.500", "18,6h", "Cra", 18.6f, -40.5f},
      {"ORI", "", "", "Ori", 0, 0},
  };
  for (const Case& c : cases) {
    std::string line = std::string(c.Abbreviation) + std::string(45, ' ');
    if (*c.Dec != 0) line += std::string(c.Dec) + "\xBA" + c.Ra;
    SCOPED_TRACE(line);
    const skyview::ConstellationLabel label = skyview::ParseConstellationLabel(line);
    EXPECT_EQ(label.Abbreviation, QString::fromLatin1(c.Shown));
    EXPECT_FLOAT_EQ(label.Ra, c.RaHours);
    EXPECT_FLOAT_EQ(label.Dec, c.DecDegrees);
  }
}

// The table is read by the first drawing, and again while entry 0's RA is 0.
TEST_F(SkyViewTest, LabelsAreReadAgainWhileEntryZeroHasNoRa) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const auto write = [&root](const char* firstRa) {
    QFile file(QDir(root.path()).filePath(QStringLiteral("TARVO.RES")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("other:\r\n1\r\nconstelac:\r\n");
    file.write((QByteArray("AND") + QByteArray(45, ' ') + "+38.000\xBA" + firstRa + "h\r\n"));
    file.write((QByteArray("ANT") + QByteArray(45, ' ') + "-32.000\xBA 10.200h\r\n"));
    file.close();
    core::ClearResourceFileCache();
  };
  const QString folder = root.path() + QStringLiteral("/");
  write(" 0.000");
  skyview::EnsureConstellationLabels(folder);
  EXPECT_EQ(skyview::HorizonConstellationLabels[1].Abbreviation, QStringLiteral("Ant"));
  EXPECT_FLOAT_EQ(skyview::HorizonConstellationLabels[1].Ra, 10.2f);
  write(" 0.750");
  skyview::EnsureConstellationLabels(folder);
  EXPECT_FLOAT_EQ(skyview::HorizonConstellationLabels[0].Ra, 0.75f);
  EXPECT_FLOAT_EQ(skyview::HorizonConstellationLabels[0].Dec, 38);
  // Loaded: a changed file is not read again.
  write(" 5.000");
  skyview::EnsureConstellationLabels(folder);
  EXPECT_FLOAT_EQ(skyview::HorizonConstellationLabels[0].Ra, 0.75f);
  // The short section left the other entries as they were.
  EXPECT_TRUE(skyview::HorizonConstellationLabels[2].Abbreviation.isEmpty());
}

}  // namespace
}  // namespace skyviewtest
