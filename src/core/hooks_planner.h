// The hooks of the observing list and the batch runs: core::Hooks().Planner,
// the entries that code on lower floors calls. Implemented by planner/
// (prog_obs.cpp, batch_config.cpp), which registers them at start-up; tests
// register fakes. An empty hook does nothing (core::CallHook).
#pragma once

#include "core/hook_types.h"

#include <functional>

namespace core {

struct PlannerHooks {
  // Appends lines to the observing list (the cross search's hits, the map's
  // key A); both list boxes show them.
  std::function<void(const QStringList& lines)> AppendObservingList;
  // Reads the batch configuration of the observing planner.
  std::function<void()> LoadBatchConfig;
  // The batch visibility run of the list file named on the batch panel
  // (the panel's button "Filter !!!").
  std::function<void()> RunBatchVisibility;
  // Compiles the outline sources of the root folder's OUTLINES/ into their
  // record files (the panel's button "Compile").
  std::function<void()> CompileOutlines;
  // Shows the observing-list window (not modal).
  std::function<void()> ShowObservingList;
};

}  // namespace core
