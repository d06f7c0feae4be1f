#pragma once

#include "engine/core/Component.h"

// A toast that hides itself a few seconds of game time after each showing
// (a tap may hide it sooner).
class HideAfter : public eng::Component {
 public:
  float seconds = 3.5f;

  void OnEnable() override { left_ = seconds; }
  void Update() override;

 private:
  float left_ = 0;
};
