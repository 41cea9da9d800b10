// The sky page's handlers: the direction buttons, the bars, the time step
// and its buttons, the sky picture's refresh and the planetarium mode.
#include "skyview_fixture.h"

#include "core/control_names.h"
#include "platform/clock.h"
#include "platform/recording_surface.h"
#include "skyview/sky_controls.h"
#include "toolbox/toolbox_fixture.h"
#include "toolbox/toolbox_tables.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace skyviewtest {
namespace {

using platform::PrimitiveKind;

class SkyControlsTest : public SkyViewTest {
 protected:
  void SetUp() override {
    SkyViewTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    clock_.SetNow(QDateTime(QDate(2025, 1, 10), QTime(6, 15, 0)));
    core::CurrentChartState.RootFolder = QStringLiteral(ORVANTIX_FIXTURES_DIR "/astro/root/");
    core::CurrentChartState.ConstelFolder = dir_.path() + u'/';
    core::SiteLatitude = 40;
    core::TimeZoneOffset = 1;
    core::MapTimeText = QStringLiteral("2024-03-15 21:40:00");
    toolbox::ResetToolboxTables();
    core::Hooks().SkyView.DrawHorizonView = [this] { log_ << QStringLiteral("map view"); };
    core::Hooks().Map.RedrawMainChart = [this](core::RedrawMode) { log_ << QStringLiteral("atlas chart"); };
    skyview::SetSkyPictureSource([this] { return skyview::SkyPicture{&picture_, QSizeF(282, 156), {}}; });
    Select(core::SkyDirection::South);
  }
  void TearDown() override {
    skyview::SetSkyPictureSource(nullptr);
    toolbox::ResetToolboxTables();
    SkyViewTest::TearDown();
  }

  static void Select(core::SkyDirection direction) {
    for (int i = 1; i <= 5; ++i) {
      core::ToolboxControls().StoreValue(core::ControlName(QStringLiteral("Option5"), i),
                                         i == core::IndexOf(direction) ? 1 : 0);
    }
  }
  static void ShowSkyPage(bool inFront) {
    core::ToolboxControls().StoreValue(QStringLiteral("SSTab1"), inFront ? 3 : 0);
    core::ToolboxControls().StoreValue(QStringLiteral("SSTab9"), 0);
    core::ToolboxControls().StoreValue(QStringLiteral("SSTab15"), 0);
  }
  // The sky picture's drawings so far (each clears it once).
  int PictureDrawings() const { return picture_.Count(PrimitiveKind::Clear); }

