#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

class GridSystem;

// Drags its object cell by cell: at every drag step the object jumps to the
// cell under the pointer (the grab point is not kept).
class GridObject : public eng::Component, public eng::IPointerHandler {
 public:
  eng::Ref<GridSystem> gridSystem;
  eng::Vector2 size{1, 1};
  eng::Vector2 offset{0, 0};

  // Finds the scene's "GridSystem" when none was set.
  void Start() override;
  void OnDrag(eng::PointerEventData& e) override;
  // Where a drag step to the world point `p` puts the object.
  void SnapTo(eng::Vector2 p);
};
