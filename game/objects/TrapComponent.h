#pragma once

#include "engine/core/Component.h"
#include "game/objects/Trap.h"

// Gives a part of a larger object the same deadly contact as a trap; its
// message is required, so a receiver-less target shows up in the log.
class TrapComponent : public eng::Component {
 public:
  Trap::Effect effect = Trap::Effect::NONE;

  void OnTriggerEnter2D(eng::Collider2D& other) override;
};
