#include "engine/core/Math.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace eng {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  float len = axis.Length();
  if (len <= 0) return Identity();
  float half = degrees * kDeg2Rad * 0.5f;
  // No turn about this axis (most Euler triples in a plane game): sin and cos
  // of a zero are the zero itself and 1, without calling them.
  if (half == 0) {
    float s = half / len;
    return {axis.x * s, axis.y * s, axis.z * s, 1.0f};
  }
  float s = std::sin(half) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
  // A turn in the plane alone (x and y both +0, as nearly every angle of a
  // plane game): the two products below leave qz's sine and cosine as they
  // are and make every other part +0, the sine's too when it is a zero.
  if (std::bit_cast<uint32_t>(d.x) == 0 && std::bit_cast<uint32_t>(d.y) == 0) {
    Quaternion qz = AngleAxis(d.z, {0, 0, 1});
    if (std::isfinite(qz.z) && std::isfinite(qz.w) && qz.w != 0) return {0.0f, 0.0f, qz.z == 0 ? 0.0f : qz.z, qz.w};
  }
  Quaternion qx = AngleAxis(d.x, {1, 0, 0});
  Quaternion qy = AngleAxis(d.y, {0, 1, 0});
  Quaternion qz = AngleAxis(d.z, {0, 0, 1});
  return qy * (qx * qz);
}

Quaternion Quaternion::operator*(const Quaternion& q) const {
  return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
          w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w(u x v) + 2 u x (u x v)
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Vector3 Quaternion::EulerAngles() const {
  float r02 = 2 * (x * z + y * w);
  float r10 = 2 * (x * y + z * w);
  float r11 = 1 - 2 * (x * x + z * z);
  float r12 = 2 * (y * z - x * w);
  float r20 = 2 * (x * z - y * w);
  float r22 = 1 - 2 * (x * x + y * y);
  float r00 = 1 - 2 * (y * y + z * z);
  float sx = std::clamp(-r12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  } else {
    ey = std::atan2(-r20, r00);
    ez = 0;
  }
  return Repeat360(Vector3{ex * kRad2Deg, ey * kRad2Deg, ez * kRad2Deg});
}

float Repeat360(float d) {
  // Most angles come already in range (read back, or written again each
  // frame): those below 360 by more than the noise margin are kept as they
  // are, which is what the arithmetic below gives them (their floor is 0);
  // a zero of either sign reads +0 as below.
  if (d > 0 && d < 360.0f && !(360.0f - d < 1e-4f)) return d;
  if (d == 0) return 0.0f;
  if (!std::isfinite(d)) return 0;
  float r = d - std::floor(d / 360.0f) * 360.0f;
  if (r >= 360.0f || r < 0) r = 0;
  // Rounding noise just below a whole turn reads as 0, not 359.99997.
  if (360.0f - r < 1e-4f) r = 0;
  return r;
}

Vector3 Repeat360(Vector3 d) { return {Repeat360(d.x), Repeat360(d.y), Repeat360(d.z)}; }

}  // namespace eng
