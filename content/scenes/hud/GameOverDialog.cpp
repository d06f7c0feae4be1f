#include "content/scenes/GamePlayHud.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/hud/HudParts.h"

#include "game/flow/GameManager.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogGroup.h"
#include "game/ui/HUDController.h"

using namespace uikit;

void BuildGameOverDialog(const HudBuild& b) {
  GameObject* canvas = b.canvas;
  HUDController* hud = b.hud;
  eng::Ref<GameManager> gm = b.gm;
  DialogParts goParts;
  auto* d = MakeDialog<Dialog>(canvas, hud::kGameOverDialog, {600, 380}, "Game over", goParts, true, "game_over");
  d->group = b.group;
  Body(goParts.panel, "You have no lives left.", 30, {520, 60});
  eng::Button* home = FaceButton(goParts.panel, hud::kHome, "Menu", "ui/icon_home", kDialogButton);
  eng::Button* replay = FaceButton(goParts.panel, hud::kReplay, "Replay", "ui/icon_replay", kDialogButton, kGo);
  PlaceButtonPair(home, replay);
  OnClick(replay, [gm] {
    if (GameManager* g = gm.Get()) g->ReloadGameScene();
  });
  OnClick(home, [gm] {
    if (GameManager* g = gm.Get()) g->BackToMainMenu();
  });
  hud->gameOverDialog = d;
}
