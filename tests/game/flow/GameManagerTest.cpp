/*
 * Drives GameManager through a play scene cut down to a controller and one character, and checks
 * which character enters play, when the tutorial appears, what winning or losing does to the
 * profile, and the order of events when play starts. Scene changes are requested first and take
 * effect when a frame runs or the pending load is applied, so the tests step frames by hand. The
 * profile store and the static members of GameManager and LevelManager outlive a scene, whereas
 * the controller does not, which is why it is looked up again through its static instance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/platform/Prefs.h"
#include "game/flow/Attributes.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Scenes.h"
#include "game/flow/Strings.h"
#include "game/objects/Item.h"
#include "game/player/PlayerController.h"
#include "tests/game/support/ProfileFixture.h"

using State = GameManager::State;

namespace {

// A play scene reduced to the controller: a default character, three
// buyable character templates and a tutorial template. Each character's
// speed tells which template it came from (0 = the scene's default).
class PlayControllerScene : public ProfileFixture {
 protected:
  // The templates and both scenes must be registered before anything loads them. The main menu is
  // applied at once, so each test begins in a scene that has no controller.
  void SetUp() override {
    ProfileFixture::SetUp();
    // The index is captured by value because the callbacks run when a template is instantiated,
    // long after this loop has ended.
    for (int k = 0; k <= 3; ++k)
      eng::Templates::Register("GameManagerTest/Character" + std::to_string(k), [k](eng::GameObject& root) {
        root.tag = "Player";
        root.AddComponent<PlayerController>()->speed = static_cast<float>(k);
      });
    eng::Templates::Register("GameManagerTest/Tutorial", [](eng::GameObject&) {});
    rt_ = std::make_unique<eng::Runtime>();
    rt_->RegisterScene(Scenes::MAIN_MENU, nullptr);
    // This builder runs again on every load of the play scene, so each load starts with a new
    // default character and a new controller.
    rt_->RegisterScene(Scenes::GAME_PLAY, [](eng::Scene& scene) {
      auto& rt = eng::Runtime::Current();
      eng::GameObject* character = rt.Instantiate("GameManagerTest/Character0");
      auto* gm = scene.CreateObject("GameManager")->AddComponent<GameManager>();
      gm->player = character->GetComponent<PlayerController>();
      // The list leaves out the default character, so selection 1 means the first entry,
      // Character1, and selection 0 means no entry at all.
      gm->players = {{"GameManagerTest/Character1"}, {"GameManagerTest/Character2"}, {"GameManagerTest/Character3"}};
      gm->tutorialPrefab = {"GameManagerTest/Tutorial"};
    });
    rt_->LoadScene(Scenes::MAIN_MENU);
    rt_->ApplyPendingLoad();
  }
  // Reverse of SetUp: the runtime and its scene objects go while the base fixture is still set up.
  void TearDown() override {
    rt_.reset();
    ProfileFixture::TearDown();
  }
  void OpenPlayScene() {
    // Load only files the request; the frame that follows builds the scene and runs its first
    // step.
    Scenes::Load(Scenes::GAME_PLAY);
    Frame();
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) rt_->Frame(1.0f / 60.0f);
  }
  // Looked up on every call, so after a reload it gives the new controller. It is null while no
  // controller is alive.
  GameManager* gm() { return GameManager::instance.Get(); }
  std::unique_ptr<eng::Runtime> rt_;
};

}  // namespace

TEST_F(PlayControllerScene, SelectedPlayerPicksItsTemplateOrKeepsTheDefault) {
  struct Case {
    std::optional<int> stored;
    int expected;  // which template the character in play came from
  };
  // Selections 1 to 3 have a template. An absent key, 0, -1 and the values past the end, 4 and 5,
  // must keep the scene's own character rather than index outside the list.
  const Case cases[] = {
      {std::nullopt, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 0}, {-1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    if (c.stored)
      eng::Prefs::SetInt(Strings::SELECTED_PLAYER, *c.stored);
    else
      eng::Prefs::DeleteKey(Strings::SELECTED_PLAYER);
    // Opening the scene again replaces the one from the previous row, so the rows need no fixture
    // restart: the one key that matters is set or deleted just above.
    OpenPlayScene();
    ASSERT_NE(gm(), nullptr);
    PlayerController* p = GameManager::GetPlayer();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->speed, static_cast<float>(c.expected));
    // The scene's default character is gone when another one replaced it.
    auto alive = rt_->FindObjectsOfType<PlayerController>(true);
    // A count of two would mean the default character was left beside its replacement. The
    // assertion stops the test before alive[0] is read from an empty list.
    ASSERT_EQ(alive.size(), 1u);
    EXPECT_EQ(alive[0], p);
    EXPECT_TRUE(GameManager::IsPlayerTag("Player"));
    EXPECT_FALSE(GameManager::IsPlayerTag("Untagged"));
  }
}

TEST_F(PlayControllerScene, OnlyTheFirstPlaySceneEverOffersTheTutorial) {
  Scenes::Load(Scenes::GAME_PLAY);
  rt_->ApplyPendingLoad();  // built, not a single frame run yet
  EXPECT_EQ(eng::Prefs::GetInt(Strings::SHOW_GAME_TUTORIAL, 0), 1) << "stored as soon as the controller exists";
  EXPECT_TRUE(GameManager::isShowTutorial);
  Frame();
  // Closing the panel uses up the flag: the state goes to TUTORIAL instead of PLAYING, and the
  // flag drops so that it cannot trigger a second time.
  gm()->CloseInfoPanel();
  EXPECT_EQ(gm()->state, State::TUTORIAL);
  EXPECT_FALSE(GameManager::isShowTutorial);
  EXPECT_NE(rt_->Find("Tutorial"), nullptr);

  // Every later play scene: closing the panel starts play at once.
  Scenes::Reload();
  Frame();
  EXPECT_FALSE(GameManager::isShowTutorial);
  EXPECT_EQ(gm()->state, State::START);
  gm()->CloseInfoPanel();
  EXPECT_EQ(gm()->state, State::PLAYING);
  EXPECT_EQ(rt_->Find("Tutorial"), nullptr);
}

TEST_F(PlayControllerScene, CompletedLevelCreditsTheLevelLastStarted) {
  struct Case {
    const char* name;
    int level;          // LevelManager::level when the level ends
    int storedHighest;  // 0: key absent
    int lives;
    int expectedHighest;
  };
  // A win gives as many stars as lives were left, refills the lives to 3 and raises the highest
  // level to the finished level plus one, never lowering it. Level 7 with 3 stored gives 8; level
  // 4 with 12 stored would give 5, so 12 stays; level 0 with no key gives 1.
  const Case cases[] = {
      {"editor play-test, no built-in level started", 0, 0, 2, 1},
      {"editor play-test after level 7 was started", 7, 3, 1, 8},
      {"built-in level replayed below the highest", 4, 12, 3, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Stars and the highest level do not go down once stored, so each row needs an empty profile
    // of its own.
    TearDown();
    SetUp();
    // Despite its name, this key holds the highest level reached: in the last row level 4 is
    // played, yet the stored 12 is what highest_level returns.
    if (c.storedHighest) eng::Prefs::SetInt(Strings::CURRENT_LEVEL, c.storedHighest);
    Attributes::set_lives(c.lives);
    OpenPlayScene();
    // The scene was opened directly and not through LevelManager::PlayLevel, so the level number
    // has to be put in place by hand before the level ends.
    LevelManager::level = c.level;
    gm()->FinishLevel(true);
    EXPECT_EQ(Attributes::GetStars(c.level), c.lives);
    EXPECT_EQ(Attributes::highest_level(), c.expectedHighest);
    EXPECT_EQ(Attributes::lives(), 3);
  }
}

TEST_F(PlayControllerScene, LosingAPlayTestCostsALifeAndRestarts) {
  OpenPlayScene();
  LevelManager::level = 0;
  // Taken before the loss, because FinishLevel merely requests the restart and the counter moves
  // when the next frame applies it.
  int loads = rt_->SceneLoadCount();
  gm()->FinishLevel(false);
  // A new profile has 3 lives, so one loss leaves 2.
  EXPECT_EQ(Attributes::lives(), 2);
  EXPECT_EQ(Attributes::GetStars(0), 0);
  Frame();
  EXPECT_EQ(rt_->SceneLoadCount(), loads + 1);
  // This is the controller of the reloaded scene; gm() no longer refers to the one that lost.
  EXPECT_EQ(gm()->state, State::START);
}

TEST_F(PlayControllerScene, StateIsNotAvailableWithoutALiveController) {
  // GetState and GetPlayer are static and must give an answer even when no controller exists, as
  // in the main menu.
  EXPECT_EQ(GameManager::GetState(), State::NOT_AVAILABLE);
  OpenPlayScene();
  EXPECT_EQ(GameManager::GetState(), State::START);
  Scenes::Load(Scenes::MAIN_MENU);
  Frame();
  EXPECT_EQ(GameManager::GetState(), State::NOT_AVAILABLE) << "the old controller's scene is gone";
  EXPECT_EQ(GameManager::GetPlayer(), nullptr);
}

// Starting play resumes the character and the items before any start-game
// listener runs, so listeners see the game already running.
TEST_F(PlayControllerScene, StartResumesCharacterAndItemsBeforeListenersRun) {
  OpenPlayScene();
  eng::GameObject* obj = rt_->CreateObject("Lamp");
  auto* anim = obj->AddComponent<eng::Animator>();
  obj->AddComponent<Item>();
  Frame();  // the item's start step pauses and registers it
  // These two checks fix the starting point. If the animator were already running, or the item
  // were not registered, the "on" seen later would prove nothing.
  ASSERT_FALSE(anim->Enabled());
  ASSERT_EQ(gm()->items.size(), 1u);

  std::vector<std::string> seen;
  gm()->AddStartGameEvent("first", [&] {
    seen.push_back(std::string("first:") + (anim->Enabled() ? "on" : "off") + ":" +
                   (GameManager::GetPlayer()->playerState == PlayerController::State::PLAY ? "play" : "other"));
  });
  gm()->AddStartGameEvent("second", [&] { seen.push_back("second"); });
  // Listeners are kept by name. A repeated name swaps the callback but not its position, so this
  // one runs first and the original lambda for "first" is never called.
  gm()->AddStartGameEvent("first", [&] { seen.push_back("first again"); });  // replaces, keeps its place
  GameManager::GetPlayer()->playerState = PlayerController::State::PAUSE;
  gm()->StartGame();
  EXPECT_EQ(seen, (std::vector<std::string>{"first again", "second"}));

  // Replaces "first" once more, now with a listener that records what it finds at the moment it is
  // called.
  gm()->AddStartGameEvent("first", [&] {
    seen.push_back(std::string("check:") + (anim->Enabled() ? "on" : "off") + ":" +
                   (GameManager::GetPlayer()->playerState == PlayerController::State::PLAY ? "play" : "other"));
  });
  seen.clear();
  gm()->Pause(true);
  EXPECT_FALSE(anim->Enabled());
  EXPECT_EQ(GameManager::GetPlayer()->playerState, PlayerController::State::PAUSE);
  // Leaving the pause goes through the same start sequence, so the listeners run a second time.
  // "check:on:play" shows that the animator and the character had both been resumed by then.
  gm()->Pause(false);
  EXPECT_EQ(seen, (std::vector<std::string>{"check:on:play", "second"}));
}
