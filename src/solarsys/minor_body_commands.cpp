/*
 * Routes each command of the Solar tab to the routine that carries it out, choosing the comet or
 * the minor-planet table where a command exists for both. No state is kept here: the tables, the
 * control store and the toolbox hold it. RegisterSolarSystemHooks has to run before these
 * functions are called through core::Hooks(), since it fills in the entries.
 */
#include "solarsys/minor_body_commands.h"

#include "core/app_hooks.h"
#include "solarsys/magnitude_list.h"
#include "solarsys/minor_body_display.h"
#include "solarsys/orbit_explorer.h"
#include "solarsys/minor_body_tables.h"
#include "solarsys/solar_tab.h"
#include "solarsys/vis_bin.h"
#include "toolbox/toolbox_access.h"

#include <QComboBox>

namespace solarsys {

namespace {

// The retrieves 7 and 8: the body again, then the Planet page's quantity
// and trail boxes usable and its monitor shown.
void RetrieveForPlanetTab(MinorBodyTable table) {
  // The steps below run whether or not a body was found, as this call returns no result;
  // RetrieveMinorBody replaces astro::LastBody only on success, so after a failure the earlier
  // body is still there.
  RetrieveSelectedBody(table);
  if (toolbox::SolarPage* box = toolbox::SolarTab()) {
    for (QComboBox* combo : {box->Combo7, box->Combo8}) {
      if (combo != nullptr) combo->setEnabled(true);
    }
  }
  ShowPlanetData();
}

}  // namespace

void CometsAsteroidsCommand(core::MinorBodyCommandId command) {
  using core::MinorBodyCommandId;
  switch (command) {
    case MinorBodyCommandId::LoadComets:
      LoadTableFromBoxes(MinorBodyTable::Comets);
      break;
    case MinorBodyCommandId::LoadAsteroids:
      LoadTableFromBoxes(MinorBodyTable::Asteroids);
      break;
    case MinorBodyCommandId::JumpToComet:
    case MinorBodyCommandId::JumpToAsteroid:
    case MinorBodyCommandId::ExploreComet:
    case MinorBodyCommandId::ExploreAsteroid:
    case MinorBodyCommandId::CentreOnComet:
    case MinorBodyCommandId::CentreOnAsteroid:
      // The id is passed on whole, because it carries both the action and the table.
      SelectedBodyCommand(command);
      break;
    case MinorBodyCommandId::ClearComets:
      ClearMinorBodyTable(MinorBodyTable::Comets);
      break;
    case MinorBodyCommandId::ClearAsteroids:
      ClearMinorBodyTable(MinorBodyTable::Asteroids);
      break;
    case MinorBodyCommandId::JumpToPlanet:
      JumpToPlanet();
      break;
    case MinorBodyCommandId::CometMagnitudes:
      ShowMagnitudeList(MinorBodyTable::Comets);
      break;
    case MinorBodyCommandId::AsteroidMagnitudes:
      ShowMagnitudeList(MinorBodyTable::Asteroids);
      break;
    case MinorBodyCommandId::RetrieveComet:
      RetrieveSelectedBody(MinorBodyTable::Comets);
      break;
    case MinorBodyCommandId::RetrieveAsteroid:
      RetrieveSelectedBody(MinorBodyTable::Asteroids);
      break;
    case MinorBodyCommandId::RetrieveCometForPlanetTab:
      RetrieveForPlanetTab(MinorBodyTable::Comets);
      break;
    case MinorBodyCommandId::RetrieveAsteroidForPlanetTab:
      RetrieveForPlanetTab(MinorBodyTable::Asteroids);
      break;
  }
}

void RecomputeCometsAsteroids() {
  // A table with nothing loaded is left alone. One that is being read, which is possible because a
  // read processes events, only notes the request and is recomputed when the read ends.
  for (MinorBodyTable table : {MinorBodyTable::Comets, MinorBodyTable::Asteroids}) {
    RecomputeTableInBoxes(table);
  }
}

void RegisterSolarSystemHooks() {
  core::AppHooks& hooks = core::Hooks();
  hooks.SolarSystem.CometsAsteroidsCommand = CometsAsteroidsCommand;
  hooks.SolarSystem.RecomputeCometsAsteroids = RecomputeCometsAsteroids;
  RegisterVisualBinaryHooks();
  RegisterOrbitExplorerHooks();
  hooks.SolarSystem.LoadSolarTab = LoadSolarTab;
}

}  // namespace solarsys
