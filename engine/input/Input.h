#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputState.h"

namespace eng {

class InputSource;

// The input of the current frame, as the InputSystem built it at the start
// of the frame. Without an InputSystem everything reads as idle.
class Input {
 public:
  static int TouchCount();
  // The touch at `index` (0 = oldest); an out-of-range index gives an Ended
  // touch of finger id -2.
  static Touch GetTouch(int index);
  static bool AnyTouchBegan();

  // Primary pointer: button 0 is the left mouse button, or the first finger.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition();

  // The back key (Escape on desktop, the back button on phones) went down
  // this frame.
  static bool GetBackDown();

  // Text fields: UTF-8 typed this frame, editing keys, and the paste shortcut
  // (Key::Paste goes down and PasteText holds the clipboard's text).
  static const std::string& TextInputThisFrame();
  static const std::string& PasteText();
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
  // A text field took or lost focus (shows or hides an on-screen keyboard).
  static void BeginTextInput();
  static void EndTextInput();

  // Whether touches also drive the primary pointer (so taps reach pointer
  // listeners of scene objects and the user interface). On by default.
  static bool SimulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool on);

 private:
  friend class InputSystem;
  static void SetActive(InputState* state, InputSource* source);
  static void ClearActive(const InputState* state);
};

}  // namespace eng
