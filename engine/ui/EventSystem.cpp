/*
 * Turns each frame's touches and mouse state into press, drag, release and click calls on
 * components that implement the handler interfaces. Process gathers the input through Samples,
 * advances one Pointer record per finger id with Press, Move and Release, and ends with
 * ProcessWorld for scene objects. RaycastUI finds the widget under a point, FindHandler climbs
 * from it to the nearest object that handles the event, and Send makes the calls. Targets are held
 * as Ref and read again before use, because handlers run in between and may change the scene.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

// Enabled systems, oldest first; Current reads it from the back.
std::vector<EventSystem*>& Registry() {
  static std::vector<EventSystem*> systems;
  return systems;
}

bool Usable(const Component* c) { return c && !c->IsDestroying() && c->IsActiveAndEnabled(); }

// Depth first, with children before the object's own graphics and both walked backwards, so the
// deepest and latest match wins. An enabled group with blocksRaycasts off drops the object and its
// whole subtree.
GameObject* HitNode(GameObject* go, Vector2 p) {
  if (!go->ActiveSelf() || go->IsDestroying()) return nullptr;
  bool clipped = false;
  for (const auto& c : go->Components()) {
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->Enabled() && !g->blocksRaycasts) return nullptr;
    if (auto* m = dynamic_cast<Mask*>(c.get()); m && m->Enabled())
      if (const auto* rt = go->GetComponent<RectTransform>(); rt && !rt->ContainsScreenPoint(p)) clipped = true;
  }
  // A point outside the Mask's rectangle rules out only the children; the object's own graphics
  // are still tested below.
  if (!clipped) {
    const auto& children = go->transform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (GameObject* hit = HitNode((*it)->gameObject(), p)) return hit;
  }
  const auto& comps = go->Components();
  for (auto it = comps.rbegin(); it != comps.rend(); ++it)
    if (auto* g = dynamic_cast<Graphic*>(it->get()); g && g->raycastTarget && g->Enabled() && !g->IsDestroying())
      if (g->Raycast(p)) return go;
  return nullptr;
}

// The nearest object from `obj` up whose active components implement T.
template <class T>
GameObject* FindHandler(GameObject* obj) {
  // Starts at obj itself, so a hit on a label inside a button resolves to the button when the
  // label has no handler. A null obj gives null.
  for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->Parent())
    for (const auto& c : t->gameObject()->Components())
      if (Usable(c.get()) && dynamic_cast<T*>(c.get())) return t->gameObject();
  return nullptr;
}

// Calls fn on every active component of obj implementing T.
template <class T>
void Send(GameObject* obj, const std::function<void(T&)>& fn) {
  if (!obj || obj->IsDestroying()) return;
  // Collected before calling, since a handler may add or remove components and upset a walk over
  // Components(). Each target is checked again before its turn, as an earlier handler may have
  // disabled or destroyed it.
  std::vector<Ref<Component>> targets;
  for (const auto& c : obj->Components())
    if (Usable(c.get()) && dynamic_cast<T*>(c.get())) targets.emplace_back(c.get());
  for (auto& r : targets)
    if (Component* c = r.Get(); Usable(c)) fn(*dynamic_cast<T*>(c));
}

}  // namespace

EventSystem::~EventSystem() {
  auto& reg = Registry();
  reg.erase(std::remove(reg.begin(), reg.end(), this), reg.end());
}

EventSystem* EventSystem::Current() {
  auto& reg = Registry();
  for (auto it = reg.rbegin(); it != reg.rend(); ++it)
    if (Usable(*it)) return *it;
  return nullptr;
}

void EventSystem::OnEnable() {
  auto& reg = Registry();
  // Removing first keeps one entry per system and moves a re-enabled one to the back, where it
  // counts as newest.
  reg.erase(std::remove(reg.begin(), reg.end(), this), reg.end());
  reg.push_back(this);
}

void EventSystem::OnDisable() {
  auto& reg = Registry();
  reg.erase(std::remove(reg.begin(), reg.end(), this), reg.end());
  // Quietly: when a scene is torn down the selected object may be going too.
  selected_ = nullptr;
  // Dropped without Release, so no pointer-up or end-drag is sent. A finger still down is then
  // ignored until it begins a new touch.
  pointers_.clear();
  worldTarget_ = nullptr;
}

void EventSystem::Update() { Process(); }

GameObject* EventSystem::RaycastUI(Vector2 screenPx) {
  for (Canvas* c : Canvas::HitOrder()) {
    // Layout runs before the test so that hits use up-to-date rectangles.
    Canvas::RefreshLayout(c->gameObject());
    if (GameObject* hit = HitNode(c->gameObject(), screenPx)) return hit;
  }
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject() const { return RaycastUI(Input::MousePosition()) != nullptr; }

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  for (int i = 0; i < Input::TouchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    if (t.fingerId == pointerId) return RaycastUI(t.position) != nullptr;
  }
  // Reached only when no touch has this id; another id without a touch is over nothing.
  if (pointerId == -1) return IsPointerOverGameObject();
  return false;
}

void EventSystem::SetSelectedGameObject(GameObject* obj) {
  GameObject* old = selected_.Get();
  if (old == obj) return;
  // Stored before the handlers run, so they already see the new selection. If OnDeselect selects
  // something else, the check below skips OnSelect for obj.
  selected_ = obj;
  if (old) Send<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
  if (obj && selected_.Get() == obj) Send<ISelectHandler>(obj, [](ISelectHandler& h) { h.OnSelect(); });
}

const EventSystem::Pointer* EventSystem::FindPointer(int id) const {
  for (const Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

GameObject* EventSystem::PressTarget(int pointerId) const {
  const Pointer* p = FindPointer(pointerId);
  return p ? p->press.Get() : nullptr;
}

bool EventSystem::IsDragging(int pointerId) const {
  const Pointer* p = FindPointer(pointerId);
  return p && p->dragging;
}

// At 320 dpi the default of 10 becomes 20 pixels; below 160 dpi it stays at 10.
float EventSystem::DragThresholdPixels() const { return dragThreshold * std::max(1.0f, Screen::Dpi() / 160.0f); }

PointerEventData EventSystem::EventFor(const Pointer& p) const {
  PointerEventData e;
  e.pointerId = p.id;
  e.position = p.position;
  e.delta = p.delta;
  e.pressPosition = p.pressPosition;
  e.pressTarget = p.press.Get();
  e.dragTarget = p.drag.Get();
  e.dragging = p.dragging;
  return e;
}

std::vector<EventSystem::PointerSample> EventSystem::Samples() {
  std::vector<PointerSample> out;
  for (int i = 0; i < Input::TouchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    // Held is the default, covering every touch phase not named below.
    int phase = 1;
    if (t.phase == TouchPhase::Began) phase = 0;
    if (t.phase == TouchPhase::Ended) phase = 2;
    if (t.phase == TouchPhase::Canceled) phase = 3;
    out.push_back({t.fingerId, t.position, phase});
  }
  // The input module normally shows the mouse as a touch; when it does not,
  // the left button is a pointer of its own.
  const InputSystem* input = Runtime::HasCurrent() ? Runtime::Current().GetSystem<InputSystem>() : nullptr;
  if (input && !input->State().mouseAsTouch) {
    const Vector2 pos = Input::MousePosition();
    // Down and up are asked before held, so the frame of a change reports the change.
    if (Input::GetMouseButtonDown(0))
      out.push_back({InputState::kMouseFingerId, pos, 0});
    else if (Input::GetMouseButtonUp(0))
      out.push_back({InputState::kMouseFingerId, pos, 2});
    else if (Input::GetMouseButton(0))
      out.push_back({InputState::kMouseFingerId, pos, 1});
  }
  return out;
}

void EventSystem::Process() {
  if (!Runtime::HasCurrent()) return;
  const long frame = Runtime::Current().FrameCount();
  if (frame == processedFrame_) return;
  // Marked before any handler runs, so a nested call to Process returns at once.
  processedFrame_ = frame;

  for (Pointer& p : pointers_) p.seen = false;
  for (const PointerSample& s : Samples()) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == s.id; });
    if (s.phase == 0) {
      if (it != pointers_.end()) {  // a press we never saw end
        // Canceled: the old press gets its pointer-up and end-drag but no click.
        Release(*it, true);
        pointers_.erase(it);
      }
      Pointer p;
      p.id = s.id;
      p.pressPosition = p.position = s.position;
      p.seen = true;
      pointers_.push_back(p);
      Press(pointers_.back());
      continue;
    }
    if (it == pointers_.end()) continue;  // pressed before this event system existed
    it->seen = true;
    // Moves before releasing, so the last stretch still counts: a touch that ends 30 pixels away
    // in one step at 160 dpi is no click.
    Move(*it, s.position);
    if (s.phase >= 2) {
      Release(*it, s.phase == 3);
      // Keeps the sweep below from releasing this pointer a second time; it is erased after that.
      it->done = true;
    }
  }
  // Pointers that vanished without an end (input reset, scene switch) cancel.
  for (Pointer& p : pointers_)
    if (!p.seen && !p.done) Release(p, true);
  pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return !p.seen || p.done; }),
                  pointers_.end());

  ProcessWorld();
}

void EventSystem::Press(Pointer& p) {
  GameObject* hit = RaycastUI(p.position);
  // Focus moves before pointer-down is sent. Pressing where nothing selectable is found clears the
  // selection.
  SetSelectedGameObject(FindHandler<ISelectHandler>(hit));
  PointerEventData e = EventFor(p);
  GameObject* down = FindHandler<IPointerDownHandler>(hit);
  // Falls back to a click handler so that widgets which only take clicks can be pressed. The drag
  // owner is looked up separately: a button in a scroll view gives press = button, drag = scroll
  // view.
  p.press = down ? down : FindHandler<IPointerClickHandler>(hit);
  p.drag = FindHandler<IDragHandler>(hit);
  // The event was built before these targets were known, so they are filled in here.
  e.pressTarget = p.press.Get();
  e.dragTarget = p.drag.Get();
  if (down) Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  if (GameObject* d = p.drag.Get()) Send<IDragHandler>(d, [&](IDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::Move(Pointer& p, Vector2 position) {
  p.delta = position - p.position;
  p.position = position;
  // Measured from the press position, not per frame: steps of 4 pixels in one direction reach 4,
  // 8, then 12 and cross a threshold of 10 on the third.
  if (!p.dragging && Vector2::Distance(p.position, p.pressPosition) >= DragThresholdPixels()) {
    // Moved too far for a click, whether or not something takes the drag.
    p.eligibleForClick = false;
    if (GameObject* d = p.drag.Get()) {
      // Set before the event is built so that it reports dragging; its pressTarget still names the
      // object let go below.
      p.dragging = true;
      PointerEventData e = EventFor(p);
      Send<IBeginDragHandler>(d, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
      // The drag owner takes the pointer: a pressed button inside a scroll
      // view lets go.
      if (GameObject* pressed = p.press.Get(); pressed && pressed != d) {
        Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        // With no press target left, Release sends neither a second pointer-up nor a click.
        p.press = nullptr;
      }
    }
  }
  // Also runs in the frame the drag begins, so OnBeginDrag is followed by OnDrag at once. A
  // pointer at rest sends nothing.
  if (p.dragging && (p.delta.x != 0 || p.delta.y != 0))
    if (GameObject* d = p.drag.Get()) {
      PointerEventData e = EventFor(p);
      Send<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

void EventSystem::Release(Pointer& p, bool canceled) {
  // Taken before the fields are cleared, so every handler below sees the targets and the dragging
  // state as they were.
  PointerEventData e = EventFor(p);
  if (GameObject* pressed = p.press.Get()) {
    Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // A click needs the release point to resolve to the pressed object again: pressing a button's
    // label and releasing on its icon clicks, releasing beside the button does not.
    if (!canceled && p.eligibleForClick && FindHandler<IPointerClickHandler>(RaycastUI(p.position)) == pressed)
      Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  }
  if (p.dragging)
    if (GameObject* d = p.drag.Get()) Send<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  p.press = nullptr;
  p.drag = nullptr;
  p.dragging = false;
}

void EventSystem::ProcessWorld() {
  if (!worldPointerEvents) {
    worldTarget_ = nullptr;
    return;
  }
  if (!PointerEvents::HasWorldPicker() && !warnedNoPicker_) {
    Log::Warning("EventSystem: world pointer events are on but no world picker is installed");
    warnedNoPicker_ = true;
  }
  const Vector2 mouse = Input::MousePosition();
  PointerEventData e;
  e.pointerId = -1;
  e.position = mouse;
  // Zero in the first held frame, so a jump to the press point is not taken for movement.
  e.delta = mouseHeld_ ? mouse - lastMouse_ : Vector2{};
  const Camera* cam = Camera::Main();
  if (cam) {
    Vector3 w = cam->ScreenToWorldPoint(mouse);
    e.worldPosition = {w.x, w.y};
  }
  // what: 0 pressed, 1 held, 2 released. It fills the shared event, so worldPressPosition_ must be
  // set before the first send.
  auto send = [&](GameObject* go, int what) {
    e.pressTarget = go;
    e.pressPosition = worldPressPosition_;
    Send<IPointerHandler>(go, [&](IPointerHandler& h) {
      if (what == 0) h.OnPointerDown(e);
      if (what == 1) h.OnDrag(e);
      if (what == 2) h.OnPointerUp(e);
    });
  };
  // A new press needs a camera, no current target and no widget under the pointer. The target then
  // keeps the pointer until release, even over the interface, and gets OnDrag in each later held
  // frame, moved or not.
  if (Input::GetMouseButtonDown(0) && !worldTarget_) {
    if (cam && !IsPointerOverGameObject())
      if (GameObject* go = PointerEvents::Pick(e.worldPosition)) {
        worldTarget_ = go;
        worldPressPosition_ = mouse;
        send(go, 0);
      }
  } else if (GameObject* go = worldTarget_.Get(); go && Input::GetMouseButton(0)) {
    send(go, 1);
  }
  // Not part of the chain above, so a press already released in the same frame gets both down and
  // up. Testing the held state also ends a press whose up event was never reported.
  if (GameObject* go = worldTarget_.Get(); go && !Input::GetMouseButton(0)) {
    send(go, 2);
    worldTarget_ = nullptr;
  }
  mouseHeld_ = Input::GetMouseButton(0);
  lastMouse_ = mouse;
}

}  // namespace eng
