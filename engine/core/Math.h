/*
 * Small value types for vectors, rotations, colours and rectangles, with the scalar helpers that
 * go with them. Operators return new values and only the compound assignments change their
 * operand. Angles cross the interface in degrees and are turned into radians inside. Equality on
 * these types is exact, component by component, so computed results need a tolerance instead.
 */
#pragma once

#include <cmath>

namespace eng {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vector2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
};
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Lets a Vector2 be passed wherever a Vector3 is wanted, landing at z = 0; an object's own depth
  // is lost if its position is assigned this way.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit as in 2D games
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Right-handed by formula: (1,0,0) x (0,1,0) gives (0,0,1), and swapping the arguments flips the
  // sign. Quaternion rotation is built on it, so the order matters.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// Unit quaternion. Euler angles are in degrees and applied z first, then x,
// then y (the usual convention for side-view games, so a turn of 180 about y
// mirrors left-to-right whatever the in-plane turn z is).
struct Quaternion {
  // The default is the identity rotation, not all zeros.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion Identity() { return {}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion Euler(Vector3 degrees);
  static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
  // Euler angles in degrees, each in [0, 360).
  Vector3 EulerAngles() const;
  // Negating the vector part inverts the rotation only at unit length; there is no division by the
  // squared length here.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  // The right-hand factor turns first: (a * b) * v equals a * (b * v), so a parent's rotation goes
  // on the left of its child's.
  Quaternion operator*(const Quaternion& q) const;
  Vector3 operator*(Vector3 v) const;  // rotates v
  // Exact comparison: q and its negation are the same rotation yet compare unequal.
  bool operator==(const Quaternion&) const = default;
};

// Keeps an angle in degrees within [0, 360).
float Repeat360(float degrees);
// Wraps each component separately, so (-90, 0, 450) becomes (270, 0, 90).
Vector3 Repeat360(Vector3 degrees);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // `t` is not clamped, so values outside 0 to 1 overshoot the two colours. Alpha blends like the
  // rest: halfway from White to Clear is (0.5, 0.5, 0.5, 0.5), darker as well as fainter.
  static Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool Contains(Vector2 p) const {
    // The left and lower bounds are inside, the far ones outside: with x = 0 and width 10, 0 is in
    // and 10 is not. Rectangles sharing an edge thus never both claim a point on it, and one of
    // zero width or height contains nothing.
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Stops at the ends: Lerp(10, 20, 1.5) is 20, where LerpUnclamped gives 25.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute, not scaled to the inputs. From 128 upwards neighbouring floats are
// further apart than 1e-5, so there only equal values pass.
inline float Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f; }
}  // namespace Mathf

}  // namespace eng
