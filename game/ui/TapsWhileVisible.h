#pragma once

#include "engine/core/Component.h"

// A panel that fades in and out through its CanvasGroup takes taps only
// while it can be seen, so a transparent one does not eat the taps meant
// for what is behind it.
class TapsWhileVisible : public eng::Component {
 public:
  void Update() override;
};
