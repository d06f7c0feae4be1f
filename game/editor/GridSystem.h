#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The editor's grid: `width` x `height` cells of `cellSize` world units,
// centred on its own object; cell (0, 0) is the bottom-left one. All the
// arithmetic is single precision, as the cell a point falls in depends on it.
class GridSystem : public eng::Component {
 public:
  int width = 14;
  int height = 8;
  eng::Vector2 cellSize{0.72f, 0.72f};
  eng::Vector2 size{0, 0};

  void Awake() override;
  void Start() override;

  // The cell under a world point. Points beyond an edge land in the edge's
  // cell; a point on the top or right edge belongs to the last row or column
  // (the plain quotient would name one past it).
  eng::Vector2 GetCoordinates(eng::Vector2 pos) const;
  // The position of an object `objectSize` cells large whose lowest column
  // and row are `coord`, moved by `offset` world units.
  eng::Vector2 GetPosition(eng::Vector2 coord, eng::Vector2 objectSize, eng::Vector2 offset) const;
  // `cellSize` from the size of a boundary; `size` stays as it was.
  void CalculateCellSize(eng::Vector2 boundarySize);

 private:
  void UpdateSize();
  eng::Vector2 Centre() const;
};
