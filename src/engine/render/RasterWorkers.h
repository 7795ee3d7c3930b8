#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads that split a frame's rows between them. Each band of rows is written by exactly
// one thread, drawing the same triangles in the same order, so the pixels do not depend on how
// the work was shared out.
class RasterWorkers {
 public:
  // 0 threads: everything runs on the calling thread.
  explicit RasterWorkers(int threads);
  ~RasterWorkers();
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  int bandCount() const { return static_cast<int>(threads_.size()) + 1; }
  // Calls job(band) for every band 0..bandCount()-1 and returns when all are done.
  void Run(const std::function<void(int band)>& job);

  // A thread count for this machine (leaving one core to the rest of the frame).
  static int DefaultThreads();

 private:
  void Loop(int band);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(int)>* job_ = nullptr;
  unsigned generation_ = 0;
  int pending_ = 0;
  bool stopping_ = false;
};

}  // namespace engine
