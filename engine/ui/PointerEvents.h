#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

// Hook through which the EventSystem finds the scene object under the
// primary pointer, for scenes that switch world pointer events on
// (EventSystem::worldPointerEvents). The physics side (or the game) installs
// a picker that answers with the object whose 2D collider contains the world
// point; components of that object implementing IPointerHandler then get
// OnPointerDown / OnDrag / OnPointerUp.
class PointerEvents {
 public:
  using WorldPicker = std::function<GameObject*(Vector2 worldPoint)>;

  static void SetWorldPicker(WorldPicker picker);
  static bool HasWorldPicker();
  // The picked object, or null (also when no picker is installed).
  static GameObject* Pick(Vector2 worldPoint);
};

}  // namespace eng
