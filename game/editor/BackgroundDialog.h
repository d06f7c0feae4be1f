#pragma once

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/ui/Dialog.h"

namespace eng {
class GameObject;
}

// The background palette of the chosen palette level; filling it also
// shows the level's first background.
class BackgroundDialog : public Dialog {
 public:
  eng::Prefab entryPrefab;
  eng::Ref<eng::GameObject> container;

  void Start() override;
  void Load(int level);
  void Reload(int level);
};
