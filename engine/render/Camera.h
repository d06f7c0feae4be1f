#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray3D.h"

namespace eng {

// An orthographic camera looking along +z from its transform's position (so
// larger z is farther away). OrthographicSize is half the visible height in
// world units; the visible width follows the screen's aspect. Conversions use
// the current Screen size (pixels, origin top-left, y down).
class Camera : public Component {
 public:
  static constexpr const char* MainCameraTag = "MainCamera";

  Camera();
  ~Camera() override;

  // The first active camera tagged "MainCamera", else the first active
  // camera, of the current runtime's scenes; null if none.
  static Camera* Main();

  float OrthographicSize() const;
  // Also ends a FitArea.
  void SetOrthographicSize(float halfHeight);
  Color BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color c) { backgroundColor_ = c; }

  // Keeps a w x h world rectangle centred on the camera entirely visible on
  // whatever screen aspect there is now or later (the other direction shows
  // more world).
  void FitArea(float width, float height);
  bool HasFitArea() const { return fitWidth_ > 0 && fitHeight_ > 0; }

  Vector3 Position() const;
  float Aspect() const;
  float PixelsPerUnit() const;

  // z = 0.
  Vector3 ScreenToWorldPoint(Vector2 screenPx) const;
  // screen.z is the distance in front of the camera: the result's z is the
  // camera's z plus screen.z.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector2 WorldToScreenPoint(Vector3 world) const;
  // From the camera's plane through the screen point, along +z.
  Ray3D ScreenPointToRay(Vector2 screenPx) const;
  // The visible world rectangle: x, y is its bottom-left corner.
  Rect ViewRect() const;

 private:
  float orthographicSize_ = 5.0f;
  float fitWidth_ = 0;
  float fitHeight_ = 0;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
};

}  // namespace eng
