#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Plays an animator state each time its object is shown.
class PlayOnShow : public eng::Component {
 public:
  eng::Ref<eng::Animator> anim;
  std::string state;

  void OnEnable() override {
    if (eng::Animator* a = anim.Get()) a->Play(state);
  }
};
