#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class RectTransform;

// A scroll view: the content rectangle moves inside the viewport (by default
// this object's rectangle; give the viewport a Mask to clip) when dragged,
// keeps moving with inertia after the release and slows down by
// decelerationRate per second. Elastic movement lets the content go past its
// edges while dragged and springs back; Clamped never lets it; Unrestricted
// does not care.
//
// normalizedPosition is (0,0) when the content's lower-left corner is at the
// viewport's lower-left and (1,1) at the upper-right: vertically 0 is the
// bottom of the content and 1 its top. Setting it moves the content at once,
// without clamping, and stops any inertia (the caller takes over, e.g. to
// snap to a section).
//
// onBeginDrag / onEndDrag run when the player starts and stops dragging the
// view (after the drag threshold); onValueChanged runs in the frame step in
// which the normalized position changed (by dragging, inertia or code).
// Movement is advanced in this component's Update with the frame time.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second

  UIEvent<Vector2> onValueChanged;
  UIEvent<> onBeginDrag;
  UIEvent<> onEndDrag;

  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);

  // Canvas units per second.
  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 Size() const { return max - min; }
  };
  RectTransform* View() const;
  bool Ready() const;
  // Viewport and content in canvas units; the content at least as large as
  // the view (placed by its pivot), as the movement rules see it.
  void GetBounds(Bounds& view, Bounds& contentBounds) const;
  // How far the content must move (canvas units) to be back in bounds if it
  // were shifted by delta.
  Vector2 CalculateOffset(Vector2 delta) const;
  // Moves the content by a canvas-space shift.
  void Shift(Vector2 delta);
  Vector2 ContentMin() const;
  float AxisNormalized(int axis) const;
  void SetAxisNormalized(int axis, float value);

  bool dragging_ = false;
  Vector2 velocity_{};
  Vector2 pointerStart_{};
  Vector2 contentStart_{};
  Vector2 prevContentMin_{};
  bool havePrev_ = false;
  Vector2 lastNormalized_{-1, -1};
  bool haveNormalized_ = false;
};

}  // namespace eng
