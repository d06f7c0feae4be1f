#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/Math.h"

using namespace eng;

namespace {

// The turn about one axis as sin and cos give it, the zero turn included.
Quaternion ByTrigonometry(float degrees, Vector3 axis) {
  float len = axis.Length();
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

bool SameBits(const Quaternion& a, const Quaternion& b) {
  const float x[4] = {a.x, a.y, a.z, a.w};
  const float y[4] = {b.x, b.y, b.z, b.w};
  return std::memcmp(x, y, sizeof x) == 0;
}

}  // namespace

// Replays depend on rotations bit for bit: a zero angle, of either sign and
// about any axis, gives what sin and cos of it give, signs of zero included.
TEST(Quaternion, ZeroTurnsAreBitForBitThoseOfSinAndCos) {
  const float angles[] = {0.0f, -0.0f, 1e-45f, 90.0f, -37.5f, 359.99f};
  const Vector3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}, {-2, 0, 0}, {0.6f, 0, 0.8f}};
  for (float a : angles)
    for (Vector3 axis : axes)
      EXPECT_TRUE(SameBits(Quaternion::AngleAxis(a, axis), ByTrigonometry(a, axis)))
          << a << " about " << axis.x << "," << axis.y << "," << axis.z;
  for (Vector3 e : {Vector3{0, 0, 45}, Vector3{0, 180, -0.0f}, Vector3{-0.0f, 0, 0}, Vector3{0, 0, 0}}) {
    Quaternion expected = ByTrigonometry(e.y, {0, 1, 0}) * (ByTrigonometry(e.x, {1, 0, 0}) * ByTrigonometry(e.z, {0, 0, 1}));
    EXPECT_TRUE(SameBits(Quaternion::Euler(e), expected)) << e.x << "," << e.y << "," << e.z;
  }
}
