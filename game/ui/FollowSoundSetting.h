#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameSound.h"

// Mutes the object's audio source by the sound setting whenever it is shown;
// added before the source, so a source that plays on showing is muted first.
class FollowSoundSetting : public eng::Component {
 public:
  void OnEnable() override { GameSound::Follow(gameObject()->GetComponent<eng::AudioSource>()); }
};
