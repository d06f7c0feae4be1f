/*
 * Recomputes the button's state from the game state on each update, so no other code has to
 * announce a change.
 */
#include "game/ui/PauseAvailability.h"

#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"

void PauseAvailability::Update() {
  GameManager::State s = GameManager::GetState();
  GameManager* gm = GameManager::instance.Get();
  const bool live = (s == GameManager::State::START || s == GameManager::State::PLAYING) && !(gm && gm->unplayable);
  if (eng::Button* b = button.Get()) b->SetInteractable(live);
}
