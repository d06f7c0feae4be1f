#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class ScrollRect;
class Text;
}  // namespace eng

// A readout for trying the interface by hand (the widget gallery): whether
// the pointer and each finger is over the interface, and where two scroll
// views stand, written every frame.
class PointerStatus : public eng::Component {
 public:
  eng::Ref<eng::Text> status;
  eng::Ref<eng::ScrollRect> list;   // vertical
  eng::Ref<eng::ScrollRect> strip;  // horizontal

  void Update() override;
};
