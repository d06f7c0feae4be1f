/*
 * Keeps a stored count of finished games and asks the ad manager for an interstitial at every
 * tenth.
 */
#include "game/ads/OrvixADManager2.h"

#include <algorithm>

#include "engine/platform/Prefs.h"
#include "game/ads/OrvixAdManager.h"
#include "game/flow/Strings.h"

void OrvixADManager2::GameOver1Time() {
  // A negative stored count is treated as 0, so counting restarts at 1.
  const int n = std::max(0, eng::Prefs::GetInt(Strings::MY_GAME_TIME, 0)) + 1;
  eng::Prefs::SetInt(Strings::MY_GAME_TIME, n);
  if (n % 10 != 0) return;
  if (OrvixAdManager* manager = OrvixAdManager::Instance.Get()) manager->ShowInner();
}
