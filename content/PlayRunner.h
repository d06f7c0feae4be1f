#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct LevelData;

// One level played headless on the real play scene with scripted taps.
struct PlayOptions {
  int level = 0;               // a built-in level, when no file is given
  std::string levelFile;       // a level file to play instead
  std::shared_ptr<LevelData> record;  // or a record (the editor's check)
  std::vector<int> taps;       // frames at which a tap begins (ends a frame later)
  int maxFrames = 7200;
  std::string profileDir;      // empty: a fresh profile that is thrown away
  std::optional<int> character;  // runs with this character (owned and selected first)
};

struct PlayResult {
  std::string outcome = "timeout";  // "completed", "dead", "timeout" or "unplayable"
  std::string reason;               // why, when "unplayable"
  int frame = 0;
  int lives = 0;
  int stars = 0;
  // Closest the character came to the level's goal (treasure or target), in
  // world units; how the solver tells a better try from a worse one.
  float closestToGoal = 1e9f;
  // The same along free cells of the level grid (around bricks, not through
  // them), plus a twentieth of the straight distance to break ties: a better
  // guide where the treasure sits above the door behind a ledge.
  float pathToGoal = 1e9f;
  std::string ToJson() const;
};

// The character's state after a frame, for tools that follow or compare runs.
struct PlayerProbe {
  bool present = false;  // shown and in the level
  eng::Vector3 position;
  eng::Vector2 velocity;
  int state = 0;
  bool ground = false, wall = false, facingRight = true;
  bool playing = false;  // the level is being played (not waiting, paused or over)
  // A tap now would do nothing: play is on and the character, out of its
  // door, neither stands nor touches a wall.
  bool TapIsIdle() const { return playing && present && state == 0 && !ground && !wall; }
};

class PlaySession;

// A level played headless on a PlaySession, one frame at a time, keeping
// the result as it goes; taps can be added for any frame not yet begun.
// RunHeadlessPlay is this with all the taps given up front.
class PlayRun {
 public:
  PlayRun();
  ~PlayRun();
  PlayRun(const PlayRun&) = delete;
  PlayRun& operator=(const PlayRun&) = delete;

  // Sets the level up; false with a message in `error` when it cannot start.
  // `options.taps` and `maxFrames` are not read here.
  bool Start(const PlayOptions& options, std::string& error);
  // A tap beginning at `frame` (not before Frame()).
  void Tap(int frame);
  // Runs one frame; true once the level has finished (completed or dead).
  bool Step();
  // Frames run so far: the next Step runs this frame.
  int Frame() const { return frame_; }
  bool Finished() const { return finished_; }
  // The result as it stands: while not finished it reads "timeout" at Frame().
  PlayResult Result() const;
  PlayerProbe Player() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int frame_ = 0;
  bool finished_ = false;
};

// Checks the options and runs the level. On a problem with the options (a
// level that does not exist, a file that cannot be read) returns false with
// a message in `error` and runs nothing.
bool RunHeadlessPlay(const PlayOptions& options, PlayResult& result, std::string& error);

// Parses "F1,F2,..." into frames; false on anything else.
bool ParseTapList(const std::string& text, std::vector<int>& taps);
