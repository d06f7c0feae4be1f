#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TouchPoint;

// Drives the pointer marker every frame from the primary pointer (the mouse
// or the first finger); a press also removes the object of the first 3D
// collider under the pointer (the editor's objects have 2D colliders only).
class TouchSelector : public eng::Component {
 public:
  eng::Ref<TouchPoint> touchPoint;

  void Update() override;
};
