#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped approach, as a spring with this smoothing time.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject()->GetComponent<RectTransform>();
}

bool ScrollRect::Ready() const { return content && View(); }

void ScrollRect::GetBounds(Bounds& view, Bounds& cb) const {
  RectTransform* c = content.Get();
  // The content's size may come from a layout group that fits it.
  Canvas::RefreshLayout(c->gameObject());
  const Rect vr = View()->CanvasRect();
  const Rect cr = c->CanvasRect();
  view = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
  cb = {{cr.x, cr.y}, {cr.x + cr.width, cr.y + cr.height}};
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = At(view.Size(), axis) - At(cb.Size(), axis);
    if (excess > 0) {
      const float pivot = At(c->pivot, axis);
      const float shift = excess * pivot;
      At(cb.min, axis) -= shift;
      At(cb.max, axis) += excess - shift;
    }
  }
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{};
  if (movementType == MovementType::Unrestricted || !Ready()) return offset;
  Bounds view, cb;
  GetBounds(view, cb);
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float min = At(cb.min, axis) + At(delta, axis);
    const float max = At(cb.max, axis) + At(delta, axis);
    const float minOffset = At(view.min, axis) - min;
    const float maxOffset = At(view.max, axis) - max;
    if (minOffset < -0.001f)
      At(offset, axis) = minOffset;
    else if (maxOffset > 0.001f)
      At(offset, axis) = maxOffset;
  }
  return offset;
}

void ScrollRect::Shift(Vector2 delta) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  const Vector2 ps = c->ParentScale();
  if (ps.x != 0) c->anchoredPosition.x += delta.x / ps.x;
  if (ps.y != 0) c->anchoredPosition.y += delta.y / ps.y;
}

Vector2 ScrollRect::ContentMin() const {
  const Rect r = content->CanvasRect();
  return {r.x, r.y};
}

float ScrollRect::AxisNormalized(int axis) const {
  if (!Ready()) return 0;
  Bounds view, cb;
  GetBounds(view, cb);
  const float hidden = At(cb.Size(), axis) - At(view.Size(), axis);
  if (hidden <= 0.001f) return At(view.min, axis) > At(cb.min, axis) + 0.001f ? 1.0f : 0.0f;
  return (At(view.min, axis) - At(cb.min, axis)) / hidden;
}

void ScrollRect::SetAxisNormalized(int axis, float value) {
  if (!Ready()) return;
  Bounds view, cb;
  GetBounds(view, cb);
  const float hidden = At(cb.Size(), axis) - At(view.Size(), axis);
  const float wantMin = At(view.min, axis) - value * hidden;
  Vector2 delta{};
  At(delta, axis) = wantMin - At(cb.min, axis);
  if (std::fabs(At(delta, axis)) > 0.0001f) {
    const bool h = horizontal, v = vertical;
    horizontal = vertical = true;  // code may place an axis the player cannot drag
    Shift(delta);
    horizontal = h, vertical = v;
  }
  At(velocity_, axis) = 0;
}

Vector2 ScrollRect::NormalizedPosition() const { return {AxisNormalized(0), AxisNormalized(1)}; }

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetAxisNormalized(0, p.x);
  SetAxisNormalized(1, p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetAxisNormalized(0, x); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetAxisNormalized(1, y); }

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*e*/) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!Ready()) return;
  dragging_ = true;
  velocity_ = {};
  // From where the finger went down: the content stays under the finger.
  pointerStart_ = View()->ScreenToCanvas(e.pressPosition);
  contentStart_ = ContentMin();
  onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !Ready()) return;
  Vector2 pointerDelta = View()->ScreenToCanvas(e.position) - pointerStart_;
  if (!horizontal) pointerDelta.x = 0;
  if (!vertical) pointerDelta.y = 0;
  const Vector2 current = ContentMin();
  Vector2 position = contentStart_ + pointerDelta;
  const Vector2 offset = CalculateOffset(position - current);
  position += offset;
  if (movementType == MovementType::Elastic) {
    Bounds view, cb;
    GetBounds(view, cb);
    for (int axis = 0; axis < 2; ++axis)
      if (At(offset, axis) != 0) At(position, axis) -= RubberDelta(At(offset, axis), At(view.Size(), axis));
  }
  Shift(position - current);
}

void ScrollRect::OnEndDrag(PointerEventData& /*e*/) {
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.Invoke();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::Update() {
  if (!Ready()) return;
  const float dt = Runtime::HasCurrent() ? Runtime::Current().DeltaTime() : 0.0f;
  const Vector2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0 && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
    const Vector2 current = ContentMin();
    Vector2 position = current;
    for (int axis = 0; axis < 2; ++axis) {
      float& v = At(velocity_, axis);
      if (!(axis == 0 ? horizontal : vertical)) {
        v = 0;
        continue;
      }
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        const float smooth = inertia ? elasticity * 3.0f : elasticity;
        At(position, axis) = SmoothDamp(At(current, axis), At(current, axis) + At(offset, axis), v, smooth, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        At(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - current);
    Shift(position - current);
  }
  const Vector2 now = ContentMin();
  if (dragging_ && inertia && dt > 0 && havePrev_) {
    const Vector2 newVelocity = (now - prevContentMin_) / dt;
    const float k = Mathf::Clamp01(dt * 10.0f);
    velocity_ = velocity_ + (newVelocity - velocity_) * k;
  }
  prevContentMin_ = now;
  havePrev_ = true;
  const Vector2 n = NormalizedPosition();
  if (!haveNormalized_ || std::fabs(n.x - lastNormalized_.x) > 1e-5f || std::fabs(n.y - lastNormalized_.y) > 1e-5f) {
    const bool first = !haveNormalized_;
    lastNormalized_ = n;
    haveNormalized_ = true;
    if (!first) onValueChanged.Invoke(n);
  }
}

}  // namespace eng
