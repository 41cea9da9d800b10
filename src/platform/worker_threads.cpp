/*
 * Helper threads sleep until ForEach publishes a step and a new round number under the mutex, then
 * claim blocks of indices from an atomic counter alongside the caller. The last helper to finish
 * wakes the caller. Calls must not overlap, since they share one set of round fields.
 */
#include "platform/worker_threads.h"

#include <algorithm>

namespace platform {

namespace {

// Steps a thread claims at a time: few enough to share a run evenly, enough
// to keep the claims cheap.
constexpr int kStepsPerClaim = 8;

}  // namespace

WorkerThreads::WorkerThreads(int helpers) {
  for (int k = 0; k < helpers; ++k) threads_.emplace_back([this] { Work(); });
}

WorkerThreads::~WorkerThreads() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

int WorkerThreads::MachineHelpers(int limit) {
  const int hardware = static_cast<int>(std::thread::hardware_concurrency());
  // An unknown processor count reads as 0, and the resulting -1 clamps to no helpers.
  return std::clamp(hardware - 1, 0, std::max(limit, 0));
}

void WorkerThreads::ForEach(int count, const std::function<void(int)>& step) {
  if (threads_.empty() || count <= kStepsPerClaim) {
    for (int i = 0; i < count; ++i) step(i);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    step_ = &step;
    count_ = count;
    next_.store(0);
    // Even a helper that finds no steps left must check out, so none lags into the next round.
    running_ = static_cast<int>(threads_.size());
    ++round_;
  }
  wake_.notify_all();
  RunSteps();
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return running_ == 0; });
  step_ = nullptr;
}

void WorkerThreads::RunSteps() {
  // A count of 20 gives claims at 0, 8 and 16, the last cut to 4 steps.
  for (int first = next_.fetch_add(kStepsPerClaim); first < count_; first = next_.fetch_add(kStepsPerClaim)) {
    const int end = std::min(first + kStepsPerClaim, count_);
    for (int i = first; i < end; ++i) (*step_)(i);
  }
}

void WorkerThreads::Work() {
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || round_ != seen; });
      if (stop_) return;
      seen = round_;
    }
    RunSteps();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (--running_ == 0) done_.notify_one();
    }
  }
}

}  // namespace platform
