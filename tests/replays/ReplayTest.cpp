#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/PlayRunner.h"
#include "content/templates/Characters.h"
#include "engine/core/Log.h"

namespace {

struct Replay {
  int level;
  std::string taps;
};

// tests/replays/replays.txt: one "NNN: F1,F2,..." line per built-in level,
// written by the level solver (tools/solver).
std::vector<Replay> LoadReplays() {
  std::vector<Replay> out;
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "replays.txt");
  std::string line;
  while (std::getline(in, line)) {
    auto colon = line.find(':');
    if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
    std::string taps = line.substr(colon + 1);
    taps.erase(0, taps.find_first_not_of(' '));
    out.push_back({std::stoi(line.substr(0, colon)), taps});
  }
  return out;
}

class ReplayTest : public ::testing::TestWithParam<Replay> {};

}  // namespace

static PlayResult Play(int level, const std::vector<int>& taps) {
  PlayOptions o;
  o.level = level;
  o.taps = taps;
  PlayResult result;
  std::string error;
  eng::LogCapture quiet;
  EXPECT_TRUE(RunHeadlessPlay(o, result, error)) << error;
  return result;
}

// The replay, and the replay with one tap moved a frame either way: a
// level that is won only on the exact frame is no fair level. Moving the
// first tap (it opens the door) moves the whole replay with it.
TEST_P(ReplayTest, StoredTapsCompleteTheLevelAndForgiveAFrame) {
  const Replay& r = GetParam();
  std::vector<int> taps;
  ASSERT_TRUE(ParseTapList(r.taps, taps));
  ASSERT_FALSE(taps.empty());
  PlayResult result = Play(r.level, taps);
  EXPECT_EQ(result.outcome, "completed") << result.ToJson();
  EXPECT_EQ(result.stars, 3);
  for (size_t i = 0; i < taps.size(); ++i)
    for (int by : {-1, 1}) {
      std::vector<int> moved = taps;
      if (i == 0)
        for (int& f : moved) f += by;
      else
        moved[i] += by;
      PlayResult m = Play(r.level, moved);
      EXPECT_TRUE(m.outcome == "completed" && m.stars == 3)
          << "tap " << i << " (frame " << taps[i] << ") moved by " << by << ": " << m.ToJson();
    }
}

// Characters differ in looks only: each replay holds for every one of them.
TEST_P(ReplayTest, StoredTapsCompleteTheLevelWithEveryCharacter) {
  const Replay& r = GetParam();
  for (const CharacterInfo& c : kCharacters) {
    if (c.id == 0) continue;  // the test above
    PlayOptions o;
    o.level = r.level;
    o.character = c.id;
    ASSERT_TRUE(ParseTapList(r.taps, o.taps));
    PlayResult result;
    std::string error;
    eng::LogCapture quiet;
    ASSERT_TRUE(RunHeadlessPlay(o, result, error)) << error;
    EXPECT_EQ(result.outcome, "completed") << c.name << " " << result.ToJson();
    EXPECT_EQ(result.stars, 3) << c.name;
  }
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ReplayTest);
INSTANTIATE_TEST_SUITE_P(BuiltInLevels, ReplayTest, ::testing::ValuesIn(LoadReplays()),
                         [](const ::testing::TestParamInfo<Replay>& info) {
                           char name[16];
                           std::snprintf(name, sizeof name, "Level%03d", info.param.level);
                           return std::string(name);
                         });

// Every built-in level has a replay.
TEST(Replays, CoverEveryBuiltInLevel) {
  auto replays = LoadReplays();
  int levels = 0;
  while (std::filesystem::exists(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                                 "assets/levels" / [&] {
                                   char n[16];
                                   std::snprintf(n, sizeof n, "%03d.json", levels + 1);
                                   return std::string(n);
                                 }()))
    ++levels;
  ASSERT_GE(levels, 1);
  std::vector<bool> has(static_cast<size_t>(levels) + 1, false);
  for (const auto& r : replays)
    if (r.level >= 1 && r.level <= levels) has[static_cast<size_t>(r.level)] = true;
  for (int n = 1; n <= levels; ++n) EXPECT_TRUE(has[static_cast<size_t>(n)]) << "no replay for level " << n;
}

// A new player is not stopped by timing: the first five levels still win in
// at least 80 % of 200 tries when every tap is off by random noise of sigma
// 2 frames (the door tap's noise moves the whole replay).
TEST(Replays, FirstLevelsForgiveTimingNoise) {
  std::mt19937 rng(2024);
  std::normal_distribution<double> noise(0.0, 2.0);
  for (const Replay& r : LoadReplays()) {
    if (r.level > 5) continue;
    std::vector<int> taps;
    ASSERT_TRUE(ParseTapList(r.taps, taps));
    int wins = 0;
    const int trials = 200;
    for (int k = 0; k < trials; ++k) {
      std::vector<int> t = taps;
      int door = static_cast<int>(std::lround(noise(rng)));
      for (size_t j = 0; j < t.size(); ++j)
        t[j] = std::max(1, t[j] + door + (j ? static_cast<int>(std::lround(noise(rng))) : 0));
      std::sort(t.begin(), t.end());
      t.erase(std::unique(t.begin(), t.end()), t.end());
      PlayResult m = Play(r.level, t);
      wins += m.outcome == "completed" && m.stars == 3;
    }
    EXPECT_GE(wins, trials * 8 / 10) << "level " << r.level << " won " << wins << " of " << trials;
  }
}
