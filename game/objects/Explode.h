#pragma once

#include "engine/core/Object.h"
#include "game/objects/Trap.h"

namespace eng {
class Animator;
}

// An explosive: the character touching it burns, the explosion plays, and
// the explosive removes itself when the explosion animation ends.
class Explode : public Trap {
 public:
  eng::Ref<eng::Animator> animator;

  Explode() { playsOutWhenLevelEnds = true; }

  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void AnimationEvent() override;
};
