/*
 * Settles at Start whether a door is closed, open or about to unlock, then answers its button and
 * its animation events. An unlock goes through the map: Start calls MapSelector::UnlockLevel, the
 * map scrolls and calls Unlock, and the animation this enables ends in StartFirstLevel. The door's
 * isActive and the map's isUnlocking together decide whether a room may open or the level may
 * start.
 */
#include "game/menu/PyramidDoor.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/flow/Attributes.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelStart.h"
#include "game/menu/MapSelector.h"
#include "game/menu/RoomController.h"

PyramidDoor::PyramidDoor() {
  BindOperation("PlaySFX", [this](const eng::Value&) { PlaySFX(); });
  BindOperation("StopSFX", [this](const eng::Value&) { StopSFX(); });
  BindOperation("StartFirstLevel", [this](const eng::Value&) { StartFirstLevel(); });
}

bool PyramidDoor::Reached() const { return activeValue <= Attributes::highest_level(); }

void PyramidDoor::HideClosedDoor() {
  if (eng::GameObject* d = door.Get()) d->SetActive(false);
  if (eng::GameObject* b = border.Get()) b->SetActive(false);
}

void PyramidDoor::Start() {
  if (!Reached()) {
    isActive = false;
  } else {
    // For a door at level 31 with highest level 31, isActive is true unless unlockLevel is 31 too;
    // then the door stays shut for its opening animation.
    isActive = activeValue != LevelManager::unlockLevel;
    if (isActive) HideClosedDoor();
  }
  if (activeValue == LevelManager::unlockLevel) {
    // Clearing the request as it is taken makes the unlock play once; the next time the map loads,
    // the door simply starts open.
    LevelManager::unlockLevel = -1;
    if (MapSelector* map = MapSelector::instance.Get()) map->UnlockLevel(this, activeValue);
  }
}

void PyramidDoor::Open() {
  MapSelector* map = MapSelector::instance.Get();
  if ((map && map->isUnlocking) || !isActive) return;
  if (roomPrefab.IsSet() && !roomController) {
    eng::Runtime& rt = eng::Runtime::Current();
    eng::GameObject* room =
        roomParent ? rt.Instantiate(roomPrefab.path, &roomParent->transform()) : rt.Instantiate(roomPrefab);
    if (room) roomController = room->GetComponent<RoomController>();
  }
  if (RoomController* r = roomController.Get()) r->Open();
}

void PyramidDoor::StartFirstLevel() {
  MapSelector* map = MapSelector::instance.Get();
  bool unlocking = map && map->isUnlocking;
  // During its unlock a door still has isActive false, so the map's flag is what lets the
  // animation's last event through.
  if (!unlocking && !isActive) return;
  HideClosedDoor();
  std::string why;
  if (LevelStart::Start(LevelSource::BuiltIn(activeValue), &why) == StartResult::Started) return;
  // A level that cannot start (not built in) leaves the player on the map:
  // the door stands open and the map can be left again.
  eng::Log::Warning(why);
  // Without an unlock under way, isActive was already true to get this far, so there is nothing to
  // change.
  if (unlocking) {
    isActive = true;
    map->isUnlocking = false;
  }
}

void PyramidDoor::Unlock() {
  if (eng::Animator* a = animator.Get()) a->SetEnabled(true);
}

void PyramidDoor::PlaySFX() {
  if (MapSelector* map = MapSelector::instance.Get()) map->PlayDoorSFX();
}

void PyramidDoor::StopSFX() {
  if (MapSelector* map = MapSelector::instance.Get()) map->StopDoorSFX();
}
