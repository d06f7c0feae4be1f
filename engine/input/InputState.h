#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger on the screen as seen in one frame. Positions are pixels, origin
// top-left; deltaPosition is the movement since the previous frame.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// The input of one frame, built from the raw events of that frame.
//
// A touch is Began in its first frame, then Stationary or Moved each frame
// while held, then Ended (or Canceled) in the frame it lifts; it is gone the
// frame after. Touches keep their order and finger id across frames.
//
// No phase is ever skipped: an event that would hide one (a finger lifting in
// the frame it came down, a button released in the frame it was pressed) is
// carried to the next frame, together with every later event of that finger
// or button, so a quick tap still shows as Began and then Ended.
class InputState {
 public:
  // Finger id of the touch that a mouse press produces on desktop.
  static constexpr int kMouseFingerId = -1;
  static constexpr int kMouseButtons = 3;

  // Builds the next frame from this frame's events (plus any carried over).
  void Advance(const std::vector<InputEvent>& events);
  void Reset();

  const std::vector<Touch>& Touches() const { return touches_; }
  bool AnyTouchBegan() const;
  bool MouseButton(int button) const { return Valid(button) && held_[static_cast<size_t>(button)]; }
  bool MouseButtonDown(int button) const { return Valid(button) && down_[static_cast<size_t>(button)]; }
  bool MouseButtonUp(int button) const { return Valid(button) && up_[static_cast<size_t>(button)]; }
  Vector2 MousePosition() const { return mousePosition_; }
  bool BackDown() const { return backDown_; }
  const std::string& Text() const { return text_; }
  const std::string& PasteText() const { return paste_; }
  bool KeyDown(Key k) const { return keyDown_[Index(k)]; }
  bool KeyHeld(Key k) const { return keyHeld_[Index(k)]; }
  bool KeyUp(Key k) const { return keyUp_[Index(k)]; }
  // Events waiting for the next frame.
  size_t CarriedCount() const { return carried_.size(); }

  // A left mouse press also appears as a touch (finger kMouseFingerId) while
  // no real finger is on the screen. On by default.
  bool mouseAsTouch = true;
  // The first finger down drives the primary pointer (button 0 and the
  // pointer position) while the pointer is not already pressed, so taps
  // reach everything that listens to the pointer. On by default.
  bool touchAsPointer = true;

 private:
  static bool Valid(int button) { return button >= 0 && button < kMouseButtons; }
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  // Which finger, button or key an event belongs to; events of one channel
  // keep their order when some are carried over.
  static long Channel(const InputEvent& e);
  bool Apply(const InputEvent& e);
  bool ApplyTouchDown(int id, Vector2 pos);
  bool ApplyTouchMove(int id, Vector2 pos);
  bool ApplyTouchEnd(int id, TouchPhase phase);
  bool ApplyMouseDown(int button, Vector2 pos);
  bool ApplyMouseUp(int button, Vector2 pos);
  void ApplyMouseMove(Vector2 pos);
  Touch* Find(int id);
  bool RealFingerDown() const;

  enum class PointerOwner { None, Mouse, Finger };

  std::vector<Touch> touches_;
  std::array<bool, kMouseButtons> held_{}, down_{}, up_{};
  Vector2 mousePosition_;
  PointerOwner pointerOwner_ = PointerOwner::None;
  int pointerFinger_ = 0;
  bool backDown_ = false;
  std::string text_;
  std::string paste_;
  std::array<bool, kKeyCount> keyDown_{}, keyHeld_{}, keyUp_{};
  std::vector<InputEvent> carried_;
};

}  // namespace eng
