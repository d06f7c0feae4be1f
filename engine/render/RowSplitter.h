#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

// Runs a job over the rows of a picture on a few threads at once: the
// software renderer's largest draws (a veil over the window, a backdrop
// copied whole) touch every pixel of the output, row by row, each row on its
// own. The caller takes rows too, so a job is never slower than done alone
// when no helper gets a core at once.
class RowSplitter {
 public:
  // A job of fewer rows than this a helper takes is not worth waking it for.
  static constexpr int kChunkRows = 16;

  explicit RowSplitter(int helpers);
  ~RowSplitter();
  RowSplitter(const RowSplitter&) = delete;
  RowSplitter& operator=(const RowSplitter&) = delete;

  // Calls job(y0, y1) for consecutive ranges covering [0, rows), each once,
  // from this thread and the helpers, and returns when all are done. The job
  // must touch nothing that another range touches.
  void Run(int rows, const std::function<void(int, int)>& job);
  int Helpers() const { return static_cast<int>(threads_.size()); }

 private:
  void Take(const std::function<void(int, int)>& job, int rows);
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  const std::function<void(int, int)>* job_ = nullptr;  // while a Run takes rows
  int rows_ = 0;
  uint64_t generation_ = 0;
  int busy_ = 0;  // helpers inside the job
  bool stop_ = false;
  std::atomic<int> next_{0};
  std::vector<std::thread> threads_;
};

}  // namespace eng
