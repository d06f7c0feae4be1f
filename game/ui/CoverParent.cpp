#include "game/ui/CoverParent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void CoverParent::Fit() {
  auto* rt = eng::RectTransform::Of(gameObject());
  eng::RectTransform* parent = rt->ParentRect();
  if (!parent) return;
  const eng::Vector2 p = parent->Size();
  const eng::Vector2 size{std::max(p.x, p.y * aspect), std::max(p.y, p.x / aspect)};
  // Written only on a change, so a still screen stays still.
  if (rt->sizeDelta.x != size.x || rt->sizeDelta.y != size.y) rt->sizeDelta = size;
}
