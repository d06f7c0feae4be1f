#pragma once

#include "engine/core/Runtime.h"

namespace eng {

// The user interface's frame hook: in BeginFrame, right after the input
// system built the frame's input, the current EventSystem delivers presses,
// releases, clicks and drags. Install it after the InputSystem.
class UISystem : public System {
 public:
  // Adds the system (or returns the installed one).
  static UISystem* Install(Runtime& runtime);

  void BeginFrame(float dt) override;
  // Kept texts go with the scene after the one that last drew them.
  void SceneUnloaded() override;
};

}  // namespace eng
