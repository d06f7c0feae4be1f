#pragma once

#include <string>
#include <vector>

#include "content/scenes/GamePlayHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelItem.h"

// The level objects whose drawn pictures the "Tap to start" hint covers on
// screen (with the hint's name first when it is missing or the play scene
// has no level).
inline std::vector<std::string> ObjectsUnderStartHint(eng::Scene& scene) {
  eng::GameObject* hintObj = scene.Find(hud::kStartHint);
  GameManager* gm = GameManager::instance.Get();
  eng::Camera* cam = eng::Camera::Main();
  if (!hintObj || !gm || !cam || gm->items.empty()) return {"no hint, level or camera"};
  eng::Rect hint = eng::RectTransform::Of(hintObj)->ScreenRect();
  std::vector<std::string> under;
  for (const auto& ref : gm->items) {
    LevelItem* item = ref.Get();
    if (!item) continue;
    for (eng::SpriteRenderer* sr : item->gameObject()->GetComponentsInChildren<eng::SpriteRenderer>()) {
      if (!sr->IsVisible()) continue;
      eng::Rect w = sr->WorldBounds();
      eng::Vector2 a = cam->WorldToScreenPoint({w.x, w.y + w.height, 0});
      eng::Vector2 b = cam->WorldToScreenPoint({w.x + w.width, w.y, 0});
      bool apart = b.x <= hint.x || a.x >= hint.x + hint.width || b.y <= hint.y || a.y >= hint.y + hint.height;
      if (!apart) under.push_back(sr->gameObject()->name);
    }
  }
  return under;
}
