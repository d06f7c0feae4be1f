#pragma once

#include "engine/physics/RaycastHit3D.h"

namespace eng {

struct Ray3D;

// 3D queries. The runtime has no 3D colliders, so a 3D ray never hits; the
// query exists so that code written for scenes with 3D colliders (the
// editor's tap-to-remove) runs unchanged.
class Physics {
 public:
  // Always false; `hit` is cleared.
  static bool Raycast(const Ray3D& ray, float maxDistance, RaycastHit3D& hit);
};

}  // namespace eng
