#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads that share out a frame's work. Jobs are cut into many small tasks (bands of
// rows, runs of triangles) handed to whichever thread is free, so a busy middle of the screen
// does not leave the others idle. Callers keep each pixel in one task, drawing the same
// triangles in the same order, so the pixels do not depend on how the work was shared out.
class RasterWorkers {
 public:
  // 0 threads: everything runs on the calling thread.
  explicit RasterWorkers(int threads);
  ~RasterWorkers();
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  // Calls job(task) once for every task 0..tasks-1 and returns when all are done; without
  // `share`, all on the calling thread (work too small to be worth waking the others for).
  void Run(int tasks, const std::function<void(int task)>& job, bool share = true);

  // A thread count for the CPUs this process may use (leaving one to the rest of the frame).
  static int DefaultThreads();

 private:
  void Loop();
  // Runs tasks of run `generation` until none are left (or a newer run has begun).
  void TakeTasks(uint32_t generation, const std::function<void(int)>& job, int tasks);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(int)>* job_ = nullptr;
  int tasks_ = 0;
  int finished_ = 0;
  uint32_t generation_ = 0;
  // The run's generation (high half) and its next unclaimed task (low half): a thread that wakes
  // late cannot claim a task of a later run with an earlier run's job.
  std::atomic<uint64_t> next_{0};
  bool stopping_ = false;
};

}  // namespace engine
