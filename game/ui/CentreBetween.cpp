#include "game/ui/CentreBetween.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void CentreBetween::Fit() {
  if (!self_ || self_->IsDestroying()) self_ = gameObject()->GetComponent<eng::RectTransform>();
  eng::RectTransform* self = self_.Get();
  eng::RectTransform* l = left.Get();
  eng::RectTransform* r = right.Get();
  if (!self || !l || !r) return;
  self->anchoredPosition.x = 0;
  const eng::Rect at = self->CanvasRect();
  const eng::Rect lr = l->CanvasRect();
  const eng::Rect rr = r->CanvasRect();
  // How far it may move left and right from the middle, in canvas units.
  const float mayLeft = at.x - (lr.x + lr.width + gap);
  const float mayRight = (rr.x - gap) - (at.x + at.width);
  float shift = 0;
  if (mayRight < 0) shift = std::max(mayRight, -std::max(0.0f, mayLeft));
  if (mayLeft < 0) shift = std::min(-mayLeft, std::max(0.0f, mayRight));
  if (mayLeft + mayRight < 0) shift = (mayRight - mayLeft) / 2;  // no room: share the overlap
  // Canvas units to the parent's units (the bar is not scaled here).
  const float scale = self->ParentScale().x;
  self->anchoredPosition.x = scale != 0 ? shift / scale : shift;
}
