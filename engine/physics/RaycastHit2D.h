#pragma once

#include "engine/core/Math.h"

namespace eng {

class Collider2D;

// The first collider along a 2D ray; reads as false when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  Vector2 normal;         // surface normal at the point (against the ray when it starts inside)
  float distance = 0;     // from the ray's origin, world units
  float fraction = 0;     // distance / the cast's length
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace eng
