/*
 * Draws a path as small sprite objects and removes them again. Show and ShowBroken both start with
 * Hide, so marks and counts never pile up from one path to the next. Dots lays the line, Mark
 * creates the single sprites and keeps them in marks_, from which Hide destroys them.
 */
#include "game/editor/PathOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/LevelPath.h"

namespace {
constexpr eng::Color kGreen{0.35f, 0.86f, 0.42f, 0.95f};
constexpr eng::Color kRed{0.93f, 0.27f, 0.24f, 0.95f};
constexpr eng::Color kWhite{1, 1, 1, 0.95f};
}  // namespace

void PathOverlay::Mark(eng::Vector2 at, const char* sprite, float size, eng::Color color) {
  eng::GameObject* m = gameObject()->scene()->CreateObject("PathMark");
  m->transform().SetParent(&gameObject()->transform(), false);
  m->transform().SetPosition({at.x, at.y, -1});
  auto* r = m->AddComponent<eng::SpriteRenderer>(sprite);
  r->SetSortingOrder(kOrder);
  r->SetSize({size, size});
  r->SetColor(color);
  marks_.emplace_back(m);
}

void PathOverlay::Dots(const std::vector<eng::Vector2>& pts, size_t from, eng::Color line) {
  // Evenly spaced dots along the way, whatever the spacing of its points.
  float carry = 0;
  // Fewer than two points from the start index on give no dots.
  for (size_t i = from; i + 1 < pts.size(); ++i) {
    eng::Vector2 a = pts[i], b = pts[i + 1];
    float len = eng::Vector2::Distance(a, b);
    float t = carry;
    while (t <= len) {
      // Two equal points make a length of zero, so the division is skipped.
      Mark(len > 0 ? a + (b - a) * (t / len) : a, "editor/path_dot", 0.09f, line);
      ++dots_;
      t += kDotSpacing;
    }
    // What is left of the step goes into the next stretch. A stretch of 0.30 gets dots at 0, 0.12
    // and 0.24; t ends at 0.36, so the next one starts its dots 0.06 along.
    carry = t - len;
  }
}

void PathOverlay::Show(const LevelPath& path, const std::vector<eng::Vector2>& taps, eng::Vector2 end, bool endWon) {
  Hide();
  won_ = endWon;
  const eng::Color line = endWon ? kGreen : kRed;
  Dots(path.points, 0, line);
  for (eng::Vector2 t : taps) {
    Mark(t, "editor/marker", 0.34f, kWhite);
    ++taps_;
  }
  Mark(end, "editor/path_dot", 0.3f, line);
}

void PathOverlay::ShowBroken(const LevelPath& now, const std::vector<eng::Vector2>& taps, eng::Vector2 end,
                             const LevelPath& wonPath) {
  Hide();
  won_ = false;
  Dots(now.points, 0, kGreen);
  // The way that won, from its point nearest to where the character dies now.
  size_t from = 0;
  float best = 1e9f;
  for (size_t i = 0; i < wonPath.points.size(); ++i) {
    float d = eng::Vector2::Distance(wonPath.points[i], end);
    // On a tie the earlier point is kept, which leaves the longer rest to draw.
    if (d < best) {
      best = d;
      from = i;
    }
  }
  int before = dots_;
  Dots(wonPath.points, from, kRed);
  // dots_ counts both colours, so the red ones are its growth over the second call.
  red_ = dots_ - before;
  for (eng::Vector2 t : taps) {
    Mark(t, "editor/marker", 0.34f, kWhite);
    ++taps_;
  }
  Mark(end, "editor/path_dot", 0.3f, kRed);
}

void PathOverlay::Hide() {
  for (auto& m : marks_)
    if (eng::GameObject* g = m.Get()) eng::Runtime::Current().Destroy(g);
  marks_.clear();
  dots_ = taps_ = red_ = 0;
}
