// The hooks of the atlas window: core::Hooks().Atlas, the entries that code on
// lower floors calls. Implemented by atlas/atlas_window.cpp, which registers
// them at start-up; tests register fakes. An empty hook does nothing
// (core::CallHook).
#pragma once

#include "core/hook_types.h"

#include <functional>

namespace core {

struct AtlasHooks {
  // Opens the atlas generator window ("Generate Sky Atlas" in the print
  // frame), making it when it is not open.
  std::function<void()> ShowAtlasWindow;
};

}  // namespace core
