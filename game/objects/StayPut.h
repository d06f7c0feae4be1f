#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Keeps a part where it was built, upright and unmoved, while its parent
// turns about its own centre (the turret's mount under its turning barrel).
// Its offset from the parent is taken as built, before the parent turns.
class StayPut : public eng::Component {
 public:
  void Start() override { Hold(); }
  void Update() override { Hold(); }

 private:
  void Hold();
  eng::Vector3 offset_;
  bool placed_ = false;
};
