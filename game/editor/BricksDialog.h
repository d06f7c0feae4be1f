#pragma once

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/ui/Dialog.h"

namespace eng {
class GameObject;
}

// The brick palette: one entry per brick of the chosen palette level.
class BricksDialog : public Dialog {
 public:
  eng::Prefab entryPrefab;
  eng::Ref<eng::GameObject> container;

  // Fills itself when first shown, unless already filled.
  void Start() override;
  void Load(int level);
  void Reload(int level);
};
