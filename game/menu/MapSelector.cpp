#include "game/menu/MapSelector.h"

#include "engine/audio/AudioSource.h"
#include "game/flow/Attributes.h"
#include "game/flow/Scenes.h"
#include "game/menu/PyramidDoor.h"
#include "game/menu/ScrollController.h"

void MapSelector::Awake() { instance = this; }

void MapSelector::Start() {
  if (eng::AudioSource* s = sfx.Get()) s->SetMute(!Attributes::soundOn());
}

void MapSelector::BackToMainMenu() {
  if (isUnlocking) return;
  Scenes::Load(Scenes::MAIN_MENU);
}

void MapSelector::UnlockLevel(PyramidDoor* door, int level) {
  if (level < 2) return;
  isUnlocking = true;
  ScrollController* scroll = scrollController.Get();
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
  eng::AudioSource* s = sfx.Get();
  if (s && Attributes::soundOn()) s->Play();
}

void MapSelector::StopDoorSFX() {
  if (eng::AudioSource* s = sfx.Get()) s->Stop();
}
