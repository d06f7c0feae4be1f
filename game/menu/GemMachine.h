#pragma once

#include <string>

// What the gem machine shows for a time left until it is full (target time
// minus now, in seconds; negative once the target has passed). The whole
// time left counts, days included: a device clock set back never pays out
// gems early, and the caption counts the real wait down.
struct GemMachineState {
  bool ready = false;   // at least one gem can be taken
  int count = 0;        // gems the machine would give now, 0 to 5
  std::string caption;  // "Get N", or the wait as H:MM:SS

  static GemMachineState For(double secondsLeft);
};
