#include "Noise.h"

namespace sfx {

// xorshift32 has one fixed point, zero; never start there.
Noise::Noise(std::uint32_t seed) : state(seed == 0 ? 0x9E3779B9u : seed) {}

double Noise::Next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<double>(state) / 2147483648.0 - 1.0;
}

}  // namespace sfx