  platform::FakeClock clock_;
  platform::ScopedClock scopedClock_{clock_};
  QTemporaryDir dir_;
  platform::RecordingSurface picture_{282, 156};
  QStringList log_;
};

// The selected button decides, whichever the caller names: "Full Sky!!!"
// puts the map window into the all-sky view; a direction on an atlas chart
// redraws only the chart (and the sky picture when its page is in front).
TEST_F(SkyControlsTest, DirectionFromTheSelectedButton) {
  struct Case {
    core::SkyDirection Selected;
    int16_t ActiveBefore;
    float Azimuth;
    float Altitude;
    const char* Redraw;
  };
  const Case cases[] = {
      {core::SkyDirection::South, 0, 0, 5, "atlas chart"},
      {core::SkyDirection::East, 0, 90, 5, "atlas chart"},
      {core::SkyDirection::West, -1, -90, 5, "map view"},
      {core::SkyDirection::North, 0, 180, 5, "atlas chart"},
      {core::SkyDirection::FullSky, 0, 33, -7, "map view"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(core::IndexOf(c.Selected));
    for (bool inFront : {false, true}) {
      Select(c.Selected);
      ShowSkyPage(inFront);
      core::HorizonViewActive = c.ActiveBefore;
      core::HorizonAzimuth = 33;
      core::HorizonAltitude = -7;
      core::CurrentChartState.FieldOfView = 20;
      log_.clear();
      picture_.ClearRecording();
      core::Hooks().SkyView.SetSkyViewDirection = nullptr;
      skyview::RegisterSkyControlHooks();
      core::Hooks().SkyView.SetSkyViewDirection(core::SkyDirection::East);  // the argument plays no part
      EXPECT_EQ(log_, QStringList{QString::fromLatin1(c.Redraw)});
      EXPECT_EQ(PictureDrawings(), inFront ? 1 : 0);
      if (c.Selected == core::SkyDirection::FullSky) {
        EXPECT_EQ(core::HorizonViewActive, -1);
        EXPECT_EQ(core::CurrentChartState.FieldOfView, 150);
        // The sky picture's full-sky drawing leaves direction 0, tilt -12.
        EXPECT_EQ(core::HorizonAzimuth, inFront ? 0 : c.Azimuth);
        EXPECT_EQ(core::HorizonAltitude, inFront ? -12 : c.Altitude);
      } else {
        EXPECT_EQ(core::HorizonAzimuth, c.Azimuth);
        EXPECT_EQ(core::HorizonAltitude, c.Altitude);
        EXPECT_EQ(core::CurrentChartState.FieldOfView, 20);
      }
    }
  }
}

// After a change of the map time the sky views follow the selected button,
// but the map keeps what it shows: "Full Sky!!!" (left selected by the zoom
// tab "FS" after the map went back to a chart) redraws a chart as a chart,
// and an all-sky view already showing stays one.
TEST_F(SkyControlsTest, FollowingTheMapTimeKeepsTheMapsView) {
  struct Case {
    core::SkyDirection Selected;
    int16_t ActiveBefore;
    float Azimuth;
    const char* Redraw;
  };
  const Case cases[] = {
      {core::SkyDirection::FullSky, 0, 33, "atlas chart"},
      {core::SkyDirection::FullSky, -1, 33, "map view"},
      {core::SkyDirection::East, 0, 90, "atlas chart"},
      {core::SkyDirection::North, -1, 180, "map view"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(core::IndexOf(c.Selected)) + " from " + std::to_string(c.ActiveBefore));
    Select(c.Selected);
    ShowSkyPage(true);
    core::HorizonViewActive = c.ActiveBefore;
    core::HorizonAzimuth = 33;
    core::CurrentChartState.FieldOfView = 4;
    log_.clear();
    picture_.ClearRecording();
    core::Hooks().SkyView.FollowMapTime = nullptr;
    skyview::RegisterSkyControlHooks();
    core::Hooks().SkyView.FollowMapTime();
    EXPECT_EQ(log_, QStringList{QString::fromLatin1(c.Redraw)});
    EXPECT_EQ(PictureDrawings(), 1);
    EXPECT_EQ(core::HorizonViewActive, c.ActiveBefore);
    const bool fullSkyShowing = c.Selected == core::SkyDirection::FullSky && c.ActiveBefore == -1;
    EXPECT_EQ(core::CurrentChartState.FieldOfView, fullSkyShowing ? 150 : 4);
    if (c.Selected != core::SkyDirection::FullSky) {
      EXPECT_EQ(core::HorizonAzimuth, c.Azimuth);
    }
  }
}

// The bars set the direction and the tilt; the map view is redrawn only at a
// field of 150 or more, the sky picture while its page shows. A mouse release
// on the tab strip redraws the picture, not while starting up.
TEST_F(SkyControlsTest, BarsRedrawTheMapViewOnlyAtAWideField) {
  ShowSkyPage(false);
  core::ToolboxControls().StoreValue(core::kSkyAltitudeBar, 22);
  core::ToolboxControls().StoreValue(core::kSkyAzimuthBar, 275);
  for (float field : {149.9f, 150.0f}) {
    core::CurrentChartState.FieldOfView = field;
    for (core::SkyControl control : {core::SkyControl::AltitudeBar, core::SkyControl::AzimuthBar,
                                     core::SkyControl::ZoomBar, core::SkyControl::Details}) {
      log_.clear();
      picture_.ClearRecording();
      skyview::SkyViewControlChanged(control);
      EXPECT_EQ(log_.size(), field >= 150 ? 1 : 0) << field;
      EXPECT_EQ(PictureDrawings(), 1);
    }
  }
  EXPECT_EQ(core::HorizonAltitude, 22);
  EXPECT_EQ(core::HorizonAzimuth, 275);

  core::ToolboxControls().StoreValue(QStringLiteral("SSTab15"), 1);
  picture_.ClearRecording();
  skyview::SkyViewControlChanged(core::SkyControl::AltitudeBar);
  EXPECT_EQ(PictureDrawings(), 0);
  skyview::SkyViewControlChanged(core::SkyControl::PageTabs);
  EXPECT_EQ(PictureDrawings(), 0);
  core::ToolboxControls().StoreValue(QStringLiteral("SSTab15"), 0);
  core::StartingUp = -1;
  skyview::SkyViewControlChanged(core::SkyControl::PageTabs);
  EXPECT_EQ(PictureDrawings(), 0);
  core::StartingUp = 0;
  log_.clear();
  skyview::SkyViewControlChanged(core::SkyControl::PageTabs);
  EXPECT_EQ(PictureDrawings(), 1);
  EXPECT_TRUE(log_.isEmpty());
}

TEST_F(SkyControlsTest, TimeStepText) {
  const std::vector<std::pair<int, const char*>> cases = {
      {5, "5.0m"},    {30, "30.0m"},  {60, "60.0m"},   {61, "1.0h"},    {90, "1.5h"},
      {1440, "24.0h"}, {1441, "1.0d"}, {2880, "2.0d"}, {21600, "15.0d"},
  };
  for (const auto& [minutes, text] : cases) {
    core::ToolboxControls().StoreValue(QStringLiteral("HScroll3"), minutes);
    skyview::ShowTimeStep();
    EXPECT_EQ(core::ToolboxControls().Text(QStringLiteral("Text3(1)")), QString::fromLatin1(text)) << minutes;
  }
}

// ">>" and "<<" move the sky time and the map time by the step; "Now" takes
// the computer's time whatever the step; a sky time that is no date, or a
// button outside 0..2, does nothing.
TEST_F(SkyControlsTest, StepButtonsMoveTheSkyAndTheMapTime) {
  struct Case {
    const char* Before;
    int Step;
    int Button;
    const char* After;  // nullptr: nothing happens
  };
  const Case cases[] = {
      {"2024-03-15 21:40:00", 30, 2, "2024-03-15 22:10:00"},
      {"2024-03-15 23:50:00", 30, 2, "2024-03-16 00:20:00"},
      {"2024-03-01 00:10:00", 60, 0, "2024-02-29 23:10:00"},
      {"2024-03-31 01:30:00", 21600, 0, "2024-03-16 01:30:00"},
      {"2024-03-15 21:40:00", 30, 1, "2025-01-10 06:15:00"},
      {"2024-03-15 21:40:00", 30, 3, nullptr},
      {"2024-03-15 21:40:00", 30, -1, nullptr},
      {"2024-03-", 30, 2, nullptr},
      {"", 30, 1, nullptr},
  };
  core::CurrentChartState.FieldOfView = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Before) + " button " + std::to_string(c.Button));
    core::ToolboxControls().StoreText(core::kSkyDateBox, QString::fromLatin1(c.Before));
    core::ToolboxControls().SetText(core::kDateTimeBox, QStringLiteral("2000-01-01 00:00:00"));
    core::ToolboxControls().StoreValue(QStringLiteral("HScroll3"), c.Step);
    log_.clear();
    skyview::StepSkyTime(c.Button);
    if (c.After == nullptr) {
      EXPECT_EQ(core::ToolboxControls().Text(core::kSkyDateBox), QString::fromLatin1(c.Before));
      EXPECT_EQ(core::MapTimeText, QStringLiteral("2000-01-01 00:00:00"));
      EXPECT_TRUE(log_.isEmpty());
    } else {
      EXPECT_EQ(core::ToolboxControls().Text(core::kSkyDateBox), QString::fromLatin1(c.After));
      EXPECT_EQ(core::MapTimeText, QString::fromLatin1(c.After));
      EXPECT_EQ(log_, QStringList{QStringLiteral("atlas chart")});
    }
  }
  // While the all-sky view shows, the map view is redrawn.
  core::HorizonViewActive = -1;
  core::ToolboxControls().StoreText(core::kSkyDateBox, QStringLiteral("2024-03-15 21:40:00"));
  log_.clear();
  skyview::StepSkyTime(2);
  EXPECT_EQ(log_, QStringList{QStringLiteral("map view")});
}

