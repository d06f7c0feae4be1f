#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/level/LevelPath.h"

struct LevelData;

// Where a check of a level stands, and how it ended.
struct CheckReport {
  enum class Kind { Idle, Running, Won, NoWay, NoDoor, NoTreasure, Cancelled, Failed };
  Kind kind = Kind::Idle;
  std::vector<int> taps;                // Won: the proven taps; NoWay: the best try's
  LevelPath path;                       // the character's way with those taps
  eng::Vector2 furthest;                // NoWay: the nearest it came to the treasure
  std::vector<eng::Vector2> tapPoints;  // where the character was at each tap
  int depth = 0;                        // Running: taps tried so far
  long runs = 0;                        // Running: runs played so far
  std::string message;                  // Failed: why

  bool Finished() const { return kind != Kind::Idle && kind != Kind::Running; }
  // "Can be won: 4 taps", "No way found", "Cannot start: no door", ...
  std::string Text() const;
};

// Runs the search for a level's winning taps away from the editor's frames
// (its own simulation of a copy of the level); the editor polls it once a
// frame. Content supplies the implementation through `factory`.
class LevelChecker {
 public:
  virtual ~LevelChecker() = default;
  // Starts on a copy of the record; a check already running is cancelled.
  virtual void Start(const LevelData& level) = 0;
  // Plays `taps` on a copy of the record from frame 0 instead of searching:
  // Won with the path when they still win, NoWay with the path and the
  // point where the character died or stopped (`furthest`) when not. Later
  // replays of the same taps may start from what the earlier ones played
  // (content keeps snapshots of the run); the answer is the same.
  virtual void Replay(const LevelData& level, const std::vector<int>& taps) = 0;
  // Never blocks: the state now.
  virtual CheckReport Poll() = 0;
  virtual void Cancel() = 0;

  static inline std::function<std::unique_ptr<LevelChecker>()> factory;
  // Scripted runs: each Poll waits for the check's next report and takes
  // one, so a script sees the same answer at the same frame every time.
  static inline bool lockstep = false;
};
