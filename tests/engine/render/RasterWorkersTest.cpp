#include <gtest/gtest.h>

#include <sched.h>

#include "engine/platform/UsableCpus.h"
#include "engine/render/RasterWorkers.h"

namespace engine {
namespace {

// Pinned to one CPU (as taskset does), the frame is drawn on the calling thread alone instead of
// by workers that would only take turns on that CPU.
TEST(RasterWorkers, ThreadsFollowTheCpusTheProcessMayUse) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  int first = 0;
  while (!CPU_ISSET(first, &before)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const int usable = UsableCpuCount();
  const int threads = RasterWorkers::DefaultThreads();
  sched_setaffinity(0, sizeof before, &before);
  EXPECT_EQ(usable, 1);
  EXPECT_EQ(threads, 0);
  EXPECT_EQ(UsableCpuCount(), CPU_COUNT(&before));
}

TEST(RasterWorkers, EveryTaskRunsOnceSharedOrNot) {
  RasterWorkers workers(3);
  for (bool share : {true, false}) {
    std::vector<int> runs(50, 0);
    workers.Run(static_cast<int>(runs.size()), [&](int task) { ++runs[task]; }, share);
    EXPECT_EQ(runs, std::vector<int>(50, 1)) << (share ? "shared" : "on the calling thread");
  }
}

}  // namespace
}  // namespace engine
