#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class SpriteRenderer;
}  // namespace eng

// Shows a moving hazard's path in the editor: a bar from the hazard to its
// handle (the TargetController on the same object). The bar is an object
// of its own, so the hazard's scale and turn do not bend it; it is shown,
// hidden and destroyed with the handle.
class TargetLine : public eng::Component {
 public:
  std::string sprite;
  int sortingOrder = 0;
  float thickness = 0.08f;

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  eng::Ref<eng::GameObject> line_;
  eng::Ref<eng::SpriteRenderer> renderer_;
};
