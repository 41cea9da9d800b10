// Program state of the time-plot tests: each test starts from an empty chart
// state with the built-in screen colours, an empty map time, a zero site, sky
// time, night and planet table, cleared plot origins, a cleared active object
// and empty hooks, and leaves them so.
#pragma once

#include "astro/night_info.h"
#include "astro/planet_table.h"
#include "astro/series_file.h"
#include "astro/sky_time.h"
#include "catalog/active_object.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/display_options.h"
#include "core/map_time.h"
#include "core/observer_site.h"
#include "core/resource_file.h"
#include "timeplots/plot_graph.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

namespace timeplotstest {

inline void ResetTimePlotState() {
  core::CurrentChartState = core::ChartState();
  core::ScreenColours = core::BuiltInColours();
  core::ResetDisplayOptions();
  core::ResetObserverSite();
  core::ResetMapTime();
  core::ClearResourceFileCache();
  core::ResetHooks();
  core::StartingUp = 0;
  astro::ResetSkyTime();
  astro::ResetNightEvents();
  astro::ResetPlanetTable();
  astro::ClearSeriesFileCache();
  catalog::ResetActiveObject();
  timeplots::ResetPlotState();
}

class TimePlotsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetTimePlotState(); }
  void TearDown() override { ResetTimePlotState(); }
};

// Everything the horizontal ephemerides use as working storage and must put
// back: the sky time, the night events and the planet table.
struct SkyStateSnapshot {
  double Values[6 + 16] = {};
  std::array<astro::PlanetTableEntry, astro::kPlanetTableRows> Planets{};

  static SkyStateSnapshot Take() {
    SkyStateSnapshot s;
    const double values[] = {astro::JulianDayAt0h, astro::CurrentJulianDay, astro::LocalClockHours,
                             astro::SiderealTimeAt0h, astro::GreenwichSiderealTime, astro::LocalSiderealTime,
                             astro::NoonJD, astro::SunsetJD, astro::CivilDuskJD, astro::NauticalDuskJD,
                             astro::AstronomicalDuskJD, astro::MidnightJD, astro::AstronomicalDawnJD,
                             astro::NauticalDawnJD, astro::CivilDawnJD, astro::SunriseJD,
                             astro::AstronomicalNightHours, astro::MoonriseJD, astro::MoonTransitJD,
                             astro::MoonsetJD, astro::NightInfoJD, 0};
    std::memcpy(s.Values, values, sizeof values);
    s.Planets = astro::PlanetTable;
    return s;
  }
  // The entries that differ ("value 3", "planet 9"), empty when none.
  std::string Differences(const SkyStateSnapshot& other) const {
    std::string text;
    for (std::size_t i = 0; i < std::size(Values); ++i) {
      if (std::memcmp(&Values[i], &other.Values[i], sizeof(double)) != 0) text += "value " + std::to_string(i) + " ";
    }
    for (std::size_t i = 0; i < Planets.size(); ++i) {
      if (std::memcmp(&Planets[i], &other.Planets[i], sizeof(Planets[i])) != 0) text += "planet " + std::to_string(i) + " ";
    }
    return text;
  }
  bool operator==(const SkyStateSnapshot& other) const {
    return std::memcmp(Values, other.Values, sizeof Values) == 0 &&
           std::memcmp(Planets.data(), other.Planets.data(), sizeof(Planets)) == 0;
  }
};

}  // namespace timeplotstest
