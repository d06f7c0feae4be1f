/*
 * Delivers scheduled input events frame by frame. The helper methods build events and file them
 * through Add under a frame number, returning the object so that calls chain into a script. Each
 * Poll hands over what is due, then moves the frame counter on, so time here is counted in polls,
 * whether or not anything was scheduled.
 */
#include "engine/input/ScriptedInput.h"

namespace eng {

using Type = InputEvent::Type;

// Takes every entry up to and including the current frame, oldest first. With frame_ at 5 and
// entries at 2, 5 and 6, the events of 2 come out, then those of 5, while 6 stays. The events are
// moved out, so their entries must be erased before the next poll.
void ScriptedInput::Poll(std::vector<InputEvent>& out) {
  auto end = schedule_.upper_bound(frame_);
  for (auto it = schedule_.begin(); it != end; ++it)
    for (auto& e : it->second) out.push_back(std::move(e));
  schedule_.erase(schedule_.begin(), end);
  ++frame_;
}

size_t ScriptedInput::PendingCount() const {
  size_t n = 0;
  for (const auto& [frame, events] : schedule_) n += events.size();
  return n;
}

ScriptedInput& ScriptedInput::Add(int frame, InputEvent event) {
  schedule_[frame].push_back(std::move(event));
  return *this;
}

ScriptedInput& ScriptedInput::TouchDown(int frame, int fingerId, Vector2 pos) {
  return Add(frame, InputEvent::Touch(Type::TouchDown, fingerId, pos));
}

ScriptedInput& ScriptedInput::TouchMove(int frame, int fingerId, Vector2 pos) {
  return Add(frame, InputEvent::Touch(Type::TouchMove, fingerId, pos));
}

ScriptedInput& ScriptedInput::TouchUp(int frame, int fingerId) {
  return Add(frame, InputEvent::Touch(Type::TouchUp, fingerId, {}));
}

ScriptedInput& ScriptedInput::TouchCancel(int frame, int fingerId) {
  return Add(frame, InputEvent::Touch(Type::TouchCancel, fingerId, {}));
}

// Added late, both halves can fall due in one poll; down still precedes up because the map is
// ordered by frame.
ScriptedInput& ScriptedInput::Tap(int frame, Vector2 pos, int fingerId) {
  TouchDown(frame, fingerId, pos);
  return TouchUp(frame + 1, fingerId);
}

ScriptedInput& ScriptedInput::MouseDown(int frame, Vector2 pos, int button) {
  return Add(frame, InputEvent::Mouse(Type::MouseDown, button, pos));
}

ScriptedInput& ScriptedInput::MouseUp(int frame, Vector2 pos, int button) {
  return Add(frame, InputEvent::Mouse(Type::MouseUp, button, pos));
}

ScriptedInput& ScriptedInput::MouseMove(int frame, Vector2 pos) {
  return Add(frame, InputEvent::Mouse(Type::MouseMove, 0, pos));
}

ScriptedInput& ScriptedInput::Click(int frame, Vector2 pos, int button) {
  MouseDown(frame, pos, button);
  return MouseUp(frame + 1, pos, button);
}

ScriptedInput& ScriptedInput::Back(int frame) { return Add(frame, InputEvent::Simple(Type::Back)); }

ScriptedInput& ScriptedInput::Text(int frame, std::string text) {
  return Add(frame, InputEvent::Typed(std::move(text)));
}

ScriptedInput& ScriptedInput::Key(int frame, eng::Key key) {
  Add(frame, InputEvent::KeyEvent(Type::KeyDown, key));
  return Add(frame + 1, InputEvent::KeyEvent(Type::KeyUp, key));
}

ScriptedInput& ScriptedInput::Paste(int frame, std::string text) {
  return Add(frame, InputEvent::Pasted(std::move(text)));
}

}  // namespace eng
