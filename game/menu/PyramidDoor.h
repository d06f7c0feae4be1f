#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng
class RoomController;

// A door of the world map in front of one group of levels. Before its first
// frame it is closed (its first level is still ahead of the highest level),
// open (door and frame hidden, its room can be entered) or unlocking
// (progression has just reached it: closed until its opening animation,
// whose events call PlaySFX, StopSFX and, at the end, StartFirstLevel).
class PyramidDoor : public eng::Component {
 public:
  bool isActive = false;
  // The first level behind the door.
  int activeValue = 1;
  // The closed door picture and the frame shown with it.
  eng::Ref<eng::GameObject> door;
  eng::Ref<eng::GameObject> border;
  // Template of the door's room, created on the first Open under roomParent.
  eng::Prefab roomPrefab;
  eng::Ref<eng::GameObject> roomParent;
  eng::Ref<RoomController> roomController;
  // Disabled until Unlock: its default state is the opening animation.
  eng::Ref<eng::Animator> animator;

  PyramidDoor();
  void Start() override;

  // The door's button: opens its room, unless the door is closed or a door
  // is unlocking.
  void Open();
  // The end of the opening animation: starts the door's first level.
  virtual void StartFirstLevel();
  // Starts the opening animation.
  void Unlock();
  void PlaySFX();
  void StopSFX();

 protected:
  // Whether the door counts as reached by the player's progress.
  virtual bool Reached() const;
  void HideClosedDoor();
};
