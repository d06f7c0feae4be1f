/*
 * Snaps a dragged object to the grid: the pointer's world point becomes a cell, and the cell a
 * position that fits the object's size and offset. Its z is kept, and without a grid nothing
 * moves.
 */
#include "game/editor/GridObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/editor/GridSystem.h"

void GridObject::Start() {
  if (gridSystem) return;
  if (eng::GameObject* g = eng::Runtime::Current().Find("GridSystem")) gridSystem = g->GetComponent<GridSystem>();
}

void GridObject::SnapTo(eng::Vector2 p) {
  GridSystem* grid = gridSystem.Get();
  if (!grid) return;
  eng::Vector2 snapped = grid->GetPosition(grid->GetCoordinates(p), size, offset);
  eng::Transform& t = gameObject()->transform();
  t.SetPosition({snapped.x, snapped.y, t.Position().z});
}

void GridObject::OnDrag(eng::PointerEventData& e) { SnapTo(e.worldPosition); }
