#pragma once

#include "engine/core/Component.h"

// Shows or hides the banner advert for the scene it is in, before the
// scene's first frame.
class SceneBanner : public eng::Component {
 public:
  bool show = false;

  void Start() override;
};
