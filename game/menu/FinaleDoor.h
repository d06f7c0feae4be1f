#pragma once

#include "game/menu/PyramidDoor.h"

// The door at the top of the map, behind the last level: the end of the
// game. It is reached once level 90 is completed (the stored highest level
// passes 90, which the profile's capped reading never shows), and its
// opening leads to its room, the finale with the total of stars, instead
// of a level.
class FinaleDoor : public PyramidDoor {
 public:
  void StartFirstLevel() override;

 protected:
  bool Reached() const override;
};
