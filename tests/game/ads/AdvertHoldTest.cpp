#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/ads/AdvertHold.h"
#include "game/flow/GameManager.h"
#include "game/flow/Scenes.h"
#include "tests/game/support/ProfileFixture.h"

namespace {

class AdvertHold : public ProfileFixture {
 protected:
  eng::Runtime rt;
  void SetUp() override {
    ProfileFixture::SetUp();
    for (const std::string& s : {Scenes::MAIN_MENU, Scenes::MAP_SCENE, Scenes::LEVEL_EDITOR, Scenes::GAME_PLAY})
      rt.RegisterScene(s, nullptr);
  }
  void Load(const std::string& scene) {
    rt.LoadScene(scene);
    rt.ApplyPendingLoad();
  }
};

}  // namespace

// The banner waits in the play scene and the editor; videos wait only while
// a level is being played (or about to be).
TEST_F(AdvertHold, BannerAndVideosWaitForAMomentThatMayBeInterrupted) {
  using State = GameManager::State;
  struct Case {
    std::string scene;
    State state;  // NOT_AVAILABLE: no play controller
    bool bannerHeld, videoHeld;
  } const cases[] = {
      {Scenes::MAIN_MENU, State::NOT_AVAILABLE, false, false},
      {Scenes::MAP_SCENE, State::NOT_AVAILABLE, false, false},
      {Scenes::LEVEL_EDITOR, State::NOT_AVAILABLE, true, false},
      {Scenes::GAME_PLAY, State::START, true, true},
      {Scenes::GAME_PLAY, State::PLAYING, true, true},
      {Scenes::GAME_PLAY, State::TUTORIAL, true, true},
      {Scenes::GAME_PLAY, State::PAUSE, true, false},
      {Scenes::GAME_PLAY, State::GAMEOVER, true, false},
  };
  for (const Case& c : cases) {
    Load(c.scene);
    if (c.state != State::NOT_AVAILABLE) {
      // Awake registers the controller; no frame runs, so it never starts.
      rt.CreateObject("GameManager")->AddComponent<GameManager>()->state = c.state;
      ASSERT_EQ(GameManager::GetState(), c.state);
    }
    const std::string what = c.scene + " " + std::to_string(static_cast<int>(c.state));
    EXPECT_EQ(AdvertHeld("banner"), c.bannerHeld) << what;
    EXPECT_EQ(AdvertHeld("video"), c.videoHeld) << what;
    EXPECT_EQ(AdvertHeld("rewardedVideo"), c.videoHeld) << what;
  }
}
