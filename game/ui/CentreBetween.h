#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class RectTransform;
}

// Keeps a bar's middle widget (the level plate) centred where there is
// room, and slides it away from a neighbour it would overlap on a narrow
// screen (4:3), keeping `gap` canvas units clear of both when it can. The
// widget is placed with its anchors at the bar's middle.
class CentreBetween : public eng::Component {
 public:
  eng::Ref<eng::RectTransform> left;
  eng::Ref<eng::RectTransform> right;
  float gap = 12;

  void Start() override { Fit(); }
  void Update() override { Fit(); }
  void Fit();

 private:
  eng::Ref<eng::RectTransform> self_;  // looked up once: asked every frame
};
