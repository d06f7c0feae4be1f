/*
 * Adds the animated local position to the base stored at Start, so shifts never pile up: base
 * (100, 50) and position (0, -20) give (100, 30).
 */
#include "game/ui/AnimatedOffset.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void AnimatedOffset::Start() {
  if (auto* rt = gameObject()->GetComponent<eng::RectTransform>()) base_ = rt->anchoredPosition;
}

void AnimatedOffset::Update() {
  auto* rt = gameObject()->GetComponent<eng::RectTransform>();
  if (!rt) return;
  const eng::Vector3 p = transform()->LocalPosition();
  rt->anchoredPosition = {base_.x + p.x, base_.y + p.y};
}
