#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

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

// Angles already in range skip the arithmetic; every angle, in range or not,
// must still read back bit for bit as the arithmetic gives it.
TEST(Repeat360, InRangeAnglesReadAsTheArithmeticGivesThem) {
  auto reference = [](float d) {
    if (!std::isfinite(d)) return 0.0f;
    float r = d - std::floor(d / 360.0f) * 360.0f;
    if (r >= 360.0f || r < 0) r = 0;
    if (360.0f - r < 1e-4f) r = 0;
    return r;
  };
  auto bits = [](float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  };
  std::vector<float> angles = {0.0f, -0.0f, 1e-30f, -1e-30f, 359.9999f, 359.99988f, 359.99991f, 359.99997f,
                               360.0f, -360.0f, 720.0f, -1e-4f, 1e-4f, 180.0f, -180.0f, 3.0e38f,
                               std::nextafter(360.0f, 0.0f), std::nextafter(360.0f - 1e-4f, 0.0f),
                               std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min()};
  // Every float near the top of the range, and a sweep over several turns.
  for (float d = 359.99f; d < 360.01f; d = std::nextafter(d, 400.0f)) angles.push_back(d);
  for (int i = -200000; i <= 200000; ++i) angles.push_back(static_cast<float>(i) * 0.0137f);
  for (float d : angles) {
    ASSERT_EQ(bits(Repeat360(d)), bits(reference(d))) << d;
  }
}

// A turn about z alone takes a shorter way; it must give what the three
// turns multiplied out give, bit for bit, whatever the angle (zeros, whole
// turns, huge and non-finite ones), and a -0 on x or y takes the long way.
TEST(Quaternion, PlaneTurnsAreBitForBitTheProductOfTheThreeTurns) {
  auto reference = [](Vector3 d) {
    Quaternion qx = Quaternion::AngleAxis(d.x, {1, 0, 0});
    Quaternion qy = Quaternion::AngleAxis(d.y, {0, 1, 0});
    Quaternion qz = Quaternion::AngleAxis(d.z, {0, 0, 1});
    return qy * (qx * qz);
  };
  std::vector<float> zs = {0.0f, -0.0f, 90.0f, -90.0f, 180.0f, -180.0f, 360.0f, -360.0f, 720.0f, 1e-30f, -1e-30f,
                           1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::denorm_min()};
  for (int i = -100000; i <= 100000; ++i) zs.push_back(static_cast<float>(i) * 0.0731f);
  for (float z : zs)
    for (Vector3 d : {Vector3{0.0f, 0.0f, z}, Vector3{-0.0f, 0.0f, z}, Vector3{0.0f, -0.0f, z}, Vector3{30, 0, z}}) {
      const Quaternion got = Quaternion::Euler(d);
      const Quaternion want = reference(d);
      if (std::isnan(z)) {
        EXPECT_TRUE(std::isnan(got.w) && std::isnan(want.w));
        continue;
      }
      ASSERT_TRUE(SameBits(got, want)) << d.x << " " << d.y << " " << z;
    }
}
