#pragma once

#include <functional>

#include "engine/core/Runtime.h"

namespace eng {

class ScriptedInput;

// Runs a runtime frame by frame at a fixed frame time, for scene tests,
// replays and tools. Owns nothing: the runtime, its systems and the scripted
// input (if any) belong to the caller. The same script and frame time give
// the same run.
class HeadlessDriver {
 public:
  static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

  explicit HeadlessDriver(Runtime& runtime, ScriptedInput* input = nullptr, float frameTime = kDefaultFrameTime)
      : runtime_(runtime), input_(input), frameTime_(frameTime) {}

  // Called after each frame with that frame's index: the scripted input's
  // frame number when there is a scripted input, else the driver's count.
  using FrameCallback = std::function<void(int frame)>;

  void Run(int frames, const FrameCallback& afterFrame = {});
  // Runs until `done` holds (checked before the first frame and after every
  // frame) or `maxFrames` frames have run; returns whether it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames, const FrameCallback& afterFrame = {});

  // Frames this driver has run.
  int FramesRun() const { return framesRun_; }
  float FrameTime() const { return frameTime_; }
  Runtime& GetRuntime() { return runtime_; }
  ScriptedInput* Input() { return input_; }

 private:
  void Step(const FrameCallback& afterFrame);

  Runtime& runtime_;
  ScriptedInput* input_;
  float frameTime_;
  int framesRun_ = 0;
};

}  // namespace eng
