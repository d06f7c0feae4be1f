#pragma once

#include "engine/core/Math.h"
#include "game/editor/LevelObjectEntry.h"

// A trap palette entry; `size` is the trigger box CreateTrap gives its copy.
class TrapEntry : public LevelObjectEntry {
 public:
  eng::Vector2 size{0, 0};

  LevelObjectController* CreateTrap();
};
