// Program state of the all-sky view tests: each test starts from an empty
// chart state with the built-in screen colours, a zero site, sky time and
// map time, the direction 0 and tilt 0, an empty labels table, empty hooks
// and controls and no map view, and leaves them so.
#pragma once

#include "astro/night_info.h"
#include "astro/planet_table.h"
#include "astro/sky_time.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/map_time.h"
#include "core/observer_site.h"
#include "core/resource_file.h"
#include "core/toolbox_controls.h"
#include "mapwin/map_tools.h"
#include "mapwin/map_view.h"
#include "skyview/horizon_profile.h"
#include "skyview/sky_view.h"
#include "timeplots/plot_graph.h"

#include <QFile>

#include <gtest/gtest.h>

namespace skyviewtest {

// The bytes of a file; empty when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

inline void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

inline void ResetSkyViewState() {
  core::CurrentChartState = core::ChartState();
  core::ScreenColours = core::BuiltInColours();
  core::ResetObserverSite();
  core::ResetMapTime();
  core::ClearResourceFileCache();
  core::ResetHooks();
  core::ToolboxControls().Clear();
  core::StartingUp = 0;
  core::HorizonViewActive = 0;
  core::HorizonAzimuth = 0;
  core::HorizonAltitude = 0;
  core::TargetRA = 0;
  core::TargetDec = 0;
  astro::ResetSkyTime();
  astro::ResetNightEvents();
  astro::ResetPlanetTable();
  timeplots::ResetPlotState();
  skyview::ResetHorizonConstellationLabels();
  skyview::ResetHorizonProfile();
  mapwin::SetMapView(nullptr);
  mapwin::ResetMapTools();
}

class SkyViewTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSkyViewState(); }
  void TearDown() override { ResetSkyViewState(); }
};

}  // namespace skyviewtest
