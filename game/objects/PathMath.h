#pragma once

#include <cmath>

// Small helpers the moving hazards share.
namespace path_math {

// +1 for zero or positive values, -1 for negative ones.
inline float SignOf(float v) { return v >= 0 ? 1.0f : -1.0f; }

// Triangle wave: rises from 0 to 1 as t goes from 0 to 1, falls back to 0 at
// t = 2, and repeats.
inline float PingPong(float t) {
  float m = std::fmod(t, 2.0f);
  if (m < 0) m += 2.0f;
  return m <= 1.0f ? m : 2.0f - m;
}

}  // namespace path_math
