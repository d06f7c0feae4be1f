#pragma once

#include "game/editor/LevelObjectEntry.h"

// A brick palette entry. CreateBrick keeps the copy's item and saves it
// without a path, so the palette's entries use CreateObject.
class BrickEntry : public LevelObjectEntry {
 public:
  LevelObjectController* CreateBrick();
};
