/*
 * Follows the player's route from choosing a level to the next map: what starting costs, what
 * happens when it is refused, and when finishing a level opens a new group. PlayLevel settles
 * lives and gems at once but only requests the scene, so the tests check the profile directly and
 * use SceneAfterFrame to see where the player ends up. The level number, the level data and the
 * unlock mark are static and pass from one step to the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/flow/Attributes.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/level/Catalogue.h"
#include "game/level/LevelData.h"
#include "tests/game/support/BuiltInLevelsFixture.h"

namespace {

using LevelProgressionTest = BuiltInLevelsFixture;

}  // namespace

TEST_F(LevelProgressionTest, PlayLevelWithFullLivesSpendsNothing) {
  // With no gems at all, a start that tried to buy lives would fail, so reaching the play scene
  // proves that nothing was charged.
  Attributes::set_gems(0);
  LevelManager::PlayLevel(5);
  EXPECT_EQ(SceneAfterFrame(), "GamePlay");
  EXPECT_EQ(LevelManager::level, 5);
  ASSERT_TRUE(LevelManager::data);
  EXPECT_EQ(LevelManager::data->background, "bg5");
  EXPECT_EQ(Attributes::gems(), 0);
}

TEST_F(LevelProgressionTest, PlayLevelWithOneLifeBuysThree) {
  Attributes::set_lives(1);
  Attributes::set_gems(4);
  // One remaining life already triggers the purchase: one gem goes, 4 to 3, and the lives become
  // 3.
  LevelManager::PlayLevel(5);
  EXPECT_EQ(Attributes::gems(), 3);
  EXPECT_EQ(Attributes::lives(), 3);
  EXPECT_TRUE(GameManager::isPaidLives);
  EXPECT_EQ(SceneAfterFrame(), "GamePlay");
}

TEST_F(LevelProgressionTest, NoLivesNoGemsStaysButRecordsLevel) {
  Attributes::set_lives(0);
  Attributes::set_gems(0);
  bool fell = false;
  // The callback reports the refusal. The level number is recorded all the same, so a refused
  // start still changes LevelManager::level.
  LevelManager::PlayLevel(5, [&] { fell = true; });
  EXPECT_EQ(SceneAfterFrame(), "MainMenu");
  EXPECT_EQ(LevelManager::level, 5);
  EXPECT_TRUE(fell);
  // The callback is optional; a refusal without one must simply stay in the menu.
  LevelManager::PlayLevel(0);
  EXPECT_EQ(LevelManager::level, 0);
  EXPECT_EQ(SceneAfterFrame(), "MainMenu");
}

TEST_F(LevelProgressionTest, MissingLevelTextStaysWithLogLine) {
  eng::LogCapture log;
  LevelManager::PlayLevel(40);
  EXPECT_TRUE(log.Contains("Level data not found!!!"));
  EXPECT_EQ(SceneAfterFrame(), "MainMenu");
}

TEST_F(LevelProgressionTest, UnlockOnlyWhenClosingGroupForFirstTime) {
  struct Case {
    int level, highest;
    bool expect;
  };
  // True needs both a level that ends its group and a highest level just one above it. After level
  // 10 that is 11, while 15 means the group was closed earlier. Level 90 compares with 90 because
  // the highest level is capped there and can never read 91.
  const Case cases[] = {
      {10, 11, true},   // first completion of the group's last level
      {10, 15, false},  // replayed after reaching 15
      {9, 10, false},   // not a final level
      {90, 90, true},   // last level: the map with 91
      {30, 31, true},   // a group of one
      {24, 25, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // Written straight to the store, because set_highest_level only raises and would ignore the
    // step from 15 down to 10.
    eng::Prefs::SetInt("canPlayLevel", c.highest);
    LevelManager::level = c.level;
    EXPECT_EQ(LevelManager::IsShowUnlockNewLevel(), c.expect);
  }
  LevelManager::UnlockLevel(91);
  EXPECT_EQ(LevelManager::unlockLevel, 91);
  EXPECT_EQ(SceneAfterFrame(), "MapSelector");
}

TEST(LevelToString, WorldAndPosition) {
  struct Case {
    int level;
    const char* text;
  };
  // A world has 30 levels. For 45, counting from zero, 44 / 30 gives the second world and the
  // remainder 14 gives position 15. Level 0 lies one place before "1 - 1" and so reads "0 - 30".
  const Case cases[] = {{1, "1 - 1"},  {29, "1 - 29"}, {30, "1 - 30"}, {31, "2 - 1"}, {45, "2 - 15"},
                        {60, "2 - 30"}, {61, "3 - 1"},  {90, "3 - 30"}, {0, "0 - 30"}};
  for (const auto& c : cases) EXPECT_EQ(LevelManager::LevelToString(c.level), c.text) << c.level;
}
