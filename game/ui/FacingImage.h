#pragma once

#include "engine/ui/Image.h"

// A picture that faces left while its horizontal scale is negative (the
// toolkit's Image never mirrors): the tutorial's character after a wall
// jump. It is drawn at its picture's aspect, centred in its rect.
class FacingImage : public eng::Image {
 public:
  using eng::Image::Image;
  void Draw(eng::RenderDevice& device, float alpha) override;
};
