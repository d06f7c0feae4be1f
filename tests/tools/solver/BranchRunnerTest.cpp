#include "content/BranchRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/PlayRunner.h"
#include "engine/core/Log.h"
#include "game/level/LevelData.h"
#include "tests/content/PlayRig.h"

namespace {

PlayResult Fresh(int level, const std::vector<int>& taps, int maxFrames) {
  PlayOptions o;
  o.level = level;
  o.taps = taps;
  o.maxFrames = maxFrames;
  PlayResult r;
  std::string error;
  eng::LogCapture quiet;
  EXPECT_TRUE(RunHeadlessPlay(o, r, error)) << error;
  return r;
}

}  // namespace

// Runs that branch from forked copies of one run give what fresh runs from
// frame 0 give, outcome, frame, stars and how near they came, whatever the
// order the branches finish in: a level with moving hazards and guns (16)
// and one with wall jumps (7), with lists that part at the door, in mid-run,
// in mid-air (a tap that does nothing), and that stop at their frame limit;
// and a batch tapping at so many frames that its runs are shared out among
// processes before they tap, with lists that have had their last tap among
// them.
TEST(BranchRunner, BranchesPlayAsFreshRunsDo) {
  struct Case {
    int level;
    std::vector<std::vector<int>> lists;
  };
  std::vector<Case> cases = {
      {16, {{10, 89}, {10, 90}, {10, 89, 100}, {12, 89}, {10}, {10, 60, 120}, {10, 89, 145}}},
      {7, {{10, 159, 173, 211}, {10, 159, 174, 211}, {10, 159, 173}, {10, 150}, {10, 159, 173, 211, 400}}},
  };
  Case many{16, {{10}}};
  for (int f = 40; f < 150; f += 3) many.lists.push_back({10, f});
  for (int f = 60; f < 150; f += 9) many.lists.push_back({10, f, f + 40});
  many.lists.push_back({10, 20});
  cases.push_back(many);
  for (const Case& c : cases) {
    BranchRunner runner;
    PlayOptions level;
    level.level = c.level;
    std::string error;
    eng::LogCapture quiet;
    ASSERT_TRUE(runner.Open(level, 4, error)) << error;
    std::vector<BranchRunner::Job> jobs;
    for (const auto& taps : c.lists) jobs.push_back({taps, 400});
    // Twice, so that a second batch starts from the same set-up as the first.
    for (int round = 0; round < 2; ++round) {
      std::vector<BranchRunner::Outcome> out = runner.Run(jobs);
      ASSERT_EQ(out.size(), jobs.size());
      for (size_t k = 0; k < jobs.size(); ++k) {
        PlayResult fresh = Fresh(c.level, jobs[k].taps, jobs[k].maxFrames);
        const PlayResult& b = out[k].result;
        EXPECT_EQ(b.outcome, fresh.outcome) << "level " << c.level << " list " << k;
        EXPECT_EQ(b.frame, fresh.frame) << "level " << c.level << " list " << k;
        EXPECT_EQ(b.stars, fresh.stars) << "level " << c.level << " list " << k;
        EXPECT_FLOAT_EQ(b.pathToGoal, fresh.pathToGoal) << "level " << c.level << " list " << k;
      }
    }
  }
}

TEST(BranchRunner, ALevelThatCannotStartSaysWhy) {
  BranchRunner runner;
  PlayOptions level;
  level.level = 100000;
  std::string error;
  eng::LogCapture quiet;
  EXPECT_FALSE(runner.Open(level, 2, error));
  EXPECT_NE(error.find("no built-in level"), std::string::npos) << error;
}

// A level of bricks, spikes, the door and the treasure keeps no time but the
// character's; anything that moves, turns or fires does. The set-up level
// process says the same of the level it holds.
TEST(BranchRunner, SaysWhetherOnlyTheCharacterMoves) {
  struct Case {
    const char* what;
    std::string text;
    bool still;
  };
  const Case cases[] = {
      {"floor, door, treasure", LevelBuilder().Flat().Text(), true},
      {"a spike and a block", LevelBuilder().Flat().Add("Traps/Spike", 6, 6).Add("Bricks/Block", 8, 6).Text(), true},
      {"a patrol", LevelBuilder().Flat().Add("Traps/Patrol", 6, 6, false, {1.44f, 0, 0}).Text(), false},
      {"a turret", LevelBuilder().Flat().Add("Traps/Turret", 6, 6).Text(), false},
      {"a saw", LevelBuilder().Flat().Add("Traps/Saw", 6, 6).Text(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto record = LevelData::Create(c.text);
    ASSERT_TRUE(record);
    EXPECT_EQ(OnlyTheCharacterMoves(*record), c.still);
    BranchRunner runner;
    PlayOptions level;
    level.record = record;
    std::string error;
    eng::LogCapture quiet;
    ASSERT_TRUE(runner.Open(level, 2, error)) << error;
    EXPECT_EQ(runner.Static(), c.still);
  }
}
