#pragma once

#include <cstdint>

namespace sfx {

// White noise from a fixed seed, so every run writes the same bytes.
class Noise {
 public:
  explicit Noise(std::uint32_t seed = 0x9E3779B9u);

  // Next value, uniform in [-1, 1).
  double Next();

 private:
  std::uint32_t state;
};

}  // namespace sfx
