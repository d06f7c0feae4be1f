// The window paces real time into fixed game frames: a replay gives the same
// run whatever rate the screen draws at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/PlayRunner.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
#include "game/level/Catalogue.h"
#include "tests/content/PlayRig.h"

namespace {

struct RunEnd {
  std::string outcome = "timeout";
  long frame = -1;
  int lives = 0;
  std::vector<float> positions;  // every object's position when it ended
};

// Plays built-in level `level` with taps at `taps`, the window's way: a
// clock ticking at `hz` drives the frame loop.
RunEnd PlayWithClock(int level, const std::vector<int>& taps, double hz) {
  PlayRig rig;
  auto list = eng::Resources::Load<LevelList>("LevelList");
  LevelManager::level = level;
  LevelManager::data = LevelData::Create(list->levels.at(level - 1));
  Scenes::Load(Scenes::GAME_PLAY);
  for (int f : taps) rig.input().Tap(f, {640, 430});

  RunEnd end;
  bool finished = false;
  GameManager::levelFinished = [&](bool complete, int lives) {
    if (finished) return;
    finished = true;
    end.outcome = complete ? "completed" : "dead";
    end.frame = rig.runtime().FrameCount();
    end.lives = lives;
    for (const auto& o : rig.runtime().ActiveScene().Objects()) {
      eng::Vector3 p = o->transform().Position();
      end.positions.insert(end.positions.end(), {p.x, p.y});
    }
  };
  eng::FrameLoop loop(rig.runtime());
  for (int tick = 0; !finished && loop.FramesRun() < 3000; ++tick) loop.Tick(tick == 0 ? 0 : 1.0 / hz);
  GameManager::levelFinished = nullptr;
  return end;
}

struct Case {
  int level;
  const char* taps;
};

}  // namespace

TEST(FrameClock, ReplayGivesTheSameRunAtThirtySixtyOneTwentyAndOneFortyFourHertz) {
  eng::LogCapture quiet;
  // Level 10: a gun and a blow gun firing; level 12: patrols that move by the
  // frame time; level 16: patrols, a flyer and a turret.
  const Case cases[] = {{10, "10,93,155"}, {12, "10,68,170"}, {16, "10,92"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    PlayOptions o;
    o.level = c.level;
    ASSERT_TRUE(ParseTapList(c.taps, o.taps));
    PlayResult headless;
    std::string error;
    ASSERT_TRUE(RunHeadlessPlay(o, headless, error)) << error;
    ASSERT_EQ(headless.outcome, "completed");

    RunEnd at60 = PlayWithClock(c.level, o.taps, 60);
    EXPECT_EQ(at60.outcome, headless.outcome);
    EXPECT_EQ(at60.frame, headless.frame);
    for (double hz : {30.0, 120.0, 144.0}) {
      SCOPED_TRACE(std::to_string(hz) + " Hz");
      RunEnd run = PlayWithClock(c.level, o.taps, hz);
      EXPECT_EQ(run.outcome, at60.outcome);
      EXPECT_EQ(run.frame, at60.frame);
      EXPECT_EQ(run.lives, at60.lives);
      EXPECT_EQ(run.positions, at60.positions);
    }
  }
}
