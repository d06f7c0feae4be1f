#pragma once

#include "engine/core/Component.h"

// On a button: opens the app store's search for the publisher's other apps.
class MoreGameBtn : public eng::Component {
 public:
  void Click();
  void Start() override;
};
