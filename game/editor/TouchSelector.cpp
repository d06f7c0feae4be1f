/*
 * Turns the primary button's press, hold and release into calls on the marker, and destroys what a
 * 3D ray cast on the press hits. Without a marker nothing runs, the ray included.
 */
#include "game/editor/TouchSelector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit3D.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray3D.h"
#include "game/editor/TouchPoint.h"

void TouchSelector::Update() {
  TouchPoint* point = touchPoint.Get();
  if (!point) return;
  if (eng::Input::GetMouseButtonDown(0)) {
    point->Show();
    if (const eng::Camera* cam = eng::Camera::Main()) {
      eng::RaycastHit3D hit;
      if (eng::Physics::Raycast(cam->ScreenPointToRay(eng::Input::MousePosition()), 1e6f, hit) && hit.gameObject)
        eng::Runtime::Current().Destroy(hit.gameObject);
    }
  }
  if (eng::Input::GetMouseButtonUp(0) && point->isShow) point->Hide();
  // Runs after Show, so the marker is placed in the very frame of the press.
  if (eng::Input::GetMouseButton(0)) point->SetPosition();
}
