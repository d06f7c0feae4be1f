#include "engine/input/HeadlessDriver.h"

#include "engine/input/ScriptedInput.h"

namespace eng {

void HeadlessDriver::Step(const FrameCallback& afterFrame) {
  // Poll numbers frames from 0, so the frame now running is Frame() before it.
  int index = input_ ? input_->Frame() : framesRun_;
  runtime_.Frame(frameTime_);
  ++framesRun_;
  if (afterFrame) afterFrame(index);
}

void HeadlessDriver::Run(int frames, const FrameCallback& afterFrame) {
  for (int i = 0; i < frames; ++i) Step(afterFrame);
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& done, int maxFrames, const FrameCallback& afterFrame) {
  if (done()) return true;
  for (int i = 0; i < maxFrames; ++i) {
    Step(afterFrame);
    if (done()) return true;
  }
  return false;
}

}  // namespace eng
