#include "content/scenes/GamePlayHud.h"

#include "engine/core/Scene.h"
#include "game/ui/HUDController.h"

HUDController* BuildGamePlayHud(eng::Scene& scene, GameManager&) {
  return scene.CreateObject("HUD")->AddComponent<HUDController>();
}
