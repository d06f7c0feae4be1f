#pragma once

#include "engine/core/Component.h"

// Keeps a picture of the given aspect covering its parent on every screen
// shape, cropped at the sides or at top and bottom instead of stretched.
class CoverParent : public eng::Component {
 public:
  float aspect = 16.0f / 9.0f;

  void Update() override { Fit(); }
  void Fit();
};
