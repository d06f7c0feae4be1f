#pragma once

#include "engine/core/Math.h"

namespace eng {

// How a cached picture is prepared, so that drawing it needs neither a flip
// nor a colour change: the software renderer does both only on slow paths.
struct PictureVariant {
  bool mirrorX = false;
  bool mirrorY = false;
  Color tint = Color::White();  // multiplied into the pixels
  // Turned clockwise by this many degrees after mirroring (SVG pictures
  // only); the picture is then the turned box, larger than w x h.
  float angle = 0;
  bool operator==(const PictureVariant&) const = default;
};

}  // namespace eng
