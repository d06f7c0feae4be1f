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
  const Case cases[] = {
      {"", true, {}},          {"10", true, {10}},      {"30,10,20", true, {10, 20, 30}},
      {"10,", false, {}},      {",10", false, {}},      {"1 0", false, {}},
      {"-5", false, {}},       {"abc", false, {}},      {"9999999999", false, {}},
  };
  for (const auto& c : cases) {
    std::vector<int> taps;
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

  // A file that reads but holds no level plays the empty scene.
  std::string path = eng::Files::JoinPath(dir, "junk.json");
  ASSERT_TRUE(eng::Files::WriteAllText(path, "{\"objects\":"));
  o.levelFile = path;
  o.maxFrames = 30;
  ASSERT_TRUE(RunHeadlessPlay(o, r, error));
  EXPECT_EQ(r.outcome, "timeout");
  EXPECT_TRUE(log.Contains("Level data not found!!!"));

  PlayOptions level;
  level.level = 999;
  EXPECT_FALSE(RunHeadlessPlay(level, r, error));
}
