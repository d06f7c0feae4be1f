/*
 * Connects game code to the ad service. Start sets the service up; banner and interstitial
 * requests run as coroutines that poll IsReady and show the placement once it is true, while a
 * rewarded video is shown at once or not at all. The rewarded caller's action waits in
 * rewardFinishEvent until OnAdsDidFinish reports that placement as Finished.
 */
#include "game/ads/OrvixAdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/ads/MissRewardView.h"

using eng::ads::AdService;
using eng::ads::ShowResult;

void OrvixAdManager::Awake() { Instance = this; }

void OrvixAdManager::Start() {
  // The wait routines run on this component, so its object has to survive a scene change for them
  // to go on.
  eng::Runtime::Current().DontDestroyOnLoad(gameObject());
  AdService* service = AdService::Current();
  // Without a service the rest of Start still runs, and the banner routine keeps polling because
  // IsReady stays false.
  if (service) {
    service->Initialize(googleGameId, testMode);
    service->SetBannerPosition(eng::ads::BannerPosition::BottomCenter);
  }
  StartCoroutine(ShowBannerWhenReady());
  if (autoInnerReady) IsReady(innerPlacementId);
  if (autoRewardReady) IsReady(rewardPlacementId);
  eng::Log::Info("ADS Start");
  if (service) service->AddListener(this);
}

// False when there is no service, which is why callers can use AdService::Current() unchecked
// right after a true result.
bool OrvixAdManager::IsReady(const std::string& placementId) const {
  AdService* service = AdService::Current();
  return service && service->IsReady(placementId);
}

bool OrvixAdManager::RewardIsReady() { return IsReady(rewardPlacementId); }

void OrvixAdManager::ShowRewardVideo(std::function<void()> finAction) {
  // Replaced before the readiness test, so a request that finds no video also drops the previous
  // caller's action.
  rewardFinishEvent.clear();
  rewardFinishEvent.push_back(std::move(finAction));
  if (!RewardIsReady()) {
    if (MissRewardView* view = MissRewardView::Instance.Get()) view->Show();
    return;
  }
  AdService::Current()->Show(rewardPlacementId);
  eng::Log::Info("OrvixAdsShowSuccess");
}

// Each call starts its own routine, so several actions can wait side by side, unlike the single
// one kept by ShowRewardVideo.
void OrvixAdManager::ExecActionWhenRewardReady(std::function<void()> action) {
  StartCoroutine(IExecActionWhenRewardReady(std::move(action)));
}

void OrvixAdManager::ShowBanner() { StartCoroutine(ShowBannerWhenReady()); }

void OrvixAdManager::HideBanner() {
  if (AdService* service = AdService::Current()) service->HideBanner(false);
}

void OrvixAdManager::ShowInner() { StartCoroutine(ShowInnerWhenReady()); }

// The action is taken by value so that the coroutine owns it across its waits; a reference could
// dangle once the caller returned.
eng::Routine OrvixAdManager::IExecActionWhenRewardReady(std::function<void()> action) {
  while (!IsReady(rewardPlacementId)) co_await eng::WaitForSeconds{kPollSeconds};
  if (action) action();
}

// Tests before it waits, so a banner that is already ready is shown without a poll delay.
eng::Routine OrvixAdManager::ShowBannerWhenReady() {
  while (!IsReady(bannerPlacementId)) co_await eng::WaitForSeconds{kPollSeconds};
  eng::Log::Info("ADS ShowBannerWhenReady");
  AdService::Current()->ShowBanner(bannerPlacementId);
}

// There is no time limit: a request stays pending until the placement is ready.
eng::Routine OrvixAdManager::ShowInnerWhenReady() {
  while (!IsReady(innerPlacementId)) co_await eng::WaitForSeconds{kPollSeconds};
  eng::Log::Info("ADS ShowInnerWhenReady");
  AdService::Current()->Show(innerPlacementId);
}

void OrvixAdManager::OnAdsReady(const std::string& placementId) {
  eng::Log::Info("IOrvixAdsListener.OnOrvixAdsReady placementId:" + placementId);
}

void OrvixAdManager::OnAdsDidError(const std::string& message) { eng::Log::Warning(message); }

void OrvixAdManager::OnAdsDidStart(const std::string&) { eng::Log::Info("The ad started playing."); }

// Only a Finished result for the reward placement runs the actions; Skipped and Failed just log.
void OrvixAdManager::OnAdsDidFinish(const std::string& placementId, ShowResult result) {
  const bool reward = placementId == rewardPlacementId;
  switch (result) {
    case ShowResult::Finished: {
      eng::Log::Info("Reward is Finished :" + placementId);
      if (!reward) return;
      eng::Log::Info("Reward is finish");
      // A copy: an action may ask for the next video, which replaces the list.
      const auto actions = rewardFinishEvent;
      for (const auto& action : actions)
        if (action) action();
      return;
    }
    case ShowResult::Skipped:
      eng::Log::Info("Reward is skipping" + placementId);
      if (reward) eng::Log::Info("Reward is skipping");
      return;
    case ShowResult::Failed:
      eng::Log::Warning("The ad did not finish due to an error." + placementId);
      if (reward) eng::Log::Info("Reward is Failed");
      return;
  }
  // Reached only by a value outside the three cases, since each of them returns.
  eng::Log::Warning("The ad did finish");
}
