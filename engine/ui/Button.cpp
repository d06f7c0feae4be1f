/*
 * Sends pointer clicks and direct presses through one check before onClick fires.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& /*e*/) { Press(); }

}  // namespace eng
