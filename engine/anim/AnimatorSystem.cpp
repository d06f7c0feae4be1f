#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"

namespace eng {

AnimatorSystem* AnimatorSystem::Install(Runtime& rt) {
  if (AnimatorSystem* existing = rt.GetSystem<AnimatorSystem>()) return existing;
  return rt.AddSystem(std::make_unique<AnimatorSystem>());
}

void AnimatorSystem::Register(Animator* animator) {
  if (animator) animators_.emplace_back(animator);
}

void AnimatorSystem::Compact() {
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !r; }),
                   animators_.end());
}

void AnimatorSystem::Animate(float dt) {
  Compact();
  snapshot_ = animators_;
  for (const Ref<Animator>& ref : snapshot_) {
    Animator* a = ref.Get();
    // Re-checked for each animator: an earlier one's event may have changed it.
    if (!a || a->IsDestroying() || !a->IsActiveAndEnabled()) continue;
    if (a->gameObject()->IsDestroying()) continue;
    a->Advance(dt);
  }
  snapshot_.clear();
}

void AnimatorSystem::SceneUnloaded() { Compact(); }

size_t AnimatorSystem::Count() const {
  return static_cast<size_t>(
      std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return bool(r); }));
}

}  // namespace eng
