#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/flow/PlayHud.h"

namespace eng {
class Text;
class Image;
class AudioSource;
class Toggle;
}  // namespace eng
class Toast;
class Dialog;
class LCDialog;
class DialogsAhead;

// The play scene's interface: level label, lives and gems, the sound
// button, the click sound, the toast and the play scene's dialogs.
class HUDController : public PlayHud {
 public:
  // The level label of an editor play-test.
  static constexpr const char* kPlayTestLabel = "Test";
  eng::Ref<eng::Text> level;
  eng::Ref<eng::Text> life;
  eng::Ref<eng::Text> gemText;
  eng::Ref<Toast> toast;
  std::string soundOn;   // sprite path of the sound-on picture
  std::string soundOff;  // sprite path of the sound-off picture
  eng::Ref<eng::Image> sound;
  eng::Ref<eng::AudioSource> buttonSFX;
  eng::Ref<Dialog> pauseDialog;
  eng::Ref<LCDialog> levelCompleteDialog;
  eng::Ref<Dialog> gameOverDialog;
  // On the game-over dialog: "Attempt N · best P %".
  eng::Ref<eng::Text> attemptText;
  // Makes the end dialogs' text and panels while the level is played.
  eng::Ref<DialogsAhead> ahead;
  eng::Ref<Dialog> infoDialog;
  eng::Ref<Dialog> livesPurchaseDialog;
  eng::Ref<Dialog> unplayableDialog;
  eng::Ref<eng::Text> unplayableReason;

  void Start() override;

  void SetLevelText(int levelNumber);
  void SetLifeText() override;
  void ShowToast(const std::string& message) override;
  void ShowPause(bool isPause) override;
  void ShowLevelComplete(int stars) override;
  void ShowGameOver() override;
  void LevelCompleteComing() override;
  void GameOverComing() override;
  void ShowLivesPurchase() override;
  void ShowUnplayable(const std::string& reason) override;
  void ShowInfoDialog();
  void ToggleInfo(bool toggleIsOn);
  void ToggleSound();
  void PlayButtonSFX() override;
  void QuitWithConfirm(Dialog* confirm);

 private:
  void ShowSoundState();
};
