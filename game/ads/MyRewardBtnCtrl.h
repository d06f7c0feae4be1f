#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/flow/RunState.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

// The reward button: a rewarded video for 10 gems. It sits on the button's
// slot and shows or hides `button`'s object, so it runs even while the
// button is hidden (a hidden object runs no component steps).
//
// With autoShow the button shows itself whenever a rewarded video is ready;
// a click hides it while the video plays; a finished video pays and waits
// for the next one. Everything it hands the ad manager (the reward, the
// show-me action) holds only weak references, so a routine or a reward that
// outlives the button's scene touches none of its objects.
class MyRewardBtnCtrl : public eng::Component {
 public:
  static inline eng::Ref<MyRewardBtnCtrl>& Instance = RunState::Current().rewardButton;
  static constexpr int kReward = 10;

  eng::Ref<eng::Button> button;
  bool autoShow = true;

  // Shows the button, whether or not a video is ready.
  void CheckDisplay();

  void Awake() override;
  void Start() override;

  // The button's click: a video, if one is ready.
  void ClickBtn();
  // A rewarded video of this button was watched to the end.
  void FinishAction();
  // The 10 gems alone: what a reward whose button has gone still pays.
  static void PayReward();

 private:
  std::function<void()> ShowAction() const;
};
