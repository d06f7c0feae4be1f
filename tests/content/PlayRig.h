#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "content/PlaySession.h"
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
#include "game/flow/LevelStart.h"
#include "game/flow/Scenes.h"
#include "game/flow/Strings.h"
#include "game/level/LevelData.h"
#include "game/player/PlayerController.h"
#include "game/ui/HUDController.h"

// Used by the tests of game/ and content/ that play the real scene (the
// test_game and test_content executables both link the content).
//
// The real play scene, headless, on a fresh in-memory profile, driven frame
// by frame with scripted taps.
class PlayRig {
 public:
  // A returning player: the first tap starts the level (GamePlayHudTest plays the
  // first run ever on purpose).
  PlayRig() = default;

  // Loads the play scene on a level text; frame 0 is its first frame.
  void Play(const std::string& levelText, int level = 1) {
    session_.Start(LevelSource::Record(LevelData::Create(levelText), level));
    Frame();
  }

  void Frame(int n = 1) {
    session_.Frame(n);
    frame_ += n;
  }
  // A tap over the level area, away from every widget, beginning next frame.
  void Tap() { input().Tap(input().Frame(), {640, 430}); }
  void TapAt(eng::Vector2 screen) { input().Tap(input().Frame(), screen); }

  GameManager* gm() { return GameManager::instance.Get(); }
  PlayerController* player() { return GameManager::GetPlayer(); }
  HUDController* hud() { return gm() ? dynamic_cast<HUDController*>(gm()->hud.Get()) : nullptr; }
  eng::Runtime& runtime() { return session_.runtime(); }
  eng::ScriptedInput& input() { return session_.input(); }
  eng::RecordingBackend* audio() {
    auto* a = eng::AudioSystem::Find();
    return a ? a->Recording() : nullptr;
  }
  int frame() const { return frame_; }

  // Runs until the door has let the character out, or `max` frames pass;
  // whether it came out.
  bool RunUntilCharacterOut(int max = 240) {
    return RunUntil([&] { return player() && player()->gameObject()->ActiveSelf(); }, max);
  }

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
  PlaySession session_;
  int frame_ = 0;
};

inline void ExpectNear(eng::Vector3 got, eng::Vector3 want, float tolerance, const char* what) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// Builds level texts on the editor grid: col 0..13 from the left, row 0..7
// from the top, objects at cell centres.
class LevelBuilder {
 public:
  static eng::Vector3 Cell(int col, int row) { return {-4.68f + 0.72f * col, 2.52f - 0.72f * row, 0}; }
  LevelBuilder& Add(const std::string& path, int col, int row, bool flipped = false, eng::Vector3 target = {},
                    int mode = 0) {
    LevelObjectData o;
    o.path = path;
    o.pos = Cell(col, row);
    o.rot = {0, flipped ? 180.0f : 0.0f, 0};
    o.scale = {1, 1, 1};
    o.target = target;
    o.movingMode = mode == 1 ? MovingMode::CIRCULAR : MovingMode::STRAIGHT;
    data_.objects.push_back(o);
    return *this;
  }
  // Ground along the bottom row, the door at column 1 and the treasure at
  // column 12 standing on it.
  LevelBuilder& Flat() {
    for (int c = 0; c < 14; ++c) Add("Bricks/Ground", c, 7);
    Add("Objects/Door", 1, 6);
    Add("Objects/Treasure", 12, 6);
    return *this;
  }
  // A floor, the door, and a wall the character runs into and stays
  // against: play goes on for as long as a test needs.
  LevelBuilder& Corridor() {
    for (int c = 0; c < 14; ++c) Add("Bricks/Ground", c, 7);
    Add("Objects/Door", 1, 6);
    for (int r = 4; r <= 6; ++r) Add("Bricks/Block", 6, r);
    return *this;
  }
  std::string Text() const { return data_.ToJsonString(); }

 private:
  LevelData data_;
};
