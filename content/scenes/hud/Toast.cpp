/*
 * Builds the hidden message strip for the HUD, with its text, sound, motion and tap handling on
 * one object. The HUD controller keeps the Toast, while the caller gets the sound source back.
 */
#include "content/scenes/GamePlayHud.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/hud/HudParts.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/ui/FollowSoundSetting.h"
#include "game/ui/HUDController.h"
#include "game/ui/Toast.h"

using eng::UIFactory;
using namespace uikit;

eng::AudioSource* BuildToast(const HudBuild& b) {
  GameObject* canvas = b.canvas;
  HUDController* hud = b.hud;
  eng::AudioSource* toastSound = nullptr;
  eng::Image* strip = UIFactory::CreateImage(canvas, hud::kToast, "ui/toast");
  strip->rectTransform()->Place({0.5f, 0}, {0, 64}, {640, 84});
  GameObject* go = strip->gameObject();
  eng::Text* msg = Label(go, "Message", "", 32, kWhite);
  msg->rectTransform()->StretchToParent(30, 4, 30, 8);
  auto* toast = go->AddComponent<Toast>();
  toast->message = msg;
  go->AddComponent<FollowSoundSetting>();
  toastSound = go->AddComponent<eng::AudioSource>();
  toastSound->SetClip(eng::AudioClip::Load("toast"));
  toastSound->playOnAwake = true;
  // Shown for about two seconds; the clip's last step hides it. A tap
  // hides it at once.
  auto show = eng::AnimationClip::Create("Show", 2.3f, false);
  // Both keys at 0.22 and 2.1 hold full size, so the text stands still for 1.88 of the 2.3
  // seconds.
  show->LocalScale("", {{0, {0.6f, 0.6f, 1}}, {0.14f, {1.05f, 1.05f, 1}}, {0.22f, {1, 1, 1}}, {2.1f, {1, 1, 1}},
                        {2.3f, {0.2f, 0.2f, 1}}});
  // The event sits at the clip's full length, so change both times together.
  show->AddEvent(2.3f, "Hide");
  auto* anim = go->AddComponent<eng::Animator>();
  anim->AddState("Show", show);
  auto* motion = go->AddComponent<DialogMotion>();
  motion->anim = anim;
  motion->openState = "Show";
  auto* tap = go->AddComponent<eng::Button>();
  tap->transition = eng::Selectable::Transition::None;
  // The handler keeps a Ref, not the raw pointer, and looks it up at the tap, when the toast may
  // be gone.
  eng::Ref<Toast> toastRef(toast);
  OnClick(tap, [toastRef] {
    if (Toast* t = toastRef.Get()) t->Hide();
  });
  // Switched off last, once the parts are attached and wired.
  go->SetActive(false);
  hud->toast = toast;
  return toastSound;
}
