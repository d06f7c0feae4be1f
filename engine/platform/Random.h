#pragma once

#include <cstdint>

namespace eng {

// The one random source of the game. The same seed gives the same sequence
// on every platform and library version: the generator is mt19937_64 and the
// mapping to ranges is our own arithmetic, not std distributions.
class Random {
 public:
  static constexpr std::uint64_t DefaultSeed = 0x51464E31u;

  static void Seed(std::uint64_t seed);
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform in [0, 1).
  static float Value();
};

}  // namespace eng
