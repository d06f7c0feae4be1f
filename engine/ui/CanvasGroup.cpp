#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

float CanvasGroup::AlphaAt(const GameObject* obj) {
  float a = 1.0f;
  for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->Parent())
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
      if (g->Enabled()) a *= g->alpha;
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject* obj) {
  for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->Parent())
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
      if (g->Enabled() && !g->interactable) return false;
  return true;
}

}  // namespace eng
