#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Signal.h"

namespace sfx {

// What every written file must satisfy; the generator refuses to write a
// file that fails and exits with an error.
class OutputCheck {
 public:
  struct Limits {
    double minSeconds = 0.0;
    double maxSeconds = 0.0;
    double maxPeakDb = -1.0;
    std::size_t maxBytes = 0;  // 0: no limit
    // One-shot sounds must start and end in silence; loops need not.
    bool silentEdges = true;
  };

  // Problems found, one per line; empty when the file is good.
  static std::string Verify(const Signal& signal, const std::vector<std::int16_t>& pcm, std::size_t fileBytes,
                            const Limits& limits);
};

}  // namespace sfx
