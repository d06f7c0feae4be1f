#include "engine/core/FrameLoop.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace eng {

namespace {
// Clocks tick in whole microseconds or nanoseconds: a 144 Hz screen's
// ticks may add up to a hair under a frame.
constexpr double kTolerance = 1e-6;
}  // namespace

FrameLoop::FrameLoop(Runtime& runtime, int maxCatchUp) : runtime_(runtime), maxCatchUp_(std::max(1, maxCatchUp)) {}

int FrameLoop::Tick(double realSeconds, long budget) {
  if (stopped_) return 0;
  if (realSeconds > 0) owed_ += realSeconds;
  int due = 0;
  while (owed_ + kTolerance >= kFrame && due < maxCatchUp_ && due < budget) {
    owed_ -= kFrame;
    ++due;
  }
  // A stall longer than the catch-up: the rest is dropped.
  if (due == maxCatchUp_ && owed_ >= kFrame) owed_ = 0;
  if (owed_ < 0) owed_ = 0;
  int ran = 0;
  for (; ran < due; ++ran) {
    if (hooks_.before && !hooks_.before()) {
      stopped_ = true;
      break;
    }
    runtime_.Frame(static_cast<float>(kFrame), ran + 1 == due);
    if (hooks_.after) hooks_.after();
  }
  if (ran == 0 && !stopped_) runtime_.Draw();
  framesRun_ += ran;
  return ran;
}

}  // namespace eng
