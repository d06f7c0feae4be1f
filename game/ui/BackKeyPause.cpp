#include "game/ui/BackKeyPause.h"

#include "engine/input/Input.h"
#include "game/flow/GameManager.h"
#include "game/ui/Dialog.h"
#include "game/ui/HUDController.h"

void BackKeyPause::Update() {
  if (!eng::Input::GetBackDown()) return;
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  auto* hud = dynamic_cast<HUDController*>(gm->hud.Get());
  bool pauseOpen = hud && hud->pauseDialog && hud->pauseDialog->IsShown();
  if (gm->state == GameManager::State::PLAYING)
    gm->Pause(true);
  else if (gm->state == GameManager::State::PAUSE && pauseOpen)
    gm->Pause(false);
}
