/*
 * Holds a box's size and corner cut, reporting only real changes to the base class.
 */
#include "engine/physics/BoxCollider2D.h"

namespace eng {

void BoxCollider2D::SetSize(Vector2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
  // Clamped before the comparison, so a negative radius on uncut corners changes nothing.
  radius = radius > 0 ? radius : 0.0f;
  if (radius == edgeRadius_) return;
  edgeRadius_ = radius;
  ShapeChanged();
}

Collider2D::Shape BoxCollider2D::LocalShape() const {
  Shape s;
  s.kind = Shape::Kind::Box;
  s.size = size_;
  s.edgeRadius = edgeRadius_;
  return s;
}

}  // namespace eng
