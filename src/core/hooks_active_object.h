// The hooks of the active object's record: core::Hooks().ActiveObject, the
// entries that code on lower floors calls. Implemented by
// catalog/active_object.cpp, which registers them at start-up; tests register
// fakes. An empty hook does nothing (core::CallHook).
#pragma once

#include "core/hook_types.h"

#include <functional>

namespace core {

struct ActiveObjectHooks {
  // Marks the active object as the chart centre: its first name becomes
  // "[CUSTOM]" and its position texts the given right ascension and
  // declination texts (catalogue subsystem).
  std::function<void(const QString& raText, const QString& decText)> MarkActiveObjectAsCentre;
  // Sets the first name of the active object as the settings file stored it.
  std::function<void(const QString& name1)> SetActiveObjectName;
};

}  // namespace core
