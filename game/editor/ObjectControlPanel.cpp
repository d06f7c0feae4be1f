/*
 * Carries out the panel's buttons on the selected object. Select fills activeObject, and the edit
 * methods read it back and return when it is empty. An edit that goes through ends with Recorded,
 * which tells the editor that a step was made. Update refreshes the scale text and the panel's
 * place from the object itself, so the edits touch neither.
 */
#include "game/editor/ObjectControlPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelObjectController.h"
#include "game/editor/ScaleBox.h"
#include "game/editor/TargetController.h"

namespace {

// Call it after the change is made. Select and SetMovingMode leave it out, so choosing an object
// records no step.
void Recorded() {
  if (LevelEditor* editor = LevelEditor::instance.Get()) editor->RecordStep();
}

}  // namespace

void ObjectControlPanel::Show(bool show) { gameObject()->SetActive(show); }

bool ObjectControlPanel::IsShown() const { return gameObject()->ActiveSelf(); }

void ObjectControlPanel::Select(LevelObjectController* obj) {
  if (!obj) return;
  // Selecting the selected object again works as a toggle: it is deselected and the panel hides.
  if (activeObject.Get() == obj) {
    activeObject = nullptr;
    obj->DeSelect();
    Show(false);
    return;
  }
  if (LevelObjectController* previous = activeObject.Get()) previous->DeSelect();
  activeObject = obj;
  obj->Select();
  Show(true);
  if (eng::Button* b = movingMode.Get()) {
    b->gameObject()->SetActive(obj->isShowFlyingMode);
    // Passing the handle its own mode changes nothing on it; the call is there to bring the
    // button's picture in line with this object.
    if (obj->isShowFlyingMode)
      if (TargetController* t = obj->target.Get()) SetMovingMode(obj, t->movingMode);
  }
  // Run at once, so the panel does not show the previous object's scale and place until the next
  // update.
  Update();
}

void ObjectControlPanel::SetMovingMode(LevelObjectController* obj, MovingMode mode) {
  if (!obj) return;
  if (TargetController* t = obj->target.Get()) t->movingMode = mode;
  if (eng::Image* img = movingButtonState.Get()) img->SetSprite(mode == MovingMode::CIRCULAR ? circle : straight);
}

void ObjectControlPanel::SwitchMovingMode() {
  eng::Log::Info("Switch moving mode");
  LevelObjectController* obj = activeObject.Get();
  TargetController* t = obj ? obj->target.Get() : nullptr;
  if (!t) return;
  if (t->movingMode == MovingMode::CIRCULAR) {
    SetMovingMode(obj, MovingMode::STRAIGHT);
  } else {
    eng::Log::Info("Switch moving mode STRAIGHT");
    SetMovingMode(obj, MovingMode::CIRCULAR);
  }
  Recorded();
}

void ObjectControlPanel::IncreaseScale(float v) {
  LevelObjectController* obj = activeObject.Get();
  if (!obj) return;
  eng::Transform& t = obj->gameObject()->transform();
  // The x scale stands for all three axes. With the default bounds, 1.9 + 0.2 gives 2.1 and is
  // held at 2.0.
  float s = t.LocalScale().x + v;
  if (s > maxScale) s = maxScale;
  if (s < minScale) s = minScale;
  t.SetLocalScale({s, s, s});
  Recorded();
}

void ObjectControlPanel::Rotate(float angle) {
  LevelObjectController* obj = activeObject.Get();
  if (!obj) return;
  eng::Transform& t = obj->gameObject()->transform();
  eng::Vector3 e = t.EulerAngles();
  t.SetEulerAngles({e.x, e.y, e.z + angle});
  Recorded();
}

void ObjectControlPanel::Flip() {
  LevelObjectController* obj = activeObject.Get();
  if (!obj) return;
  eng::Transform& t = obj->gameObject()->transform();
  eng::Vector3 e = t.EulerAngles();
  // The flip is a half turn about y, not a negative scale, which IncreaseScale would clamp up to
  // minScale.
  t.SetEulerAngles({e.x, e.y + 180.0f, e.z});
  Recorded();
}

void ObjectControlPanel::Remove() {
  LevelObjectController* obj = activeObject.Get();
  if (!obj || !obj->isRemovable) return;
  eng::Runtime::Current().Destroy(obj->gameObject());
  // Emptied here so that Update and the other buttons stop acting on the destroyed object.
  activeObject = nullptr;
  Show(false);
  Recorded();
}

void ObjectControlPanel::Update() {
  LevelObjectController* obj = activeObject.Get();
  if (!obj) return;
  if (eng::Text* t = scale.Get()) t->SetText(ScaleBox::Format(obj->gameObject()->transform().LocalScale().x));
  PlaceBesideObject();
}

void ObjectControlPanel::PlaceBesideObject() {
  LevelObjectController* obj = activeObject.Get();
  eng::RectTransform* rect = panel.Get();
  const eng::Camera* cam = eng::Camera::Main();
  if (!obj || !rect || !cam) return;
  eng::RectTransform* parent = rect->ParentRect();
  if (!parent) return;
  // The object's area on the screen, its handle included, in canvas units.
  bool any = false;
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (eng::SpriteRenderer* r : obj->gameObject()->GetComponentsInChildren<eng::SpriteRenderer>()) {
    eng::Rect b = r->WorldBounds();
    // Two opposite corners are enough for an upright box seen by an unrotated camera; the min and
    // max below accept them in either order.
    for (eng::Vector3 w : {eng::Vector3{b.x, b.y, 0}, eng::Vector3{b.x + b.width, b.y + b.height, 0}}) {
      eng::Vector2 c = rect->ScreenToCanvas(cam->WorldToScreenPoint(w));
      // The first corner seeds the bounds; starting from zero would stretch the area to the canvas
      // origin.
      if (!any) {
        minX = maxX = c.x;
        minY = maxY = c.y;
        any = true;
      }
      minX = std::min(minX, c.x);
      maxX = std::max(maxX, c.x);
      minY = std::min(minY, c.y);
      maxY = std::max(maxY, c.y);
    }
  }
  if (!any) return;
  const eng::Rect area = parent->CanvasRect();
  const eng::Vector2 size = rect->Size();
  constexpr float kGap = 16;
  constexpr float kTopBand = 100;  // the tool bar
  // Above the object if it fits below the tool bar, else beside it, else
  // below it.
  float cx = (minX + maxX) / 2;
  float y;
  const float top = area.y + area.height - kTopBand;
  const float midY = std::clamp((minY + maxY) / 2, area.y + size.y / 2, top - size.y / 2);
  // With top at 500 and a panel 100 high, an object reaching 380 needs 380 + 16 + 100 = 496, so
  // the panel goes above, centred at 446. At 390 it would need 506, and the sides are tried, right
  // before left.
  if (maxY + kGap + size.y <= top) {
    y = maxY + kGap + size.y / 2;
  } else if (maxX + kGap + size.x <= area.x + area.width) {
    y = midY;
    cx = maxX + kGap + size.x / 2;
  } else if (minX - kGap - size.x >= area.x) {
    y = midY;
    cx = minX - kGap - size.x / 2;
  } else {
    y = minY - kGap - size.y / 2;
  }
  // Matters above and below the object, where the panel is centred on it and could stick out past
  // the canvas side.
  cx = std::clamp(cx, area.x + size.x / 2, area.x + area.width - size.x / 2);
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->pivot = {0.5f, 0.5f};
  // The anchors sit at the parent's lower left corner, so the area's own origin is taken off the
  // centre.
  rect->anchoredPosition = {cx - area.x, y - area.y};
}
