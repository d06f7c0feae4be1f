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
// from a level record, a repeating sound effect, and the one pause rule of
// level objects: an item holds still whenever the game is not being played
// (waiting for the first tap, paused, in the tutorial, over) and goes on
// exactly where it stopped. Holding stops its animator (unless
// isDisableAnimatorOnPause is false), freezes its body with its velocity
// kept, and skips its frame step, so nothing it does moves, fires or counts
// time. When the level ends, the goals and an explosion set off play out
// (playsOutWhenLevelEnds); everything else holds. Start and Update are
// final so that no subclass can skip the rule: a subclass's start step is
// Init, its frame step PlayingUpdate.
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

  // Start step: Init, then CheckGameState (registration, and holding still
  // if the game is not being played).
  void Start() final;
  // Frame step: PlayingUpdate unless held, then the sound timer.
  void Update() final;

  // The subclass's start step.
  virtual void Init() {}
  // The subclass's frame step; runs only while the item is not held. An item
  // that keeps this one (it does nothing) and has no sound (haveSound is
  // read when it first plays) leaves the frame steps for good: a level's
  // bricks cost nothing per frame.
  virtual void PlayingUpdate();
  virtual void CheckGameState();
  virtual void AnimationEvent() {}

  void CheckSFXPlay();
  // Holds the item still (true) or lets it go on (false); repeated calls
  // change nothing, so the state saved by the first hold is what comes back.
  void Pause(bool isPause) override;
  bool IsHeld() const { return held_; }
  void LoadData(const LevelObjectData& data) override;

 private:
  bool held_ = false;
  bool noPlayingUpdate_ = false;  // the base PlayingUpdate ran: there is none
  // What a hold found, given back when it ends: an animator that was off on
  // purpose (a goal waiting to open) stays off.
  bool animatorWasEnabled_ = false;
  bool heldAnimator_ = false;
  bool heldBody_ = false;
  float gravityScale_ = 0;
  eng::Vector2 velocity_;
  float angularVelocity_ = 0;
  eng::Vector2 force_;
};
