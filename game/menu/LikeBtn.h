#pragma once

#include "engine/core/Component.h"

// On a button: opens the game's own page in the app store.
class LikeBtn : public eng::Component {
 public:
  static void Click();
  void Start() override;
};
