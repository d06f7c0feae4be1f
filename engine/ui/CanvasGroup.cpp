#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {
// Every group alive: every Selectable asks each frame whether it may be
// used, and a group that locks is rare, so the question goes through the
// groups rather than through every component of every ancestor.
std::vector<CanvasGroup*>& Groups() {
  static std::vector<CanvasGroup*> all;
  return all;
}
}  // namespace

CanvasGroup::CanvasGroup() { Groups().push_back(this); }

CanvasGroup::~CanvasGroup() {
  auto& all = Groups();
  all.erase(std::find(all.begin(), all.end(), this));
}

float CanvasGroup::AlphaAt(const GameObject* obj) {
  float a = 1.0f;
  for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->Parent())
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
      if (g->Enabled()) a *= g->alpha;
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject* obj) {
  if (!obj) return true;
  for (const CanvasGroup* g : Groups()) {
    if (g->interactable || !g->Enabled() || g->IsDestroying() || !g->gameObject()) continue;
    for (const Transform* t = &obj->transform(); t; t = t->Parent())
      if (t->gameObject() == g->gameObject()) return false;
  }
  return true;
}

}  // namespace eng
