/*
 * Moves a marker with the pointer and remembers, by name, one level object its trigger overlaps.
 * TouchSelector shows, places and hides it; the trigger callbacks hold on to the first object
 * touched until the marker leaves one of that name.
 */
#include "game/editor/TouchPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/editor/LevelObjectController.h"

void TouchPoint::Show() {
  isShow = true;
  gameObject()->SetActive(true);
}

void TouchPoint::Hide() {
  isShow = false;
  gameObject()->SetActive(false);
  eng::Log::Info("Dis");
}

void TouchPoint::SetPosition() {
  const eng::Camera* cam = eng::Camera::Main();
  if (!cam) return;
  eng::Vector2 m = eng::Input::MousePosition();
  gameObject()->transform().SetPosition(cam->ScreenToWorldPoint(eng::Vector3{m.x, m.y, 10}));
}

void TouchPoint::OnTriggerEnter2D(eng::Collider2D& other) {
  if (isTouchObject) return;
  eng::GameObject* obj = other.gameObject();
  if (!obj->GetComponent<LevelObjectController>()) return;
  isTouchObject = true;
  selectedObject = obj->name;
  eng::Log::Info(selectedObject);
}

// Clears the flag only: selectedObject keeps the last name touched.
void TouchPoint::OnTriggerExit2D(eng::Collider2D& other) {
  if (other.gameObject()->name == selectedObject) isTouchObject = false;
}
