#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace eng {

RectTransform* RectTransform::Of(GameObject* obj) {
  if (!obj) return nullptr;
  if (auto* rt = obj->GetComponent<RectTransform>()) return rt;
  return obj->AddComponent<RectTransform>();
}

Vector2 RectTransform::OffsetMin() const { return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y}; }

Vector2 RectTransform::OffsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - OffsetMin();
  sizeDelta -= offset;
  anchoredPosition += Vector2{offset.x * (1 - pivot.x), offset.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - OffsetMax();
  sizeDelta += offset;
  anchoredPosition += Vector2{offset.x * pivot.x, offset.y * pivot.y};
}

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {left + sizeDelta.x * pivot.x, bottom + sizeDelta.y * pivot.y};
}

void RectTransform::Place(Vector2 anchorAndPivot, Vector2 position, Vector2 size) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  RectTransform* parent = ParentRect();
  float parentSize = 0;
  if (parent) {
    parentSize = axis == 0 ? parent->Size().x : parent->Size().y;
  } else if (Canvas* c = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr) {
    parentSize = axis == 0 ? c->Size().x : c->Size().y;
  } else {
    parentSize = axis == 0 ? static_cast<float>(Screen::Width()) : static_cast<float>(Screen::Height());
  }
  if (axis == 0)
    sizeDelta.x = size - parentSize * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = size - parentSize * (anchorMax.y - anchorMin.y);
}

RectTransform* RectTransform::FindParentRect() const {
  const Transform* t = gameObject() ? gameObject()->transform().Parent() : nullptr;
  if (t != cachedParentTransform_ || (t && !cachedParent_)) {
    cachedParentTransform_ = t;
    cachedParent_ = nullptr;
    for (; t; t = t->Parent())
      if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) {
        cachedParent_ = rt;
        break;
      }
  }
  return cachedParent_.Get();
}

RectTransform* RectTransform::ParentRect() const { return FindParentRect(); }

const Canvas* RectTransform::OwnCanvas() const {
  // Looked for again only when some object's components may have changed.
  const uint64_t stamp = SceneChanges::Stamp(0);
  if (!canvasLooked_ || stamp != canvasStamp_) {
    cachedCanvas_ = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr;
    canvasStamp_ = stamp;
    canvasLooked_ = true;
  }
  return cachedCanvas_.Get();
}

Canvas* RectTransform::RootCanvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = gameObject() ? &gameObject()->transform() : nullptr; t; t = t->Parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
  return found;
}

const RectTransform::Placement& RectTransform::Validate() const {
  const RectTransform* parent = FindParentRect();
  Key key;
  key.anchorMin = anchorMin;
  key.anchorMax = anchorMax;
  key.pivot = pivot;
  key.anchoredPosition = anchoredPosition;
  key.sizeDelta = sizeDelta;
  const Vector3 ls = gameObject() ? gameObject()->transform().LocalScale() : Vector3{1, 1, 1};
  key.localScale = {ls.x, ls.y};
  key.parent = parent;
  key.screenHeight = static_cast<float>(Screen::Height());
  const Canvas* canvas = nullptr;
  if (parent) {
    const Placement& pp = parent->Validate();
    key.parentVersion = parent->version_;
    key.canvasScale = pp.canvasScale;
  } else {
    canvas = OwnCanvas();
    if (canvas) {
      key.rootSize = canvas->Size();
      key.canvasScale = canvas->ScaleFactor();
    } else {
      key.rootSize = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
      key.canvasScale = 1;
    }
  }
  if (valid_ && key == key_) return placement_;

  Placement p;
  p.canvasScale = key.canvasScale;
  p.screenHeight = key.screenHeight;
  if (parent) {
    const Placement& pp = parent->placement_;
    // Parent's rectangle in its own units, relative to its pivot.
    Vector2 pmin{-parent->pivot.x * pp.size.x, -parent->pivot.y * pp.size.y};
    Vector2 amin{pmin.x + anchorMin.x * pp.size.x, pmin.y + anchorMin.y * pp.size.y};
    Vector2 amax{pmin.x + anchorMax.x * pp.size.x, pmin.y + anchorMax.y * pp.size.y};
    p.size = (amax - amin) + sizeDelta;
    Vector2 local{amin.x + (amax.x - amin.x) * pivot.x + anchoredPosition.x,
                  amin.y + (amax.y - amin.y) * pivot.y + anchoredPosition.y};
    p.origin = {pp.origin.x + local.x * pp.scale.x, pp.origin.y + local.y * pp.scale.y};
    p.scale = {pp.scale.x * key.localScale.x, pp.scale.y * key.localScale.y};
  } else if (canvas) {
    // The canvas' own rectangle is the whole canvas, whatever its fields say.
    p.size = key.rootSize;
    p.origin = {key.rootSize.x * pivot.x, key.rootSize.y * pivot.y};
    p.scale = {1, 1};
  } else {
    Vector2 amin{anchorMin.x * key.rootSize.x, anchorMin.y * key.rootSize.y};
    Vector2 amax{anchorMax.x * key.rootSize.x, anchorMax.y * key.rootSize.y};
    p.size = (amax - amin) + sizeDelta;
    p.origin = {amin.x + (amax.x - amin.x) * pivot.x + anchoredPosition.x,
                amin.y + (amax.y - amin.y) * pivot.y + anchoredPosition.y};
    p.scale = key.localScale;
  }
  const bool changed = !valid_ || p.origin != placement_.origin || p.scale != placement_.scale ||
                       p.size != placement_.size || p.canvasScale != placement_.canvasScale ||
                       p.screenHeight != placement_.screenHeight || pivot != key_.pivot;
  placement_ = p;
  key_ = key;
  valid_ = true;
  if (changed) ++version_;
  return placement_;
}

