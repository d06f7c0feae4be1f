#pragma once

#include "engine/core/Component.h"

// The world map's back key closes an open room, or else leaves the map as
// its back button does.
class MapBackKey : public eng::Component {
 public:
  void Update() override;
};
