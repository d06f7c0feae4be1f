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

void PathOverlay::Show(const LevelPath& path, const std::vector<eng::Vector2>& taps, eng::Vector2 end, bool endWon) {
  Hide();
  won_ = endWon;
  const eng::Color line = endWon ? kGreen : kRed;
  const auto& pts = path.points;
  // Evenly spaced dots along the way, whatever the spacing of its points.
  float carry = 0;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    eng::Vector2 a = pts[i], b = pts[i + 1];
    float len = eng::Vector2::Distance(a, b);
    float t = carry;
    while (t <= len) {
      Mark(len > 0 ? a + (b - a) * (t / len) : a, "editor/path_dot", 0.09f, line);
      ++dots_;
      t += kDotSpacing;
    }
    carry = t - len;
  }
  for (eng::Vector2 t : taps) {
    Mark(t, "editor/marker", 0.34f, kWhite);
    ++taps_;
  }
  Mark(end, "editor/path_dot", 0.3f, line);
}

void PathOverlay::Hide() {
  for (auto& m : marks_)
    if (eng::GameObject* g = m.Get()) eng::Runtime::Current().Destroy(g);
  marks_.clear();
  dots_ = taps_ = 0;
}
