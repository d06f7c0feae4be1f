#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
}
class Dialog;

// Before the first frame, after the display's own start step: hands the
// display's sources to the sound manager and, in the first play scene ever,
// opens the welcome panel whose button leads to the tutorial (unless the
// paid-lives notice, which leads there too, is already open, or the level
// cannot be played).
class HudStart : public eng::Component {
 public:
  eng::Ref<Dialog> welcome;
  eng::Ref<Dialog> info;
  std::vector<eng::Ref<eng::AudioSource>> sources;

  void Start() override;
};
