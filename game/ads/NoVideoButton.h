#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
}
class MyRewardBtnCtrl;

// Sits on the reward button's slot. Stands in for the reward button while that is hidden (no video ready yet,
// or one was skipped), so the player always has something to press: it asks
// the ad manager for a rewarded video paid as the reward button's, which
// plays one if ready and otherwise shows the missed-reward view.
class NoVideoButton : public eng::Component {
 public:
  eng::Ref<MyRewardBtnCtrl> reward;
  eng::Ref<eng::Button> button;

  void Start() override;
  void Update() override;
  void Click();
};
