#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

// A circle of `Radius` (local units) centred on the offset; under a
// non-uniform scale the larger of |x| and |y| scales the radius.
class CircleCollider2D : public Collider2D {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  Shape LocalShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
