/*
 * Checks input as components see it: an InputSystem in a Runtime takes events from its source each
 * frame, and the static Input calls read the resulting snapshot. Scene1 joins a scripted source to
 * a scene whose one component counts presses, so a test schedules events, runs frames and compares
 * the counts. Frames are run by hand or by HeadlessDriver, which steps the runtime by a fixed time
 * and can stop on a condition.
 */
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace eng {
namespace {

// Jumps (counts) in the frame a finger comes down, like the player does.
class TapCounter : public Component {
 public:
  void Update() override {
    // Only touch 0 is looked at, so a second finger coming down while the first is held adds no
    // jump. The count is checked first because with no touches there is no entry to read.
    if (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
      ++jumps;
      // During Update this equals the script's frame number, as long as the source was installed
      // before the first frame.
      jumpFrames.push_back(Runtime::Current().FrameCount());
    }
    if (Input::GetMouseButtonDown(0)) ++pointerDowns;
    if (Input::GetBackDown()) ++backs;
  }
  int jumps = 0;
  int pointerDowns = 0;
  int backs = 0;
  std::vector<long> jumpFrames;
};

// The scene's builder captures `this` to fill in `counter`, so a Scene1 must not be copied or
// moved. `counter` is null until the builder has run.
struct Scene1 {
  Runtime rt;
  ScriptedInput* input = nullptr;
  TapCounter* counter = nullptr;
  Scene1() {
    input = InputSystem::InstallScripted(rt);
    rt.RegisterScene("S", [this](Scene& s) { counter = s.CreateObject("Counter")->AddComponent<TapCounter>(); });
    rt.LoadScene("S");
  }
};

TEST(InputSystemTest, ComponentsSeeTheFrameSnapshot) {
  Scene1 s;
  // Finger 0 held for 10 frames, a second finger taps meanwhile: one jump.
  s.input->TouchDown(2, 0, {100, 100}).TouchUp(12, 0).Tap(5, {300, 300}, 1).Tap(20, {5, 5});
  HeadlessDriver driver(s.rt, s.input);
  driver.Run(25);
  // Touch 0 begins in frames 2 and 20. The tap in frame 5 is second in the list and its finger
  // does not drive the pointer, so it adds to neither count.
  EXPECT_EQ(s.counter->jumps, 2);
  EXPECT_EQ(s.counter->jumpFrames, (std::vector<long>{2, 20}));
  EXPECT_EQ(s.counter->pointerDowns, 2);
}

TEST(InputSystemTest, FrameZeroIsTheFirstFrameAfterInstall) {
  Scene1 s;
  s.input->Tap(0, {1, 1}).Back(0);
  // Frame gives the script frame that will be polled next: 0 before the first runtime frame, 1
  // after it.
  EXPECT_EQ(s.input->Frame(), 0);
  s.rt.Frame(1 / 60.0f);
  EXPECT_EQ(s.input->Frame(), 1);
  EXPECT_EQ(s.counter->jumps, 1);
  EXPECT_EQ(s.counter->backs, 1);
  // The snapshot stays readable between frames.
  EXPECT_EQ(Input::TouchCount(), 1);
  EXPECT_TRUE(Input::AnyTouchBegan());
}

TEST(InputSystemTest, EventsForPastFramesArriveAtTheNextFrame) {
  Scene1 s;
  s.rt.RunFrames(3);
  s.input->Tap(1, {1, 1});  // frame 1 is over
  // A tap is two events, press and lift. Both are late, so the next frame takes both from the
  // queue, and the press still counts as one jump.
  EXPECT_EQ(s.input->PendingCount(), 2u);
  s.rt.Frame(1 / 60.0f);
  EXPECT_EQ(s.counter->jumps, 1);
  EXPECT_EQ(s.input->PendingCount(), 0u);
}

TEST(InputSystemTest, NoInputSystemReadsIdle) {
  Runtime rt;
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetBackDown());
  EXPECT_EQ(Input::TextInputThisFrame(), "");
  Touch t = Input::GetTouch(0);
  // -2 is neither a finger nor the mouse's -1. Together with Ended, it keeps code that skips the
  // count check from seeing a press.
  EXPECT_EQ(t.fingerId, -2);
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  // The capture has to exist before the call whose warning it is to catch.
  LogCapture log;
  Input::SetSimulateMouseWithTouches(false);
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "no input system"));
  Input::BeginTextInput();  // no source: nothing happens
}

