/*
 * Splits a range of rows into 16-row chunks that the calling thread and sleeping helpers claim
 * from one atomic counter. Run publishes the job under the mutex, wakes the helpers and claims
 * chunks itself, then withdraws the job and waits for busy helpers to leave. The shared fields
 * hold a single job, so Runs must not overlap.
 */
#include "engine/render/RowSplitter.h"

#include <algorithm>

namespace eng {

RowSplitter::RowSplitter(int helpers) {
  for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { Loop(); });
}

RowSplitter::~RowSplitter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void RowSplitter::Take(const std::function<void(int, int)>& job, int rows) {
  for (;;) {
    const int y = next_.fetch_add(kChunkRows, std::memory_order_relaxed);
    // With 40 rows the claims 0, 16 and 32 give [0,16), [16,32) and [32,40); a claim of 48 ends
    // the loop.
    if (y >= rows) return;
    job(y, std::min(y + kChunkRows, rows));
  }
}

void RowSplitter::Run(int rows, const std::function<void(int, int)>& job) {
  if (rows <= 0) return;
  if (threads_.empty() || rows <= kChunkRows) {
    job(0, rows);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = &job;
    rows_ = rows;
    next_.store(0, std::memory_order_relaxed);
    ++generation_;
  }
  wake_.notify_all();
  Take(job, rows);
  std::unique_lock<std::mutex> lock(mutex_);
  job_ = nullptr;  // a helper waking only now stays out
  finished_.wait(lock, [this] { return busy_ == 0; });
}

void RowSplitter::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  uint64_t seen = generation_;
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || (job_ && generation_ != seen); });
    if (stop_) return;
    seen = generation_;
    const std::function<void(int, int)>* job = job_;
    const int rows = rows_;
    // Counted under the lock that read job_, so Run cannot return while this helper still uses the
    // caller's job.
    ++busy_;
    lock.unlock();
    Take(*job, rows);
    lock.lock();
    if (--busy_ == 0) finished_.notify_all();
  }
}

}  // namespace eng
