#pragma once

#include <string>
#include <vector>

// One level played headless on the real play scene with scripted taps.
struct PlayOptions {
  int level = 0;               // a built-in level, when no file is given
  std::string levelFile;       // a level file to play instead
  std::vector<int> taps;       // frames at which a tap begins (ends a frame later)
  int maxFrames = 7200;
  std::string profileDir;      // empty: a fresh profile that is thrown away
};

struct PlayResult {
  std::string outcome = "timeout";  // "completed", "dead" or "timeout"
  int frame = 0;
  int lives = 0;
  int stars = 0;
  // Closest the character came to the level's goal (treasure or target), in
  // world units; how the solver tells a better try from a worse one.
  float closestToGoal = 1e9f;
  std::string ToJson() const;
};

// Checks the options and runs the level. On a problem with the options (a
// level that does not exist, a file that cannot be read) returns false with
// a message in `error` and runs nothing.
bool RunHeadlessPlay(const PlayOptions& options, PlayResult& result, std::string& error);

// Parses "F1,F2,..." into frames; false on anything else.
bool ParseTapList(const std::string& text, std::vector<int>& taps);
