#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/flow/RunState.h"

// The game's one gateway to the advertising service (AdService::Current()):
// it initialises the service, keeps a banner at the bottom centre, shows
// interstitial and rewarded videos and turns the service's finish
// notification into the reward callback. Its object survives scene loads,
// so routines started in one scene go on after it is left.
//
// Awake sets Instance (no check for an existing manager); Start, in order:
// survive scene loads, initialise, banner bottom centre, the banner wait
// routine, the readiness queries, "ADS Start", register as listener.
class OrvixAdManager : public eng::Component, public eng::ads::AdsListener {
 public:
  static inline eng::Ref<OrvixAdManager>& Instance = RunState::Current().adManager;

  std::string appleGameId;   // the other platform's game id; unused here
  std::string googleGameId;  // used at initialisation
  std::string bannerPlacementId = "banner";
  std::string innerPlacementId = "video";
  std::string rewardPlacementId = "rewardedVideo";
  bool testMode = false;
  bool autoInnerReady = true;
  bool autoRewardReady = true;
  // Run when a rewarded video has been watched to the end; only the latest
  // ShowRewardVideo caller's action is here.
  std::vector<std::function<void()>> rewardFinishEvent;

  // Seconds of game time between two readiness tests of a wait routine.
  static constexpr float kPollSeconds = 0.5f;

  bool RewardIsReady();
  void ShowRewardVideo(std::function<void()> finAction);
  // Runs `action` once, as soon as a rewarded video is ready.
  void ExecActionWhenRewardReady(std::function<void()> action);
  void ShowBanner();
  void HideBanner();
  void ShowInner();

  void Awake() override;
  void Start() override;

  void OnAdsReady(const std::string& placementId) override;
  void OnAdsDidError(const std::string& message) override;
  void OnAdsDidStart(const std::string& placementId) override;
  void OnAdsDidFinish(const std::string& placementId, eng::ads::ShowResult result) override;

 private:
  bool IsReady(const std::string& placementId) const;
  eng::Routine IExecActionWhenRewardReady(std::function<void()> action);
  eng::Routine ShowBannerWhenReady();
  eng::Routine ShowInnerWhenReady();
};
