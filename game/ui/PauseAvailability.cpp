#include "game/ui/PauseAvailability.h"

#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"

void PauseAvailability::Update() {
  GameManager::State s = GameManager::GetState();
  if (eng::Button* b = button.Get()) b->SetInteractable(s == GameManager::State::START || s == GameManager::State::PLAYING);
}
