#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace eng {

class GameObject;

// Routes the pointers (every touch, and the mouse) to the widgets of the
// active canvases, keeps the keyboard focus (the selected object), answers
// whether a pointer is over the interface, and, where a scene switches it on,
// delivers the primary pointer's press and drag to scene objects.
//
// One per scene; the newest enabled one is Current(). Pointers are processed
// once per frame: by the UISystem's BeginFrame, right after input (install
// the UISystem after the InputSystem), or, without a UISystem, in this
// component's Update. So button clicks and drags reach their listeners before
// the frame's Update of other components when the UISystem is installed.
//
// Hit tests are computed on demand from the current frame's positions, so
// IsPointerOverGameObject answers correctly in the frame a touch begins.
class EventSystem : public Component {
 public:
  EventSystem() = default;
  ~EventSystem() override;

  static EventSystem* Current();

  // Movement (pixels at 160 dpi, scaled with the screen's dpi) after which a
  // press becomes a drag and no longer clicks.
  float dragThreshold = 10.0f;
  // Deliver the primary pointer to scene objects picked by PointerEvents
  // when it is not over the interface.
  bool worldPointerEvents = false;

  // The mouse (on phones: the primary pointer, which follows the first finger).
  bool IsPointerOverGameObject() const;
  // The touch with this finger id in the current frame (-1: the mouse).
  bool IsPointerOverGameObject(int pointerId) const;
  // The object of the topmost raycast-target widget under a screen point.
  static GameObject* RaycastUI(Vector2 screenPx);

  GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* obj);

  // The object a pointer pressed (null if none) and whether it is dragging.
  GameObject* PressTarget(int pointerId) const;
  bool IsDragging(int pointerId) const;
  float DragThresholdPixels() const;

  // Runs the pointers for this frame; later calls in the same frame do nothing.
  void Process();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Pointer {
    int id = 0;
    Vector2 pressPosition;
    Vector2 position;
    Vector2 delta;
    Ref<GameObject> press;
    Ref<GameObject> drag;
    bool dragging = false;
    bool eligibleForClick = true;
    bool seen = false;
    bool done = false;
  };
  struct PointerSample {
    int id;
    Vector2 position;
    int phase;  // 0 began, 1 held, 2 ended, 3 canceled
  };

  void Press(Pointer& p);
  void Move(Pointer& p, Vector2 position);
  void Release(Pointer& p, bool canceled);
  PointerEventData EventFor(const Pointer& p) const;
  void ProcessWorld();
  std::vector<PointerSample> Samples();
  const Pointer* FindPointer(int id) const;

  std::vector<Pointer> pointers_;
  long processedFrame_ = -1;
  Ref<GameObject> selected_;
  Ref<GameObject> worldTarget_;
  Vector2 worldPressPosition_;
  Vector2 lastMouse_;
  bool mouseHeld_ = false;
  bool warnedNoPicker_ = false;
};

}  // namespace eng
