/*
 * Moves the end handle of a hazard's path and reports finished drags to the editor. Start and
 * SetPosition work in local offsets from the parent, DragTo in world positions measured from
 * originTransform, which must be set first or drags are ignored. The axis is chosen anew on each
 * drag step, so a mode set earlier does not outlast the next one.
 */
#include "game/editor/TargetController.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/editor/LevelEditor.h"

namespace {

// Zero counts as positive, so a pointer exactly on the object still gets a side.
float SignOf(float v) { return v < 0 ? -1.0f : 1.0f; }

std::string VectorText(eng::Vector3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return buf;
}

}  // namespace

void TargetController::Start() {
  eng::Transform& t = gameObject()->transform();
  eng::Vector3 p = t.LocalPosition();
  if (p.Length() < minDistance) {
    // The larger signed coordinate gives way, x on a tie: with 0.8 as the minimum, (0.3, 0.1, 0)
    // becomes (0.8, 0.1, 0).
    if (p.x < p.y)
      t.SetLocalPosition({p.x, minDistance, p.z});
    else
      t.SetLocalPosition({minDistance, p.y, p.z});
  }
}

void TargetController::SetPosition(eng::Vector3 position) {
  eng::Log::Info("Set target position" + VectorText(position));
  mode = std::fabs(position.x) > std::fabs(position.y) ? Mode::Horizontal : Mode::Vertical;
  gameObject()->transform().SetLocalPosition(position);
}

void TargetController::SetOriginTransform(eng::Transform* origin) { originTransform = origin; }

void TargetController::CheckModeSwitch(eng::Vector2 p) {
  if (!isFlying || !originTransform) {
    mode = Mode::Horizontal;
    return;
  }
  eng::Vector3 o = originTransform->Position();
  // Equal distances count as vertical.
  mode = std::fabs(p.x - o.x) > std::fabs(p.y - o.y) ? Mode::Horizontal : Mode::Vertical;
}

void TargetController::DragTo(eng::Vector2 p) {
  if (!originTransform) return;
  const eng::Vector3 o = originTransform->Position();
  eng::Transform& t = gameObject()->transform();
  eng::Vector3 h = t.Position();
  CheckModeSwitch(p);
  // Near the object the handle goes to the side the pointer is on relative
  // to the object (the pointer's own world sign would flip it across the
  // object for anything right of the world's origin).
  if (mode == Mode::Horizontal) {
    h.y = o.y;
    // For an object at x = 5 and a minimum of 0.8, a pointer at 5.3 puts the handle at 5.8, one at
    // 4.9 puts it at 4.2, and one at 7 is followed exactly.
    h.x = std::fabs(o.x - p.x) < minDistance ? o.x + minDistance * SignOf(p.x - o.x) : p.x;
  } else {
    h.x = o.x;
    h.y = std::fabs(o.y - p.y) < minDistance ? o.y + minDistance * SignOf(p.y - o.y) : p.y;
  }
  t.SetPosition(h);
  moved_ = true;
}

void TargetController::OnPointerDown(eng::PointerEventData&) { moved_ = false; }

void TargetController::OnDrag(eng::PointerEventData& e) { DragTo(e.worldPosition); }

void TargetController::OnPointerUp(eng::PointerEventData&) {
  // A press without a drag records no step, and a whole drag records one, on release.
  if (!moved_) return;
  moved_ = false;
  if (LevelEditor* editor = LevelEditor::instance.Get()) editor->RecordStep();
}
