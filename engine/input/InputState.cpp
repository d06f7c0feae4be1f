/*
 * Turns raw events into a per-frame snapshot of touches, mouse buttons, keys and text. Advance
 * clears what lasted one frame, then offers each event to Apply, carried ones first. An Apply
 * method returns false when the event would hide something this frame still has to show, such as a
 * release right after its press. That event, and later ones on the same channel, wait for the next
 * Advance. One finger or the mouse at a time owns the primary pointer, which is button 0.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace eng {

namespace {
bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

void InputState::Reset() {
  // Both flags are settings rather than input, so they outlive the reset that discards touches,
  // buttons and carried events.
  bool keepMouseAsTouch = mouseAsTouch, keepTouchAsPointer = touchAsPointer;
  *this = InputState{};
  mouseAsTouch = keepMouseAsTouch;
  touchAsPointer = keepTouchAsPointer;
}

bool InputState::AnyTouchBegan() const {
  return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

// Events with the same number must stay in order among themselves. The remainder modulo 4 keeps
// the groups apart: finger 3 gives 12, the right button gives 5, and keys share 2.
long InputState::Channel(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::TouchDown:
    case T::TouchMove:
    case T::TouchUp:
    case T::TouchCancel:
      return static_cast<long>(e.id) * 4;
    case T::MouseDown:
    case T::MouseUp:
      return static_cast<long>(e.id) * 4 + 1;
    case T::MouseMove:
      return 1;  // left button's channel: a move after a carried release stays after it
    default:
      return 2;  // keys, text and back never need carrying
  }
}

void InputState::Advance(const std::vector<InputEvent>& events) {
  // What lifted last frame is gone; what stays is still, until it moves.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return IsOver(t.phase); }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  down_ = {};
  up_ = {};
  keyDown_ = {};
  keyUp_ = {};
  backDown_ = false;
  text_.clear();
  paste_.clear();

  std::vector<InputEvent> queue;
  // Carried events are older than the new ones, so they go to the front of the queue.
  queue.swap(carried_);
  queue.insert(queue.end(), events.begin(), events.end());
  // Channels that have had an event refused this frame. If finger 0 sends down, up, down in one
  // poll, frame 1 shows Began and carries the rest; frame 2 shows Ended and refuses the second
  // down; frame 3 shows the new Began.
  std::vector<long> blocked;
  for (const InputEvent& e : queue) {
    long ch = Channel(e);
    bool isBlocked = std::find(blocked.begin(), blocked.end(), ch) != blocked.end();
    if (isBlocked || !Apply(e)) {
      carried_.push_back(e);
      if (!isBlocked) blocked.push_back(ch);
    }
  }
}

bool InputState::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::TouchDown:
      return ApplyTouchDown(e.id, e.position);
    case T::TouchMove:
      return ApplyTouchMove(e.id, e.position);
    case T::TouchUp:
      return ApplyTouchEnd(e.id, TouchPhase::Ended);
    case T::TouchCancel:
      return ApplyTouchEnd(e.id, TouchPhase::Canceled);
    case T::MouseDown:
      return ApplyMouseDown(e.id, e.position);
    case T::MouseUp:
      return ApplyMouseUp(e.id, e.position);
    case T::MouseMove:
      ApplyMouseMove(e.position);
      return true;
    case T::Back:
      backDown_ = true;
      return true;
    case T::Text:
      text_ += e.text;
      return true;
    case T::Paste:
      paste_ += e.text;
      // Only the one-frame flag is set, not the held one, so a paste needs no matching KeyUp.
      keyDown_[Index(Key::Paste)] = true;
      return true;
    case T::KeyDown:
      keyDown_[Index(e.key)] = true;
      keyHeld_[Index(e.key)] = true;
      return true;
    case T::KeyUp:
      // A release without a recorded press is not reported. Keys are never carried, so a press and
      // release in one poll show up together in the same frame.
      if (keyHeld_[Index(e.key)]) keyUp_[Index(e.key)] = true;
      keyHeld_[Index(e.key)] = false;
      return true;
  }
  return true;
}

Touch* InputState::Find(int id) {
  for (Touch& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

bool InputState::RealFingerDown() const {
  return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.fingerId != kMouseFingerId; });
}

bool InputState::ApplyTouchDown(int id, Vector2 pos) {
  if (Touch* t = Find(id)) {
    if (IsOver(t->phase)) return false;  // lifted this frame: the new touch starts next frame
    return ApplyTouchMove(id, pos);      // a repeated down of a held finger is a move
  }
  touches_.push_back({id, pos, {}, TouchPhase::Began});
  // Only a finger that lands while the pointer is free takes it over. A second finger is listed as
  // a touch but does not inherit the pointer when the first one lifts.
  if (touchAsPointer && pointerOwner_ == PointerOwner::None && !held_[0]) {
    pointerOwner_ = PointerOwner::Finger;
    pointerFinger_ = id;
    held_[0] = down_[0] = true;
    mousePosition_ = pos;
  }
  return true;
}

bool InputState::ApplyTouchMove(int id, Vector2 pos) {
  Touch* t = Find(id);
  if (!t) return true;  // a move of an unknown finger is noise
  if (IsOver(t->phase)) return false;
  // Moves within one frame add up: from x = 10 to 14 and then to 19 gives a delta of 9.
  t->deltaPosition += pos - t->position;
  t->position = pos;
  // A new touch that also moves stays Began, otherwise AnyTouchBegan would miss it.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  if (pointerOwner_ == PointerOwner::Finger && pointerFinger_ == id) mousePosition_ = pos;
  return true;
}

bool InputState::ApplyTouchEnd(int id, TouchPhase phase) {
  Touch* t = Find(id);
  // An end for an unknown or already lifted finger is consumed, since carrying it would only block
  // the channel.
  if (!t || IsOver(t->phase)) return true;
  if (t->phase == TouchPhase::Began) return false;  // show Began for one frame first
  t->phase = phase;
  if (pointerOwner_ == PointerOwner::Finger && pointerFinger_ == id) {
    pointerOwner_ = PointerOwner::None;
    held_[0] = false;
    up_[0] = true;
  }
  return true;
}

bool InputState::ApplyMouseDown(int button, Vector2 pos) {
  if (!Valid(button)) return true;
  size_t b = static_cast<size_t>(button);
  if (up_[b]) return false;  // released this frame: the new press shows next frame
  mousePosition_ = pos;
  // A repeated press of a held button must not set the down flag again.
  if (held_[b]) return true;
  held_[b] = down_[b] = true;
  if (button != 0) return true;
  pointerOwner_ = PointerOwner::Mouse;
  // The mouse stands in for a finger only while no real touch is listed, and never twice.
  if (mouseAsTouch && !RealFingerDown() && !Find(kMouseFingerId))
    touches_.push_back({kMouseFingerId, pos, {}, TouchPhase::Began});
  return true;
}

bool InputState::ApplyMouseUp(int button, Vector2 pos) {
  if (!Valid(button)) return true;
  size_t b = static_cast<size_t>(button);
  // A release without a press changes no button; only the position is taken.
  if (!held_[b]) {
    mousePosition_ = pos;
    return true;
  }
  if (down_[b]) return false;  // pressed this frame: show the press first
  if (button == 0) {
    if (pointerOwner_ == PointerOwner::Finger) return true;  // the pointer belongs to a finger
    // Moves the mouse's touch to the release point first, because a touch that has Ended no longer
    // accepts moves.
    ApplyMouseMove(pos);
    pointerOwner_ = PointerOwner::None;
    if (Touch* t = Find(kMouseFingerId); t && !IsOver(t->phase)) t->phase = TouchPhase::Ended;
  }
  mousePosition_ = pos;
  held_[b] = false;
  up_[b] = true;
  return true;
}

void InputState::ApplyMouseMove(Vector2 pos) {
  // While a finger drives the pointer, the mouse does not move it.
  if (pointerOwner_ == PointerOwner::Finger) return;
  mousePosition_ = pos;
  // Keeps the touch made by the left button in step with the mouse; with no such touch only the
  // pointer moves.
  if (Touch* t = Find(kMouseFingerId); t && !IsOver(t->phase)) {
    t->deltaPosition += pos - t->position;
    t->position = pos;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  }
}

}  // namespace eng
