#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Templates.h"

namespace eng {
class Transform;
}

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

struct BrickData {
  std::string sprite;
  eng::Prefab prefab;
};

struct TrapData {
  std::string sprite;
  eng::Prefab prefab;
  eng::Vector2 center;
  eng::Vector2 size;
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

// One object of a level held as an asset.
struct LevelObject {
  eng::Prefab prefab;
  eng::Vector3 position;
  eng::Vector3 rotation;
  eng::Vector3 scale{1, 1, 1};

  static LevelObject Create(const eng::Prefab& prefab, const eng::Transform& data);
  void CreateInstance() const;
};

// A level held as an asset instead of text.
class AssetLevelData {
 public:
  std::string background;
  eng::Vector3 doorPosision;

  void Add(const LevelObject& object);
  // Null while nothing was added.
  const std::vector<LevelObject>* GetAllObjects() const { return levelObjects.get(); }

 private:
  std::unique_ptr<std::vector<LevelObject>> levelObjects;
};
