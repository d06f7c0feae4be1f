/*
 * Builds the notice about the gem spent on lives: a text, a restyled toggle row and one button.
 * The toggle passes each change straight to the HUD, while the button goes through the panel's
 * Leave and hands it CloseInfoPanel as a callback. The callbacks hold handles and look them up on
 * use, so they do nothing once the target is gone.
 */
#include "content/scenes/GamePlayHud.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/hud/HudParts.h"

#include "engine/ui/Toggle.h"
#include "game/flow/GameManager.h"
#include "game/ui/Dialog.h"
#include "game/ui/HUDController.h"

using eng::UIFactory;
using namespace uikit;

void BuildInfoDialog(const HudBuild& b) {
  GameObject* canvas = b.canvas;
  HUDController* hud = b.hud;
  eng::Ref<GameManager> gm = b.gm;
  DialogParts parts;
  eng::Ref<HUDController> hudRef = b.hudRef;
  auto* d = MakeDialog<Dialog>(canvas, hud::kInfoDialog, {660, 440}, "Lives refilled", parts);
  Body(parts.panel, "You had fewer than 3 lives, so\n1 gem was spent for 3 new lives.", 54, {600, 100});
  eng::Toggle* toggle = UIFactory::CreateToggle(parts.panel, hud::kDontShowAgain, "Don't show again", false);
  Rect(toggle)->Place({0.5f, 0.5f}, {0, -36}, {330, 56});
  // The whole row, label included, takes the tap: an easier target.
  toggle->gameObject()->AddComponent<eng::Image>("", Color{1, 1, 1, 0});
  // The toggle's graphics come as a more general type, so box and check are restyled only if they
  // really are Images; otherwise they stay as the factory made them.
  if (auto* box = dynamic_cast<eng::Image*>(toggle->targetGraphic.Get())) {
    box->SetSprite("ui/button_round");
    box->color = kWhite;
    box->rectTransform()->Place({0, 0.5f}, {0, 0}, {54, 54});
  }
  if (auto* check = dynamic_cast<eng::Image*>(toggle->graphic.Get())) {
    check->color = Color{0.25f, 0.6f, 0.25f, 1};
    check->rectTransform()->StretchToParent(14, 14, 14, 16);
  }
  if (eng::Transform* lt = toggle->transform()->Find("Label"))
    if (auto* label = lt->gameObject()->GetComponent<eng::Text>()) {
      // The label starts 68 units in: the 54-unit box plus a gap of 14.
      label->SetFontSize(28);
      label->color = kInk;
      label->rectTransform()->StretchToParent(68, 0, 0, 0);
    }
  toggle->onValueChanged.AddListener([hudRef](bool on) {
    if (HUDController* h = hudRef.Get()) h->ToggleInfo(on);
  });
  eng::Button* ok = FaceButton(parts.panel, hud::kOk, "Play", "ui/icon_play", kDialogButton, kGo);
  Rect(ok)->Place({0.5f, 0}, {0, 40}, kDialogButton);
  eng::Ref<DialogMotion> m(parts.motion);
  OnClick(ok, [m, gm] {
    if (DialogMotion* p = m.Get())
      p->Leave([gm] {
        if (GameManager* g = gm.Get()) g->CloseInfoPanel();
      });
  });
  hud->infoDialog = d;
}
