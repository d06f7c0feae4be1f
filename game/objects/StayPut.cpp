/*
 * The offset is stored on the first call that finds a parent, then follows the parent's scale but
 * not its rotation.
 */
#include "game/objects/StayPut.h"

#include "engine/core/Transform.h"

void StayPut::Hold() {
  eng::Transform* parent = transform()->Parent();
  if (!parent) return;
  if (!placed_) {
    offset_ = transform()->LocalPosition();
    placed_ = true;
  }
  const eng::Vector3 s = parent->LossyScale();
  transform()->SetEulerAngles({0, 0, 0});
  transform()->SetPosition(parent->Position() + eng::Vector3{offset_.x * s.x, offset_.y * s.y, 0});
}
