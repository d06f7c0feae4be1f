/*
 * Mirrors the demo ad service onto UI objects. Start wires the skip button and runs Update once,
 * so the objects match the service from the outset; Update then polls the service and writes the
 * title, countdown, bar and mover only while a video plays.
 */
#include "game/ads/DemoAdScreen.h"

#include <cmath>
#include <string>

#include "engine/ads/DemoAdService.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Null when there is no current service or it is of another kind; callers have to test for it.
eng::ads::DemoAdService* DemoAdScreen::Service() {
  return dynamic_cast<eng::ads::DemoAdService*>(eng::ads::AdService::Current());
}

void DemoAdScreen::Start() {
  if (eng::Button* b = skip.Get())
    b->onClick.AddListener([] {
      if (eng::ads::DemoAdService* s = Service()) s->Skip();
    });
  Update();
}

namespace {
void SetShown(const eng::Ref<eng::GameObject>& obj, bool shown) {
  // Acts only on a change, so the per-frame calls do not keep calling SetActive.
  if (eng::GameObject* o = obj.Get())
    if (o->ActiveSelf() != shown) o->SetActive(shown);
}
}  // namespace

void DemoAdScreen::Update() {
  eng::ads::DemoAdService* s = Service();
  SetShown(banner, s && s->BannerShown());
  SetShown(testBadge, s && s->TestMode());
  const eng::ads::DemoAdService::Playing* p = s ? s->NowPlaying() : nullptr;
  SetShown(video, p != nullptr);
  if (!p) return;
  const bool rewarded = p->placementId == "rewardedVideo";
  if (eng::Text* t = title.Get()) t->SetText(rewarded ? "Rewarded video" : "Video");
  // Rounded up, so 0.2 s left still reads 1; max prevents a negative count when elapsed overshoots
  // the length.
  const int left = static_cast<int>(std::ceil(std::max(0.0f, p->length - p->elapsed)));
  if (eng::Text* t = countdown.Get()) t->SetText((rewarded ? "Reward in " : "Ends in ") + std::to_string(left) + " s");
  if (eng::Button* b = skip.Get()) SetShown(eng::Ref<eng::GameObject>(b->gameObject()), p->canSkip);
  // A video without a length counts as complete, which avoids dividing by zero.
  const float done = p->length > 0 ? std::min(1.0f, p->elapsed / p->length) : 1.0f;
  if (eng::RectTransform* r = progress.Get()) r->sizeDelta.x = progressWidth * done;
  if (eng::RectTransform* m = mover.Get()) {
    // A figure that runs across the placeholder and hops, like the game.
    const float phase = p->elapsed * 1.3f;
    // The fraction of phase sweeps x from -360 to 360: at 1 s phase is 1.3, so x is -360 + 720 *
    // 0.3 = -144.
    m->anchoredPosition = {-360.0f + 720.0f * (phase - std::floor(phase)),
                           std::fabs(std::sin(p->elapsed * 5.0f)) * 70.0f};
  }
}
