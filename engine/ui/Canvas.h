#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Overlay.h"

namespace eng {

class GameObject;
class RenderDevice;
class RenderSystem;

// Root of a widget tree, drawn as a screen-space overlay after the world.
//
// Widgets are laid out in reference pixels; the canvas scales them to the
// screen like a canvas scaler that matches width or height: with
// ScaleWithScreenSize the factor is
//   exp(lerp(log(screenW / refW), log(screenH / refH), matchWidthOrHeight)),
// so 0 keeps the reference width on screen and 1 the reference height.
// The canvas' own rectangle is the whole screen in those units.
//
// Only a canvas without a canvas above it draws and takes input; a canvas
// inside another one is laid out as a plain widget. Needs a RectTransform on
// the same object (RectTransform::Of adds it). Starting a canvas also makes
// sure the scene has an EventSystem, so its widgets take input.
class Canvas : public Component, public Overlay {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.5f;
  // ConstantPixelSize: screen pixels per reference pixel.
  float constantScale = 1.0f;
  // Larger draws later (on top) and is hit first.
  int sortingOrder = 0;

  Canvas() = default;
  ~Canvas() override;

  // Screen pixels per reference pixel, for the current screen.
  float ScaleFactor() const;
  // The canvas' size in reference pixels.
  Vector2 Size() const;
  bool IsRootCanvas() const;

  // Root canvases that are active and enabled, in the order they became so.
  static std::vector<Canvas*> ActiveRootCanvases();
  // The same, topmost first (the order of hit testing).
  static std::vector<Canvas*> HitOrder();

  int OverlayOrder() const override { return sortingOrder; }
  void DrawOverlay(RenderDevice& device) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Runs every layout group of the subtree that needs it, top down.
  static void RefreshLayout(GameObject* root);

 private:
  void Register();
  void Unregister();
  RenderSystem* overlayHost_ = nullptr;
  bool registered_ = false;
};

}  // namespace eng