TEST(InputSystemTest, SnapshotEndsWithItsSystem) {
  {
    // The runtime goes away with the finger still down, and the static calls must then read idle
    // instead of reaching into the destroyed system.
    Runtime rt;
    ScriptedInput* in = InputSystem::InstallScripted(rt);
    in->TouchDown(0, 0, {1, 1});
    rt.Frame(1 / 60.0f);
    EXPECT_EQ(Input::TouchCount(), 1);
  }
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST(InputSystemTest, ReinstallReplacesTheSourceAndForgetsHeldTouches) {
  Runtime rt;
  ScriptedInput* first = InputSystem::InstallScripted(rt);
  first->TouchDown(0, 0, {1, 1});
  rt.Frame(1 / 60.0f);
  ASSERT_EQ(Input::TouchCount(), 1);
  // The first source never sends a lift, so a state kept across the swap would hold its touch for
  // good.
  ScriptedInput* second = InputSystem::InstallScripted(rt);
  EXPECT_EQ(rt.GetSystem<InputSystem>()->Source(), second);
  rt.Frame(1 / 60.0f);
  EXPECT_EQ(Input::TouchCount(), 0);
  // The new source counts from its own install: it is at 1 although the runtime has run two
  // frames.
  EXPECT_EQ(second->Frame(), 1);
}

TEST(InputSystemTest, TextInputRequestsReachTheSource) {
  Runtime rt;
  ScriptedInput* in = InputSystem::InstallScripted(rt);
  // Requests go straight through to the source; no frame has to run in between.
  Input::BeginTextInput();
  EXPECT_TRUE(in->TextInputActive());
  Input::EndTextInput();
  EXPECT_FALSE(in->TextInputActive());
}

TEST(InputSystemTest, SimulateMouseWithTouchesOption) {
  Scene1 s;
  EXPECT_TRUE(Input::SimulateMouseWithTouches());
  Input::SetSimulateMouseWithTouches(false);
  EXPECT_FALSE(Input::SimulateMouseWithTouches());
  s.input->Tap(0, {1, 1});
  s.rt.RunFrames(2);
  EXPECT_EQ(s.counter->jumps, 1);
  EXPECT_EQ(s.counter->pointerDowns, 0);
}

// --- headless driver ---

TEST(HeadlessDriverTest, RunsFixedFramesAndReportsScriptFrames) {
  Scene1 s;
  s.rt.Frame(1 / 60.0f);  // one frame by hand before the driver
  HeadlessDriver driver(s.rt, s.input);
  std::vector<int> seen;
  driver.Run(3, [&](int frame) { seen.push_back(frame); });
  // The callback gets the script's frame. The frame run by hand used up 0, so the driver starts at
  // 1, while FramesRun counts only the driver's own three.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(driver.FramesRun(), 3);
  // Four steps of the float 1/60 widened to double. The expected value is built the same way,
  // because 1/60 computed in double differs from it.
  EXPECT_DOUBLE_EQ(s.rt.Time(), 4 * static_cast<double>(1 / 60.0f));
  EXPECT_FLOAT_EQ(s.rt.DeltaTime(), 1 / 60.0f);

  HeadlessDriver plain(s.rt, nullptr, 0.5f);
  seen.clear();
  plain.Run(2, [&](int frame) { seen.push_back(frame); });
  // Without a source there is no script frame to report, so the callback gets the driver's own
  // count from 0.
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  EXPECT_FLOAT_EQ(s.rt.DeltaTime(), 0.5f);
}

TEST(HeadlessDriverTest, RunUntil) {
  Scene1 s;
  s.input->Tap(7, {1, 1});
  HeadlessDriver driver(s.rt, s.input);
  // The condition is tested before any frame runs, so it checks `counter` for null first.
  EXPECT_TRUE(driver.RunUntil([&] { return s.counter && s.counter->jumps == 1; }, 100));
  EXPECT_EQ(driver.FramesRun(), 8);  // frames 0..7
  // Already true: no frame runs.
  EXPECT_TRUE(driver.RunUntil([] { return true; }, 100));
  EXPECT_EQ(driver.FramesRun(), 8);
  // Never true: stops at the limit.
  EXPECT_FALSE(driver.RunUntil([] { return false; }, 5));
  // The count adds up over calls: 8 from before plus the limit of 5.
  EXPECT_EQ(driver.FramesRun(), 13);
}

// The same script gives the same frames, touch for touch.
TEST(HeadlessDriverTest, SameScriptSameRun) {
  // Each call builds its own runtime, script and scene, so nothing carries over from the first run
  // to the second.
  auto run = [] {
    Scene1 s;
    s.input->Tap(1, {10, 10})
        .TouchDown(3, 4, {50, 60})
        .TouchMove(4, 4, {55, 61})
        .TouchDown(4, 5, {70, 70})
        .TouchUp(6, 4)
        .TouchCancel(8, 5)
        .Click(9, {3, 3})
        .MouseDown(12, {8, 8})
        .MouseUp(12, {9, 9});
    std::vector<std::string> trace;
    HeadlessDriver driver(s.rt, s.input);
    driver.Run(16, [&](int frame) {
      std::string line = std::to_string(frame) + ":";
      for (int i = 0; i < Input::TouchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        line += " " + std::to_string(t.fingerId) + "/" + std::to_string(static_cast<int>(t.phase)) + "@" +
                std::to_string(t.position.x) + "," + std::to_string(t.position.y);
      }
      line += Input::GetMouseButton(0) ? " held" : "";
      trace.push_back(line);
    });
    return trace;
  };
  std::vector<std::string> a = run();
  EXPECT_EQ(a, run());
  EXPECT_EQ(a.size(), 16u);
  EXPECT_NE(a[3], a[4]);
}

}  // namespace
}  // namespace eng
