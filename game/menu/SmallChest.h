#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
}

// A level marker on the map: the level's stars, or a locked chest. Reads the
// profile once, before its first frame.
class SmallChest : public eng::Component {
 public:
  int level = 1;
  std::array<eng::Ref<eng::Image>, 3> stars;
  // The marker's own picture while the level is locked.
  std::string disableChest;

  void Start() override;
  // Star image i shows exactly when i < star.
  void SetStars(int star);
};
