#pragma once

#include <string>
#include <vector>

#include "Signal.h"

namespace sfx {

// The game's short sounds, each built from voices. Each is finished here:
// faded at both ends, free of DC and brought to its peak level.
class SoundEffects {
 public:
  struct Effect {
    std::string name;  // file name without ".wav"
    Signal signal;
    double peakDb = -3.0;
  };

  static std::vector<Effect> All();

  // Fade of a few milliseconds at each end, DC out, peak to `peakDb`.
  static void Finish(Signal& signal, double peakDb);
};

}  // namespace sfx
