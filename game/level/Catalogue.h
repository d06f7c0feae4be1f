#pragma once

#include <string>
#include <vector>

#include "engine/core/Templates.h"

// Content assets shipped with the game; nothing writes them at run time.

// The built-in level texts: level n is entry n - 1. Loaded by the path "LevelList".
struct LevelList {
  std::vector<std::string> levels;
};

// One palette entry of the editor: its picture (a sprite path) and template.
struct LevelItemData {
  std::string sprite;
  eng::Prefab prefab;
};

// One palette level of the editor.
struct LevelObjectList {
  std::string backgroundPath;
  std::vector<std::string> backgrounds;  // sprite names, appended to backgroundPath
  std::vector<LevelItemData> bricks;
};

struct TrapList {
  std::vector<LevelItemData> traps;
  std::vector<LevelItemData> items;
};

struct ObjectList {
  std::vector<std::string> backgrounds;
  std::vector<LevelItemData> bricks;
  std::vector<LevelItemData> traps;
  std::vector<LevelItemData> items;
};
