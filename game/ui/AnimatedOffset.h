#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Clips move objects through their Transform, which interface layout does
// not read: this carries the animated local position over onto the
// widget's anchored position, as a shift from where the widget stood when
// it started (one frame late, which no one sees).
class AnimatedOffset : public eng::Component {
 public:
  void Start() override;
  void Update() override;

 private:
  eng::Vector2 base_{};
};
