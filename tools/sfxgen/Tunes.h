#pragma once

#include <string>
#include <vector>

#include "Sequencer.h"

namespace sfx {

// The four looping tunes: two for play, one for the menu, one for the map.
class Tunes {
 public:
  struct Tune {
    std::string name;  // file name without ".wav"
    Sequencer sequencer;
    double peakDb = -4.0;
  };

  static std::vector<Tune> All();
};

}  // namespace sfx
