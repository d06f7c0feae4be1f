/*
 * Follows a level from the waiting door to its end: the first tap, pause and resume, a goal
 * reached, a death, paying for lives and reloading. A test describes a small level as text, plays
 * it through PlayRig and steps frames until the game manager, the player and the dialogs reach the
 * expected state. An end comes in two stages: contact changes the state at once, while stars and
 * lives change when an animation ends, so several tests wait twice. Requested scene loads take
 * effect with a later frame.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/flow/Attributes.h"
#include "game/objects/Door.h"
#include "game/objects/Item.h"
#include "game/objects/Trap.h"
#include "game/objects/Treasure.h"
#include "game/ui/Dialog.h"
#include "game/ui/HUDController.h"
#include "game/ui/LCDialog.h"
#include "tests/content/PlayRig.h"

using State = GameManager::State;

TEST(RoadOfOneLevel, DoorHidesCharacterUntilFirstTapThenLetsItOut) {
  PlayRig rig;
  rig.Play(LevelBuilder().Flat().Text());
  ASSERT_NE(rig.gm(), nullptr);
  EXPECT_EQ(rig.gm()->state, State::START);
  ASSERT_NE(rig.player(), nullptr);
  EXPECT_FALSE(rig.player()->gameObject()->ActiveSelf());
  EXPECT_EQ(rig.player()->playerState, PlayerController::State::PAUSE);
  rig.Frame(30);
  EXPECT_FALSE(rig.player()->gameObject()->ActiveSelf()) << "the door waits for the first tap";

  rig.Tap();
  rig.Frame();
  EXPECT_EQ(rig.gm()->state, State::PLAYING);
  ASSERT_TRUE(rig.RunUntilCharacterOut());
  Door* door = rig.runtime().FindObjectOfType<Door>();
  ASSERT_NE(door, nullptr);
  // The character comes out where the door stands, so the level's door sets the start position.
  EXPECT_NEAR(rig.player()->transform()->Position().x, door->transform()->Position().x, 0.05f);
  EXPECT_EQ(rig.player()->playerState, PlayerController::State::PLAY);
  float x0 = rig.player()->transform()->Position().x;
  rig.Frame(30);
  EXPECT_GT(rig.player()->transform()->Position().x, x0 + 0.5f) << "the character runs right by itself";
}

TEST(RoadOfOneLevel, PauseAndResumeBeforeFirstTapStartsPlay) {
  PlayRig rig;
  rig.Play(LevelBuilder().Flat().Text());
  // A pause from START does not come back to START: resuming sets PLAYING, which opens the door as
  // the first tap would.
  rig.gm()->Pause(true);
  EXPECT_EQ(rig.gm()->state, State::PAUSE);
  rig.gm()->Pause(false);
  EXPECT_EQ(rig.gm()->state, State::PLAYING);
  EXPECT_TRUE(rig.RunUntilCharacterOut());
}

TEST(RoadOfOneLevel, PausedWhileTheDoorOpensTheDoorHoldsAndTheCharacterWaitsInsideUntilResumed) {
  PlayRig rig;
  rig.Play(LevelBuilder().Flat().Text());
  rig.Tap();
  rig.Frame(2);
  ASSERT_EQ(rig.gm()->state, State::PLAYING);
  rig.gm()->Pause(true);
  // Read after the pause and later compared for equality: over 240 frames the animator's clock
  // must not advance at all.
  const float doorTime = rig.runtime().FindObjectOfType<Door>()->animator->StateTime();
  rig.Frame(240);
  EXPECT_FALSE(rig.player()->gameObject()->ActiveSelf()) << "paused, the door does not let it out";
  EXPECT_EQ(rig.runtime().FindObjectOfType<Door>()->animator->StateTime(), doorTime) << "the door holds";
  rig.gm()->Pause(false);
  ASSERT_TRUE(rig.RunUntilCharacterOut()) << "resumed, the door opens on";
  const float x0 = rig.player()->transform()->Position().x;
  rig.Frame(30);
  EXPECT_EQ(rig.player()->playerState, PlayerController::State::PLAY);
  EXPECT_GT(rig.player()->transform()->Position().x, x0 + 0.5f) << "and it runs";
}

TEST(RoadOfOneLevel, CompletingWithTwoLivesGivesTwoStars) {
  PlayRig rig;
  // Stars follow the lives held when the level completes: 2 lives give 2 stars, although lives
  // read 3 afterwards. Completing level 7 raises the highest level to 7 + 1 = 8.
  Attributes::set_lives(2);
  rig.Play(LevelBuilder().Flat().Text(), 7);
  rig.Tap();
  ASSERT_TRUE(rig.RunUntil([&] { return rig.gm()->isComplete; }, 900));
  EXPECT_EQ(rig.gm()->state, State::GAMEOVER);
  EXPECT_EQ(Attributes::GetStars(7), 0) << "complete only when the treasure's animation ends";
  ASSERT_TRUE(rig.RunUntil([&] { return Attributes::GetStars(7) > 0; }, 120));
  EXPECT_EQ(Attributes::GetStars(7), 2);
  EXPECT_EQ(Attributes::highest_level(), 8);
  EXPECT_EQ(Attributes::lives(), 3);
  HUDController* hud = rig.hud();
  ASSERT_TRUE(hud && hud->levelCompleteDialog);
  EXPECT_TRUE(hud->levelCompleteDialog->IsShown());
}

// The target is a goal like the treasure: touching it ends play, and the end
// of its opening completes the level, once, with the dialog.
TEST(RoadOfOneLevel, ReachingTheTargetCompletesTheLevelWhenItHasOpened) {
  PlayRig rig;
  LevelBuilder b;
  // Fourteen ground bricks in row 7 carry the door and the target, which stand in row 6 just
  // above; rows count downwards.
  for (int c = 0; c < 14; ++c) b.Add("Bricks/Ground", c, 7);
  b.Add("Objects/Door", 1, 6).Add("Objects/Target", 12, 6);
  int finished = 0;
  bool completed = false;
  rig.Play(b.Text(), 7);
  // The callback is static and refers to locals of this test, so it is cleared below before they
  // go out of scope.
  GameManager::levelFinished = [&](bool complete, int) {
    ++finished;
    completed = complete;
  };
  rig.Tap();
  ASSERT_TRUE(rig.RunUntil([&] { return rig.gm()->state == State::GAMEOVER; }, 900));
  EXPECT_TRUE(rig.gm()->isComplete);
  EXPECT_EQ(finished, 0) << "complete only when the target's opening ends";
  ASSERT_TRUE(rig.RunUntil([&] { return finished > 0; }, 120));
  // Keeps running after the first call so that a second completion would be counted.
  rig.Frame(120);
  GameManager::levelFinished = nullptr;
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(completed);
  EXPECT_EQ(Attributes::GetStars(7), 3);
  EXPECT_EQ(Attributes::highest_level(), 8);
  HUDController* hud = rig.hud();
  ASSERT_TRUE(hud && hud->levelCompleteDialog);
  EXPECT_TRUE(hud->levelCompleteDialog->IsShown());
}

TEST(RoadOfOneLevel, LosingCostsALifeAndRestartsOrEndsTheGame) {
  // From 3 lives a death leaves 2 and reloads the level. From 1 it leaves 0, and with no gems the
  // game over dialog shows and no scene is loaded.
  for (int startLives : {3, 1}) {
    SCOPED_TRACE(startLives);
    PlayRig rig;
    Attributes::set_lives(startLives);
    Attributes::set_gems(0);  // starting with one life must not buy any
    LevelBuilder b;
    b.Flat().Add("Traps/Spike", 4, 6);
    rig.Play(b.Text());
    int loads = rig.runtime().SceneLoadCount();
    rig.Tap();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.player()->playerState == PlayerController::State::DEAD; }, 600));
    EXPECT_EQ(Attributes::lives(), startLives) << "a life goes only when the death animation ends";
    ASSERT_TRUE(rig.RunUntil([&] { return Attributes::lives() == startLives - 1; }, 120));
    rig.Frame();
    if (startLives == 3) {
      EXPECT_EQ(rig.runtime().SceneLoadCount(), loads + 1) << "the level restarts";
      EXPECT_EQ(rig.gm()->state, State::START);
    } else {
      EXPECT_EQ(rig.runtime().SceneLoadCount(), loads);
      HUDController* hud = rig.hud();
      ASSERT_NE(hud, nullptr);
      ASSERT_TRUE(hud->gameOverDialog);
      EXPECT_TRUE(hud->gameOverDialog->IsShown());
    }
  }
}

TEST(RoadOfOneLevel, ReplayAndPayAndReplayFromGameOver) {
  PlayRig rig;
  Attributes::set_lives(0);
  Attributes::set_gems(0);
  rig.Play(LevelBuilder().Flat().Text());
  int loads = rig.runtime().SceneLoadCount();
  // What can be paid decides the outcome: with no gem nothing happens, while with 2 gems the
  // purchase dialog opens. PayAndReplay then takes one gem, gives 3 lives and asks for the reload.
  rig.gm()->ReloadGameScene();
  rig.Frame();
  EXPECT_EQ(rig.runtime().SceneLoadCount(), loads) << "no lives, no gems: stays";

  Attributes::set_gems(2);
  rig.gm()->ReloadGameScene();
  HUDController* hud = rig.hud();
  ASSERT_TRUE(hud && hud->livesPurchaseDialog);
  EXPECT_TRUE(hud->livesPurchaseDialog->IsShown());
  rig.gm()->PayAndReplay();
  EXPECT_EQ(Attributes::gems(), 1);
  EXPECT_EQ(Attributes::lives(), 3);
  rig.Frame();
  EXPECT_EQ(rig.runtime().SceneLoadCount(), loads + 1);

  Attributes::set_gems(0);
  Attributes::set_lives(0);
  loads = rig.runtime().SceneLoadCount();
  rig.gm()->PayAndReplay();
  rig.Frame();
  EXPECT_EQ(rig.runtime().SceneLoadCount(), loads) << "no gem: nothing happens";
  EXPECT_EQ(Attributes::lives(), 0);
}

TEST(RoadOfOneLevel, StartGameListenersByNameRunOnEveryResume) {
  PlayRig rig;
  rig.Play(LevelBuilder().Flat().Text());
  int first = 0, second = 0;
  rig.gm()->AddStartGameEvent("probe", [&] { ++first; });
  // The second listener under the same name replaces the first, so first stays 0. StartGame counts
  // once and two resumes add two, giving 3; after the removal a further resume leaves it there.
  rig.gm()->AddStartGameEvent("probe", [&] { ++second; });
  rig.gm()->StartGame();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  rig.gm()->Pause(true);
  rig.gm()->Pause(false);
  rig.gm()->Pause(true);
  rig.gm()->Pause(false);
  EXPECT_EQ(second, 3);
  rig.gm()->RemoveOnStartGameEvent("probe");
  rig.gm()->Pause(true);
  rig.gm()->Pause(false);
  EXPECT_EQ(second, 3);
}

TEST(RoadOfOneLevel, TreasureOnlyWhilePlayingWithCharacterInPlay) {
  PlayRig rig;
  rig.Play(LevelBuilder().Flat().Text());
  rig.Tap();
  ASSERT_TRUE(rig.RunUntilCharacterOut());
  // Paused right before reaching the treasure: nothing completes.
  ASSERT_TRUE(rig.RunUntil([&] { return rig.player()->transform()->Position().x > 3.0f; }, 600));
  rig.gm()->Pause(true);
  Treasure* treasure = rig.runtime().FindObjectOfType<Treasure>();
  ASSERT_NE(treasure, nullptr);
  // Puts the paused character right on the treasure; contact must not count while the game is
  // paused.
  rig.player()->transform()->SetPosition(treasure->transform()->Position());
  rig.Frame(10);
  EXPECT_FALSE(rig.gm()->isComplete);
  // A dead character landing on it completes nothing either.
  rig.gm()->Pause(false);
  // The character still stands on the treasure here. No frame runs between the resume and the
  // death, so it is not alive and in play there for even one frame.
  rig.player()->DeadByEffect(static_cast<int>(Trap::Effect::DEAD));
  rig.Frame(5);
  EXPECT_FALSE(rig.gm()->isComplete);
}

TEST(RoadOfOneLevel, DeadMessageToObjectWithoutReceiver) {
  PlayRig rig;
  rig.Play(LevelBuilder().Flat().Text());
  eng::GameObject* rock = rig.runtime().CreateObject("rock");
  eng::LogCapture log;
  // The result is the number of receivers. Zero is silent by default; RequireReceiver turns it
  // into an error in the log.
  EXPECT_EQ(rock->SendMessage("Dead", 1), 0);
  EXPECT_FALSE(log.Contains("Dead"));
  EXPECT_EQ(rock->SendMessage("Dead", 1, eng::SendMessageOptions::RequireReceiver), 0);
  EXPECT_TRUE(log.Contains(eng::Log::Level::Error, "Dead"));
}

TEST(RoadOfOneLevel, ReloadRebuildsTheSameLevel) {
  PlayRig rig;
  LevelBuilder b;
  b.Flat().Add("Traps/Spike", 5, 6).Add("Traps/Saw", 8, 5);
  rig.Play(b.Text());
  auto count = [&] { return rig.runtime().FindObjectsOfType<Item>(true).size(); };
  size_t before = count();
  // Flat gives 16 items: 14 ground bricks, the door and the treasure. The spike and the saw make
  // 18. After the reload the count would be higher if old items survived.
  EXPECT_EQ(before, 14u + 2 + 2);
  Scenes::Reload();
  rig.Frame();
  EXPECT_EQ(count(), before);
}

TEST(RoadOfOneLevel, BadEntriesAreSkippedAndTheRestIsBuilt) {
  PlayRig rig;
  LevelBuilder b;
  // Both extra entries fail, each with a warning that names it, and the 16 items of Flat remain.
  b.Flat().Add("Traps/NoSuchTrap", 5, 6).Add("Player/Default", 6, 6);
  eng::LogCapture log;
  rig.Play(b.Text());
  EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, "Traps/NoSuchTrap"));
  EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, "Player/Default"));
  EXPECT_EQ(rig.runtime().FindObjectsOfType<Item>(true).size(), 16u);
}

TEST(RoadOfOneLevel, NoRecordBuildsNothing) {
  PlayRig rig;
  eng::LogCapture log;
  // Text that holds no level record must not stop the scene: the message is logged and no item is
  // built.
  rig.Play("this is not a level");
  EXPECT_TRUE(log.Contains("Level data not found!!!"));
  EXPECT_TRUE(rig.runtime().FindObjectsOfType<Item>(true).empty());
}

TEST(RoadOfOneLevel, FallingOutOfTheLevelIsADeath) {
  PlayRig rig;
  LevelBuilder b;
  // A floor with a hole in it and nothing below.
  for (int c = 0; c < 14; ++c)
    if (c < 4 || c > 6) b.Add("Bricks/Ground", c, 7);
  // Columns 4 to 6 have no ground, so the character, which runs by itself and gets no second tap,
  // falls in between the door and the treasure.
  b.Add("Objects/Door", 1, 6).Add("Objects/Treasure", 12, 6);
  rig.Play(b.Text());
  rig.Tap();
  ASSERT_TRUE(rig.RunUntil([&] { return rig.player()->playerState == PlayerController::State::DEAD; }, 600));
  EXPECT_LT(rig.player()->transform()->Position().y, -2.88f);
}

TEST(RoadOfOneLevel, LeavingTheAppPausesALevelBeingPlayed) {
  PlayRig rig;
  rig.Play(LevelBuilder().Flat().Text());
  // The platform's call is made by hand. It pauses a level in PLAYING and leaves one in START
  // alone.
  OnApplicationPause(true);
  EXPECT_EQ(rig.gm()->state, State::START) << "a level not yet started stays waiting";
  rig.Tap();
  rig.Frame();
  ASSERT_EQ(rig.gm()->state, State::PLAYING);
  OnApplicationPause(true);
  EXPECT_EQ(rig.gm()->state, State::PAUSE);
  HUDController* hud = rig.hud();
  ASSERT_TRUE(hud && hud->pauseDialog);
  EXPECT_TRUE(hud->pauseDialog->IsShown());
  OnApplicationPause(false);
  EXPECT_EQ(rig.gm()->state, State::PAUSE) << "coming back shows the pause dialog; the player resumes";
}

TEST(RoadOfOneLevel, BackKeyPausesAndResumes) {
  PlayRig rig;
  rig.Play(LevelBuilder().Flat().Text());
  // Back is stamped with the current frame, which the next Frame call plays. The same key pauses
  // or resumes depending on the state, and in START it does neither.
  rig.input().Back(rig.input().Frame());
  rig.Frame();
  EXPECT_EQ(rig.gm()->state, State::START) << "nothing to pause before the first tap";
  rig.Tap();
  rig.Frame(2);
  ASSERT_EQ(rig.gm()->state, State::PLAYING);
  // Asked during a frame, a pause or resume begins with the next frame.
  rig.input().Back(rig.input().Frame());
  rig.Frame(2);
  EXPECT_EQ(rig.gm()->state, State::PAUSE);
  ASSERT_TRUE(rig.hud()->pauseDialog->IsShown());
  rig.input().Back(rig.input().Frame());
  rig.Frame(2);
  EXPECT_EQ(rig.gm()->state, State::PLAYING);
}

// Over a level's end (completed, or game over) the back key leaves the
// level as the dialog's Menu button does, and costs nothing more.
TEST(RoadOfOneLevel, BackKeyOnAnEndDialogLeadsToTheMenu) {
  for (bool complete : {true, false}) {
    SCOPED_TRACE(complete ? "completed" : "game over");
    PlayRig rig;
    // One life and no gems make the spike's death a game over and not a restart.
    Attributes::set_lives(1);
    Attributes::set_gems(0);
    LevelBuilder b;
    b.Flat();
    if (!complete) b.Add("Traps/Spike", 4, 6);
    rig.Play(b.Text());
    rig.Tap();
    HUDController* hud = rig.hud();
    ASSERT_NE(hud, nullptr);
    Dialog* end = complete ? static_cast<Dialog*>(hud->levelCompleteDialog.Get()) : hud->gameOverDialog.Get();
    ASSERT_TRUE(rig.RunUntil([&] { return end->IsShown(); }, 1500));
    // Read once the dialog is up, when the lives for this run are settled, so a later change could
    // come only from leaving.
    const int lives = Attributes::lives();
    rig.input().Back(rig.input().Frame());
    rig.Frame(3);
    EXPECT_EQ(rig.runtime().ActiveSceneName(), Scenes::MAIN_MENU);
    EXPECT_EQ(Attributes::lives(), lives);
  }
}
