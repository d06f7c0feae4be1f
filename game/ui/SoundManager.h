#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/flow/RunState.h"

namespace eng {
class AudioSource;
class AudioClip;
}  // namespace eng

// The play scene's sound switchboard: one music track chosen at random and
// the level objects' sources, so the sound setting reaches them all.
class SoundManager : public eng::Component {
 public:
  // Run-wide (RunState): the newest sound manager.
  static inline eng::Ref<SoundManager>& instance = RunState::Current().soundManager;
  eng::Ref<eng::AudioSource> bgm;
  std::vector<std::shared_ptr<eng::AudioClip>> bgmClips;
  std::vector<eng::Ref<eng::AudioSource>> sources;

  void AddSource(eng::AudioSource* source);
  void ToggleSound(bool isOn);
  void PlayAllSFX();

  void Awake() override;
  void Start() override;
};
