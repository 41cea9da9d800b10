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

}  // namespace core
