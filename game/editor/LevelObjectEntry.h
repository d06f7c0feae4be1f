#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace eng {
class Image;
}
struct LevelItemData;
class LevelObjectController;

// One palette entry: a picture and the template that pressing it copies.
class LevelObjectEntry : public eng::Component {
 public:
  eng::Ref<eng::Image> image;
  eng::Prefab prefab;

  void Load(const LevelItemData& record);
  void SetImage(const std::string& sprite);
  // A copy of the template at the world origin, taken over through its item
  // (path, removability, press area, no body, target handle for moving
  // hazards), keeping the template's scale. The new object is not selected.
  LevelObjectController* CreateObject();

 protected:
  // The copy at the world origin with no rotation, with an editor handle.
  eng::GameObject* MakeCopy(LevelObjectController*& handle);
};