// The refresh reads the star tables when they are empty, draws the picture
// and leaves the chart state as it was; a CONSTEL.DAT whose counts are 0
// loads nothing, and the next refresh tries again.
TEST_F(SkyControlsTest, RefreshLoadsTheStarTablesAndKeepsTheChartState) {
  const QString constel = dir_.path() + QStringLiteral("/CONSTEL.DAT");
  const auto write = [&constel](const QByteArray& bytes) {
    QFile file(constel);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  };
  write(toolboxtest::BuildConstelFile(0, 0, 0, 0));
  core::ChartState& state = core::CurrentChartState;
  state.FieldOfView = 42;
  state.RedrawEnabled = -1;
  state.EquatorialGrid = 1;
  state.CentreRA = 5.5f;
  skyview::RegisterSkyControlHooks();
  core::Hooks().SkyView.DrawToolboxSkyView();
  EXPECT_TRUE(toolbox::BrightStars.empty());
  EXPECT_EQ(PictureDrawings(), 1);

  write(toolboxtest::BuildConstelFile(3, 4, 3, 4));
  core::Hooks().SkyView.DrawToolboxSkyView();
  EXPECT_EQ(toolbox::BrightStars.size(), 4u);
  EXPECT_EQ(toolbox::FigureSegments.size(), 3u);
  EXPECT_EQ(PictureDrawings(), 2);
  EXPECT_EQ(state.FieldOfView, 42);
  EXPECT_EQ(state.RedrawEnabled, -1);
  EXPECT_EQ(state.EquatorialGrid, 1);
  EXPECT_EQ(state.CentreRA, 5.5f);
  // Loaded tables are not read again.
  QFile::remove(constel);
  core::Hooks().SkyView.DrawToolboxSkyView();
  EXPECT_EQ(toolbox::BrightStars.size(), 4u);
}

