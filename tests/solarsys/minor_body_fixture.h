// Program state of the comet and minor-planet table tests.
#pragma once

#include "astro/body_records.h"
#include "astro/series_fixture.h"
#include "astro/solar_fixture.h"
#include "astro/sky_coordinates.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/map_time.h"
#include "core/observer_site.h"
#include "solarsys/element_files.h"
#include "solarsys/minor_body_tables.h"
#include "solarsys/orbit_explorer.h"

#include <QLabel>
#include <memory>

namespace solartabletest {

// Empty tables, no kept element files, no redraw after a load.
inline void ResetMinorBodyState() {
  solarsys::ResetMinorBodyTables();
  solarsys::ClearElementFileCache();
  astro::ResetBodyRecords();
  core::CometCount = 0;
  core::AsteroidCount = 0;
  core::CurrentChartState.RedrawEnabled = 0;
}

// The orbit explorer tests' sky: a VSOP87.BIN that puts the Earth one
// astronomical unit from the Sun at a fixed longitude (for the test root's
// EPHEM folder).
inline QByteArray ExplorerSkyVsop87() {
  return seriestest::Vsop87File({{astro::Vsop87Series::Entry(0, 0, 0), {{1.0, 0, 0}}},
                                 {astro::Vsop87Series::Entry(0, 2, 0), {{1.0, 0, 0}}}});
}
// And the rest of it: empty tables and hooks; the site 40 N 3.7 W with
// clocks one hour ahead of universal time; the map time 2024-03-15 21:40.
inline void UseExplorerSky() {
  ResetMinorBodyState();
  core::ResetHooks();
  core::StartingUp = 0;
  core::SiteBoxes.Text13[core::kLatitudeDegreesBox] = QStringLiteral("40");
  core::SiteBoxes.Text13[core::kLongitudeDegreesBox] = QStringLiteral("3.7");
  core::SiteBoxes.GmtOffset = QStringLiteral("+1");
  core::MapTimeText = QStringLiteral("2024-03-15 21:40:00");
}

// The orbit explorer tests' bodies, as the last retrieves left them: the
// minor planet "Testia" (a = 2.5 AU, e = 0.1) and the comet 2P/Encke.
inline void UseExplorerBodies() {
  astro::OrbitalElements asteroid;
  asteroid.Kind = astro::kMinorPlanetOrbit;
  asteroid.Name = QStringLiteral("Testia");
  asteroid.EpochJD = 2460400.5;
  asteroid.PerihelionOrAxis = 2.5;
  asteroid.Eccentricity = 0.1;
  asteroid.Inclination = 5;
  asteroid.ArgPerihelion = 70;
  asteroid.AscendingNode = 80;
  asteroid.PerihelionTimeOrMeanAnomaly = 10;
  asteroid.Reference = QStringLiteral("JPL12");
  astro::LastAsteroidElements = asteroid;
  astro::OrbitalElements comet = asteroid;
  comet.Kind = astro::kCometOrbit;
  comet.Name = QStringLiteral("2P/Encke");
  comet.PerihelionOrAxis = 0.34;
  comet.Eccentricity = 0.848;
  comet.PerihelionTimeOrMeanAnomaly = 20231022.5;
  comet.MagH = 11.5;
  comet.MagG = 6;
  astro::LastCometElements = comet;
}

// The explorer as the Solar tab's button 12 (comet) or 13 opens it, activated.
inline std::unique_ptr<solarsys::edelorb> OpenExplorer(bool comet) {
  auto window = std::make_unique<solarsys::edelorb>();
  window->Label1[2]->setText(comet ? QStringLiteral("Perihelion distance in astronomical units")
                                   : QStringLiteral("Semimajor axis in astronomical units"));
  window->Label1[7]->setText(comet ? QStringLiteral("t:Time of perihelion YYYYMMDD.DDD")
                                   : QStringLiteral("Mean anomaly of the asteroid orbit"));
  window->Activate();
  return window;
}

// The orbit explorer's tests: a temporary root on the explorer sky; the
// explorer a test opens is closed, and the tables and hooks emptied, after it.
class ExplorerTest : public solartest::SolarTempRootTest {
 protected:
  void SetUp() override {
    solartest::SolarTempRootTest::SetUp();
    WriteEphemFile(QStringLiteral("VSOP87.BIN"), ExplorerSkyVsop87());
    UseExplorerSky();
  }
  void TearDown() override {
    window_.reset();
    core::ResetHooks();
    ResetMinorBodyState();
    solartest::SolarTempRootTest::TearDown();
  }

  // The explorer as the Solar tab's button 12 (comet) or 13 opens it, activated.
  solarsys::edelorb& Open(bool comet) {
    window_ = OpenExplorer(comet);
    return *window_;
  }

  std::unique_ptr<solarsys::edelorb> window_;
};

}  // namespace solartabletest
