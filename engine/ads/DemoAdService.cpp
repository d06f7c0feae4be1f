/*
 * Simulates an advertising service on a clock that moves when Advance is called. Requests change
 * the state at once, but what listeners hear is queued by Notify and delivered at the end of
 * Advance, so a call such as Show never runs a handler itself. Placements begin loading at the
 * first Initialize, and each showing sends its placement back to loading when it ends.
 */
#include "engine/ads/DemoAdService.h"

#include "engine/core/Object.h"

namespace eng::ads {

DemoAdService::DemoAdService(DemoAdConfig config) : config_(std::move(config)), rng_(config_.seed) {
  for (const DemoPlacement& p : config_.placements) slots_.push_back({p, 0, false});
  AdService::Install(this);
}

DemoAdService::~DemoAdService() {
  // A service installed after this one must stay in place, so the pointer is cleared only if it is
  // still ours.
  if (AdService::Current() == this) AdService::Install(nullptr);
}

DemoAdService::Slot* DemoAdService::Find(const std::string& placementId) {
  for (Slot& s : slots_)
    if (s.placement.id == placementId) return &s;
  return nullptr;
}

void DemoAdService::Initialize(const std::string& gameId, bool testMode) {
  gameId_ = gameId;
  testMode_ = testMode;
  ++initializeCount_;
  // A repeated call updates the id, mode and count but must not restart placements that are
  // loading or ready.
  if (initialized_) return;
  initialized_ = true;
  for (Slot& s : slots_) Restart(s);
}

// readyAt is a point on the service's clock: at time 10 a delay of 3 gives 13.
void DemoAdService::Restart(Slot& slot) {
  slot.ready = false;
  slot.readyAt = time_ + slot.placement.readyDelay;
}

bool DemoAdService::IsReady(const std::string& placementId) {
  Slot* s = Find(placementId);
  if (!s || !s->ready) return false;
  // hold_ can make a loaded placement answer not ready without touching its slot.
  return !(hold_ && hold_(placementId));
}

void DemoAdService::Show(const std::string& placementId) {
  Slot* s = Find(placementId);
  // A refusal still queues a Failed finish after the error, so a game waiting for the outcome gets
  // one. A video already playing is left alone.
  if (!s || !IsReady(placementId) || playing_) {
    const std::string why = !s ? " is no placement" : playing_ ? ": another video is playing" : " is not ready";
    Notify([m = "Placement " + placementId + why](AdsListener& l) { l.OnAdsDidError(m); });
    Finish(placementId, ShowResult::Failed);
    return;
  }
  Restart(*s);
  s->readyAt = -1;  // counts again from the end of this showing
  if (config_.failureRate > 0) {
    // The shift leaves at most 53 bits, which a double holds exactly, and the scale brings them
    // into 0 up to but not including 1. A failureRate of 1 thus fails every time.
    const double draw = static_cast<double>(rng_() >> 11) * 0x1.0p-53;
    if (draw < config_.failureRate) {
      Restart(*s);
      Notify([m = "Video " + placementId + " failed to play"](AdsListener& l) { l.OnAdsDidError(m); });
      Finish(placementId, ShowResult::Failed);
      return;
    }
  }
  playing_ = Playing{placementId, 0, s->placement.length, s->placement.skipAfter <= 0};
  Notify([placementId](AdsListener& l) { l.OnAdsDidStart(placementId); });
}

bool DemoAdService::Skip() {
  if (!playing_ || !playing_->canSkip) return false;
  // Copied because reset destroys the string it comes from.
  const std::string id = playing_->placementId;
  playing_.reset();
  if (Slot* s = Find(id)) Restart(*s);
  Finish(id, ShowResult::Skipped);
  return true;
}

void DemoAdService::SetBannerPosition(BannerPosition position) { bannerPosition_ = position; }

void DemoAdService::ShowBanner(const std::string& placementId) {
  if (!IsReady(placementId)) {
    Notify([m = "Banner " + placementId + " is not ready"](AdsListener& l) { l.OnAdsDidError(m); });
    return;
  }
  // A banner stays loaded: it is ready again at once.
  bannerShown_ = true;
  bannerPlacement_ = placementId;
}

void DemoAdService::HideBanner(bool destroy) {
  bannerShown_ = false;
  if (destroy) bannerPlacement_.clear();
}

void DemoAdService::AddListener(AdsListener* listener) {
  if (!listener) return;
  Listener l{listener};
  // Slot index and generation let Advance check that the object is alive without touching the
  // pointer.
  if (auto* obj = dynamic_cast<Object*>(listener)) {
    l.checked = true;
    l.index = obj->SlotIndex();
    l.generation = obj->SlotGeneration();
  }
  listeners_.push_back(l);
}

void DemoAdService::Finish(const std::string& placementId, ShowResult result) {
  Notify([placementId, result](AdsListener& l) { l.OnAdsDidFinish(placementId, result); });
}

void DemoAdService::Notify(std::function<void(AdsListener&)> call) { pending_.push_back(std::move(call)); }

void DemoAdService::Advance(float dt) {
  time_ += dt;
  if (playing_) {
    playing_->elapsed += dt;
    const Slot* s = Find(playing_->placementId);
    if (s && playing_->elapsed >= s->placement.skipAfter) playing_->canSkip = true;
    if (playing_->elapsed >= playing_->length) {
      const std::string id = playing_->placementId;
      playing_.reset();
      // Show left readyAt at -1, which the loading check below ignores; without this restart the
      // placement would not load again.
      if (Slot* done = Find(id)) Restart(*done);
      Finish(id, ShowResult::Finished);
    }
  }
  if (initialized_)
    for (Slot& s : slots_)
      if (!s.ready && s.placement.fill && s.readyAt >= 0 && time_ + 1e-9 >= s.readyAt) {
        // The small tolerance in the test absorbs rounding from adding up many dt values, which
        // could otherwise cost an extra frame.
        s.ready = true;
        Notify([id = s.placement.id](AdsListener& l) { l.OnAdsReady(id); });
      }
  // Handlers may ask for more (a new video, a banner): those go out next frame.
  std::vector<std::function<void(AdsListener&)>> now;
  // Swapping first means a handler that queues more adds to pending_, not to the list being
  // walked.
  now.swap(pending_);
  if (now.empty()) return;
  std::erase_if(listeners_, [](const Listener& l) { return l.checked && !Object::IsAlive(l.index, l.generation); });
  // A copy, so a handler may add listeners during the loop. Liveness is tested again before each
  // call because an earlier handler may have destroyed a later target.
  const std::vector<Listener> targets = listeners_;
  for (auto& call : now)
    for (const Listener& l : targets)
      if (!l.checked || Object::IsAlive(l.index, l.generation)) call(*l.listener);
}

}  // namespace eng::ads