// Entering keeps the chart state and opens the field to 150; leaving keeps
// the field and takes back only the grid setting.
TEST_F(SkyControlsTest, PlanetariumModeEnteredAndLeft) {
  core::ChartState& state = core::CurrentChartState;
  state.FieldOfView = 12;
  state.EquatorialGrid = 1;
  state.RedrawEnabled = 0;
  std::vector<bool> enabled;
  core::Hooks().Map.SetMapWindowEnabled = [&enabled](bool on) { enabled.push_back(on); };
  skyview::SwitchPlanetariumMode(core::PlanetariumSwitch::Enter);
  EXPECT_EQ(state.PlanetariumMode, -1);
  EXPECT_EQ(state.FieldOfView, 150);
  EXPECT_EQ(core::LastDrawnChartState.FieldOfView, 12);
  EXPECT_EQ(core::LastDrawnChartState.RedrawEnabled, -1);

  state.EquatorialGrid = -1;
  skyview::SwitchPlanetariumMode(core::PlanetariumSwitch::Leave);
  EXPECT_EQ(state.PlanetariumMode, 0);
  EXPECT_EQ(state.FieldOfView, 150);
  EXPECT_EQ(state.EquatorialGrid, 1);
  EXPECT_EQ(state.RedrawEnabled, -1);
  EXPECT_EQ(core::LastDrawnChartState.RedrawEnabled, 0);
  EXPECT_EQ(enabled, (std::vector<bool>{true, true}));

  skyview::SwitchPlanetariumMode(static_cast<core::PlanetariumSwitch>(7));
  EXPECT_EQ(state.PlanetariumMode, 0);
  EXPECT_EQ(enabled.size(), 2u);
}

}  // namespace
}  // namespace skyviewtest
