#include "skyview/sky_controls.h"

#include "astro/night_info.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/map_time.h"
#include "core/number_text.h"
#include "core/sequence_step.h"
#include "core/toolbox_controls.h"
#include "platform/clock.h"
#include "skyview/sky_picture.h"
#include "skyview/sky_view.h"
#include "toolbox/toolbox_tables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>

#include <array>
#include <optional>
#include <utility>

namespace skyview {

namespace {

// The toolbox's tab strips in front of the sky picture, and the time step bar
// and its text.
using core::kMainTabs;
using core::kSkyPictureTabs;
using core::kTimeStepBar;
using core::kTimeStepBox;
constexpr int kSolarTabPage = 3;
constexpr int kSkyPage = 0;
constexpr int kHorizonViewPage = 0;
constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 1440;
// The field from which the map is taken to show the all-sky view.
constexpr float kAllSkyField = 150;
// The tilt a direction button stores.
constexpr float kDirectionAltitude = 5;

using core::Controls;
using core::StepHook;

bool Selected(core::SkyDirection direction) {
  return Controls().Value(core::ControlName(QStringLiteral("Option5"), core::IndexOf(direction))) != 0;
}

void RedrawMapView() { StepHook(core::Hooks().SkyView.DrawHorizonView); }

void RedrawAtlasChart() { StepHook(core::Hooks().Map.RedrawMainChart, core::RedrawMode::Normal); }

std::function<SkyPicture()>& PictureSource() {
  static std::function<SkyPicture()> source;
  return source;
}

// The star and figure tables, read when the bright-star table is empty (its
// entry 1 at RA 0); a file that holds no stars leaves it empty, so that the
// next refresh tries again.
void EnsureStarTables() {
  if (toolbox::BrightStars.size() >= 2 && toolbox::BrightStars[1].Ra != 0) return;
  toolbox::LoadConstelTables(core::CurrentChartState.ConstelFolder);
}

// The time of a date-and-time text in a zone without clock changes, so that a
// step of minutes is always that many minutes.
std::optional<QDateTime> SkyTimeOf(const QString& text) {
  core::MapTimeFields fields;
  if (!core::ParseMapTime(text, fields)) return std::nullopt;
  const QDate date(fields.Year, fields.Month, fields.Day);
  const QTime time(fields.Hour, fields.Minute, fields.Second);
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  return QDateTime(date, time, QTimeZone::utc());
}

}  // namespace

void SetSkyPictureSource(std::function<SkyPicture()> source) { PictureSource() = std::move(source); }

SkyPicture ToolboxSkyPicture() {
  if (PictureSource()) return PictureSource()();
  return DefaultToolboxSkyPicture();
}

bool HorizonPageShowing() { return Controls().Value(kSkyPictureTabs) == kHorizonViewPage; }

bool SkyPageInFront() {
  return Controls().Value(kMainTabs) == kSolarTabPage && Controls().Value(core::kSolarTabs) == kSkyPage &&
         HorizonPageShowing();
}

void DrawSkyPicture() {
  const SkyPicture picture = ToolboxSkyPicture();
  if (picture.Surface == nullptr) return;
  DrawHorizonView(SkySurface::ToolboxPicture, *picture.Surface, picture.OuterSize, ToolboxSkyViewControls());
  if (picture.Repaint) picture.Repaint();
}

void SetSkyViewDirection(MapFollows follows) {
  core::ChartState& state = core::CurrentChartState;
  // After a change of the map time the map keeps what it shows: the full-sky
  // button only redraws an all-sky view already showing.
  const bool mapTakesFullSky = follows == MapFollows::Direction || core::HorizonViewActive == -1;
  if (Selected(core::SkyDirection::FullSky)) {
    if (mapTakesFullSky) {
      state.FieldOfView = kAllSkyField;
      core::HorizonViewActive = -1;
    }
  } else {
    const std::array<std::pair<core::SkyDirection, float>, 4> quadrants = {
        {{core::SkyDirection::South, 0}, {core::SkyDirection::East, 90}, {core::SkyDirection::West, -90},
         {core::SkyDirection::North, 180}}};
    for (const auto& [direction, azimuth] : quadrants) {
      if (!Selected(direction)) continue;
      core::HorizonAltitude = kDirectionAltitude;
      core::HorizonAzimuth = azimuth;
      break;
    }
  }
  astro::ComputeNightInfo(astro::kNightInfoFull);
  if (SkyPageInFront()) DrawSkyPicture();
  if (core::HorizonViewActive == -1) {
    RedrawMapView();
  } else {
    RedrawAtlasChart();
  }
}

void SkyViewControlChanged(core::SkyControl control) {
  switch (control) {
    case core::SkyControl::AltitudeBar:
      core::HorizonAltitude = static_cast<float>(Controls().Value(core::kSkyAltitudeBar));
      break;
    case core::SkyControl::AzimuthBar:
      core::HorizonAzimuth = static_cast<float>(Controls().Value(core::kSkyAzimuthBar));
      break;
    case core::SkyControl::ZoomBar:
    case core::SkyControl::Details:
      break;
    case core::SkyControl::PageTabs:
      if (core::StartingUp != -1 && HorizonPageShowing()) DrawSkyPicture();
      return;
  }
  if (core::CurrentChartState.FieldOfView >= kAllSkyField) RedrawMapView();
  if (HorizonPageShowing()) DrawSkyPicture();
}

QString TimeStepText(int minutes) {
  const double v = minutes;
  if (minutes <= kMinutesPerHour) return core::Format(v, u"###0.0") + u'm';
  if (minutes <= kMinutesPerDay) return core::Format(v / kMinutesPerHour, u"###0.0") + u'h';
  return core::Format(v / kMinutesPerDay, u"###0.0") + u'd';
}

void ShowTimeStep() { Controls().SetText(kTimeStepBox, TimeStepText(Controls().Value(kTimeStepBar))); }

void StepSkyTime(int button) {
  if (button < 0 || button > 2) return;
  const std::optional<QDateTime> shown = SkyTimeOf(Controls().Text(core::kSkyDateBox));
  // A sky time that does not read as a date (the map time box being typed
  // into) ignores the click.
  if (!shown) return;
  const qint64 stepSeconds = static_cast<qint64>(Controls().Value(kTimeStepBar)) * 60;
  QString text;
  if (button == 1) {
    text = core::FormatMapTime(platform::clock().Now());
    Controls().SetText(core::kSkyDateBox, text);
  } else {
    text = core::FormatMapTime(shown->addSecs(button == 0 ? -stepSeconds : stepSeconds));
  }
  Controls().SetText(core::kSkyDateBox, text);
  // The map time box runs its change handling.
  Controls().SetText(core::kDateTimeBox, text);
  astro::ComputeNightInfo(astro::kNightInfoFull);
  if (core::CurrentChartState.FieldOfView >= kAllSkyField || core::HorizonViewActive == -1) {
    RedrawMapView();
  } else {
    RedrawAtlasChart();
  }
  if (HorizonPageShowing()) DrawSkyPicture();
  QCoreApplication::processEvents();
}

void RefreshToolboxSkyView() {
  core::SavedChartState = core::CurrentChartState;
  EnsureStarTables();
  astro::ComputeNightInfo(astro::kNightInfoFull);
  DrawSkyPicture();
  core::CurrentChartState = core::SavedChartState;
  StepHook(core::Hooks().ToolboxWindow.ShowToolbox);
}

void SwitchPlanetariumMode(core::PlanetariumSwitch mode) {
  HideToolboxIntroOutline();
  core::ChartState& state = core::CurrentChartState;
  const core::AppHooks& hooks = core::Hooks();
  if (mode == core::PlanetariumSwitch::Enter) {
    core::LastDrawnChartState = state;
    state.FieldOfView = kAllSkyField;
    core::LastDrawnChartState.RedrawEnabled = -1;
    StepHook(hooks.Map.SetMapWindowEnabled, true);
    state.PlanetariumMode = -1;
  } else if (mode == core::PlanetariumSwitch::Leave) {
    state.RedrawEnabled = -1;
    StepHook(hooks.Map.SetMapWindowEnabled, true);
    core::LastDrawnChartState.RedrawEnabled = 0;
    // Only the grid comes back: the field stays where the mode left it.
    state.EquatorialGrid = core::LastDrawnChartState.EquatorialGrid;
    StepHook(hooks.Program.ShowMapWindow, false);
    state.PlanetariumMode = 0;
  }
}

void RegisterSkyControlHooks() {
  core::AppHooks& hooks = core::Hooks();
  hooks.SkyView.SetSkyViewDirection = [](core::SkyDirection) { SetSkyViewDirection(MapFollows::Direction); };
  hooks.SkyView.FollowMapTime = [] { SetSkyViewDirection(MapFollows::View); };
  hooks.SkyView.ShowTimeStep = ShowTimeStep;
  hooks.SkyView.StepSkyTime = [](int16_t button) { StepSkyTime(button); };
  hooks.SkyView.SkyViewControlChanged = SkyViewControlChanged;
  hooks.SkyView.DrawToolboxSkyView = RefreshToolboxSkyView;
  hooks.SkyView.SwitchPlanetariumMode = SwitchPlanetariumMode;
}

}  // namespace skyview
