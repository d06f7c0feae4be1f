#pragma once

#include "engine/core/Math.h"

namespace eng {

class GameObject;

// What a pointer notification carries. Positions are screen pixels (origin
// top-left); worldPosition is set for presses delivered to scene objects.
struct PointerEventData {
  int pointerId = 0;  // finger id; -1 for the mouse
  Vector2 position;
  Vector2 delta;          // movement since the previous frame
  Vector2 pressPosition;  // where the press began
  Vector2 worldPosition;  // scene objects only: the pointer on the z = 0 plane
  GameObject* pressTarget = nullptr;
  GameObject* dragTarget = nullptr;
  bool dragging = false;
};

// Pointer notifications, delivered by the EventSystem to every active and
// enabled component of the receiving object that implements them. A press
// goes to the nearest object (the hit widget or an ancestor) with a
// down or click handler; a drag to the nearest one with a drag handler, so a
// drag that starts on a button inside a scroll view moves the scroll view.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};

// A press and release on the same object by the same pointer that did not
// turn into a drag.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};

// Receives the drag of a pointer that pressed on it or a descendant, once
// the pointer moved beyond the drag threshold. OnInitializePotentialDrag
// comes at the press (a scroll view stops its inertia there).
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& /*e*/) {}
  virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

// Keyboard focus (input fields): the EventSystem's selected object changes
// on every press, to the nearest object with this handler or to none.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};

// Scene objects picked under the primary pointer (see PointerEvents): press,
// every frame while held, release. Release comes wherever the pointer is.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual void OnPointerDown(PointerEventData& /*e*/) {}
  virtual void OnDrag(PointerEventData& /*e*/) {}
  virtual void OnPointerUp(PointerEventData& /*e*/) {}
};

}  // namespace eng
