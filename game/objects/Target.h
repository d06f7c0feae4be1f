#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
}

// A simpler goal: ends play and opens when the character touches it; the
// end of its opening animation ("OnOpened") completes the level.
class Target : public eng::Component {
 public:
  eng::Ref<eng::Animator> animator;

  Target();
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnOpened();

 private:
  bool reached_ = false;
};
