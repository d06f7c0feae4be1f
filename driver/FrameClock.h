#pragma once

#include "engine/core/Runtime.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/ManualClock.h"

// The game's wall clock during a scripted or clock-set run: Clock::Now()
// starts at a chosen time and moves on with game time, by each frame's
// duration at the end of the frame, so a run gives the same times every
// time. Scripts jump it with Set and Advance. The previous clock comes back
// when the runtime (which owns the system) goes.
class FrameClock final : public eng::System {
 public:
  // Where a scripted run starts when no time is given.
  static eng::DateTime DefaultStart() { return eng::DateTime(2027, 1, 1, 12, 0, 0); }

  static FrameClock* Install(eng::Runtime& runtime, const eng::DateTime& start);

  explicit FrameClock(const eng::DateTime& start) : clock_(start), base_(start) {}

  void BeginFrame(float dt) override { frame_ = dt; }
  void EndFrame() override { Advance(frame_); }

  void Set(const eng::DateTime& now);
  void Advance(double seconds);
  const eng::DateTime& Now() const { return clock_.Current(); }

 private:
  eng::ManualClock clock_;
  // Game time is summed in seconds and rounded once, so frames of 1/60 s
  // do not each round to a whole millisecond.
  eng::DateTime base_;
  double elapsed_ = 0;
  float frame_ = 0;
};
