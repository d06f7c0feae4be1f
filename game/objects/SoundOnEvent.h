#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameSound.h"

// Plays a sound when an animation event "PlaySound" reaches the object, if
// the sound setting is on (doors creaking open, a chest, an explosion).
class SoundOnEvent : public eng::Component {
 public:
  std::shared_ptr<eng::AudioClip> clip;

  SoundOnEvent() {
    BindOperation("PlaySound", [this](const eng::Value&) {
      GameSound::PlayOneShot(gameObject()->GetComponent<eng::AudioSource>(), clip);
    });
  }
};
