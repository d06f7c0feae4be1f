#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputSource.h"

namespace eng {

// Input as data: events scheduled by frame number, delivered when that frame
// begins. Frame n is the (n+1)-th poll since the source was installed, so
// with the source installed before the first Runtime::Frame, frame 0 is the
// runtime's first frame. Events of one frame keep the order they were added
// in; events scheduled for a frame that has already begun arrive at the next
// poll instead of being lost. Finger ids are used as given; -1 is the
// mouse's own touch, so scripts use ids from 0.
class ScriptedInput final : public InputSource {
 public:
  void Poll(std::vector<InputEvent>& out) override;

  // The frame the next poll delivers.
  int Frame() const { return frame_; }
  // Events not yet delivered.
  size_t PendingCount() const;
  void Clear() { schedule_.clear(); }

  ScriptedInput& Add(int frame, InputEvent event);
  ScriptedInput& TouchDown(int frame, int fingerId, Vector2 pos);
  ScriptedInput& TouchMove(int frame, int fingerId, Vector2 pos);
  ScriptedInput& TouchUp(int frame, int fingerId);
  ScriptedInput& TouchCancel(int frame, int fingerId);
  // Down at `frame`, up at frame + 1.
  ScriptedInput& Tap(int frame, Vector2 pos, int fingerId = 0);
  ScriptedInput& MouseDown(int frame, Vector2 pos, int button = 0);
  ScriptedInput& MouseUp(int frame, Vector2 pos, int button = 0);
  ScriptedInput& MouseMove(int frame, Vector2 pos);
  // Press at `frame`, release at frame + 1.
  ScriptedInput& Click(int frame, Vector2 pos, int button = 0);
  ScriptedInput& Back(int frame);
  ScriptedInput& Text(int frame, std::string text);
  // Key down at `frame`, up at frame + 1.
  ScriptedInput& Key(int frame, eng::Key key);
  ScriptedInput& Paste(int frame, std::string text);

  // Text fields ask for the keyboard; tests can check that they did.
  void SetTextInput(bool active) override { textInputActive_ = active; }
  bool TextInputActive() const { return textInputActive_; }

 private:
  std::map<int, std::vector<InputEvent>> schedule_;
  int frame_ = 0;
  bool textInputActive_ = false;
};

}  // namespace eng
