#include "game/ads/NoVideoButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ads/MyRewardBtnCtrl.h"
#include "game/ads/OrvixAdManager.h"

void NoVideoButton::Start() {
  if (eng::Button* b = button.Get()) {
    eng::Ref<NoVideoButton> self(this);
    b->onClick.AddListener([self] {
      if (NoVideoButton* n = self.Get()) n->Click();
    });
  }
  Update();
}

void NoVideoButton::Update() {
  eng::Button* b = button.Get();
  MyRewardBtnCtrl* r = reward.Get();
  if (!b || !r) return;
  eng::Button* real = r->button.Get();
  const bool show = !(real && real->gameObject()->ActiveSelf());
  if (b->gameObject()->ActiveSelf() != show) b->gameObject()->SetActive(show);
}

void NoVideoButton::Click() {
  OrvixAdManager* m = OrvixAdManager::Instance.Get();
  if (!m) return;
  // Copied so that the callback does not depend on this component still existing.
  eng::Ref<MyRewardBtnCtrl> paid = reward;
  m->ShowRewardVideo([paid] {
    if (MyRewardBtnCtrl* c = paid.Get())
      c->FinishAction();
    else
      MyRewardBtnCtrl::PayReward();
  });
}
