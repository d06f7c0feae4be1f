#pragma once

#include "engine/core/Component.h"

namespace eng {
class Collider2D;
}

// Below the level area: a character that falls out of the level dies there
// instead of falling for ever.
class FallZone : public eng::Component {
 public:
  void OnTriggerEnter2D(eng::Collider2D& other) override;
};
