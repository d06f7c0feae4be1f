/*
 * Joins the map's doors, scroll and door sound behind one shared instance. A door hands itself to
 * UnlockLevel, which raises isUnlocking, scrolls and then calls the door back; while the flag is
 * up, BackToMainMenu does nothing.
 */
#include "game/menu/MapSelector.h"

#include "engine/audio/AudioSource.h"
#include "game/flow/GameSound.h"
#include "game/flow/Scenes.h"
#include "game/menu/PyramidDoor.h"
#include "game/menu/ScrollController.h"

void MapSelector::Awake() { instance = this; }

void MapSelector::Start() {
  GameSound::Follow(sfx.Get());
}

void MapSelector::BackToMainMenu() {
  if (isUnlocking) return;
  Scenes::Load(Scenes::MAIN_MENU);
}

void MapSelector::UnlockLevel(PyramidDoor* door, int level) {
  if (level < 2) return;
  isUnlocking = true;
  ScrollController* scroll = scrollController.Get();
  // The scroll can end many frames later, so the callback keeps a Ref and checks it rather than
  // holding the raw pointer.
  eng::Ref<PyramidDoor> ref(door);
  auto unlock = [ref] {
    if (PyramidDoor* d = ref.Get()) d->Unlock();
  };
  if (scroll)
    scroll->ScrollTo(unlock);
  else
    unlock();
}

void MapSelector::PlayDoorSFX() {
  GameSound::Play(sfx.Get());
}

void MapSelector::StopDoorSFX() {
  if (eng::AudioSource* s = sfx.Get()) s->Stop();
}
