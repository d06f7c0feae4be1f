// Finds tap frames that take the character from the door to the treasure,
// by a beam search over replays of the real play scene, headless.
//
//   solver LEVEL [--beam B] [--depth D]     a built-in level
//   solver --file PATH [...]                a level file
// Prints "NNN: F1,F2,..." for a level it solved, or "NNN: unsolved".
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "content/PlayRunner.h"
#include "engine/core/Log.h"

namespace {

struct Try {
  std::vector<int> taps;
  PlayResult result;
  double Score() const {
    if (result.outcome == "completed") return 1e12 - result.frame;
    // Closer to the goal first, then longer alive.
    return -result.closestToGoal * 1000.0 + result.frame * 0.01;
  }
};

std::string Join(const std::vector<int>& v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  PlayOptions base;
  int beam = 6;
  int depth = 30;
  int step = 2;
  int window = 100;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--beam" && i + 1 < argc) beam = std::atoi(argv[++i]);
    else if (a == "--depth" && i + 1 < argc) depth = std::atoi(argv[++i]);
    else if (a == "--step" && i + 1 < argc) step = std::max(1, std::atoi(argv[++i]));
    else if (a == "--window" && i + 1 < argc) window = std::atoi(argv[++i]);
    else if (a == "--file" && i + 1 < argc) base.levelFile = argv[++i];
    else if (a == "--max-frames" && i + 1 < argc) base.maxFrames = std::atoi(argv[++i]);
    else base.level = std::atoi(a.c_str());
  }
  eng::Log::SetEcho(false);
  char label[32];
  std::snprintf(label, sizeof label, "%03d", base.level);

  auto run = [&](const std::vector<int>& taps) {
    Try t;
    t.taps = taps;
    PlayOptions o = base;
    o.taps = taps;
    std::string error;
    if (!RunHeadlessPlay(o, t.result, error)) {
      std::fprintf(stderr, "solver: %s\n", error.c_str());
      std::exit(2);
    }
    return t;
  };

  std::vector<Try> frontier{run({10})};
  std::set<std::vector<int>> seen{{10}};
  for (int d = 0; d < depth; ++d) {
    for (const Try& t : frontier)
      if (t.result.outcome == "completed") {
        std::printf("%s: %s\n", label, Join(t.taps).c_str());
        return 0;
      }
    std::vector<Try> next;
    for (const Try& t : frontier) {
      int last = t.taps.back();
      int end = t.result.frame;
      for (int f = std::max(last + 1, end - window); f < end; f += step) {
        std::vector<int> taps = t.taps;
        taps.push_back(f);
        if (!seen.insert(taps).second) continue;
        next.push_back(run(taps));
        if (next.back().result.outcome == "completed") {
          std::printf("%s: %s\n", label, Join(next.back().taps).c_str());
          return 0;
        }
      }
    }
    if (next.empty()) break;
    std::sort(next.begin(), next.end(), [](const Try& a, const Try& b) { return a.Score() > b.Score(); });
    if (static_cast<int>(next.size()) > beam) next.resize(static_cast<size_t>(beam));
    frontier = std::move(next);
    std::fprintf(stderr, "%s depth %d best %s closest %.2f frame %d\n", label, d + 1, Join(frontier[0].taps).c_str(),
                 frontier[0].result.closestToGoal, frontier[0].result.frame);
  }
  std::printf("%s: unsolved\n", label);
  return 1;
}
