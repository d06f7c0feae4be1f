/*
 * Takes an object over for editing and converts its placement to and from a record entry. Loading
 * from the item has to come first, because that is where a target handle is made; loading from an
 * entry and reading one back skip the target when there is none. A press stores the grab offset
 * and selects through the panel, a drag uses that offset or leaves the movement to the grid, and
 * the release turns the whole gesture into one history step.
 */
#include "game/editor/LevelObjectController.h"

#include <algorithm>
#include <typeinfo>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/editor/GridObject.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/ObjectControlPanel.h"
#include "game/editor/TargetController.h"
#include "game/objects/Door.h"
#include "game/objects/FlyingTrap.h"
#include "game/objects/Item.h"
#include "game/objects/MovingTrap.h"
#include "game/objects/Treasure.h"

namespace {

// With no current event system the pointer counts as being off the interface, so presses still
// reach the objects.
bool OverInterface() {
  eng::EventSystem* es = eng::EventSystem::Current();
  return es && es->IsPointerOverGameObject();
}

// A finger needs about a cell to press on a phone.
constexpr float kMinPress = 0.72f;

// The object's pictures in its own axes, grown to at least a cell: the area
// a finger can press. False when it has no picture.
bool PressArea(eng::GameObject& obj, eng::Vector2& size, eng::Vector2& centre) {
  eng::Transform& t = obj.transform();
  bool any = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (eng::SpriteRenderer* r : obj.GetComponentsInChildren<eng::SpriteRenderer>(true)) {
    if (!r->GetSprite().IsSet() && !r->HasSizeOverride()) continue;
    eng::Rect b = r->WorldBounds();
    // The corners are converted to the object's axes before the minimum and maximum are taken,
    // because a mirrored object (negative scale) swaps which corner is the smaller one.
    for (eng::Vector3 corner : {eng::Vector3{b.x, b.y, 0}, eng::Vector3{b.x + b.width, b.y + b.height, 0}}) {
      eng::Vector3 p = t.InverseTransformPoint({corner.x, corner.y, t.Position().z});
      if (!any) {
        minX = maxX = p.x;
        minY = maxY = p.y;
        any = true;
      }
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  if (!any) return false;
  centre = {(minX + maxX) / 2, (minY + maxY) / 2};
  // The minimum applies in the object's own units, before its scale: a picture 0.2 wide and 1.5
  // high gives 0.72 by 1.5, still centred on the picture.
  size = {std::max(maxX - minX, kMinPress), std::max(maxY - minY, kMinPress)};
  return true;
}

void CoverPictures(eng::GameObject& obj, eng::BoxCollider2D& box) {
  eng::Vector2 size, centre;
  if (!PressArea(obj, size, centre)) return;  // keeps the collider's own default
  box.SetSize(size);
  box.SetOffset(centre);
}

// An object's own box may be much smaller than its picture (a spike's
// deadly strip): a child press area, which the editor's picking counts for
// the object, lets a finger take it anywhere on its picture. The object's
// own collider stays as it is.
void AddPressArea(eng::GameObject& obj, const eng::BoxCollider2D& own) {
  eng::Vector2 size, centre;
  if (!PressArea(obj, size, centre)) return;
  eng::Vector2 s = own.Size(), o = own.Offset();
  // All four edges must lie inside the object's own box. A 1 by 1 box at the origin spans -0.5 to
  // 0.5, so a 0.72 square centred at x 0.1 ends at 0.46 and needs no extra area; centred at x 0.2
  // it ends at 0.56 and gets one.
  bool covered = o.x - s.x / 2 <= centre.x - size.x / 2 && o.x + s.x / 2 >= centre.x + size.x / 2 &&
                 o.y - s.y / 2 <= centre.y - size.y / 2 && o.y + s.y / 2 >= centre.y + size.y / 2;
  if (covered) return;
  eng::GameObject* area = obj.scene()->CreateObject("PressArea");
  area->layer = obj.layer;
  area->transform().SetParent(&obj.transform(), false);
  auto* box = area->AddComponent<eng::BoxCollider2D>();
  box->SetTrigger(true);
  box->SetSize(size);
  box->SetOffset(centre);
}

}  // namespace

void LevelObjectController::Load(Item* item) {
  if (!item) return;
  eng::GameObject& obj = *gameObject();
  path = item->path;
  // typeid compares the exact class, so a class derived from Treasure or Door would stay
  // removable, and one derived from a moving hazard would get no target handle.
  const std::type_info& kind = typeid(*item);
  if (kind == typeid(Treasure) || kind == typeid(Door)) isRemovable = false;
  if (auto* own = obj.GetComponent<eng::BoxCollider2D>()) {
    AddPressArea(obj, *own);
  } else {
    auto* box = obj.AddComponent<eng::BoxCollider2D>();
    box->SetTrigger(true);
    CoverPictures(obj, *box);
  }
  // Simulation is switched off first, so the body stops acting on the object whenever the removal
  // itself takes effect.
  if (auto* rb = obj.GetComponent<eng::Rigidbody2D>()) {
    rb->SetSimulated(false);
    eng::Runtime::Current().Destroy(rb);
  }
  if (kind == typeid(FlyingTrap) || kind == typeid(MovingTrap)) {
    LevelEditor* editor = LevelEditor::instance.Get();
    eng::GameObject* handle = editor && editor->targetPrefab.IsSet()
                                  ? eng::Runtime::Current().Instantiate(editor->targetPrefab)
                                  : nullptr;
    if (TargetController* tc = handle ? handle->GetComponent<TargetController>() : nullptr) {
      target = tc;
      tc->SetOriginTransform(&obj.transform());
      handle->transform().SetParent(&obj.transform(), true);
      if (kind == typeid(FlyingTrap)) {
        tc->isFlying = true;
        isShowFlyingMode = true;
      }
    }
  }
}

// Call this after the item has been loaded: without a target handle the entry's target and moving
// mode are ignored.
void LevelObjectController::Load(const LevelObjectData& data) {
  eng::Transform& t = gameObject()->transform();
  path = data.path;
  t.SetPosition(data.pos);
  t.SetLocalScale(data.scale);
  t.SetEulerAngles(data.rot);
  if (TargetController* tc = target.Get()) {
    // The record holds the offset times the vertical scale; putting it back
    // divided keeps the path where it was through any number of saves.
    eng::Vector3 offset = data.scale.y != 0 ? data.target / data.scale.y : data.target;
    // With target y 4 and vertical scale 2 the handle sits at offset 2, and saving multiplies back
    // to 4. A vertical scale of zero cannot be divided by, so the target is then used as the
    // offset unchanged.
    tc->SetPosition(offset);
    tc->movingMode = data.movingMode;
    loadedTarget_ = data.target;
    loadedOffset_ = offset;
    loadedScaleY_ = data.scale.y;
    hasLoadedTarget_ = true;
  }
}

LevelObjectData LevelObjectController::GetObjectData() const {
  const eng::Transform& t = gameObject()->transform();
  LevelObjectData d;
  d.path = path;
  d.pos = t.Position();
  d.rot = t.EulerAngles();
  d.scale = t.LocalScale();
  if (TargetController* tc = target.Get()) {
    eng::Vector3 offset = tc->gameObject()->transform().LocalPosition();
    // Dividing and multiplying again can round, so an unmoved handle returns the stored target
    // instead. This also keeps a target loaded with vertical scale 0, which the product would turn
    // into zero. Moving the handle or changing the vertical scale leads to the computed value.
    if (hasLoadedTarget_ && offset == loadedOffset_ && d.scale.y == loadedScaleY_)
      d.target = loadedTarget_;  // untouched: exactly what was loaded
    else
      d.target = offset * d.scale.y;
    d.movingMode = tc->movingMode;
  }
  return d;
}

void LevelObjectController::Tint(eng::Color c) {
  for (eng::SpriteRenderer* r : gameObject()->GetComponentsInChildren<eng::SpriteRenderer>(true)) r->SetColor(c);
}

void LevelObjectController::Select() { Tint({0, 1, 1, 1}); }

// The editor's selection is cleared without checking that it is this object, so deselect the old
// object before storing a new one. The tint goes to plain white, not to a remembered colour.
void LevelObjectController::DeSelect() {
  if (LevelEditor* editor = LevelEditor::instance.Get()) editor->selectedObject = nullptr;
  Tint({1, 1, 1, 1});
}

void LevelObjectController::Start() {
  if (auto* anim = gameObject()->GetComponent<eng::Animator>()) anim->SetEnabled(false);
}

void LevelObjectController::OnPointerDown(eng::PointerEventData& e) {
  if (OverInterface()) return;
  eng::Vector3 p = gameObject()->transform().Position();
  // Keeps the grabbed point under the pointer: an object at x 5 pressed at 5.3 stores -0.3, and
  // dragging to 7.3 puts it at 7 instead of jumping to the pointer.
  positionOffset = {p.x - e.worldPosition.x, p.y - e.worldPosition.y, 0};
  moved_ = false;
  if (ObjectControlPanel* panel = ObjectControlPanel::instance.Get()) panel->Select(this);
}

void LevelObjectController::OnDrag(eng::PointerEventData& e) {
  if (OverInterface()) return;
  // A brick follows its grid cell by cell instead (GridObject).
  if (gameObject()->GetComponent<GridObject>()) {
    // The flag is set although nothing moves here, so that the release still records a step for a
    // brick.
    moved_ = true;
    return;
  }
  eng::Transform& t = gameObject()->transform();
  eng::Vector3 p = t.Position();
  t.SetPosition({e.worldPosition.x + positionOffset.x, e.worldPosition.y + positionOffset.y, p.z});
  moved_ = true;
}

// A press without a drag records nothing. The interface is not checked here, so a drag that ends
// over a panel still gets its step.
void LevelObjectController::OnPointerUp(eng::PointerEventData&) {
  if (!moved_) return;
  moved_ = false;
  if (LevelEditor* editor = LevelEditor::instance.Get()) editor->RecordStep();
}
