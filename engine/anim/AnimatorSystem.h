#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace eng {

class Animator;

// Advances every active, enabled animator once per frame, in the order the
// animators were created (Animator::Awake registers them). Events may
// create, destroy, enable or disable animators: one registered during the
// pass first runs in the next frame.
class AnimatorSystem : public System {
 public:
  // Adds the system to `rt` (or returns the one already there). Install it
  // before scenes are built: animators register when they wake.
  static AnimatorSystem* Install(Runtime& rt);

  void Register(Animator* animator);
  void Animate(float dt) override;
  void SceneUnloaded() override;

  // Registered animators still alive.
  size_t Count() const;

 private:
  void Compact();

  std::vector<Ref<Animator>> animators_;
};

}  // namespace eng
