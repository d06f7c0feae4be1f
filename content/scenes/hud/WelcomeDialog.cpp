/*
 * Builds the first greeting, whose single button plays the dialog's leaving motion and then has
 * the game manager close the info panel.
 */
#include "content/scenes/GamePlayHud.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/hud/HudParts.h"

#include "game/flow/GameManager.h"
#include "game/ui/Dialog.h"

using namespace uikit;

Dialog* BuildWelcomeDialog(const HudBuild& b) {
  GameObject* canvas = b.canvas;
  eng::Ref<GameManager> gm = b.gm;
  DialogParts parts;
  Dialog* welcome = MakeDialog<Dialog>(canvas, hud::kWelcomeDialog, {660, 400}, "Welcome to Quillfen!", parts);
  Body(parts.panel, "Your hero runs by itself.\nGet it to the treasure chest!", 30, {600, 100});
  eng::Button* ok = FaceButton(parts.panel, hud::kOk, "How to play", "ui/icon_play", {330, 92}, kGo);
  Rect(ok)->Place({0.5f, 0}, {0, 40}, {330, 92});
  eng::Ref<DialogMotion> m(parts.motion);
  // The panel is closed from Leave's callback, not at the tap. Each Ref is looked up just before
  // its use, since either object may be gone by then.
  OnClick(ok, [m, gm] {
    if (DialogMotion* p = m.Get())
      p->Leave([gm] {
        if (GameManager* g = gm.Get()) g->CloseInfoPanel();
      });
  });
  return welcome;
}
