#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AudioSource;
}

// Every button below this object clicks when pressed (the sound setting
// decides whether it is heard). Buttons are gathered once, at the start.
class ButtonClicks : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> source;
  std::shared_ptr<eng::AudioClip> click = eng::AudioClip::Load("click");

  void Start() override;
};
