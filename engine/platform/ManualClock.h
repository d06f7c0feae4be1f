#pragma once

#include <functional>

#include "engine/platform/DateTime.h"

namespace eng {

// Freezes Clock::Now at a chosen time while alive; time moves only through
// Set and Advance. The previous clock source comes back on destruction.
class ManualClock {
 public:
  explicit ManualClock(const DateTime& start);
  ~ManualClock();
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  void Set(const DateTime& now) { now_ = now; }
  void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }
  const DateTime& Current() const { return now_; }

 private:
  DateTime now_;
  std::function<DateTime()> previous_;
};

}  // namespace eng
