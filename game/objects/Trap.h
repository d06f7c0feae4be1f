#pragma once

#include "game/objects/Item.h"

namespace eng {
class Collider2D;
}

// A hazard: whatever enters its trigger is sent the message "Dead" with the
// trap's effect, as optional (only the character answers it).
class Trap : public Item {
 public:
  enum class Effect { NONE = 0, DEAD = 1, BURN = 2 };
  Effect effect = Effect::NONE;

  void OnTriggerEnter2D(eng::Collider2D& other) override;
};
