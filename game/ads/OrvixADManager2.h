#pragma once

#include "engine/core/Component.h"

// Counts games over under "MyGameTime"; every tenth starts the interstitial
// wait routine of the ad manager.
class OrvixADManager2 : public eng::Component {
 public:
  static void GameOver1Time();
};
