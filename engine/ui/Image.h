#pragma once

#include <string>

#include "engine/core/Animatable.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace eng {

// A picture (assets/sprites/<sprite>.svg, rasterized at the pixel size it is
// drawn at) filling the widget's rectangle, multiplied by the colour. With no
// sprite the rectangle is filled with the colour. Turning the component off
// (SetEnabled(false)) hides it.
//
// Nine-slice: with a border (in the picture's own pixels, i.e. its viewBox
// units) the corners keep their size and the edges and centre stretch.
// preserveAspect fits the picture inside the rectangle without distorting it.
// The object's z rotation turns a simple picture about the pivot.
class Image : public Graphic, public Animatable {
 public:
  struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
  };

  Image() = default;
  explicit Image(std::string spritePath, Color tint = Color::White());

  std::string sprite;
  Border border;
  // Reference pixels per picture pixel for the nine-slice corners.
  float borderScale = 1.0f;
  bool preserveAspect = false;

  void SetSprite(const std::string& spritePath) { sprite = spritePath; }
  const std::string& GetSprite() const { return sprite; }
  // Drawn instead of `sprite` while set (a Selectable's pressed or disabled
  // picture); empty clears it.
  void SetOverrideSprite(const std::string& spritePath) { overrideSprite_ = spritePath; }
  const std::string& ActiveSprite() const { return overrideSprite_.empty() ? sprite : overrideSprite_; }

  // The picture's natural size in its own pixels (viewBox units); {0,0} when
  // no device is rendering or the picture is missing.
  Vector2 NaturalSize() const;
  // Sets the rectangle's size to the natural size (in reference pixels).
  void SetNativeSize();

  void AnimateSprite(const std::string& spritePath) override { SetSprite(spritePath); }
  void AnimateColor(Color c) override { color = c; }
  Color CurrentColor() const override { return color; }

  void Draw(RenderDevice& device, float alpha) override;
  // Has the device make ahead, beside the frame, the picture a first draw
  // at the present rectangle would ask for: `spritePath` (by default the
  // one shown) at that size. Nothing waits for it; a later draw of that
  // size finds it made (RenderDevice::Prefetch).
  void Prefetch(RenderDevice& device, const std::string& spritePath = {});

 private:
  // Where a draw at the present rectangle puts `path`: false if it would
  // draw nothing. Sliced pictures are made at a size of their own.
  struct Placed {
    Rect r;
    float x0 = 0, y0 = 0;
    int w = 0, h = 0;
  };
  bool Place(RenderDevice& device, const std::string& path, Color tint, Placed& out) const;
  // The size a nine-sliced picture is rasterized at.
  bool SlicedSize(RenderDevice& device, const std::string& path, int& w, int& h) const;
  void DrawSliced(RenderDevice& device, const std::string& path, const Rect& r, Color tint);
  std::string overrideSprite_;
  int lastW_ = 0, lastH_ = 0;
};

}  // namespace eng
