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
  // Those registered during this pass (by an event building an object) wait
  // for the next frame: the pass ends at the count it began with. Nothing
  // takes animators out of the list while it runs, and each is re-read by
  // index, as the list may grow (and move) under an event.
  const size_t n = animators_.size();
  bool anyGone = false;
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i].Get();
    if (!a) {
      anyGone = true;
      continue;
    }
    // Re-checked for each animator: an earlier one's event may have changed it.
    if (a->IsDestroying() || !a->IsActiveAndEnabled()) continue;
    if (a->gameObject()->IsDestroying()) continue;
    a->Advance(dt);
  }
  if (anyGone) Compact();
}

void AnimatorSystem::SceneUnloaded() { Compact(); }

size_t AnimatorSystem::Count() const {
  return static_cast<size_t>(
      std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return bool(r); }));
}

}  // namespace eng
