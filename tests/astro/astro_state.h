// Program state of the astronomy tests: each test starts from an empty chart
// state, unticked display options, a zero site, sky time and night, an empty
// map time, and a clean resource-file cache, and leaves them so.
#pragma once

#include "astro/night_info.h"
#include "astro/sky_time.h"
#include "core/chart_state.h"
#include "core/display_options.h"
#include "core/map_time.h"
#include "core/observer_site.h"
#include "core/resource_file.h"

#include <QString>
#include <cmath>
#include <gtest/gtest.h>

namespace astrotest {

// The root folder of the test resource file (nutation terms and boundary rows).
inline QString FixtureRoot() { return QStringLiteral(ORVANTIX_FIXTURES_DIR "/astro/root/"); }

inline void ResetAstroState() {
  core::CurrentChartState = core::ChartState();
  core::ResetDisplayOptions();
  core::ResetObserverSite();
  astro::ResetSkyTime();
  astro::ResetNightEvents();
  core::ResetMapTime();
  core::ClearResourceFileCache();
}

class AstroTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAstroState(); }
  void TearDown() override { ResetAstroState(); }
};

// Degrees, minutes and seconds (or hours, minutes and seconds) as a decimal;
// the sign of the first non-zero part applies to the whole.
inline double Sexagesimal(double whole, double minutes, double seconds) {
  const bool negative = whole < 0 || (whole == 0 && (minutes < 0 || (minutes == 0 && seconds < 0)));
  const double magnitude = std::fabs(whole) + std::fabs(minutes) / 60 + std::fabs(seconds) / 3600;
  return negative ? -magnitude : magnitude;
}

}  // namespace astrotest
