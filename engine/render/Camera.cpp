/*
 * Converts between screen pixels and world units for orthographic cameras and picks the main one.
 * Each camera registers itself in a shared list on construction and leaves it on destruction. The
 * conversions all derive from the half height and the current screen size, so a resize takes
 * effect at the next call with nothing to update.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

namespace eng {

namespace {
// Creation order, so Main() is stable.
std::vector<Camera*>& AllCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// At least 1, so Aspect never divides by zero.
float ScreenW() { return static_cast<float>(std::max(1, Screen::Width())); }
float ScreenH() { return static_cast<float>(std::max(1, Screen::Height())); }
}  // namespace

Camera::Camera() { AllCameras().push_back(this); }

Camera::~Camera() {
  auto& all = AllCameras();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Camera* Camera::Main() {
  if (!Runtime::HasCurrent()) return nullptr;
  Runtime& rt = Runtime::Current();
  Camera* first = nullptr;
  for (Camera* c : AllCameras()) {
    GameObject* go = c->gameObject();
    if (!go || go->IsDestroying() || !c->IsActiveAndEnabled()) continue;
    // The list spans every runtime and scene, so cameras outside the current runtime's active and
    // persistent scenes are passed over.
    if (go->scene() != &rt.ActiveScene() && go->scene() != &rt.PersistentScene()) continue;
    if (go->tag == MainCameraTag) return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::OrthographicSize() const {
  if (!HasFitArea()) return orthographicSize_;
  // The larger need wins. A 16 x 9 area at aspect 4:3 needs 4.5 for its height and 8 / 1.333 = 6
  // for its width: 6 shows 16 x 12.
  return std::max(fitHeight_ * 0.5f, fitWidth_ * 0.5f / Aspect());
}

void Camera::SetOrthographicSize(float halfHeight) {
  orthographicSize_ = halfHeight;
  fitWidth_ = fitHeight_ = 0;
}

void Camera::FitArea(float width, float height) {
  fitWidth_ = width;
  fitHeight_ = height;
  // Runs after the fit fields are set, so it stores the fitted size. With a zero or negative side
  // there is no fit, and the previous size stays.
  orthographicSize_ = OrthographicSize();
}

Vector3 Camera::Position() const { return gameObject() ? transform()->Position() : Vector3{}; }

float Camera::Aspect() const { return ScreenW() / ScreenH(); }

float Camera::PixelsPerUnit() const {
  float size = OrthographicSize();
  return size > 0 ? ScreenH() / (2.0f * size) : 0.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screenPx) const {
  Vector3 p = ScreenToWorldPoint(Vector3{screenPx.x, screenPx.y, 0});
  p.z = 0;
  return p;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector3 cam = Position();
  const float ppu = PixelsPerUnit();
  if (ppu <= 0) return {cam.x, cam.y, cam.z + screen.z};
  // Screen y grows downward and world y upward, hence the minus. On 800 x 600 with size 5 there
  // are 60 pixels per unit, so pixel (400, 0) is 5 units above the camera.
  return {cam.x + (screen.x - ScreenW() * 0.5f) / ppu, cam.y - (screen.y - ScreenH() * 0.5f) / ppu, cam.z + screen.z};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 cam = Position();
  const float ppu = PixelsPerUnit();
  return {ScreenW() * 0.5f + (world.x - cam.x) * ppu, ScreenH() * 0.5f - (world.y - cam.y) * ppu};
}

Ray3D Camera::ScreenPointToRay(Vector2 screenPx) const {
  Vector3 p = ScreenToWorldPoint(Vector3{screenPx.x, screenPx.y, 0});
  return {p, {0, 0, 1}};
}

Rect Camera::ViewRect() const {
  const Vector3 cam = Position();
  const float halfH = OrthographicSize();
  const float halfW = halfH * Aspect();
  return {cam.x - halfW, cam.y - halfH, 2 * halfW, 2 * halfH};
}

}  // namespace eng
