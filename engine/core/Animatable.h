#pragma once

#include <string>

#include "engine/core/Math.h"

namespace eng {

// What an animation clip can change on a picture-showing component without
// the animation module knowing the renderer or the UI: sprite renderers and
// UI images implement it.
class Animatable {
 public:
  virtual ~Animatable() = default;
  // Shows the picture at this sprite path ("player/default/run_0").
  virtual void AnimateSprite(const std::string& spritePath) = 0;
  virtual void AnimateColor(Color color) = 0;
  virtual Color CurrentColor() const = 0;
  // A sprite an animation may show later, told once before it plays, so
  // its picture can be made before it is shown.
  virtual void MayShow(const std::string& /*spritePath*/) {}
};

}  // namespace eng
