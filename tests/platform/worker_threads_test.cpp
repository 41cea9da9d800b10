#include "platform/worker_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// Every step runs exactly once per run, across many runs of different
// lengths, with and without helpers; the run returns only after all of them.
TEST(WorkerThreads, EveryStepRunsOnceBeforeTheRunReturns) {
  for (const int helpers : {0, 1, 3}) {
    SCOPED_TRACE(helpers);
    platform::WorkerThreads workers(helpers);
    EXPECT_EQ(workers.Helpers(), helpers);
    for (const int count : {0, 1, 7, 8, 9, 100, 1000, 4321}) {
      std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
      workers.ForEach(count, [&](int i) { runs[static_cast<std::size_t>(i)].fetch_add(1); });
      int wrong = 0;
      for (const std::atomic<int>& r : runs) wrong += r.load() != 1;
      EXPECT_EQ(wrong, 0) << count;
    }
  }
  EXPECT_GE(platform::WorkerThreads::MachineHelpers(15), 0);
  EXPECT_LE(platform::WorkerThreads::MachineHelpers(15), 15);
  EXPECT_EQ(platform::WorkerThreads::MachineHelpers(0), 0);
}

}  // namespace
