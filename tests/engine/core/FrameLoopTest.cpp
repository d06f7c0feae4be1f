#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Runtime.h"

using namespace eng;

namespace {

// Counts frames run, their frame times, and draws.
class CountingSystem : public System {
 public:
  void BeginFrame(float dt) override {
    ++frames;
    times.push_back(dt);
  }
  void Render() override { ++draws; }
  int frames = 0;
  int draws = 0;
  std::vector<float> times;
};

struct Screen {
  const char* name;
  double hz;
  int minPerTick, maxPerTick;  // game frames one tick runs
};

}  // namespace

// Ten seconds of real time on screens of different rates: 600 frames of
// exactly 1/60 s each, one draw per tick.
TEST(FrameLoop, AnyScreenRateRunsSixtyFixedFramesASecond) {
  const Screen screens[] = {
      {"30 Hz", 30, 2, 2}, {"60 Hz", 60, 1, 1}, {"120 Hz", 120, 0, 1}, {"144 Hz", 144, 0, 1}, {"50 Hz", 50, 1, 2}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    Runtime runtime;
    auto* counter = runtime.AddSystem(std::make_unique<CountingSystem>());
    FrameLoop loop(runtime);
    loop.Tick(0);  // the first tick runs the first frame
    const int ticks = static_cast<int>(s.hz * 10);
    int least = 1 << 30, most = 0;
    for (int i = 0; i < ticks; ++i) {
      int ran = loop.Tick(1.0 / s.hz);
      least = std::min(least, ran);
      most = std::max(most, ran);
    }
    EXPECT_NEAR(counter->frames, 601, 1);
    EXPECT_EQ(counter->frames, loop.FramesRun());
    EXPECT_EQ(counter->draws, ticks + 1);
    EXPECT_EQ(least, s.minPerTick);
    EXPECT_EQ(most, s.maxPerTick);
    for (float dt : counter->times) ASSERT_EQ(dt, 1.0f / 60.0f);
  }
}

// A stall runs a bounded catch-up and forgets the rest; a reset forgets the
// time away; a budget stops at the frame asked for.
TEST(FrameLoop, StallsAreBoundedResetsForgetAndBudgetsStop) {
  Runtime runtime;
  auto* counter = runtime.AddSystem(std::make_unique<CountingSystem>());
  FrameLoop loop(runtime);
  EXPECT_EQ(loop.Tick(0), 1);
  EXPECT_EQ(loop.Tick(2.0), FrameLoop::kMaxCatchUp);
  EXPECT_EQ(counter->draws, 2);  // five frames run, one drawn
  EXPECT_EQ(loop.Tick(1.0 / 60.0), 1);  // the rest of the stall is gone

  loop.Tick(1.0 / 120.0);
  loop.Reset();
  EXPECT_EQ(loop.Tick(1.0 / 120.0), 0);
  EXPECT_NEAR(loop.UntilNextFrame(), 1.0 / 120.0, 1e-9);

  const long before = loop.FramesRun();
  EXPECT_EQ(loop.Tick(4.0 / 60.0, 2), 2);
  EXPECT_EQ(loop.FramesRun(), before + 2);
}

// A driver sees every frame, catch-ups included, and can stop the loop.
TEST(FrameLoop, HooksRunAroundEveryFrameAndBeforeCanStopTheLoop) {
  Runtime runtime;
  auto* counter = runtime.AddSystem(std::make_unique<CountingSystem>());
  FrameLoop loop(runtime);
  int before = 0, after = 0;
  loop.SetHooks({[&] {
                   EXPECT_EQ(counter->frames, before) << "before runs ahead of its frame";
                   return ++before <= 7;
                 },
                 [&] {
                   ++after;
                   EXPECT_EQ(counter->frames, after) << "after follows its frame";
                 }});
  EXPECT_EQ(loop.Tick(0), 1);
  EXPECT_EQ(loop.Tick(4.0 / 60.0), 4) << "a catch-up of four frames, each hooked";
  EXPECT_EQ(loop.Tick(5.0 / 60.0), 2) << "the eighth frame is refused";
  EXPECT_TRUE(loop.Stopped());
  EXPECT_EQ(loop.Tick(1.0 / 60.0), 0);
  EXPECT_EQ(counter->frames, 7);
  EXPECT_EQ(after, 7);
  EXPECT_EQ(loop.FramesRun(), 7);
}
