#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "game/level/MovingMode.h"

namespace eng {
class Transform;
}

// The draggable end point of a moving hazard's path: a child of the hazard
// that keeps at least `minDistance` from it and is dragged along one axis at
// a time (flying hazards pick the axis from the pointer, the others move
// horizontally only).
class TargetController : public eng::Component, public eng::IPointerHandler {
 public:
  enum class Mode { Horizontal = 0, Vertical = 1 };

  eng::Transform* originTransform = nullptr;
  MovingMode movingMode = MovingMode::STRAIGHT;
  float minDistance = 0.8f;
  bool isFlying = false;
  Mode mode = Mode::Horizontal;

  // Before the first frame: a handle closer to its object than
  // `minDistance` (local units) is pushed out.
  void Start() override;

  // Puts the handle at a local offset and picks the drag axis from it.
  void SetPosition(eng::Vector3 position);
  void SetOriginTransform(eng::Transform* origin);
  void SetMode(Mode m) { mode = m; }

  // One drag step towards the world point `p`.
  void DragTo(eng::Vector2 p);
  void CheckModeSwitch(eng::Vector2 p);

  void OnPointerDown(eng::PointerEventData& e) override;
  void OnDrag(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;

 private:
  bool moved_ = false;
};
