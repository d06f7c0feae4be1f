/*
 * Converts between world points and grid cells, measured from the centre of the grid's own object.
 * GetCoordinates first pulls a point into the grid's area and then divides by the cell size;
 * GetPosition goes the other way for an object several cells large.
 */
#include "game/editor/GridSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"

void GridSystem::Awake() { UpdateSize(); }

void GridSystem::Start() { UpdateSize(); }

void GridSystem::UpdateSize() {
  size = {cellSize.x * static_cast<float>(width), cellSize.y * static_cast<float>(height)};
}

eng::Vector2 GridSystem::Centre() const {
  eng::Vector3 p = gameObject()->transform().Position();
  return {p.x, p.y};
}

eng::Vector2 GridSystem::GetCoordinates(eng::Vector2 pos) const {
  const eng::Vector2 g = Centre();
  float dx = pos.x - g.x;
  float dy = pos.y - g.y;
  const float halfX = size.x * 0.5f;
  const float halfY = size.y * 0.5f;
  if (std::fabs(dx) > halfX) dx = (dx < 0 ? -1.0f : 1.0f) * halfX;
  if (std::fabs(dy) > halfY) dy = (dy < 0 ? -1.0f : 1.0f) * halfY;
  const float vx = dx + size.x / 2.0f;
  const float vy = dy + size.y / 2.0f;
  // With 14 columns of 0.72 the grid is 10.08 wide; a point 1 right of the centre gives 6.04 /
  // 0.72 = 8.39, so column 8.
  float cx = std::trunc(vx / cellSize.x);
  float cy = std::trunc(vy / cellSize.y);
  // The top and right edges are part of the last cell, not of one beyond.
  const float lastX = static_cast<float>(width - 1);
  const float lastY = static_cast<float>(height - 1);
  if (cx > lastX) cx = lastX;
  if (cy > lastY) cy = lastY;
  if (cx < 0) cx = 0;
  if (cy < 0) cy = 0;
  return {cx, cy};
}

eng::Vector2 GridSystem::GetPosition(eng::Vector2 coord, eng::Vector2 objectSize, eng::Vector2 offset) const {
  const eng::Vector2 g = Centre();
  // A one-cell object in column 0 of 14 lies 0.72 * (0 + (1 - 14) * 0.5) = -4.68 from the centre,
  // the middle of that cell; a two-cell one lies half a cell further right.
  const float x = offset.x + cellSize.x * (coord.x + (objectSize.x - static_cast<float>(width)) * 0.5f) + g.x;
  const float y = offset.y + cellSize.y * (coord.y + (objectSize.y - static_cast<float>(height)) * 0.5f) + g.y;
  return {x, y};
}

void GridSystem::CalculateCellSize(eng::Vector2 boundarySize) {
  cellSize = {boundarySize.x / static_cast<float>(width), boundarySize.y / static_cast<float>(height)};
}
