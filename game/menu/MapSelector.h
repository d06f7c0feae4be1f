#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/flow/RunState.h"

namespace eng {
class AudioSource;
}
class PyramidDoor;
class ScrollController;

// The world map scene's controller. While a door unlocks (from the start of
// its sequence until its level starts and the scene goes) the map refuses to
// be left and its rooms to open.
class MapSelector : public eng::Component {
 public:
  // The newest map controller; absent once its scene is gone.
  static inline eng::Ref<MapSelector>& instance = RunState::Current().mapSelector;

  eng::Ref<ScrollController> scrollController;
  bool isUnlocking = false;
  // The door sound.
  eng::Ref<eng::AudioSource> sfx;

  void Awake() override;
  // Mutes the door sound when the sound setting is off.
  void Start() override;

  // The back button: to the main menu, unless a door is unlocking.
  void BackToMainMenu();
  // A door whose group progression has just opened: scroll to the farthest
  // reachable section, then play the door's opening (which starts its first
  // level). Nothing for a level below 2: the first door is never unlocked.
  void UnlockLevel(PyramidDoor* door, int level);
  void PlayDoorSFX();
  void StopDoorSFX();
};
