#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace eng {
class AudioClip;
}

// Added to the character in play: the death or burn sound when a hazard's
// "Dead" message reaches it (once per life; the level reloads after it).
// The sound plays from a source that outlives the scene, so it plays on
// while the level reloads.
class CharacterSounds : public eng::Component {
 public:
  std::shared_ptr<eng::AudioClip> death;
  std::shared_ptr<eng::AudioClip> burn;

  CharacterSounds();

 private:
  void OnDead(int effect);
  bool played_ = false;
};
