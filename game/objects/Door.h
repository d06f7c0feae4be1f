#pragma once

#include "engine/core/Object.h"
#include "game/objects/Item.h"

namespace eng {
class Animator;
}

// The entrance: hides the character until play starts and the door's
// opening animation has run, then lets it out at the doorway.
class Door : public Item {
 public:
  eng::Ref<eng::Animator> animator;

  Door();
  void Init() override;
  bool IsEntrance() const override { return true; }
  void OnOpen();
};
