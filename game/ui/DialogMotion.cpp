#include "game/ui/DialogMotion.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Runtime.h"
#include "game/ui/Dialog.h"

void DialogMotion::OnEnable() {
  busy_ = false;
  pending_ = nullptr;
  // Posed at once: the dialog may open after this frame's animators have
  // run (from an animation event), and would show at full size for a frame.
  if (eng::Animator* a = anim.Get()) {
    a->Play(openState);
    a->ShowPose();
  }
}

void DialogMotion::OnDisable() {
  busy_ = false;
  pending_ = nullptr;
}

void DialogMotion::Leave(std::function<void()> then) {
  if (busy_) return;
  busy_ = true;
  pending_ = std::move(then);
  eng::Animator* a = anim.Get();
  if (a && eng::Runtime::Current().GetSystem<eng::AnimatorSystem>()) {
    a->Play("Close");
  } else {
    Closed();  // nothing animates here (a tool without animators)
  }
}

void DialogMotion::Closed() {
  auto action = std::move(pending_);
  pending_ = nullptr;
  busy_ = false;
  if (Dialog* d = dialog.Get())
    if (d->IsShown()) d->Close();
  if (action) action();
}
