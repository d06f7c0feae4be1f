#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/objects/Item.h"

namespace eng {
class Animator;
}

// The goal: the character reaching it ends play; the level is reported
// complete when the opening animation ends.
class Treasure : public Item {
 public:
  eng::Vector3 offsetPosition;
  eng::Ref<eng::Animator> animator;

  Treasure() { playsOutWhenLevelEnds = true; }

  void Init() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void AnimationEvent() override;
};
