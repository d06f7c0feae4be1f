#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class Canvas;
class GameObject;

// The layout rectangle of a widget, next to the object's Transform (whose
// hierarchy is the widget tree; its local scale scales the widget about its
// pivot, position and rotation are not used by layout).
//
// Units are reference pixels of the canvas; anchors and pivot are normalized
// with (0,0) the bottom-left and (1,1) the top-right corner of the parent's
// rectangle, and y grows upwards (anchoredPosition.y > 0 moves up). The
// rectangle follows its anchors when the parent changes size, so a widget
// anchored to a corner keeps to that corner on every screen aspect.
//
// The placement is computed on demand and cached; the cache is checked
// against the fields, the parent's placement and the canvas size on every
// read, so plain field writes take effect at the next read.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  // Position of the pivot relative to the anchors' reference point.
  Vector2 anchoredPosition{};
  // Size minus the size of the anchor rectangle (the plain size for point anchors).
  Vector2 sizeDelta{100.0f, 100.0f};

  // The object's RectTransform, added if missing.
  static RectTransform* Of(GameObject* obj);

  // Corner offsets from the anchor rectangle (lower-left and upper-right).
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Anchors at the parent's corners, edges inset by these amounts.
  void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Point anchors and pivot at the same normalized spot, e.g. (1,1) for the
  // top-right corner, with this position and size.
  void Place(Vector2 anchorAndPivot, Vector2 position, Vector2 size);
  // Changes the size along one axis (0 x, 1 y) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // Rectangle in own units relative to the pivot (x, y = lower-left corner).
  Rect LocalRect() const;
  Vector2 Size() const;
  // Rectangle in canvas units (y up, origin at the canvas' lower-left corner),
  // scales of this widget and its ancestors applied.
  Rect CanvasRect() const;
  // Rectangle in screen pixels (origin top-left, y down).
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vector2 screenPx) const;
  // Screen pixels per canvas unit of the enclosing canvas.
  float CanvasScale() const;
  // Scale from this widget's parent units to canvas units (parents' local scales).
  Vector2 ParentScale() const;
  // Screen pixels to canvas units and back.
  Vector2 ScreenToCanvas(Vector2 screenPx) const;
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;

  // The root canvas of this widget, null when there is none.
  Canvas* RootCanvas() const;
  RectTransform* ParentRect() const;

  // Draw order among siblings: children draw in child order, later on top.
  void SetAsLastSibling();
  void SetAsFirstSibling();

  // Changes whenever the computed placement changes.
  uint64_t Version() const;

 private:
  struct Key {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, localScale;
    const RectTransform* parent = nullptr;
    uint64_t parentVersion = 0;
    Vector2 rootSize;
    float canvasScale = 0;
    float screenHeight = 0;
    bool operator==(const Key&) const = default;
  };
  struct Placement {
    Vector2 origin;     // the pivot, in canvas units
    Vector2 scale{1, 1};  // own units to canvas units
    Vector2 size;       // own units
    float canvasScale = 1;
    float screenHeight = 0;
  };
  const Placement& Validate() const;
  RectTransform* FindParentRect() const;
  // The object's own Canvas (what a root widget measures itself by).
  const Canvas* OwnCanvas() const;

  mutable Key key_{};
  mutable Placement placement_{};
  mutable uint64_t version_ = 0;
  mutable bool valid_ = false;
  mutable const void* cachedParentTransform_ = nullptr;
  mutable Ref<RectTransform> cachedParent_;
  mutable Ref<Canvas> cachedCanvas_;
  mutable uint64_t canvasStamp_ = 0;
  mutable bool canvasLooked_ = false;
};

}  // namespace eng
