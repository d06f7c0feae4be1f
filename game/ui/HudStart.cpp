/*
 * Registers the display's audio sources, then decides whether the welcome panel opens.
 */
#include "game/ui/HudStart.h"

#include "engine/audio/AudioSource.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSound.h"
#include "game/ui/Dialog.h"
#include "game/ui/SoundManager.h"

void HudStart::Start() {
  if (SoundManager* sm = SoundManager::instance.Get())
    for (auto& r : sources)
      if (eng::AudioSource* s = r.Get()) {
        // Applies the current setting at once; later changes reach the source through the
        // manager's ToggleSound.
        GameSound::Follow(s);
        sm->AddSource(s);
      }
  Dialog* infoDialog = info.Get();
  // Relies on HUDController::Start having run, since that is where the notice opens.
  const bool infoShown = infoDialog && infoDialog->IsShown();
  GameManager* gm = GameManager::instance.Get();
  if (GameManager::isShowTutorial && !infoShown && GameManager::GetState() == GameManager::State::START &&
      !(gm && gm->unplayable))
    if (Dialog* w = welcome.Get()) w->Open();
}
