#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}
struct LevelPath;

// The character's way drawn over the editor's level: a dotted line, a ring
// at each tap and a larger mark where it won (green) or died or stopped
// (red). The marks are children of this object and take no presses.
class PathOverlay : public eng::Component {
 public:
  static constexpr float kDotSpacing = 0.12f;
  static constexpr int kOrder = 60;  // above every level object

  // Shows a path; `endWon` colours the whole of it green, else red.
  void Show(const LevelPath& path, const std::vector<eng::Vector2>& taps, eng::Vector2 end, bool endWon);
  // A path that no longer wins: the new way green up to where the
  // character now dies (`end`), and the rest of the way that won, from
  // there on, red.
  void ShowBroken(const LevelPath& now, const std::vector<eng::Vector2>& taps, eng::Vector2 end, const LevelPath& won);
  void Hide();
  bool IsShown() const { return !marks_.empty(); }
  // The marks as drawn, for tests: dots, tap rings, the end mark.
  int DotCount() const { return dots_; }
  int TapCount() const { return taps_; }
  bool Won() const { return won_; }

 private:
  void Mark(eng::Vector2 at, const char* sprite, float size, eng::Color color);
  void Dots(const std::vector<eng::Vector2>& pts, size_t from, eng::Color color);
  int red_ = 0;

 public:
  int RedCount() const { return red_; }
  std::vector<eng::Ref<eng::GameObject>> marks_;
  int dots_ = 0, taps_ = 0;
  bool won_ = false;
};
