#pragma once

#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

// Where raw input comes from: the SDL event queue, or a script in tests and
// tools. Poll runs once per frame, at the start of the frame.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends the events that arrived since the last poll, oldest first.
  virtual void Poll(std::vector<InputEvent>& out) = 0;
  // A text field gained (true) or lost (false) focus: shows or hides the
  // on-screen keyboard where there is one.
  virtual void SetTextInput(bool /*active*/) {}
};

}  // namespace eng
