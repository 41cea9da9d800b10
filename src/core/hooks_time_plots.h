// The hooks of the time plots and the ephemeris tables:
// core::Hooks().TimePlots, the entries that code on lower floors calls.
// Implemented by timeplots/ (horizontal_ephemeris.cpp, efemlist.cpp), which
// registers them at start-up; tests register fakes. An empty hook does nothing
// (core::CallHook).
#pragma once

#include "core/hook_types.h"

#include <functional>

namespace core {

struct TimePlotHooks {
  // The horizontal ephemerides and altitude plots (DayPlot redraws the plot
  // of the toolbox's information tab).
  std::function<void(EphemerisMode mode)> ShowHorizontalEphemeris;
  // The ephemeris panel's buttons: the Moon's phases or the ephemeris
  // table, shown modally in the ephemeris list window.
  std::function<void(EphemerisTableButton button)> EphemerisTableCommand;
};

}  // namespace core
