#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/core/Runtime.h"

namespace eng::ads {

// One placement of the demo service.
struct DemoPlacement {
  std::string id;
  // Seconds of game time from initialisation (and from the end of each
  // showing) until the placement is ready.
  float readyDelay = 1.0f;
  // False: the placement never has an advert (no fill).
  bool fill = true;
  // Seconds a video runs; 0 for a banner.
  float length = 0.0f;
  // Seconds into a video from which the close button skips it.
  float skipAfter = 0.0f;
};

struct DemoAdConfig {
  std::vector<DemoPlacement> placements;
  // Chance in [0, 1] that a video asked for while ready fails instead.
  float failureRate = 0.0f;
  std::uint64_t seed = 1;
};

// An advertising service with no network: placements become ready after
// their delays, videos run for their length in game time, and the game
// draws what is playing (NowPlaying, BannerShown) and offers Skip.
//
// As a runtime system it moves on in BeginFrame, at the start of each frame,
// and only then tells its listeners, so every notification arrives on the
// frame thread at a known point of the frame. Install it with
// Runtime::AddSystem; it makes itself AdService::Current() until it goes.
class DemoAdService : public AdService, public System {
 public:
  explicit DemoAdService(DemoAdConfig config);
  ~DemoAdService() override;

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placementId) override;
  void Show(const std::string& placementId) override;
  void SetBannerPosition(BannerPosition position) override;
  void ShowBanner(const std::string& placementId) override;
  void HideBanner(bool destroy) override;
  void AddListener(AdsListener* listener) override;

  void BeginFrame(float dt) override { Advance(dt); }
  // Moves the service on by dt seconds and delivers what happened.
  void Advance(float dt);

  struct Playing {
    std::string placementId;
    float elapsed = 0;
    float length = 0;
    bool canSkip = false;
  };
  // The video being shown, if any.
  const Playing* NowPlaying() const { return playing_ ? &*playing_ : nullptr; }
  // The viewer closes the video: Skipped, when the video allows it yet.
  bool Skip();

  bool BannerShown() const { return bannerShown_; }
  const std::string& BannerPlacement() const { return bannerPlacement_; }
  BannerPosition GetBannerPosition() const { return bannerPosition_; }
  bool Initialized() const { return initialized_; }
  bool TestMode() const { return testMode_; }
  const std::string& GameId() const { return gameId_; }
  int InitializeCount() const { return initializeCount_; }
  size_t ListenerCount() const { return listeners_.size(); }

  // While `hold` answers true for a placement, that placement is not offered
  // (the app is at a moment that must not be interrupted); it is offered
  // again as soon as the answer is false.
  void SetHold(std::function<bool(const std::string& placementId)> hold) { hold_ = std::move(hold); }

 private:
  struct Slot {
    DemoPlacement placement;
    double readyAt = 0;
    bool ready = false;
  };
  struct Listener {
    AdsListener* listener = nullptr;
    // Set when the listener is an eng::Object: its handle, checked before each call.
    bool checked = false;
    uint32_t index = 0, generation = 0;
  };

  Slot* Find(const std::string& placementId);
  void Notify(std::function<void(AdsListener&)> call);
  void Finish(const std::string& placementId, ShowResult result);
  void Restart(Slot& slot);

  DemoAdConfig config_;
  std::vector<Slot> slots_;
  std::vector<Listener> listeners_;
  std::vector<std::function<void(AdsListener&)>> pending_;
  std::optional<Playing> playing_;
  std::function<bool(const std::string&)> hold_;
  std::mt19937_64 rng_;
  double time_ = 0;
  bool initialized_ = false;
  bool testMode_ = false;
  int initializeCount_ = 0;
  std::string gameId_;
  bool bannerShown_ = false;
  std::string bannerPlacement_;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
};

}  // namespace eng::ads
