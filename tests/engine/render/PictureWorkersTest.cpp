// The picture workers run what a frame waits for before spare jobs (pictures
// made for later), whatever the order they were posted in.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/render/PictureWorkers.h"

namespace {

TEST(PictureWorkers, SpareJobsRunOnlyWhenNoOtherJobWaitsAndWaitIdleWaitsForThemToo) {
  eng::PictureWorkers workers(1);
  std::mutex m;
  std::condition_variable cv;
  bool go = false;
  std::vector<std::string> order;
  workers.Post([&] {  // holds the one thread while the rest are posted
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return go; });
  });
  auto note = [&](const char* what) {
    return [&order, &m, what] {
      std::lock_guard<std::mutex> lock(m);
      order.push_back(what);
    };
  };
  workers.PostSpare(note("spare 1"));
  workers.Post(note("asked 1"));
  workers.PostSpare(note("spare 2"));
  workers.Post(note("asked 2"));
  {
    std::lock_guard<std::mutex> lock(m);
    go = true;
  }
  cv.notify_all();
  workers.WaitIdle();
  const std::vector<std::string> expected = {"asked 1", "asked 2", "spare 1", "spare 2"};
  EXPECT_EQ(order, expected);
}

}  // namespace
