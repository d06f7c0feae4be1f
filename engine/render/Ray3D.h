#pragma once

#include "engine/core/Math.h"

namespace eng {

// A ray in world space; direction has unit length.
struct Ray3D {
  Vector3 origin;
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
