// A small group of threads that runs the steps of one computation side by
// side with the calling thread, for work that is split into independent
// steps (one orbit per element line). The steps must share no mutable state
// and must not touch widgets; the caller waits until every step has ended,
// so nothing else runs on the program's thread meanwhile.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class WorkerThreads {
 public:
  // helpers: the threads started beside the calling thread (0 or less: none,
  // every step runs on the calling thread).
  explicit WorkerThreads(int helpers);
  ~WorkerThreads();
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;

  int Helpers() const { return static_cast<int>(threads_.size()); }

  // Runs step(i) once for every i from 0 to count - 1, on the helpers and the
  // calling thread, and returns when every step has ended.
  void ForEach(int count, const std::function<void(int)>& step);

  // The helpers that use the machine's processors: one less than its
  // hardware threads, at most limit.
  static int MachineHelpers(int limit);

 private:
  void Work();
  void RunSteps();

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(int)>* step_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};
  int running_ = 0;
  std::uint64_t round_ = 0;
  bool stop_ = false;
};

}  // namespace platform
