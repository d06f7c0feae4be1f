/*
 * Gives widgets their rectangle, a rectangular hit test and a tinted draw colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr; }

bool Graphic::Raycast(Vector2 screenPx) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screenPx);
}

// Opacities multiply: colour alpha 0.8, tint alpha 0.5 and group alpha 0.5 give 0.2.
Color Graphic::DrawColor(float alpha) const {
  const Color& t = transitionTint_;
  return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a * alpha};
}

}  // namespace eng
