#pragma once

#include "game/objects/Item.h"

// A marker for objects whose motion is all in their animation (held with
// the game like every item).
class RotatingObject : public Item {};
