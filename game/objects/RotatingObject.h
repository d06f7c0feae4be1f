#pragma once

#include "game/objects/Item.h"

// A marker for objects whose motion is all in their animation.
class RotatingObject : public Item {
 public:
  void Start() override {}
  void Update() override {}
};
