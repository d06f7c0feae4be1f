#pragma once

#include <functional>

#include "engine/platform/DateTime.h"

namespace eng {

// The device's local wall clock. Tests and replays inject their own source
// so that nothing depends on the real time.
class Clock {
 public:
  static DateTime Now();
  // A null function restores the real clock.
  static void SetNow(std::function<DateTime()> source);
  // The injected source; null while the real clock is in use.
  static const std::function<DateTime()>& Source();
  static DateTime RealNow();
};

}  // namespace eng
