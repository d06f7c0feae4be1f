#pragma once

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/ui/Dialog.h"

namespace eng {
class GameObject;
}

// The trap palette: one entry per trap of the editor's catalogue.
class TrapDialog : public Dialog {
 public:
  eng::Prefab prefab;
  eng::Ref<eng::GameObject> container;

  void Start() override;
  void Load();
};
