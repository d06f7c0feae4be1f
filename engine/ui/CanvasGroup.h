#pragma once

#include "engine/core/Component.h"

namespace eng {

class GameObject;

// Fades and locks a whole widget subtree: alpha multiplies the drawing of the
// object and everything below it, interactable=false makes every Selectable
// below non-interactable, blocksRaycasts=false lets hit tests pass through the
// subtree. Nested groups multiply.
class CanvasGroup : public Component {
 public:
  CanvasGroup();
  ~CanvasGroup() override;
  CanvasGroup(const CanvasGroup&) = delete;
  CanvasGroup& operator=(const CanvasGroup&) = delete;

  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Product of the alphas of the enabled groups on obj and its ancestors.
  static float AlphaAt(const GameObject* obj);
  // False when an enabled group on obj or an ancestor is not interactable.
  static bool InteractableAt(const GameObject* obj);
};

}  // namespace eng
