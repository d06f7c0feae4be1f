/*
 * Holds a circle's radius, reporting it through ShapeChanged only when the value really differs.
 */
#include "engine/physics/CircleCollider2D.h"

namespace eng {

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

Collider2D::Shape CircleCollider2D::LocalShape() const {
  Shape s;
  s.kind = Shape::Kind::Circle;
  s.radius = radius_;
  return s;
}

}  // namespace eng
