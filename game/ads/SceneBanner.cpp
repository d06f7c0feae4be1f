/*
 * Applies a scene's banner choice through the ad manager, if there is one.
 */
#include "game/ads/SceneBanner.h"

#include "game/ads/OrvixAdManager.h"

void SceneBanner::Start() {
  OrvixAdManager* m = OrvixAdManager::Instance.Get();
  if (!m) return;
  if (show)
    m->ShowBanner();
  else
    m->HideBanner();
}
