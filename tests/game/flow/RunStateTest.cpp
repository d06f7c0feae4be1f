/*
 * Shows that the static names on the three controller classes are other ways to reach one RunState
 * object. Values are written through the classes and read through RunState::Current, then
 * RunState::Reset is called and the classes are read again. Going in both directions matters,
 * since a separate copy on either side would pass one half and fail the other.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/RunState.h"
#include "game/level/LevelData.h"
#include "game/ui/SoundManager.h"
#include "tests/game/support/ProfileFixture.h"

namespace {

// The classes' own names and the run state are one and the same storage,
// and one reset brings every value back to how the application starts.
using RunStateTest = ProfileFixture;

TEST_F(RunStateTest, NamesReachItAndOneResetClearsAll) {
  // The components need a live scene to be created in, but no frame is run.
  eng::Runtime rt;
  rt.RegisterScene("S", nullptr);
  rt.LoadScene("S");
  rt.ApplyPendingLoad();
  eng::GameObject* obj = rt.CreateObject("controllers");
  auto* gm = obj->AddComponent<GameManager>();
  auto* lm = obj->AddComponent<LevelManager>();
  auto* sm = obj->AddComponent<SoundManager>();

  // Each value differs from its starting value; otherwise the checks after the reset would pass
  // without a reset.
  LevelManager::level = 7;
  LevelManager::unlockLevel = 11;
  LevelManager::data = std::make_shared<LevelData>();
  GameManager::isPaidLives = true;
  GameManager::isShowTutorial = true;
  // Set by hand, so the test does not depend on when the components register themselves.
  GameManager::instance = gm;
  LevelManager::instance = lm;
  SoundManager::instance = sm;
  GameManager::levelFinished = [](bool, int) {};

  RunState& run = RunState::Current();
  EXPECT_EQ(run.level, 7);
  EXPECT_EQ(run.unlockLevel, 11);
  // Compares the shared pointers, so it passes for the very same record and not for an equal copy.
  EXPECT_EQ(run.data, LevelManager::data);
  EXPECT_TRUE(run.isPaidLives);
  EXPECT_TRUE(run.isShowTutorial);
  EXPECT_EQ(run.gameManager.Get(), gm);
  EXPECT_EQ(run.levelManager.Get(), lm);
  EXPECT_EQ(run.soundManager.Get(), sm);
  EXPECT_TRUE(run.levelFinished);

  // The components are still alive at this point, so the empty handles below come from the reset
  // and not from destroyed objects.
  RunState::Reset();
  EXPECT_EQ(LevelManager::level, 0);
  // The resting value is -1 rather than 0, unlike the level number.
  EXPECT_EQ(LevelManager::unlockLevel, -1);
  EXPECT_EQ(LevelManager::data, nullptr);
  EXPECT_FALSE(GameManager::isPaidLives);
  EXPECT_FALSE(GameManager::isShowTutorial);
  EXPECT_EQ(GameManager::instance.Get(), nullptr);
  EXPECT_EQ(LevelManager::instance.Get(), nullptr);
  EXPECT_EQ(SoundManager::instance.Get(), nullptr);
  EXPECT_FALSE(GameManager::levelFinished);
}

}  // namespace
