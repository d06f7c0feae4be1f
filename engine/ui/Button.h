#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

// A push button. A click is a press and a release on the button by the same
// pointer that did not move beyond the drag threshold (a drag taken by an
// enclosing scroll view never clicks); it calls the onClick listeners while
// the button is interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  // As a click would: calls the listeners if the button is active and interactable.
  void Press();
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace eng
