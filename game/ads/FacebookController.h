#pragma once

#include "engine/core/Component.h"

// Placeholder for a third outside service: its handlers do nothing.
class FacebookController : public eng::Component {
 public:
  void Awake() override {}
  void OnApplicationPause(bool /*pauseStatus*/) {}
};
