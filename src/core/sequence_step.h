// One step of a sequence whose failing steps are skipped.
#pragma once

#include <utility>

namespace core {

// Runs one step of a sequence whose failing steps are skipped: a step that
// throws is not reported, and the steps after it still run.
template <class F>
void Step(F&& step) {
  try {
    std::forward<F>(step)();
  } catch (...) {
  }
}

// Calls a hook, when it is registered, as one such step.
template <class Hook, class... Args>
void StepHook(const Hook& hook, Args&&... args) {
  if (hook) Step([&] { hook(std::forward<Args>(args)...); });
}

}  // namespace core
