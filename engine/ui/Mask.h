#pragma once

#include "engine/core/Component.h"

namespace eng {

// Clips the drawing and the hit tests of the object's children to the
// object's rectangle (a scroll view's viewport). The object's own graphics
// are drawn as usual.
class Mask : public Component {};

}  // namespace eng
