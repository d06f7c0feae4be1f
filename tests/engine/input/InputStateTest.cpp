/*
 * Drives an InputState frame by frame from scripted events and checks what it reports: touch
 * phases, positions, the pointer, keys, text and the back button. RunScript polls the script once
 * per frame and passes the events to Advance. The script and the state both keep their place
 * between calls, so a test can run one frame, assert, and go on from there. A press and release
 * that arrive in the same frame are spread over two frames, so that code asking once per frame
 * misses neither.
 */
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

namespace eng {
namespace {

using Phase = TouchPhase;

// The switch has no default, so a compiler with enum warnings on can point out a phase added
// later. "?" is for values outside the enum.
std::string PhaseName(Phase p) {
  switch (p) {
    case Phase::Began: return "Began";
    case Phase::Moved: return "Moved";
    case Phase::Stationary: return "Stationary";
    case Phase::Ended: return "Ended";
    case Phase::Canceled: return "Canceled";
  }
  return "?";
}

// "id:Phase" for every touch of the frame, in order.
std::string Describe(const InputState& s) {
  std::string out;
  for (const Touch& t : s.Touches()) {
    if (!out.empty()) out += " ";
    out += std::to_string(t.fingerId) + ":" + PhaseName(t.phase);
  }
  // A frame without touches reads "-", so idle frames show up in the expected lists.
  return out.empty() ? "-" : out;
}

// Runs a script through a bare input state and describes each frame.
std::vector<std::string> RunScript(ScriptedInput& script, int frames, InputState& state) {
  std::vector<std::string> out;
  for (int f = 0; f < frames; ++f) {
    // The list starts empty for each frame, so no event is applied twice. Advance runs even when
    // nothing arrived, since that is how Began becomes Stationary and an ended touch goes away.
    std::vector<InputEvent> events;
    script.Poll(events);
    state.Advance(events);
    out.push_back(Describe(state));
  }
  return out;
}

TEST(InputStateTest, TouchPhasesAcrossFrames) {
  struct Case {
    std::string name;
    std::function<void(ScriptedInput&)> script;
    // One entry per frame, starting at frame 0; its length is also the number of frames to run.
    std::vector<std::string> frames;
  };
  const Vector2 p{100, 200};
  const std::vector<Case> cases = {
      {"tap", [&](ScriptedInput& s) { s.Tap(1, p); }, {"-", "0:Began", "0:Ended", "-", "-"}},
      {"hold, move, rest, lift",
       [&](ScriptedInput& s) {
         // Finger 3 goes down in frame 0, moves in frame 2 and lifts in frame 4. Frames 1 and 3
         // bring no event for it and so read Stationary.
         s.TouchDown(0, 3, p).TouchMove(2, 3, {110, 200}).TouchUp(4, 3);
       },
       {"3:Began", "3:Stationary", "3:Moved", "3:Stationary", "3:Ended", "-"}},
      {"cancel", [&](ScriptedInput& s) { s.TouchDown(0, 0, p).TouchCancel(2, 0); },
       {"0:Began", "0:Stationary", "0:Canceled", "-"}},
      // Faster than a frame: the tap still shows as Began, then Ended.
      {"down and up in one frame", [&](ScriptedInput& s) { s.TouchDown(1, 0, p).TouchUp(1, 0); },
       {"-", "0:Began", "0:Ended", "-"}},
      // Lifted and put down again in one frame: the second touch starts next frame.
      {"lift and press again in one frame",
       [&](ScriptedInput& s) { s.TouchDown(0, 0, p).TouchUp(2, 0).TouchDown(2, 0, p).TouchUp(3, 0); },
       {"0:Began", "0:Stationary", "0:Ended", "0:Began", "0:Ended", "-"}},
      {"move in the first frame stays Began", [&](ScriptedInput& s) { s.TouchDown(0, 0, p).TouchMove(0, 0, {5, 5}); },
       {"0:Began", "0:Stationary"}},
      {"events of unknown fingers are ignored", [&](ScriptedInput& s) { s.TouchMove(0, 7, p).TouchUp(1, 7); },
       {"-", "-"}},
      {"second finger keeps its place",
       [&](ScriptedInput& s) { s.TouchDown(0, 0, p).TouchDown(1, 1, p).TouchUp(2, 0).TouchUp(4, 1); },
       {"0:Began", "0:Stationary 1:Began", "0:Ended 1:Stationary", "1:Stationary", "1:Ended", "-"}},
  };
  for (const Case& c : cases) {
    ScriptedInput script;
    c.script(script);
    InputState state;
    EXPECT_EQ(RunScript(script, static_cast<int>(c.frames.size()), state), c.frames) << c.name;
    // Events put off to a later frame must all be used up by the last frame of the case.
    EXPECT_EQ(state.CarriedCount(), 0u) << c.name;
  }
}

// The finger is listed in all four frames, including the one it ends in, so Touches()[0] exists at
// every step.
TEST(InputStateTest, PositionsAndDeltas) {
  ScriptedInput script;
  script.TouchDown(0, 0, {10, 20}).TouchMove(1, 0, {15, 20}).TouchMove(1, 0, {18, 26}).TouchUp(3, 0);
  InputState s;
  RunScript(script, 1, s);
  EXPECT_EQ(s.Touches()[0].position, Vector2(10, 20));
  EXPECT_EQ(s.Touches()[0].deltaPosition, Vector2(0, 0));
  RunScript(script, 1, s);  // two moves in one frame add up
  EXPECT_EQ(s.Touches()[0].position, Vector2(18, 26));
  // (18, 26) less the previous frame's (10, 20) is (8, 6): the delta spans the whole frame, not
  // just the last move.
  EXPECT_EQ(s.Touches()[0].deltaPosition, Vector2(8, 6));
  RunScript(script, 1, s);  // resting: no delta
  EXPECT_EQ(s.Touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(s.Touches()[0].deltaPosition, Vector2(0, 0));
  RunScript(script, 1, s);  // lifting keeps the last position
  EXPECT_EQ(s.Touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(s.Touches()[0].position, Vector2(18, 26));
}

TEST(InputStateTest, FirstFingerDrivesThePointer) {
  ScriptedInput script;
  // Finger 0 is down from frame 0 until it lifts in frame 3, finger 1 from frame 1 until frame 4,
  // so the two overlap and the pointer has to choose between them.
  script.TouchDown(0, 0, {10, 10}).TouchDown(1, 1, {50, 50}).TouchMove(2, 0, {12, 14}).TouchUp(3, 0).TouchUp(4, 1);
  InputState s;
  struct Expect {
    bool down, held, up;
    Vector2 pos;
  };
  const std::vector<Expect> frames = {
      {true, true, false, {10, 10}},   // first finger presses the pointer
      {false, true, false, {10, 10}},  // a second finger does not take it
      {false, true, false, {12, 14}},  // it follows the first finger
      {false, false, true, {12, 14}},  // and releases when that finger lifts
      {false, false, false, {12, 14}},  // the second finger's lift is not a release
  };
  for (size_t f = 0; f < frames.size(); ++f) {
    // One frame per row, so the row index is also the script frame. The position is checked after
    // the release too: it stays at (12, 14) and does not jump to the second finger.
    RunScript(script, 1, s);
    EXPECT_EQ(s.MouseButtonDown(0), frames[f].down) << "frame " << f;
    EXPECT_EQ(s.MouseButton(0), frames[f].held) << "frame " << f;
    EXPECT_EQ(s.MouseButtonUp(0), frames[f].up) << "frame " << f;
    EXPECT_EQ(s.MousePosition(), frames[f].pos) << "frame " << f;
  }
}

TEST(InputStateTest, TouchesLeaveThePointerAloneWhenSimulationIsOff) {
  ScriptedInput script;
  script.Tap(0, {10, 10});
  InputState s;
  // Set before the first frame, so that the press itself is already kept from the pointer. The
  // touch is still listed.
  s.touchAsPointer = false;
  RunScript(script, 1, s);
  EXPECT_EQ(s.Touches().size(), 1u);
  EXPECT_FALSE(s.MouseButtonDown(0));
  // A second frame is needed to cover the lift as well as the press.
  RunScript(script, 1, s);
  EXPECT_FALSE(s.MouseButtonUp(0));
}

TEST(InputStateTest, MousePressIsAlsoATouch) {
  ScriptedInput script;
  script.MouseDown(0, {30, 40}).MouseMove(1, {35, 40}).MouseUp(2, {36, 41});
  InputState s;
  // The mouse's touch has the id -1, which keeps it apart from fingers, whose ids start at 0.
  EXPECT_EQ(RunScript(script, 1, s), std::vector<std::string>{"-1:Began"});
  EXPECT_TRUE(s.MouseButtonDown(0));
  EXPECT_EQ(RunScript(script, 1, s), std::vector<std::string>{"-1:Moved"});
  EXPECT_EQ(s.Touches()[0].deltaPosition, Vector2(5, 0));
  EXPECT_EQ(RunScript(script, 1, s), std::vector<std::string>{"-1:Ended"});
  EXPECT_TRUE(s.MouseButtonUp(0));
  // A mouse release brings its own position, so the ended touch is at (36, 41) and not at the last
  // move's (35, 40).
  EXPECT_EQ(s.Touches()[0].position, Vector2(36, 41));
  EXPECT_EQ(RunScript(script, 1, s), std::vector<std::string>{"-"});
}

TEST(InputStateTest, MouseMakesNoTouchWhenOffOrWhileAFingerIsDown) {
  {
    ScriptedInput script;
    script.MouseDown(0, {1, 1});
    InputState s;
    // The option stops only the touch; the button itself still reads as pressed.
    s.mouseAsTouch = false;
    RunScript(script, 1, s);
    EXPECT_TRUE(s.Touches().empty());
    EXPECT_TRUE(s.MouseButtonDown(0));
  }
  {
    ScriptedInput script;
    // The press comes in frame 1 with finger 0 still down: the list keeps the finger alone, and
    // button 1 still reads as pressed.
    script.TouchDown(0, 0, {1, 1}).MouseDown(1, {5, 5}, 1);
    InputState s;
    EXPECT_EQ(RunScript(script, 2, s), (std::vector<std::string>{"0:Began", "0:Stationary"}));
    EXPECT_TRUE(s.MouseButtonDown(1));
  }
  {
    // Right and middle buttons never make touches.
    ScriptedInput script;
    script.MouseDown(0, {1, 1}, 1).MouseDown(0, {1, 1}, 2);
    InputState s;
    EXPECT_EQ(RunScript(script, 1, s), std::vector<std::string>{"-"});
    EXPECT_TRUE(s.MouseButton(1));
    EXPECT_TRUE(s.MouseButton(2));
  }
}

// The release is held back by one frame: frame 0 reads down, frame 1 up, frame 2 neither.
TEST(InputStateTest, ClickInOneFrameShowsPressThenRelease) {
  ScriptedInput script;
  script.MouseDown(0, {1, 1}).MouseUp(0, {1, 1});
  InputState s;
  RunScript(script, 1, s);
  EXPECT_TRUE(s.MouseButtonDown(0));
  EXPECT_FALSE(s.MouseButtonUp(0));
  RunScript(script, 1, s);
  EXPECT_FALSE(s.MouseButtonDown(0));
  EXPECT_TRUE(s.MouseButtonUp(0));
  EXPECT_FALSE(s.MouseButton(0));
  RunScript(script, 1, s);
  EXPECT_FALSE(s.MouseButtonUp(0));
}

TEST(InputStateTest, BackTextKeysAndPasteLastOneFrame) {
  ScriptedInput script;
  // Both texts of frame 0 are joined in the order they came. The second is a single character of
  // two UTF-8 bytes, which must stay together.
  script.Back(0).Text(0, "ab").Text(0, "\xC3\xA9").Key(0, Key::Backspace).Paste(1, "pasted");
  InputState s;
  RunScript(script, 1, s);
  EXPECT_TRUE(s.BackDown());
  EXPECT_EQ(s.Text(), "ab\xC3\xA9");
  EXPECT_TRUE(s.KeyDown(Key::Backspace));
  EXPECT_TRUE(s.KeyHeld(Key::Backspace));
  EXPECT_FALSE(s.KeyDown(Key::Delete));
  EXPECT_FALSE(s.KeyDown(Key::Paste));
  RunScript(script, 1, s);
  EXPECT_FALSE(s.BackDown());
  EXPECT_EQ(s.Text(), "");
  EXPECT_FALSE(s.KeyDown(Key::Backspace));
  // One Key call makes a whole press: down and held in its own frame, up in the next.
  EXPECT_TRUE(s.KeyUp(Key::Backspace));
  EXPECT_FALSE(s.KeyHeld(Key::Backspace));
  // A paste reads as a press of Key::Paste, with its text available in the same frame only.
  EXPECT_TRUE(s.KeyDown(Key::Paste));
  EXPECT_EQ(s.PasteText(), "pasted");
  RunScript(script, 1, s);
  EXPECT_FALSE(s.KeyDown(Key::Paste));
  EXPECT_EQ(s.PasteText(), "");
  EXPECT_FALSE(s.KeyUp(Key::Backspace));
}

TEST(InputStateTest, OutOfRangeButtonsReadAsUp) {
  ScriptedInput script;
  // Button 7 is beyond the buttons the state keeps. Its press must be dropped, and asking for it,
  // or for a negative number, must answer false rather than index out of bounds.
  script.MouseDown(0, {1, 1}, 7);
  InputState s;
  RunScript(script, 1, s);
  EXPECT_FALSE(s.MouseButtonDown(7));
  EXPECT_FALSE(s.MouseButton(-1));
}

}  // namespace
}  // namespace eng
