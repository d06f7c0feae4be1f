/*
 * Start creates the bar object once and lays it out at once through Update, which then derives its
 * centre, angle and length anew each frame from the controller's origin and this object's own
 * position. Every later step reaches the bar through line_ and does nothing once that reads empty.
 */
#include "game/editor/TargetLine.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/editor/TargetController.h"

void TargetLine::Start() {
  eng::GameObject* line = eng::Runtime::Current().CreateObject("TargetLine");
  auto* r = line->AddComponent<eng::SpriteRenderer>(sprite);
  r->SetSortingOrder(sortingOrder);
  r->SetSize({0.1f, thickness});
  renderer_ = r;
  line_ = line;
  Update();
}

void TargetLine::Update() {
  eng::GameObject* line = line_.Get();
  auto* tc = gameObject()->GetComponent<TargetController>();
  if (!line || !tc || !tc->originTransform) return;
  line->SetActive(gameObject()->ActiveInHierarchy());
  const eng::Vector3 a = tc->originTransform->Position();
  const eng::Vector3 b = transform()->Position();
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Worked example: ends at (0, 0) and (3, 4) give centre (1.5, 2), length 5 and an angle of about
  // 53.13 degrees.
  line->transform().SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, b.z});
  line->transform().SetEulerAngles({0, 0, std::atan2(dy, dx) * 57.29578f});
  if (eng::SpriteRenderer* sr = renderer_.Get()) sr->SetSize({length, thickness});
}

void TargetLine::OnDisable() {
  if (eng::GameObject* line = line_.Get()) line->SetActive(false);
}

void TargetLine::OnDestroy() {
  if (eng::GameObject* line = line_.Get()) eng::Runtime::Current().Destroy(line);
}
