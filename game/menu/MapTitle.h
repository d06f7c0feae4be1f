#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class ScrollRect;
class Text;
}  // namespace eng

// The world map's top bar: the name of the section the scroll view shows.
class MapTitle : public eng::Component {
 public:
  eng::Ref<eng::ScrollRect> scroll;
  eng::Ref<eng::Text> label;
  int fragmentCount = 4;  // sections, bottom first; the last is the summit

  // The caption at a vertical scroll position (0 bottom, 1 top).
  static std::string Caption(float verticalPosition, int sections);

  void Update() override;
};
