#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

// A few threads that run picture jobs (reading pixels from disk, rasterizing
// SVG into surfaces) beside the frame thread. Jobs must not touch the
// renderer: textures are made on the frame thread from what they produce.
class PictureWorkers {
 public:
  explicit PictureWorkers(int threads);
  // Drops the jobs not begun and waits for the running ones.
  ~PictureWorkers();
  PictureWorkers(const PictureWorkers&) = delete;
  PictureWorkers& operator=(const PictureWorkers&) = delete;

  void Post(std::function<void()> job);
  // A job that nothing waits for yet: run only when no job posted with
  // Post is waiting.
  void PostSpare(std::function<void()> job);
  // Blocks until every job posted so far has run.
  void WaitIdle();
  int Threads() const { return static_cast<int>(threads_.size()); }

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  std::deque<std::function<void()>> spare_;
  int running_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace eng
