/*
 * Checks how the properties in Attributes map onto the raw preference store. The tests read and
 * write through Attributes and then often look at the same key through Prefs, because what a
 * caller reads and what is stored may differ: some limits act on writing, others on reading. The
 * paid-lives flag in GameManager and a hand-set clock join in where a property depends on them.
 * The properties share one installed store, so leftovers from an earlier step would change later
 * results.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/Prefs.h"
#include "game/flow/Attributes.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "tests/game/support/ProfileFixture.h"

using eng::Prefs;

class AttributesTest : public ProfileFixture {};

TEST_F(AttributesTest, EmptyStoreReadsAsNewProfile) {
  EXPECT_EQ(Attributes::gems(), 10);
  EXPECT_EQ(Attributes::lives(), 3);
  EXPECT_EQ(Attributes::highest_level(), 1);
  EXPECT_EQ(Attributes::GetStars(1), 0);
  EXPECT_EQ(Attributes::GetStars(90), 0);
  EXPECT_EQ(Attributes::selectedPlayer(), 0);
  // Character 0 is also the default selection above, so it must count as owned before anything has
  // been bought.
  EXPECT_TRUE(Attributes::GetPlayer(0));
  EXPECT_FALSE(Attributes::GetPlayer(1));
  EXPECT_TRUE(Attributes::soundOn());
  EXPECT_TRUE(Attributes::settingShowInfo());
}

// Each row: what is stored first, the operation, what the property reads
// afterwards, and then what the store holds (a read may repair the store).
struct RuleCase {
  const char* name;
  std::function<void()> arrange;
  std::function<void()> act;
  const char* key;
  int storedAfter;  // after the operation and the read
  std::function<int()> read;
  int readAfter;
};

TEST_F(AttributesTest, KeyRules) {
  // The on/off keys are stored inverted: 0 means sound on, info shown or character owned, and 1
  // means the opposite. The limits differ too: lives are clamped to 0..3 when written, so 7 is
  // stored as 3, while a highest level of 120 stays 120 in the store and is capped to 90 on each
  // read.
  const RuleCase cases[] = {
      {"negative gems are repaired", [] { Prefs::SetInt("Diamonds", -5); }, [] {}, "Diamonds", 0,
       [] { return Attributes::gems(); }, 0},
      {"gems write has no limit", [] {}, [] { Attributes::set_gems(12345); }, "Diamonds", 12345,
       [] { return Attributes::gems(); }, 12345},
      {"lives clamp high", [] {}, [] { Attributes::set_lives(7); }, "Lives", 3, [] { return Attributes::lives(); }, 3},
      {"lives clamp low", [] {}, [] { Attributes::set_lives(-2); }, "Lives", 0, [] { return Attributes::lives(); }, 0},
      {"highest level capped on read", [] { Prefs::SetInt("canPlayLevel", 120); }, [] {}, "canPlayLevel", 120,
       [] { return Attributes::highest_level(); }, 90},
      {"highest level raise-only keeps", [] { Prefs::SetInt("canPlayLevel", 8); },
       [] { Attributes::set_highest_level(5); }, "canPlayLevel", 8, [] { return Attributes::highest_level(); }, 8},
      {"highest level raise-only raises", [] { Prefs::SetInt("canPlayLevel", 8); },
       [] { Attributes::set_highest_level(9); }, "canPlayLevel", 9, [] { return Attributes::highest_level(); }, 9},
      {"highest level 0 stored directly", [] { Prefs::SetInt("canPlayLevel", 0); }, [] {}, "canPlayLevel", 0,
       [] { return Attributes::highest_level(); }, 0},
      {"absent highest level counts as 0 for raising", [] {}, [] { Attributes::set_highest_level(1); }, "canPlayLevel",
       1, [] { return Attributes::highest_level(); }, 1},
      {"stars never decrease", [] { Attributes::SetStars(4, 3); }, [] { Attributes::SetStars(4, 2); },
       "star_at_level_4", 3, [] { return Attributes::GetStars(4); }, 3},
      {"stars rise", [] { Attributes::SetStars(12, 1); }, [] { Attributes::SetStars(12, 2); }, "star_at_level_12", 2,
       [] { return Attributes::GetStars(12); }, 2},
      {"sound off stores 1", [] {}, [] { Attributes::set_soundOn(false); }, "SettingSound", 1,
       [] { return Attributes::soundOn() ? 1 : 0; }, 0},
      {"info on stores 0", [] {}, [] { Attributes::set_settingShowInfo(true); }, "SettingShowInfo", 0,
       [] { return Attributes::settingShowInfo() ? 1 : 0; }, 1},
      {"purchase marks owned", [] {}, [] { Attributes::PurchasedPlayer(2); }, "PurchasedPlayer2", 0,
       [] { return Attributes::GetPlayer(2) ? 1 : 0; }, 1},
      {"character 0 owned whatever is stored", [] { Prefs::SetInt("PurchasedPlayer0", 1); }, [] {},
       "PurchasedPlayer0", 1, [] { return Attributes::GetPlayer(0) ? 1 : 0; }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp for this test, so TearDown comes first to keep the pairs
    // matched. Without the restart, raise-only values such as stars and highest level would leak
    // from one row into the next.
    TearDown();
    SetUp();
    c.arrange();
    c.act();
    // The read must come before the store check. In the first row nothing but this read can turn
    // the stored -5 into 0.
    EXPECT_EQ(c.read(), c.readAfter);
    // The fallback -12345 matches no expected value, so a key that was never written fails here
    // instead of passing as 0.
    EXPECT_EQ(Prefs::GetInt(c.key, -12345), c.storedAfter);
  }
}

TEST_F(AttributesTest, PayLivesSpendsOneGemAndRaisesFlag) {
  Attributes::set_gems(1);
  Attributes::set_lives(0);
  Attributes::PayLives(3);
  EXPECT_EQ(Attributes::gems(), 0);
  EXPECT_EQ(Attributes::lives(), 3);
  EXPECT_TRUE(GameManager::isPaidLives);

  // The flag is static and stays raised after the first purchase, so it is lowered by hand to show
  // that the refused one leaves it alone. One life makes a refusal (still 1) distinct from a
  // refill (3).
  GameManager::isPaidLives = false;
  Attributes::set_lives(1);
  Attributes::PayLives(3);  // no gems left
  EXPECT_EQ(Attributes::gems(), 0);
  EXPECT_EQ(Attributes::lives(), 1);
  EXPECT_FALSE(GameManager::isPaidLives);
}

TEST_F(AttributesTest, TargetTimeKeepsWholeSecondsAndSurvivesGarbage) {
  // With the clock held at 9:00:00, "now" is an exact value that the fallback reads can be
  // compared with.
  eng::ManualClock clock(eng::DateTime(2026, 12, 22, 9, 0, 0));
  EXPECT_EQ(Attributes::diamonMachineTime(), eng::DateTime(2026, 12, 22, 9, 0, 0)) << "absent reads as now";
  // The 750 milliseconds are lost in storage, so 10:15:30.750 reads back as 10:15:30.
  Attributes::set_diamonMachineTime(eng::DateTime(2026, 3, 1, 10, 15, 30, 750));
  EXPECT_EQ(Attributes::diamonMachineTime(), eng::DateTime(2026, 3, 1, 10, 15, 30));

  Prefs::SetString("TargetTime", "22/12/2026 10:15");  // a text from another culture
  // The capture has to exist before the read, since it is the read that parses the text and
  // reports it.
  eng::LogCapture log;
  EXPECT_EQ(Attributes::diamonMachineTime(), eng::DateTime(2026, 12, 22, 9, 0, 0));
  EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, "TargetTime") || log.Contains("gem machine"));
}
