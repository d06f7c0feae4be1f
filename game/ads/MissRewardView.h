#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/flow/RunState.h"

// The panel the ad manager makes visible when a rewarded video is asked for
// and none is ready; a tap on it (its own button, if it has one) makes it
// invisible again. Only the opacity of the canvas group on its object
// changes (one is added on first use); the object stays active.
class MissRewardView : public eng::Component {
 public:
  static inline eng::Ref<MissRewardView>& Instance = RunState::Current().missRewardView;

  void Show();
  void Hide();

  void Awake() override;
  void Start() override;

 private:
  void SetAlpha(float alpha);
};
