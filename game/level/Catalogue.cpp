/*
 * Captures a prefab with a transform's position, Euler angles and local scale, then applies the
 * three to a fresh instance.
 */
#include "game/level/Catalogue.h"

#include "engine/core/Runtime.h"

LevelObject LevelObject::Create(const eng::Prefab& prefab, const eng::Transform& data) {
  LevelObject o;
  o.prefab = prefab;
  o.position = data.Position();
  o.rotation = data.EulerAngles();
  o.scale = data.LocalScale();
  return o;
}

void LevelObject::CreateInstance() const {
  eng::GameObject* obj = eng::Runtime::Current().Instantiate(prefab);
  if (!obj) return;
  obj->transform().SetPosition(position);
  obj->transform().SetEulerAngles(rotation);
  obj->transform().SetLocalScale(scale);
}

void AssetLevelData::Add(const LevelObject& object) {
  // Creates the list on first use, so levelObjects can be null before any Add.
  if (!levelObjects) levelObjects = std::make_unique<std::vector<LevelObject>>();
  levelObjects->push_back(object);
}
