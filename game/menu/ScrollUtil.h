#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class ScrollRect;
}  // namespace eng

// Back and next arrows of a horizontally scrolled list: they jump to its
// start and its end, and each shows only while there is something to see
// on its side.
class ScrollUtil : public eng::Component {
 public:
  eng::Ref<eng::GameObject> backButton;
  eng::Ref<eng::GameObject> nextButton;
  eng::Ref<eng::ScrollRect> scroll;

  void Back();
  void Next();
  // Called whenever the list's position changes.
  void SetNavButtonState();
};
