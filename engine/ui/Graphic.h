#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class RenderDevice;
class RectTransform;

// Base of every widget that draws into its RectTransform (images, labels).
// A graphic with raycastTarget set counts for hit tests and the
// pointer-over-UI question while its object is shown and it is enabled.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  void SetColor(Color c) { color = c; }
  Color GetColor() const { return color; }
  RectTransform* rectTransform() const;

  // Draws the graphic; alpha is the product of enclosing canvas groups.
  virtual void Draw(RenderDevice& device, float alpha) = 0;
  // Whether a screen point hits the graphic (its rectangle by default).
  virtual bool Raycast(Vector2 screenPx) const;

  // A second colour multiplied in, set by a Selectable's look (pressed,
  // disabled) so that the graphic's own colour stays as authored.
  void SetTransitionTint(Color c) { transitionTint_ = c; }
  Color TransitionTint() const { return transitionTint_; }

 protected:
  Color DrawColor(float alpha) const;

 private:
  Color transitionTint_ = Color::White();
};

}  // namespace eng
