/*
 * Builds the pause panel and the confirmation that can open over it. Resume lets the panel leave
 * and passes the unpausing as a callback; Menu asks the HUD, which is given the confirmation to
 * use. Only the pause panel joins the dialog group, and the confirmation is returned to the
 * caller.
 */
#include "content/scenes/GamePlayHud.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/hud/HudParts.h"

#include <memory>

#include "game/flow/GameManager.h"
#include "game/ui/Alert.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogGroup.h"
#include "game/ui/HUDController.h"

using namespace uikit;

Alert* BuildPauseDialog(const HudBuild& b) {
  GameObject* canvas = b.canvas;
  HUDController* hud = b.hud;
  eng::Ref<HUDController> hudRef = b.hudRef;
  eng::Ref<GameManager> gm = b.gm;
  DialogParts parts;
  DialogParts quitParts;
  Alert* quit = nullptr;
  auto* d = MakeDialog<Dialog>(canvas, hud::kPauseDialog, {600, 360}, "Paused", parts);
  d->group = b.group;
  Body(parts.panel, "The level waits for you.", 30, {520, 60});
  eng::Button* home = FaceButton(parts.panel, hud::kHome, "Menu", "ui/icon_home", kDialogButton);
  eng::Button* resume = FaceButton(parts.panel, hud::kResume, "Resume", "ui/icon_play", kDialogButton, kGo);
  PlaceButtonPair(home, resume);
  eng::Ref<DialogMotion> m(parts.motion);
  OnClick(resume, [m, gm] {
    if (DialogMotion* p = m.Get())
      p->Leave([gm] {
        if (GameManager* g = gm.Get()) g->Pause(false);
      });
  });
  // The confirmation is built below; the button finds it through the handle.
  auto quitRef = std::make_shared<eng::Ref<Dialog>>();
  // The lambda copies the shared pointer, not the handle inside it, so it sees the dialog assigned
  // further down. A plain copied handle would stay empty.
  OnClick(home, [hudRef, quitRef] {
    if (HUDController* h = hudRef.Get()) h->QuitWithConfirm(quitRef->Get());
  });
  hud->pauseDialog = d;

  // Made after the pause panel, so it draws over it on the same canvas.
  quit = MakeDialog<Alert>(canvas, hud::kQuitConfirm, {620, 400}, "Leave the level?", quitParts);
  *quitRef = quit;
  quit->content = Body(quitParts.panel,
                       "Lives are refilled only when you win.\nStarting a level with fewer than\n3 lives costs 1 gem.",
                       22, {560, 150}, 28);
  quit->action = [gm] {
    if (GameManager* g = gm.Get()) g->BackToMainMenu();
  };
  eng::Button* stay = FaceButton(quitParts.panel, hud::kStay, "Stay", "ui/icon_play", kDialogButton, kGo);
  eng::Button* leave = FaceButton(quitParts.panel, hud::kLeave, "Leave", "ui/icon_home", kDialogButton);
  // The first argument takes the left place, so Leave stands left although it was created second.
  PlaceButtonPair(leave, stay);
  eng::Ref<DialogMotion> qm(quitParts.motion);
  // No callback here: the game stays paused under the pause panel.
  OnClick(stay, [qm] {
    if (DialogMotion* p = qm.Get()) p->Leave(nullptr);
  });
  eng::Ref<Alert> quitAlert(quit);
  OnClick(leave, [quitAlert] {
    if (Alert* a = quitAlert.Get()) a->Confirm();
  });
  return quit;
}
