/*
 * Compares the stored level number with the door's own value, and opens the door while the map is
 * unlocking or once it is active.
 */
#include "game/menu/FinaleDoor.h"

#include "engine/platform/Prefs.h"
#include "game/flow/Strings.h"
#include "game/menu/MapSelector.h"

bool FinaleDoor::Reached() const { return eng::Prefs::GetInt(Strings::CURRENT_LEVEL, 0) >= activeValue; }

void FinaleDoor::StartFirstLevel() {
  MapSelector* map = MapSelector::instance.Get();
  bool unlocking = map && map->isUnlocking;
  if (!unlocking && !isActive) return;
  HideClosedDoor();
  isActive = true;
  if (map) map->isUnlocking = false;
  Open();
}
