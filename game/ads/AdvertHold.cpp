/*
 * Decides from the active scene and, in the play scene, from the game state whether a placement
 * has to wait.
 */
#include "game/ads/AdvertHold.h"

#include "engine/core/Runtime.h"
#include "game/flow/GameManager.h"
#include "game/flow/Scenes.h"

bool AdvertHeld(const std::string& placementId) {
  if (!eng::Runtime::HasCurrent()) return false;
  const std::string& scene = eng::Runtime::Current().ActiveSceneName();
  const bool banner = placementId == "banner";
  if (scene == Scenes::LEVEL_EDITOR) return banner;
  if (scene != Scenes::GAME_PLAY) return false;
  if (banner) return true;
  // Banners have already returned, so the state matters only to the other placements.
  const GameManager::State s = GameManager::GetState();
  return s == GameManager::State::START || s == GameManager::State::PLAYING || s == GameManager::State::TUTORIAL;
}
