/*
 * Appends objects placed by grid cell to a level record, each call returning the builder so that
 * calls chain.
 */
#include "tests/content/PlayRig.h"

LevelBuilder& LevelBuilder::Add(const std::string& path, int col, int row, bool flipped, eng::Vector3 target,
                                int mode) {
  LevelObjectData o;
  o.path = path;
  o.pos = Cell(col, row);
  o.rot = {0, flipped ? 180.0f : 0.0f, 0};
  o.scale = {1, 1, 1};
  o.target = target;
  // Any mode other than 1 means straight movement.
  o.movingMode = mode == 1 ? MovingMode::CIRCULAR : MovingMode::STRAIGHT;
  data_.objects.push_back(o);
  return *this;
}

LevelBuilder& LevelBuilder::Flat() {
  for (int c = 0; c < 14; ++c) Add("Bricks/Ground", c, 7);
  Add("Objects/Door", 1, 6);
  Add("Objects/Treasure", 12, 6);
  return *this;
}
