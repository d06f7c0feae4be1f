#include "engine/physics/BoxCollider2D.h"

namespace eng {

void BoxCollider2D::SetSize(Vector2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

Collider2D::Shape BoxCollider2D::LocalShape() const {
  Shape s;
  s.kind = Shape::Kind::Box;
  s.size = size_;
  return s;
}

}  // namespace eng
