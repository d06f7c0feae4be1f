#pragma once

#include "content/PlayRunner.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/level/LevelPath.h"

struct LevelData;

// Looks for taps that take the character from the door to the treasure of
// a level: a beam search over runs of the real play scene, headless, ordered
// by how near each came to the treasure, played in processes forked from a
// waiting one (BranchRunner) on every core. Whatever it finds is played
// again from frame 0 on a fresh play scene; only a win there counts.
// POSIX only (fork). The editor's check runs it in a process of its own.
// One try of the beam search: its taps, how they played, and from which
// frame the character stood still (-1: never).
struct SearchTry {
  std::vector<int> taps;
  PlayResult result;
  int stillFrom = -1;
  // Closer to the goal first, then alive (stuck against a wall, say) over
  // dead, then longer alive; a stuck character has not lived longer for
  // waiting, so there the earlier last tap wins.
  double Score() const;
};

// The best `beam` of `sorted` (best first), kept varied: a try whose taps
// differ from a kept one only by less than `spread` frames of the last tap
// adds little. Stuck tries all look alike (a hop against a wall scores as a
// tap in mid-air), so those are spread by `stuckSpread` instead.
std::vector<SearchTry> KeepVaried(std::vector<SearchTry>& sorted, int beam, int spread, int stuckSpread);

struct LevelSearchResult {
  enum class Kind { Won, NoWay, Failed };
  Kind kind = Kind::Failed;
  std::vector<int> taps;  // Won: the winning taps, none it could do without; NoWay: the best try's
  LevelPath path;         // the character's way with those taps
  eng::Vector2 furthest;  // NoWay: the nearest it came to the treasure
  std::vector<eng::Vector2> tapPoints;
  std::string message;  // Failed: why
};

struct LevelSearchLimits {
  int beam = 8;
  int depth = 24;
  int maxFrames = 2400;
  int jobs = 0;  // processes; 0: every core
};

// `progress` is told after every depth: the depth and the runs played.
LevelSearchResult SearchLevel(const std::shared_ptr<LevelData>& level, const LevelSearchLimits& limits,
                              const std::function<void(int depth, long runs)>& progress = nullptr);

class BranchRunner;
// `taps` (a win) without the taps it does not need: from the last tap back,
// each one whose removal still completes the level goes; the first (the
// door's) stays. A check of a level reports the taps a win takes, not a
// jump the search happened to make on the way.
std::vector<int> WithoutNeedlessTaps(BranchRunner& runner, std::vector<int> taps, int maxFrames = 2400);

// The level played with `taps` from frame 0 on a fresh play scene: the
// outcome ("completed", "dead", "timeout", "unplayable"), the character's
// path (a point every few frames) and the nearest it came to the treasure.
struct ReplayTrace {
  std::string outcome;
  int frame = 0;
  LevelPath path;
  eng::Vector2 nearest;
  std::vector<eng::Vector2> tapPoints;  // where the character was at each tap
  // The character's exact place and speed at the end (hexadecimal floats)
  // with the frame: two runs that end alike to the last bit read the same.
  std::string finalState;
};
ReplayTrace TraceReplay(const std::shared_ptr<LevelData>& level, const std::vector<int>& taps, int maxFrames = 2400);

// TraceReplay one frame at a time, so that a run can be held (a process
// forked from it holds the whole run) and go on later.
class ReplayTracer {
 public:
  // False when the level cannot be played (the trace then says so).
  bool Start(const std::shared_ptr<LevelData>& level, const std::vector<int>& taps, int maxFrames = 2400);
  // Plays the next frame; true once the run is over.
  bool Step();
  bool Done() const;
  int Frame() const { return run_.Frame(); }
  ReplayTrace Result() const;

 private:
  PlayRun run_;
  std::vector<int> taps_;
  int maxFrames_ = 2400;
  bool started_ = false;
  std::vector<eng::Vector3> goals_;
  float nearest_ = 1e9f;
  size_t nextTap_ = 0;
  // A tap while the character is still in its door is marked where it
  // comes out.
  bool tapped_ = false;
  ReplayTrace trace_;
};
