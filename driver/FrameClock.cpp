/*
 * Derives the time from a fixed base plus summed seconds; Set zeroes the sum, or time already
 * passed would be added to the new base.
 */
#include "driver/FrameClock.h"

#include <memory>

FrameClock* FrameClock::Install(eng::Runtime& runtime, const eng::DateTime& start) {
  if (FrameClock* existing = runtime.GetSystem<FrameClock>()) {
    existing->Set(start);
    return existing;
  }
  return runtime.AddSystem(std::make_unique<FrameClock>(start));
}

void FrameClock::Set(const eng::DateTime& now) {
  base_ = now;
  elapsed_ = 0;
  clock_.Set(now);
}

void FrameClock::Advance(double seconds) {
  elapsed_ += seconds;
  clock_.Set(base_.AddSeconds(elapsed_));
}
