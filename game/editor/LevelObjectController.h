#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "game/level/LevelObjectData.h"

class Item;
class TargetController;

// The editor's handle on one editable object: it takes the object over from
// its Item (path, removability, a press area, no body, a target handle for
// moving hazards), turns it into a level record entry and back, follows the
// pointer when dragged and shows selection by tint.
class LevelObjectController : public eng::Component, public eng::IPointerHandler {
 public:
  std::string path;
  bool isRemovable = true;
  eng::Ref<TargetController> target;
  bool isShowFlyingMode = false;
  eng::Vector3 positionOffset;

  // Takes the object over from its item; the caller removes the item.
  void Load(Item* item);
  // Applies a record entry: path, position, scale, rotation, and for an
  // object with a target handle the handle's offset and moving mode.
  void Load(const LevelObjectData& data);
  LevelObjectData GetObjectData() const;

  void Select();
  void DeSelect();

  // Before the first frame: the object's animation stays off in the editor.
  void Start() override;

  void OnPointerDown(eng::PointerEventData& e) override;
  void OnDrag(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;

 private:
  void Tint(eng::Color c);
  bool moved_ = false;
  // The target as last loaded and the handle offset and scale it gave, so an
  // untouched handle saves exactly the value it was loaded with.
  eng::Vector3 loadedTarget_;
  eng::Vector3 loadedOffset_;
  float loadedScaleY_ = 0;
  bool hasLoadedTarget_ = false;
};
