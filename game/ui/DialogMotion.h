#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
}
class Dialog;

// Pops a panel in each time it is shown, and lets a button leave through
// the close animation: the action runs when the animation ends (through the
// panel's GUIAnimationEvent), after the dialog has been closed.
class DialogMotion : public eng::Component {
 public:
  eng::Ref<eng::Animator> anim;
  eng::Ref<Dialog> dialog;
  std::string openState = "Open";

  void OnEnable() override;
  void OnDisable() override;

  // A second press while the panel is leaving is ignored, so an action
  // never runs twice.
  void Leave(std::function<void()> then);
  // The close animation ended.
  void Closed();
  bool Leaving() const { return busy_; }

 private:
  bool busy_ = false;
  std::function<void()> pending_;
};