uint64_t RectTransform::Version() const {
  Validate();
  return version_;
}

Rect RectTransform::LocalRect() const {
  const Placement& p = Validate();
  return {-pivot.x * p.size.x, -pivot.y * p.size.y, p.size.x, p.size.y};
}

Vector2 RectTransform::Size() const { return Validate().size; }

Rect RectTransform::CanvasRect() const {
  const Placement& p = Validate();
  float x0 = p.origin.x - pivot.x * p.size.x * p.scale.x;
  float x1 = p.origin.x + (1 - pivot.x) * p.size.x * p.scale.x;
  float y0 = p.origin.y - pivot.y * p.size.y * p.scale.y;
  float y1 = p.origin.y + (1 - pivot.y) * p.size.y * p.scale.y;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::ScreenRect() const {
  const Placement& p = Validate();
  Rect c = CanvasRect();
  const float s = p.canvasScale;
  return {c.x * s, p.screenHeight - (c.y + c.height) * s, c.width * s, c.height * s};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPx) const { return ScreenRect().Contains(screenPx); }

float RectTransform::CanvasScale() const { return Validate().canvasScale; }

Vector2 RectTransform::ParentScale() const {
  if (const RectTransform* parent = FindParentRect()) return parent->Validate().scale;
  return {1, 1};
}

Vector2 RectTransform::ScreenToCanvas(Vector2 screenPx) const {
  const Placement& p = Validate();
  const float s = p.canvasScale > 0 ? p.canvasScale : 1;
  return {screenPx.x / s, (p.screenHeight - screenPx.y) / s};
}

Vector2 RectTransform::CanvasToScreen(Vector2 c) const {
  const Placement& p = Validate();
  return {c.x * p.canvasScale, p.screenHeight - c.y * p.canvasScale};
}

void RectTransform::SetAsLastSibling() {
  Transform& t = gameObject()->transform();
  Transform* parent = t.Parent();
  if (!parent || parent->GetChild(parent->ChildCount() - 1) == &t) return;
  // Re-parenting appends to the parent's children; local values are kept.
  t.SetParent(nullptr, false);
  t.SetParent(parent, false);
}

void RectTransform::SetAsFirstSibling() {
  Transform& t = gameObject()->transform();
  Transform* parent = t.Parent();
  if (!parent || parent->GetChild(0) == &t) return;
  std::vector<Transform*> others;
  for (Transform* c : parent->Children())
    if (c != &t) others.push_back(c);
  for (Transform* c : others) {
    c->SetParent(nullptr, false);
    c->SetParent(parent, false);
  }
}

}  // namespace eng
