/*
 * Installs a lambda that reads now_ through this, so later changes reach Clock at once.
 */
#include "engine/platform/ManualClock.h"

#include "engine/platform/Clock.h"

namespace eng {

ManualClock::ManualClock(const DateTime& start) : now_(start), previous_(Clock::Source()) {
  Clock::SetNow([this] { return now_; });
}

ManualClock::~ManualClock() { Clock::SetNow(previous_); }

}  // namespace eng
