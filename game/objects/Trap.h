#pragma once

#include "game/objects/Item.h"
#include "game/player/DeathEffect.h"

namespace eng {
class Collider2D;
}

// A hazard: whatever enters its trigger is sent the message "Dead" with the
// trap's effect, as optional (only the character answers it).
class Trap : public Item {
 public:
  using Effect = DeathEffect;
  Effect effect = Effect::NONE;

  void OnTriggerEnter2D(eng::Collider2D& other) override;
};
