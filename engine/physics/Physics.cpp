#include "engine/physics/Physics.h"

namespace eng {

bool Physics::Raycast(const Ray3D& /*ray*/, float /*maxDistance*/, RaycastHit3D& hit) {
  hit = RaycastHit3D{};
  return false;
}

}  // namespace eng
