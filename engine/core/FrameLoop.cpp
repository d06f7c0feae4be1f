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
  if (realSeconds > 0) owed_ += realSeconds;
  int due = 0;
  while (owed_ + kTolerance >= kFrame && due < maxCatchUp_ && due < budget) {
    owed_ -= kFrame;
    ++due;
  }
  // A stall longer than the catch-up: the rest is dropped.
  if (due == maxCatchUp_ && owed_ >= kFrame) owed_ = 0;
  if (owed_ < 0) owed_ = 0;
  for (int i = 0; i < due; ++i) runtime_.Frame(static_cast<float>(kFrame), i + 1 == due);
  if (due == 0) runtime_.Draw();
  framesRun_ += due;
  return due;
}

}  // namespace eng
