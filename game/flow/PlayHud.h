#pragma once

#include <string>

#include "engine/core/Component.h"

// What the play controller shows through the play scene's interface.
// HUDController (game/ui) is the HUD; it builds on the play controller, so
// the play controller knows it only as this.
class PlayHud : public eng::Component {
 public:
  // The click of any press on the interface.
  virtual void PlayButtonSFX() = 0;
  // The lives counter shows the profile's lives.
  virtual void SetLifeText() = 0;
  virtual void ShowToast(const std::string& message) = 0;
  // The pause dialog opens (true) or closes.
  virtual void ShowPause(bool isPause) = 0;
  // The level-complete dialog opens with this many stars lit.
  virtual void ShowLevelComplete(int stars) = 0;
  // The level is won and its goal opening: the level-complete dialog opens
  // when it has opened.
  virtual void LevelCompleteComing() {}
  virtual void ShowGameOver() = 0;
  // The character is dying with its last life: the game-over dialog opens
  // when the death is over, with what is known now.
  virtual void GameOverComing() {}
  virtual void ShowLivesPurchase() = 0;
  // In place of a level that cannot be played: why, and the way back.
  virtual void ShowUnplayable(const std::string& reason) = 0;
};
