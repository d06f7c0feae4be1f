/*
 * Takes the rewarded-video button through a cycle: wait for a video, show the button, hide it on a
 * click, pay, and with autoShow wait again. ClickBtn gives the ad manager a callback that leads to
 * FinishAction, while Start and FinishAction both queue ShowAction.
 */
#include "game/ads/MyRewardBtnCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/ads/OrvixAdManager.h"
#include "game/flow/Attributes.h"
#include "game/menu/MainMenu.h"

void MyRewardBtnCtrl::Awake() { Instance = this; }

void MyRewardBtnCtrl::Start() {
  if (eng::Button* b = button.Get()) {
    eng::Ref<MyRewardBtnCtrl> self(this);
    b->onClick.AddListener([self] {
      if (MyRewardBtnCtrl* c = self.Get()) c->ClickBtn();
    });
  }
  if (!autoShow) return;
  if (OrvixAdManager* m = OrvixAdManager::Instance.Get()) m->ExecActionWhenRewardReady(ShowAction());
}

// Captures the button's object instead of this component; the action does nothing if that object
// has gone or no button was set.
std::function<void()> MyRewardBtnCtrl::ShowAction() const {
  eng::Button* b = button.Get();
  eng::Ref<eng::GameObject> obj(b ? b->gameObject() : nullptr);
  return [obj] {
    if (eng::GameObject* o = obj.Get()) o->SetActive(true);
  };
}

void MyRewardBtnCtrl::CheckDisplay() {
  if (eng::Button* b = button.Get()) b->gameObject()->SetActive(true);
}

void MyRewardBtnCtrl::ClickBtn() {
  OrvixAdManager* m = OrvixAdManager::Instance.Get();
  // Tested before the button is hidden, so a click without a ready video leaves it visible.
  if (!m || !m->RewardIsReady()) return;
  if (eng::Button* b = button.Get()) b->gameObject()->SetActive(false);
  eng::Ref<MyRewardBtnCtrl> self(this);
  // PayReward needs no instance, so the gems are paid even if this component has gone when the
  // video ends.
  m->ShowRewardVideo([self] {
    if (MyRewardBtnCtrl* c = self.Get())
      c->FinishAction();
    else
      PayReward();
  });
}

void MyRewardBtnCtrl::PayReward() { Attributes::set_gems(Attributes::gems() + kReward); }

void MyRewardBtnCtrl::FinishAction() {
  PayReward();
  if (MainMenu* menu = MainMenu::instance.Get()) menu->UpdateGemText();
  // Without autoShow, only CheckDisplay in this class brings the button back after a click.
  if (!autoShow) return;
  eng::Log::Info("try to show rewardBtn");
  if (OrvixAdManager* m = OrvixAdManager::Instance.Get()) m->ExecActionWhenRewardReady(ShowAction());
}
