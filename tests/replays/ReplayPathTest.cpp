#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/PlayRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/flow/AttemptTracker.h"
#include "game/flow/GameManager.h"

// The paths the game measures progress along (assets/levels/paths.txt) are
// those of the stored replays: played again, each replay is followed along
// its level's path to the end. A level or replay changed without running
// tools/solver/pathgen again fails here.
TEST(ReplayPaths, EveryStoredReplayIsFollowedAlongItsShippedPathToTheEnd) {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "replays.txt");
  std::string line;
  int levels = 0;
  eng::LogCapture quiet;
  while (std::getline(in, line)) {
    auto colon = line.find(':');
    if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
    PlayOptions o;
    o.level = std::stoi(line.substr(0, colon));
    SCOPED_TRACE(o.level);
    ASSERT_TRUE(ParseTapList(line.substr(line.find_first_not_of(' ', colon + 1)), o.taps));
    PlayRun run;
    std::string error;
    ASSERT_TRUE(run.Start(o, error)) << error;
    int percent = -1;
    auto previous = GameManager::levelFinished;
    GameManager::levelFinished = [&](bool complete, int lives) {
      if (previous) previous(complete, lives);
      GameManager* gm = GameManager::instance.Get();
      AttemptTracker* t = gm ? gm->gameObject()->GetComponent<AttemptTracker>() : nullptr;
      percent = t ? t->Percent() : -2;
    };
    for (int f : o.taps) run.Tap(f);
    while (!run.Finished() && run.Frame() < o.maxFrames) run.Step();
    EXPECT_EQ(run.Result().outcome, "completed");
    EXPECT_GE(percent, 97) << "followed only part of the way along the shipped path";
    ++levels;
  }
  EXPECT_GT(levels, 0);
}
