#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// A character's way through a level, as positions in the order it passed
// them: the path of a proven replay, from the door to the treasure.
struct LevelPath {
  std::vector<eng::Vector2> points;

  // Text form "x,y x,y ..." (two decimals); Parse returns null on anything else.
  std::string ToString() const;
  static std::shared_ptr<LevelPath> Parse(const std::string& text);
};

// The proven paths of the built-in levels, by level number: the asset
// "LevelPaths" (assets/levels/paths.txt, written by tools/solver/pathgen
// from tests/replays/replays.txt).
// The text is only indexed by level when read; a level's line is read
// when its path is first asked for (a level's first frame reads one path,
// not every level's).
class LevelPathList {
 public:
  // "NNN: x,y x,y ..." lines; lines that do not read are skipped, and of
  // several for one level the last that reads counts.
  static std::shared_ptr<LevelPathList> Parse(std::string text);
  // The path of level `level` (two points or more), or null.
  std::shared_ptr<const LevelPath> Of(int level) const;

 private:
  std::string text_;
  struct Line {
    size_t begin = 0, end = 0;  // the points, after the colon
  };
  std::map<int, std::vector<Line>> lines_;  // by level, in the file's order
  mutable std::mutex mutex_;
  mutable std::map<int, std::shared_ptr<const LevelPath>> read_;  // null: none reads
};

// How far along a level a character has come, as a fraction of the way
// from the door to the treasure; only ever grows. Along a path, a position
// counts where it lies within kNear of the path, matched to the earliest
// part of the path a little (kLookAhead) ahead of the last match, so a path that turns
// back over itself is followed in order. Without a path, the straight line
// from the door to the treasure is the measure.
class PathFollower {
 public:
  static constexpr float kNear = 0.6f;
  // How far along the path, beyond the last match, a position may match.
  static constexpr float kLookAhead = 3.0f;

  explicit PathFollower(std::shared_ptr<const LevelPath> path);
  PathFollower(eng::Vector2 door, eng::Vector2 treasure);

  void Follow(eng::Vector2 position);
  float Fraction() const { return fraction_; }
  // The whole percent reached, 0..100.
  int Percent() const;

 private:
  std::shared_ptr<const LevelPath> path_;
  std::vector<float> arc_;  // arc length at each point
  size_t segment_ = 0;
  float lastArc_ = 0;  // where along the path the last match lay
  eng::Vector2 door_, treasure_;
  float fraction_ = 0;
};
