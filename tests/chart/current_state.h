// The program's chart state, as the chart tests set it up and read it.
#pragma once

#include "core/chart_state.h"

namespace charttest {

inline core::ChartState& State() { return core::CurrentChartState; }

}  // namespace charttest
