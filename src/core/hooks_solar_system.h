// The hooks of the Solar tab, the minor bodies, the orbit explorer and the
// visual binaries: core::Hooks().SolarSystem, the entries that code on lower
// floors calls. Implemented by solarsys/ (minor_body_commands.cpp,
// orbit_explorer.cpp, vis_bin.cpp), which registers them at start-up; tests
// register fakes. An empty hook does nothing (core::CallHook).
#pragma once

#include "core/hook_types.h"

#include <functional>

namespace core {

struct SolarSystemHooks {
  // The solar system's command: LoadComets and LoadAsteroids load the tables
  // (start-up); CentreOnComet and CentreOnAsteroid make the body on the
  // selected line of the loaded comets or asteroids the active object and the
  // chart centre, without a redraw.
  std::function<void(MinorBodyCommandId command)> CometsAsteroidsCommand;
  // The Solar tab's part of the toolbox's load: the planet theory checked
  // and the first items of the trail, Planet and quantity boxes chosen.
  std::function<void()> LoadSolarTab;
  // Opens the orbit explorer (modal) on the last retrieved elements, with the
  // captions of its perihelion-distance and perihelion-time labels.
  std::function<void(const QString& distanceCaption, const QString& timeCaption)> ShowOrbitExplorer;
  // The orbit explorer's tab "Show path": its path chart around the place of
  // the active row (right ascension in hours, declination in degrees).
  std::function<void(double ra, double dec)> DrawOrbitPath;
  // The orbit explorer's tab "Display properties": the graph of the quantity
  // its quantity box names, from the explorer's table.
  std::function<void()> PlotOrbitProperty;
  // The orbit explorer's tab "Horizon": its horizon picture at the active
  // row's date, for the perspective and time its option buttons choose.
  std::function<void()> DrawOrbitHorizon;
  // Recomputes the loaded comets and asteroids for CurrentJulianDay, keeping
  // their order, their list lines' selection and their filters, without a
  // redraw (the map time's change handling calls it).
  std::function<void()> RecomputeCometsAsteroids;
  // The current visual binary: centre the map on it; list its ephemeris.
  std::function<void()> CenterMapOnBinary;
  std::function<void()> ListBinaryEphemeris;
  // The toolbox's "Binary star" button: the list of visual binaries, loaded
  // the first time.
  std::function<void()> ShowVisualBinaries;
};

}  // namespace core
