#pragma once

#include <memory>
#include <string>

#include "content/Content.h"
#include "content/Systems.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Scenes.h"
#include "game/flow/Strings.h"
#include "game/level/LevelData.h"
#include "game/player/PlayerController.h"

// The real play scene, headless, on a fresh in-memory profile, driven frame
// by frame with scripted taps.
class PlayRig {
 public:
  PlayRig() {
    store_ = eng::PreferenceStore::OpenInMemory();
    eng::Prefs::Install(store_.get());
    // A returning player: the first tap starts the level (HudTest plays
    // the first run ever on purpose).
    eng::Prefs::SetInt(Strings::SHOW_GAME_TUTORIAL, 1);
    eng::Random::Seed(eng::Random::DefaultSeed);
    eng::Screen::Set(1280, 720);
    runtime_ = std::make_unique<eng::Runtime>();
    input_ = InstallHeadlessSystems(*runtime_);
    RegisterContent(*runtime_);
    GameManager::isPaidLives = false;
    GameManager::isShowTutorial = false;
    LevelManager::level = 0;
    LevelManager::unlockLevel = -1;
    LevelManager::data.reset();
  }
  ~PlayRig() {
    runtime_.reset();
    eng::Prefs::Install(nullptr);
  }

  // Loads the play scene on a level text; frame 0 is its first frame.
  void Play(const std::string& levelText, int level = 1) {
    LevelManager::level = level;
    LevelManager::data = LevelData::Create(levelText);
    Scenes::Load(Scenes::GAME_PLAY);
    Frame();
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      runtime_->Frame(1.0f / 60.0f);
      ++frame_;
    }
  }
  // A tap over the level area, away from every widget, beginning next frame.
  void Tap() { input_->Tap(input_->Frame(), {640, 430}); }
  void TapAt(eng::Vector2 screen) { input_->Tap(input_->Frame(), screen); }

  GameManager* gm() { return GameManager::instance.Get(); }
  PlayerController* player() { return GameManager::GetPlayer(); }
  eng::Runtime& runtime() { return *runtime_; }
  eng::ScriptedInput& input() { return *input_; }
  eng::RecordingBackend* audio() {
    auto* a = eng::AudioSystem::Find();
    return a ? a->Recording() : nullptr;
  }
  int frame() const { return frame_; }

  // Runs until the condition holds or `max` frames pass; whether it held.
  template <class F>
  bool RunUntil(F done, int max = 1200) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

 private:
  std::unique_ptr<eng::PreferenceStore> store_;
  std::unique_ptr<eng::Runtime> runtime_;
  eng::ScriptedInput* input_ = nullptr;
  int frame_ = 0;
};

// Builds level texts on the editor grid: col 0..13 from the left, row 0..7
// from the top, objects at cell centres.
class LevelBuilder {
 public:
  static eng::Vector3 Cell(int col, int row) { return {-4.68f + 0.72f * col, 2.52f - 0.72f * row, 0}; }
  LevelBuilder& Add(const std::string& path, int col, int row, bool flipped = false, eng::Vector3 target = {},
                    int mode = 0);
  // Ground along the bottom row, the door at column 1 and the treasure at
  // column 12 standing on it.
  LevelBuilder& Flat();
  std::string Text() const { return data_.ToJsonString(); }

 private:
  LevelData data_;
};
