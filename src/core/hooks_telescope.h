// The hooks of the telescope link: core::Hooks().Telescope, the entries that
// code on lower floors calls. Implemented by telescope/ (port_settings.cpp,
// telescope_commands.cpp), which registers them at start-up; tests register
// fakes. An empty hook does nothing (core::CallHook).
#pragma once

#include "core/hook_types.h"

#include <functional>

namespace core {

struct TelescopeHooks {
  // The telescope link is open (its hand pad is enabled).
  std::function<bool()> TelescopeLinkOpen;
  // Telescope: the active object becomes the target and the telescope slews.
  std::function<void()> SlewToActiveObject;
  // The telescope's command buttons (Slew to the target boxes, CentreChart
  // on the telescope).
  std::function<void(TelescopeCommandId command)> TelescopeCommand;
  // Telescope link: the port settings page's LoadPortSettings then
  // ApplyPortSettings (the toolbox's load runs them for each port it probes).
  std::function<void()> LoadAndApplyPortSettings;
  // Telescope link, at the toolbox's load: the target point unticked with
  // its handling (the gear with a cross on the LX200 tab, no target icon).
  std::function<void()> ResetTelescopeTarget;
  // Telescope link, at the toolbox's load: the reply delay 0.1 s, the
  // collector stopped with its interval of 100 ms, the delay box "0.1".
  std::function<void()> ResetReplyDelay;
};

}  // namespace core
