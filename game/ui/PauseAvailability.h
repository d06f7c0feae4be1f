#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
}

// The pause button works only while a level waits or runs: pausing a level
// that has ended would let "resume" restart it.
class PauseAvailability : public eng::Component {
 public:
  eng::Ref<eng::Button> button;
  void Update() override;
};
