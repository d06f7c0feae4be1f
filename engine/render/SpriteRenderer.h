#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Animatable.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng {

class Camera;
class RenderDevice;

// Draws a sprite on its object's world placement: the transform's x/y block
// gives the scale (a negative determinant, from a negative scale or a turn of
// 180 about y, mirrors the picture), the turn about z and the position.
//
// Draw order: larger world z first (it is farther from the camera), then
// ascending SortingOrder, then creation order.
class SpriteRenderer : public Component, public Animatable {
 public:
  // Where and how the picture lands on the screen for a camera.
  struct Placement {
    Vector2 center;          // pixels
    Vector2 size;            // pixels, unsigned
    float angleDegrees = 0;  // clockwise on screen
    bool flipX = false;      // after mirroring by the transform
    bool flipY = false;
  };

  SpriteRenderer();
  explicit SpriteRenderer(const std::string& spritePath);
  ~SpriteRenderer() override;

  void SetSprite(const Sprite& sprite) { sprite_ = sprite; }
  // A path that names no picture leaves the renderer without one.
  void SetSprite(const std::string& spritePath) { sprite_ = Sprite::Load(spritePath); }
  const Sprite& GetSprite() const { return sprite_; }

  eng::Color Color() const { return color_; }
  void SetColor(eng::Color c) { color_ = c; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Draw size in world units before the transform's scale: the override if
  // set, else the sprite's natural size.
  Vector2 Size() const { return hasSize_ ? size_ : sprite_.Size(); }
  void SetSize(Vector2 size) {
    size_ = size;
    hasSize_ = true;
  }
  void ResetSize() { hasSize_ = false; }
  bool HasSizeOverride() const { return hasSize_; }

  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  // Enabled, on an active object, with a picture.
  bool IsVisible() const;
  // World-space bounding box of the drawn quad (x, y bottom-left).
  Rect WorldBounds() const;
  Placement ScreenPlacement(const Camera& camera) const;
  uint64_t CreationOrder() const { return creationOrder_; }
  float Depth() const;

  // Draws through the camera, skipped when off screen.
  void Draw(RenderDevice& device, const Camera& camera);

  // Animatable
  void AnimateSprite(const std::string& spritePath) override { SetSprite(spritePath); }
  void AnimateColor(eng::Color color) override { color_ = color; }
  eng::Color CurrentColor() const override { return color_; }
  // While a new scene's pictures are prepared ahead, the sprites it may show
  // are prepared too, at the size this renderer would draw them, so an
  // animation's later pictures need not be made in the frame that shows them.
  void MayShow(const std::string& spritePath) override;

  // Every live sprite renderer, in no particular order (the render system sorts).
  static const std::vector<SpriteRenderer*>& All();

 private:
  Sprite sprite_;
  eng::Color color_ = eng::Color::White();
  int sortingOrder_ = 0;
  Vector2 size_;
  bool hasSize_ = false;
  bool flipX_ = false;
  bool flipY_ = false;
  uint64_t creationOrder_;
  size_t registryIndex_;
  int lastPixelW_ = 0;    // the size drawn last frame: a size that keeps changing
  int lastPixelH_ = 0;    // reuses near rasterizations instead of making new ones
  eng::Color lastColor_;  // a tint that holds still is baked into the picture
  float lastAngle_ = 0;   // so is a turn that has never changed
  bool turning_ = false;  // it has: drawn turned from its unturned picture
  std::vector<std::string> mayShow_;
  bool mayShowAsked_ = false;  // asked of the workers since the last MayShow
};

}  // namespace eng
