// The hooks of the sky view and the horizon editor: core::Hooks().SkyView, the
// entries that code on lower floors calls. Implemented by skyview/
// (sky_view.cpp, sky_controls.cpp, horiz_edit.cpp), which registers them at
// start-up; tests register fakes. An empty hook does nothing (core::CallHook).
#pragma once

#include "core/hook_types.h"

#include <functional>

namespace core {

struct SkyViewHooks {
  // Draws the all-sky view of the current instant on the map window.
  std::function<void()> DrawHorizonView;
  // Draws the all-sky view into the toolbox's planetarium picture.
  std::function<void()> DrawToolboxSkyView;
  // Replaces the flat horizon by the default horizon file when it can be read.
  std::function<void()> LoadDefaultHorizon;
  // Writes the default horizon file from the horizon profile; false when it
  // could not be written (the failure has been reported).
  std::function<bool()> WriteDefaultHorizon;
  // Leaves or enters the planetarium mode of the all-sky view.
  std::function<void(PlanetariumSwitch mode)> SwitchPlanetariumMode;
  // The position of the bright star nearest a point of the all-sky view.
  std::function<void(float x, float y, float& ra, float& dec)> NearestHorizonObject;
  // All-sky view: shows the sky view's time step; applies the selected
  // direction button and redraws.
  std::function<void()> ShowTimeStep;
  // Horizon editor; it enables the map window and the toolbox again when it closes.
  std::function<void()> ShowHorizonEditor;
  // The all-sky view's direction button Option5(direction) applied: the view
  // is set and drawn.
  std::function<void(SkyDirection direction)> SetSkyViewDirection;
  // After the map time changed ("Set time to Now", a date typed into the
  // date fields): the selected direction button applied to the sky views as
  // by SetSkyViewDirection, except that a map showing a chart stays a chart
  // ("Full Sky!!!" left selected by the zoom tab "FS" does not take the map
  // back into the all-sky view).
  std::function<void()> FollowMapTime;
  // The sky page's step buttons Command4(button): 0 "<<", 1 "Now", 2 ">>".
  std::function<void(int16_t button)> StepSkyTime;
  // A control of the sky page changed (the all-sky views follow it).
  std::function<void(SkyControl control)> SkyViewControlChanged;
  // Readies the map window for the all-sky view: shows, clears and refreshes
  // it, hides its zoom box, move label, information card, cross-hair and
  // rotation line, and gives it the all-sky pointer.
  std::function<void()> PrepareMapForSkyView;
};

}  // namespace core
