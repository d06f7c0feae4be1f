#include "content/scenes/GamePlayHud.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/hud/HudParts.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "game/ui/HUDController.h"
#include "game/ui/StartHint.h"

using eng::UIFactory;
using namespace uikit;

StartHint* BuildStartHint(const HudBuild& b, GameObject* plate) {
  // Just under the level plate, in the top bar's band, and moving with the
  // plate on narrow screens: the level's objects stand lower, so the hint
  // hides none of them. No raycast target, so a tap on it still starts the
  // level.
  eng::Image* pill = UIFactory::CreateImage(plate, hud::kStartHint, "ui/toast");
  pill->raycastTarget = false;
  eng::RectTransform* rt = pill->rectTransform();
  rt->anchorMin = rt->anchorMax = {0.5f, 0};
  rt->pivot = {0.5f, 1};
  rt->anchoredPosition = {0, -6};
  rt->sizeDelta = {270, 60};
  GameObject* go = pill->gameObject();
  Label(go, "Text", "Tap to start", 28, kWhite)->rectTransform()->StretchToParent(14, 4, 14, 7);
  // A slow, gentle pulse draws the eye without hurrying the player.
  auto pulse = eng::AnimationClip::Create("Pulse", 1.6f, true);
  pulse->LocalScale("", {{0, {1, 1, 1}}, {0.8f, {1.06f, 1.06f, 1}}, {1.6f, {1, 1, 1}}});
  go->AddComponent<eng::Animator>()->AddState("Pulse", pulse);
  auto* hint = b.canvas->AddComponent<StartHint>();
  hint->hint = go;
  return hint;
}
