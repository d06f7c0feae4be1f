#pragma once

#include <string>

#include "engine/core/Math.h"

namespace eng {

// Keys that text fields need; everything else is typed text.
enum class Key { Backspace, Delete, Left, Right, Up, Down, Home, End, Return, Tab, Paste };
inline constexpr int kKeyCount = static_cast<int>(Key::Paste) + 1;

// One raw event from an input source, in screen pixels (origin top-left).
// Touch ids are the finger ids the snapshot reports.
struct InputEvent {
  enum class Type { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseUp, MouseMove, Back, Text, KeyDown, KeyUp, Paste };
  Type type = Type::TouchDown;
  int id = 0;  // finger id, or mouse button (0 left, 1 right, 2 middle)
  Vector2 position;
  std::string text;  // Text: typed UTF-8; Paste: the pasted text
  Key key = Key::Backspace;

  static InputEvent Touch(Type type, int fingerId, Vector2 pos) { return {type, fingerId, pos, {}, Key::Backspace}; }
  static InputEvent Mouse(Type type, int button, Vector2 pos) { return {type, button, pos, {}, Key::Backspace}; }
  static InputEvent Simple(Type type) { return {type, 0, {}, {}, Key::Backspace}; }
  static InputEvent Typed(std::string text) { return {Type::Text, 0, {}, std::move(text), Key::Backspace}; }
  static InputEvent Pasted(std::string text) { return {Type::Paste, 0, {}, std::move(text), Key::Paste}; }
  static InputEvent KeyEvent(Type type, Key key) { return {type, 0, {}, {}, key}; }
};

}  // namespace eng
