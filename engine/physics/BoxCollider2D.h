#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

// A rectangle of `Size` (local units) centred on the offset.
class BoxCollider2D : public Collider2D {
 public:
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size);
  Shape LocalShape() const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace eng
