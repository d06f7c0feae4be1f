/*
 * Spends each back press on one thing: the first room found with its slide-out flag set is closed,
 * and failing that the map is asked to leave.
 */
#include "game/menu/MapBackKey.h"

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/menu/MapSelector.h"
#include "game/menu/RoomController.h"

void MapBackKey::Update() {
  if (!eng::Input::GetBackDown()) return;
  for (RoomController* room : eng::Runtime::Current().FindObjectsOfType<RoomController>())
    if (room->animator && room->animator->GetBool(RoomController::SLIDE_OUT)) {
      room->Close();
      // Without this return the same press would go on to leave the map.
      return;
    }
  if (MapSelector* m = MapSelector::instance.Get()) m->BackToMainMenu();
}
