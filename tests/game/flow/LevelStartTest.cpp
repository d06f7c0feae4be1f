/*
 * Checks the single entry point that starts a level from a built-in number, a file or a ready
 * record. Each table row starts from a fresh run state, an empty profile and the main menu, calls
 * LevelStart::Start, and then compares the result, the error text, the scene reached and the
 * static level and data. Together the rows show which refusals leave the earlier level number
 * alone. A second test covers the number check and the record lookup for built-in levels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/flow/Attributes.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelStart.h"
#include "game/level/LevelData.h"
#include "tests/game/support/BuiltInLevelsFixture.h"
#include "tests/support/TempDir.h"

namespace {

using LevelStartTest = BuiltInLevelsFixture;

// The background text differs for each source, so the loaded record reveals where it came from.
const char* kFileLevel = R"({"backgroundId":0,"background":"from-file","objects":[]})";

TEST_F(LevelStartTest, EachSourceStartsOrSaysWhyNot) {
  test::TempDir dir;
  const std::string file = dir / "mine.json";
  ASSERT_TRUE(eng::Files::WriteAllText(file, kFileLevel));
  struct Case {
    const char* name;
    std::function<void()> before;  // profile set-up
    LevelSource source;
    StartResult result;
    const char* scene;       // after one frame
    int level;               // LevelManager::level afterwards (3 before)
    const char* background;  // of LevelManager::data, "" for none
    // A part of the message is enough, since the file error also carries details that are not
    // fixed here.
    const char* error;
  };
  auto record = [] { return LevelData::Create(R"({"backgroundId":0,"background":"made","objects":[]})"); };
  // A file or record without a level number leaves the old number, 3, in place; with one, that
  // number is taken, and 0 counts as given. A bad number or an unreadable file also leaves 3. A
  // refusal for lack of lives is different: the level becomes 5 although no data is set.
  const Case cases[] = {
      {"built-in", [] {}, LevelSource::BuiltIn(5), StartResult::Started, "GamePlay", 5, "bg5", ""},
      {"last built-in", [] {}, LevelSource::BuiltIn(12), StartResult::Started, "GamePlay", 12, "bg12", ""},
      {"level 0", [] {}, LevelSource::BuiltIn(0), StartResult::NoSuchLevel, "MainMenu", 3, "",
       "no built-in level 0 (there are 12)"},
      {"past the last", [] {}, LevelSource::BuiltIn(13), StartResult::NoSuchLevel, "MainMenu", 3, "",
       "no built-in level 13 (there are 12)"},
      {"no lives, no gems",
       [] {
         Attributes::set_lives(0);
         Attributes::set_gems(0);
       },
       LevelSource::BuiltIn(5), StartResult::NoLives, "MainMenu", 5, "", "level 5 cannot start: no lives and no gems"},
      {"file", [] {}, LevelSource::File(file), StartResult::Started, "GamePlay", 3, "from-file", ""},
      {"file with its level", [] {}, LevelSource::File(file, 7), StartResult::Started, "GamePlay", 7, "from-file", ""},
      {"missing file", [] {}, LevelSource::File(dir / "none.json"), StartResult::Unreadable, "MainMenu", 3, "",
       "cannot read level file"},
      {"record", [] {}, LevelSource::Record(record()), StartResult::Started, "GamePlay", 3, "made", ""},
      {"record with a level", [] {}, LevelSource::Record(record(), 0), StartResult::Started, "GamePlay", 0, "made",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunState::Reset();
    // The old store is detached before its replacement is made, so the previous profile cannot be
    // reached from here on.
    eng::Prefs::Install(nullptr);
    auto store = eng::PreferenceStore::OpenInMemory();
    eng::Prefs::Install(store.get());
    rt_->LoadScene("MainMenu");
    rt_->ApplyPendingLoad();
    // Must follow the new store, because the row writes its lives and gems into it.
    c.before();
    // A marker no row asks for: finding 3 afterwards means that Start did not touch the number.
    LevelManager::level = 3;
    eng::LogCapture quiet;
    std::string error;
    EXPECT_EQ(LevelStart::Start(c.source, &error), c.result);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // Needed as a separate check, because searching for an empty text succeeds in any message.
    if (c.result == StartResult::Started) {
      EXPECT_TRUE(error.empty()) << error;
    }
    EXPECT_EQ(SceneAfterFrame(), c.scene);
    EXPECT_EQ(LevelManager::level, c.level);
    // RunState::Reset cleared the data, so an empty background here means that this start set no
    // record.
    EXPECT_EQ(LevelManager::data ? LevelManager::data->background : "", c.background);
    // The store belongs to this iteration and is destroyed at its end, so the global pointer must
    // be cleared first.
    eng::Prefs::Install(nullptr);
  }
}

TEST_F(LevelStartTest, TheOneLevelNumberCheck) {
  EXPECT_EQ(LevelManager::BuiltInLevelCount(), 12);
  // Both edges of 1..12 are tried. 90 is refused as well: the limit is the number of levels
  // present, not the cap of 90 on the highest level.
  for (int n : {-1, 0, 13, 90}) {
    std::string error;
    EXPECT_FALSE(LevelManager::IsBuiltInLevel(n, &error)) << n;
    EXPECT_EQ(error, "no built-in level " + std::to_string(n) + " (there are 12)");
    EXPECT_EQ(LevelManager::BuiltInRecord(n), nullptr) << n;
  }
  for (int n : {1, 7, 12}) {
    // The error argument may be left out when just the answer matters.
    EXPECT_TRUE(LevelManager::IsBuiltInLevel(n)) << n;
    ASSERT_NE(LevelManager::BuiltInRecord(n), nullptr) << n;
    EXPECT_EQ(LevelManager::BuiltInRecord(n)->background, "bg" + std::to_string(n));
  }
}

}  // namespace
