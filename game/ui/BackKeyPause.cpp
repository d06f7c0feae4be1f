#include "game/ui/BackKeyPause.h"

#include "engine/input/Input.h"
#include "game/flow/GameManager.h"
#include "game/flow/RunState.h"
#include "game/ui/Dialog.h"
#include "game/ui/HUDController.h"
#include "game/ui/LCDialog.h"

void BackKeyPause::Update() {
  if (!eng::Input::GetBackDown()) return;
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  auto* hud = dynamic_cast<HUDController*>(gm->hud.Get());
  bool pauseOpen = hud && hud->pauseDialog && hud->pauseDialog->IsShown();
  const auto shown = [](Dialog* d) { return d && d->IsShown(); };
  if (hud && (shown(hud->levelCompleteDialog.Get()) || shown(hud->gameOverDialog.Get()))) {
    // The level is over: the back key leaves as the dialog's Menu (or, in a
    // play-test, Editor) button does.
    if (RunState::Current().IsPlayTest())
      gm->BackToLevelEditor();
    else
      gm->BackToMainMenu();
  } else if (gm->state == GameManager::State::PLAYING)
    gm->Pause(true);
  else if (gm->state == GameManager::State::PAUSE && pauseOpen)
    gm->Pause(false);
}
