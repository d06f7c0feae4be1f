#pragma once

#include <climits>
#include <functional>
#include <utility>

namespace eng {

class Runtime;

// The window's pacing: real time in, whole fixed game frames out, so game
// code sees the same 1/60 s frames in the window as headless and the same
// taps give the same run on any screen. Real time is owed up; every whole
// frame owed runs, and only the last of them is drawn. A tick with no frame
// due draws the last frame again (a fast screen shows some frames twice). A
// long stall runs at most `maxCatchUp` frames and forgets the rest, so a slow
// machine slows the game down instead of spiralling.
class FrameLoop {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr int kMaxCatchUp = 5;

  explicit FrameLoop(Runtime& runtime, int maxCatchUp = kMaxCatchUp);

  // `realSeconds` have passed since the last tick. Runs the frames now due
  // (at most `budget` of them) and draws once; returns how many ran. The
  // first tick always runs a frame.
  int Tick(double realSeconds, long budget = LONG_MAX);
  // Time away (a pause, the app in the background) is not owed.
  void Reset() { owed_ = 0; }
  // Real seconds until the next frame is due, for pacing without vsync.
  double UntilNextFrame() const { return owed_ >= kFrame ? 0 : kFrame - owed_; }
  long FramesRun() const { return framesRun_; }

  // Called around every frame the loop runs, for whoever drives the game
  // frame by frame (a script): `before` answering false runs no more frames
  // and stops the loop for good.
  struct Hooks {
    std::function<bool()> before;
    std::function<void()> after;
  };
  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
  bool Stopped() const { return stopped_; }

 private:
  Runtime& runtime_;
  int maxCatchUp_;
  double owed_ = kFrame;
  long framesRun_ = 0;
  Hooks hooks_;
  bool stopped_ = false;
};

}  // namespace eng
