#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class Toggle;

// Keeps at most one of its toggles on; without allowSwitchOff, a click on
// the toggle that is on leaves it on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  void Register(Toggle* t);
  void Unregister(Toggle* t);
  // Turns the group's other toggles off.
  void NotifyToggleOn(Toggle* t);
  bool AnyTogglesOn() const;
  Toggle* ActiveToggle() const;

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace eng
