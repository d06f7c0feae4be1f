/*
 * Checks the headless runner from its tap list parser to its results. Input that cannot be used at
 * all, such as an absent file, makes the run return false with an error, while a file that reads
 * but holds no playable level returns true with the outcome "unplayable" and a reason. Level files
 * are written to a temporary folder first, because the runner takes a path and not a text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/PlayRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "tests/content/PlayRig.h"
#include "tests/support/TempDir.h"

TEST(PlayRunner, TapListParsing) {
  struct Case {
    const char* text;
    bool ok;
    std::vector<int> taps;
  };
  // An empty list is valid and means no taps, and a valid list comes out sorted. Stray commas,
  // blanks and signs are refused, and so is 9999999999, which does not fit a 32-bit int.
  const Case cases[] = {
      {"", true, {}},          {"10", true, {10}},      {"30,10,20", true, {10, 20, 30}},
      {"10,", false, {}},      {",10", false, {}},      {"1 0", false, {}},
      {"-5", false, {}},       {"abc", false, {}},      {"9999999999", false, {}},
  };
  for (const auto& c : cases) {
    std::vector<int> taps;
    // The output list is compared only on success; what a refused text leaves in it is not pinned
    // down.
    EXPECT_EQ(ParseTapList(c.text, taps), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(taps, c.taps) << c.text;
    }
  }
}

TEST(PlayRunner, PlaysALevelFileToItsEnd) {
  test::TempDir tmp;
  const std::string dir = tmp.Path();
  std::string path = eng::Files::JoinPath(dir, "flat.json");
  ASSERT_TRUE(eng::Files::WriteAllText(path, LevelBuilder().Flat().Text() + "\n"));
  PlayOptions o;
  o.levelFile = path;
  // This one tap opens the door; on flat ground the character then needs no jump to reach the
  // treasure.
  o.taps = {5};
  PlayResult r;
  std::string error;
  eng::LogCapture quiet;
  ASSERT_TRUE(RunHeadlessPlay(o, r, error)) << error;
  EXPECT_EQ(r.outcome, "completed");
  EXPECT_EQ(r.stars, 3);
  EXPECT_GT(r.frame, 60);

  // No tap: the door never opens.
  o.taps = {};
  o.maxFrames = 300;
  ASSERT_TRUE(RunHeadlessPlay(o, r, error));
  EXPECT_EQ(r.outcome, "timeout");
  EXPECT_EQ(r.frame, 300);
  // The same taps give the same run.
  o.taps = {5};
  // The limit must go up again from 300, and both results are produced anew because r still holds
  // the timeout.
  o.maxFrames = 7200;
  PlayResult again;
  ASSERT_TRUE(RunHeadlessPlay(o, again, error));
  ASSERT_TRUE(RunHeadlessPlay(o, r, error));
  EXPECT_EQ(again.ToJson(), r.ToJson());
}

TEST(PlayRunner, BadInputs) {
  PlayOptions o;
  PlayResult r;
  std::string error;
  eng::LogCapture log;
  o.levelFile = "/nonexistent/level.json";
  EXPECT_FALSE(RunHeadlessPlay(o, r, error));
  EXPECT_NE(error.find("/nonexistent/level.json"), std::string::npos);

  test::TempDir tmp;
  const std::string dir = tmp.Path();
  o.levelFile = dir;  // a folder is no file
  EXPECT_FALSE(RunHeadlessPlay(o, r, error));


  // Fresh options, so the bad path left in o plays no part in this failure.
  PlayOptions level;
  level.level = 999;
  EXPECT_FALSE(RunHeadlessPlay(level, r, error));
}

// A text that reads but cannot be played: nothing starts, no life goes, the
// run says why at once.
TEST(PlayRunner, UnplayableLevelFilesEndAtOnceWithTheReason) {
  struct Case {
    const char* name;
    std::string text;
    const char* reasonHas;
    bool logsNotFound;
  };
  // This record parses and holds an object, so it gets past the check that stops the other three
  // cases and fails only for its lack of a door.
  LevelData doorless;
  LevelObjectData ground;
  ground.path = "Bricks/Ground";
  ground.scale = {1, 1, 1};
  doorless.objects.push_back(ground);
  const Case cases[] = {
      {"empty", "", "empty or is not a level", true},
      {"broken", "{\"objects\":", "empty or is not a level", true},
      {"not a record", "[1, 2, 3]", "empty or is not a level", true},
      {"no door", doorless.ToJsonString(), "no entrance door", false},
  };
  test::TempDir tmp;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = eng::Files::JoinPath(tmp.Path(), "level.json");
    ASSERT_TRUE(eng::Files::WriteAllText(path, c.text));
    PlayOptions o;
    o.levelFile = path;
    o.taps = {5, 60};
    PlayResult r;
    std::string error;
    eng::LogCapture log;
    ASSERT_TRUE(RunHeadlessPlay(o, r, error)) << error;
    EXPECT_EQ(r.outcome, "unplayable");
    // Both taps lie after frame 0, so neither is ever played.
    EXPECT_EQ(r.frame, 0);
    EXPECT_EQ(r.lives, 3);
    EXPECT_NE(r.reason.find(c.reasonHas), std::string::npos) << r.reason;
    EXPECT_NE(r.ToJson().find("\"outcome\":\"unplayable\""), std::string::npos) << r.ToJson();
    EXPECT_NE(r.ToJson().find("\"reason\":\""), std::string::npos) << r.ToJson();
    EXPECT_EQ(log.Contains("Level data not found!!!"), c.logsNotFound);
  }
}
