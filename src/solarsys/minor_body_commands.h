// The Solar tab's side of the comet and minor-planet tables: the commands of
// CometsAsteroidsCommand that load and retrieve (the toolbox's boxes read
// from the control store, the progress shown in the table's controls), and
// the recompute of the loaded tables for a new map time.
#pragma once

#include "core/commands.h"

namespace solarsys {

// Runs the load (LoadComets, LoadAsteroids) and the retrieves
// (RetrieveComet, RetrieveAsteroid, RetrieveCometForPlanetTab,
// RetrieveAsteroidForPlanetTab); the dispatcher's other commands do nothing
// here.
void CometsAsteroidsCommand(core::MinorBodyCommandId command);

// Recomputes both loaded tables for core::CurrentJulianDay (the map time's
// change handling).
void RecomputeCometsAsteroids();

// Registers CometsAsteroidsCommand and RecomputeCometsAsteroids as app
// hooks, and the visual binaries' hooks (RegisterVisualBinaryHooks).
void RegisterSolarSystemHooks();

}  // namespace solarsys
