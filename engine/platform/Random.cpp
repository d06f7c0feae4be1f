#include "engine/platform/Random.h"

#include <random>

namespace eng {

namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine(Random::DefaultSeed);
  return engine;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - static_cast<std::int64_t>(minInclusive));
  // Reject the top partial block so every value is equally likely.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;
  std::uint64_t draw;
  do {
    draw = Engine()();
  } while (draw > limit);
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly, so the result is never 1.
  return static_cast<float>(Engine()() >> 40) * (1.0f / 16777216.0f);
}

}  // namespace eng
