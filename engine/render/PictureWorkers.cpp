/*
 * Runs queued jobs on a fixed set of threads that sleep until work is posted. One mutex guards
 * both queues, the running count and the stop flag, and is released while a job runs, so a job may
 * itself post. Spare jobs are taken only when the ordinary queue is empty.
 */
#include "engine/render/PictureWorkers.h"

#include <algorithm>

namespace eng {

PictureWorkers::PictureWorkers(int threads) {
  threads = std::max(1, threads);
  threads_.reserve(static_cast<size_t>(threads));
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

PictureWorkers::~PictureWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    jobs_.clear();
    spare_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void PictureWorkers::Post(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void PictureWorkers::PostSpare(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    spare_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void PictureWorkers::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [&] { return jobs_.empty() && spare_.empty() && running_ == 0; });
}

void PictureWorkers::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !jobs_.empty() || !spare_.empty(); });
    if (stop_) return;
    auto& queue = jobs_.empty() ? spare_ : jobs_;
    std::function<void()> job = std::move(queue.front());
    queue.pop_front();
    // Counted before the lock is released, so WaitIdle cannot see empty queues while a job is in
    // hand.
    ++running_;
    lock.unlock();
    job();
    lock.lock();
    --running_;
    if (jobs_.empty() && spare_.empty() && running_ == 0) idle_.notify_all();
  }
}

}  // namespace eng
