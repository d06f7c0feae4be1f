#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

// A rectangle of `Size` (local units) centred on the offset.
class BoxCollider2D : public Collider2D {
 public:
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size);
  // Cuts the corners by this much (world units, at 45 degrees), within the
  // outline. A sharp-cornered box sliding along bricks laid side by side can
  // catch on the seams between them (a Box2D artefact); a character box with
  // cut corners (0.02 or more) slides over them.
  float EdgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);
  Shape LocalShape() const override;

 private:
  Vector2 size_{1, 1};
  float edgeRadius_ = 0;
};

}  // namespace eng
