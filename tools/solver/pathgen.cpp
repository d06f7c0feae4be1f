// Writes the proven paths of the built-in levels: each stored replay
// (tests/replays/replays.txt) played headless, the character's position
// every few frames from the door to the treasure, one "NNN: x,y x,y ..."
// line a level. The game measures a player's progress along these.
//
//   pathgen tests/replays/replays.txt > assets/levels/paths.txt
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "content/PlayRunner.h"
#include "engine/core/Log.h"
#include "game/level/LevelPath.h"

namespace {
constexpr int kEvery = 5;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pathgen REPLAYS\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "pathgen: cannot read %s\n", argv[1]);
    return 2;
  }
  eng::LogCapture quiet;
  std::printf("# The path of each built-in level's stored replay (tools/solver/pathgen).\n");
  std::string line;
  int failed = 0;
  while (std::getline(in, line)) {
    auto colon = line.find(':');
    if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
    int level = std::stoi(line.substr(0, colon));
    PlayOptions o;
    o.level = level;
    if (!ParseTapList(line.substr(line.find_first_not_of(' ', colon + 1)), o.taps)) continue;
    PlayRun run;
    std::string error;
    if (!run.Start(o, error)) {
      std::fprintf(stderr, "pathgen: level %d: %s\n", level, error.c_str());
      ++failed;
      continue;
    }
    for (int f : o.taps) run.Tap(f);
    LevelPath path;
    while (!run.Finished() && run.Frame() < o.maxFrames) {
      run.Step();
      PlayerProbe p = run.Player();
      // A character standing still (waiting for a saw to pass) adds nothing.
      eng::Vector2 at{p.position.x, p.position.y};
      bool moved = path.points.empty() || eng::Vector2::Distance(path.points.back(), at) >= 0.05f;
      if (p.present && p.playing && moved && (run.Frame() % kEvery == 0 || run.Finished())) path.points.push_back(at);
    }
    if (run.Result().outcome != "completed") {
      std::fprintf(stderr, "pathgen: level %d: the replay does not complete it\n", level);
      ++failed;
      continue;
    }
    std::printf("%03d: %s\n", level, path.ToString().c_str());
  }
  return failed ? 1 : 0;
}
