#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelItem.h"

namespace eng {
class AudioSource;
}
struct LevelObjectData;

// Base of every object a level is built from: its resource path, placement
// from a level record, a repeating sound effect, and freezing of its
// animation while the game is not being played.
class Item : public LevelItem {
 public:
  std::string path;
  eng::Vector2 size{1, 1};
  eng::Vector2 offset{0, 0};
  bool isDisableAnimatorOnPause = true;
  bool haveSound = false;
  eng::Ref<eng::AudioSource> sound;
  float customSoundLength = 3;
  GameManager::State stateToPlaySFX = GameManager::State::PLAYING;
  float fxTimer = 0;

  Item();

  // Start step: Init, then CheckGameState. Subclasses with their own start
  // step replace it (and so are neither paused at creation nor registered).
  void Start() override;
  // Frame step: the sound timer.
  void Update() override;

  virtual void Init() {}
  virtual void CheckGameState();
  virtual void AnimationEvent() {}

  void CheckSFXPlay();
  void Pause(bool isPause) override;
  void LoadData(const LevelObjectData& data) override;
};
