#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/level/MovingMode.h"

// One placed object of a level record. Every vector starts at zero, including
// scale: a record entry without "scale" reads as (0, 0, 0), as written.
struct LevelObjectData {
  std::string path;  // resource path of the object's template (Item.path)
  eng::Vector3 pos;
  eng::Vector3 rot;  // Euler degrees; y = 180 for an object flipped left-to-right
  eng::Vector3 scale;
  eng::Vector3 target;  // moving hazards: end of the path relative to pos
  MovingMode movingMode = MovingMode::STRAIGHT;

  bool operator==(const LevelObjectData&) const = default;
};
