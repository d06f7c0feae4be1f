#pragma once

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/ui/Dialog.h"

namespace eng {
class GameObject;
}

// The item palette: doors, treasures and targets.
class ItemDialog : public Dialog {
 public:
  eng::Prefab prefab;
  eng::Ref<eng::GameObject> container;

  void Start() override;
  void Load();
};
