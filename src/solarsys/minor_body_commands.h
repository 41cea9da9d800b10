// The Solar tab's command dispatcher for the comet and minor-planet tables
// and the Planet page (the loads and retrieves themselves, shown in the
// toolbox's controls, are in minor_body_display.h), and the recompute of the
// loaded tables for a new map time.
#pragma once

#include "core/commands.h"

namespace solarsys {

// The Solar tab's command dispatcher: the loads (LoadComets,
// LoadAsteroids), the selected-body commands (jump, explore, centre), the
// clears, the planet jump, the magnitude lists and the retrieves (those for
// the Planet page then refresh its monitor).
void CometsAsteroidsCommand(core::MinorBodyCommandId command);

// Recomputes both loaded tables for core::CurrentJulianDay (the map time's
// change handling).
void RecomputeCometsAsteroids();

// Registers CometsAsteroidsCommand, RecomputeCometsAsteroids and
// LoadSolarTab as app hooks, the visual binaries' hooks
// (RegisterVisualBinaryHooks) and the orbit explorer's
// (RegisterOrbitExplorerHooks).
void RegisterSolarSystemHooks();

}  // namespace solarsys
