/*
 * Widens the bar through its size delta and shrinks it by the same factor, so that on screen the
 * two cancel out.
 */
#include "game/ui/FitRowToWidth.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void FitRowToWidth::Fit() {
  eng::RectTransform* self = gameObject()->GetComponent<eng::RectTransform>();
  if (!self || minWidth <= 0) return;
  float parentWidth = 0;
  if (eng::RectTransform* parent = self->ParentRect())
    parentWidth = parent->Size().x;
  else if (eng::Canvas* canvas = self->RootCanvas())
    parentWidth = canvas->Size().x;
  const float width = parentWidth * (self->anchorMax.x - self->anchorMin.x);
  if (width <= 0) return;
  const float scale = std::min(1.0f, width / minWidth);
  // With minWidth 1000 and a width of 800, scale is 0.8 and the delta 200: the bar is 1000 units
  // wide and drawn at 800.
  self->sizeDelta.x = width / scale - width;
  gameObject()->transform().SetLocalScale({scale, scale, 1});
}
