// Program state of the comet and minor-planet table tests.
#pragma once

#include "astro/body_records.h"
#include "astro/sky_coordinates.h"
#include "core/chart_state.h"
#include "solarsys/element_files.h"
#include "solarsys/minor_body_tables.h"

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

}  // namespace solartabletest
