/*
 * Places a group's children along one axis, and again only when something relevant changed.
 * RefreshIfNeeded flattens the settings, the group's size and the children into a list of floats
 * and compares it with the list stored by the last Rebuild. A difference, or the dirty flag, runs
 * Rebuild, which sizes the children, may resize the group, places the children and stores a new
 * list.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace eng {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* c : gameObject()->transform().Children())
    if (c->gameObject()->ActiveSelf() && !c->gameObject()->IsDestroying())
      if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) out.push_back(rt);
  return out;
}

void LayoutGroup::Signature(std::vector<float>& out, const std::vector<RectTransform*>& children) const {
  out.clear();
  const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  const Vector2 size = rt ? rt->Size() : Vector2{};
  out.insert(out.end(), {padding.left, padding.right, padding.top, padding.bottom, spacing,
                         static_cast<float>(childAlignment), controlChildWidth ? 1.0f : 0.0f,
                         controlChildHeight ? 1.0f : 0.0f, fitContent ? 1.0f : 0.0f, size.x, size.y});
  for (const RectTransform* c : children) {
    // Slot values identify the child, so swapping two equal children still counts as a change.
    // Positions are included so that a child moved by hand is put back.
    out.insert(out.end(), {static_cast<float>(c->SlotIndex()), static_cast<float>(c->SlotGeneration()),
                           c->anchorMin.x, c->anchorMin.y, c->anchorMax.x, c->anchorMax.y, c->pivot.x, c->pivot.y,
                           c->anchoredPosition.x, c->anchoredPosition.y, c->sizeDelta.x, c->sizeDelta.y});
  }
}

bool LayoutGroup::RefreshIfNeeded() {
  if (!IsActiveAndEnabled()) return false;
  std::vector<RectTransform*> children = LayoutChildren();
  Signature(scratch_, children);
  if (!dirty_ && scratch_ == signature_) return false;
  Rebuild();
  return true;
}

void LayoutGroup::Rebuild() {
  RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  std::vector<RectTransform*> kids = LayoutChildren();
  const size_t n = kids.size();
  const float gaps = n > 1 ? spacing * static_cast<float>(n - 1) : 0.0f;

  std::vector<Vector2> sizes(n);
  for (size_t i = 0; i < n; ++i) sizes[i] = kids[i]->Size();

  Vector2 size = rt->Size();
  float innerW = size.x - padding.left - padding.right;
  float innerH = size.y - padding.top - padding.bottom;
  const bool controlAlong = vertical_ ? controlChildHeight : controlChildWidth;
  const bool controlAcross = vertical_ ? controlChildWidth : controlChildHeight;
  if (controlAlong && !fitContent && n > 0) {
    // An inner height of 200 with three children and spacing 10 gives (200 - 20) / 3 = 60 each.
    // Skipped with fitContent, where the group's size depends on the children instead.
    const float share = std::max(0.0f, ((vertical_ ? innerH : innerW) - gaps) / static_cast<float>(n));
    for (auto& s : sizes) (vertical_ ? s.y : s.x) = share;
  }
  if (controlAcross)
    for (auto& s : sizes) (vertical_ ? s.x : s.y) = std::max(0.0f, vertical_ ? innerW : innerH);

  float total = gaps;
  for (const auto& s : sizes) total += vertical_ ? s.y : s.x;

  if (fitContent) {
    const float want = total + (vertical_ ? padding.top + padding.bottom : padding.left + padding.right);
    rt->SetSizeWithCurrentAnchors(vertical_ ? 1 : 0, want);
    // Read again because the alignment below needs the new inner size.
    size = rt->Size();
    innerW = size.x - padding.left - padding.right;
    innerH = size.y - padding.top - padding.bottom;
  }

  const float fx = HorizontalFraction(childAlignment);
  const float fy = VerticalFractionFromTop(childAlignment);
  // Cursor from the group's top-left corner, x right and y down.
  float x = padding.left, y = padding.top;
  if (vertical_)
    y += (innerH - total) * fy;
  else
    x += (innerW - total) * fx;
  for (size_t i = 0; i < n; ++i) {
    RectTransform* k = kids[i];
    const Vector2 s = sizes[i];
    float cx = x, cy = y;
    if (vertical_)
      cx = padding.left + (innerW - s.x) * fx;
    else
      cy = padding.top + (innerH - s.y) * fy;
    k->anchorMin = k->anchorMax = {0, 1};
    k->sizeDelta = s;
    // Anchored y runs up while the cursor runs down, hence the minus: a 100 by 40 child with a
    // centred pivot at cursor (10, 20) gets (60, -40).
    k->anchoredPosition = {cx + k->pivot.x * s.x, -(cy + (1 - k->pivot.y) * s.y)};
    if (vertical_)
      y += s.y + spacing;
    else
      x += s.x + spacing;
  }
  ++layoutCount_;
  dirty_ = false;
  // Taken after the children moved; an earlier list would differ at the next refresh and cause
  // another layout.
  Signature(signature_, kids);
}

}  // namespace eng
