/*
 * Shares numbered tasks between the calling thread and a fixed set of workers. Run publishes a job
 * under the mutex and wakes the workers, then everyone claims task numbers from one atomic counter
 * until none are left. There is one slot for the current job, so calls to Run must not overlap.
 */
#include "engine/render/RasterWorkers.h"

#include <algorithm>

#include "engine/platform/UsableCpus.h"

namespace engine {

namespace {
constexpr int kMaxThreads = 7;
}

RasterWorkers::RasterWorkers(int threads) {
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Loop(); });
}

RasterWorkers::~RasterWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

int RasterWorkers::DefaultThreads() { return std::clamp(UsableCpuCount() - 1, 0, kMaxThreads); }

// The counter holds the run's generation in its high 32 bits and the next task in the low 32. A
// worker that wakes late finds another generation or a used-up task number and leaves without
// calling `job`, which may no longer exist by then. In run 3 with 4 tasks, the claims go from (3,
// 0) to (3, 3), and (3, 4) ends the loop.
void RasterWorkers::TakeTasks(uint32_t generation, const std::function<void(int)>& job, int tasks) {
  const uint64_t run = static_cast<uint64_t>(generation) << 32;
  uint64_t claim = next_.load(std::memory_order_relaxed);
  for (;;) {
    if ((claim & ~0xffffffffull) != run) return;
    const int task = static_cast<int>(claim & 0xffffffffu);
    if (task >= tasks) return;
    if (!next_.compare_exchange_weak(claim, claim + 1, std::memory_order_relaxed)) continue;
    job(task);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Counted under the mutex, so Run cannot miss the last notification and sees what the tasks
      // wrote.
      if (++finished_ == tasks) done_.notify_one();
    }
    claim = next_.load(std::memory_order_relaxed);
  }
}

void RasterWorkers::Run(int tasks, const std::function<void(int)>& job, bool share) {
  if (tasks <= 0) return;
  if (threads_.empty() || tasks == 1 || !share) {
    for (int task = 0; task < tasks; ++task) job(task);
    return;
  }
  uint32_t generation;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    generation = ++generation_;
    job_ = &job;
    tasks_ = tasks;
    finished_ = 0;
    next_.store(static_cast<uint64_t>(generation) << 32, std::memory_order_relaxed);
  }
  wake_.notify_all();
  TakeTasks(generation, job, tasks);
  // Done once every task has finished, without waiting for threads that never woke in time.
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return finished_ == tasks; });
  job_ = nullptr;
}

void RasterWorkers::Loop() {
  uint32_t seen = 0;
  for (;;) {
    const std::function<void(int)>* job;
    int tasks;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // The test on job_ keeps a worker asleep if it wakes after Run has already finished and
      // cleared the pointer.
      wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && job_); });
      if (stopping_) return;
      seen = generation_;
      job = job_;
      tasks = tasks_;
    }
    TakeTasks(seen, *job, tasks);
  }
}

}  // namespace engine
