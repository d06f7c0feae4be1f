#pragma once

#include "engine/core/Math.h"

namespace eng {

class GameObject;

// A hit of a 3D ray query.
struct RaycastHit3D {
  GameObject* gameObject = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
};

}  // namespace eng
