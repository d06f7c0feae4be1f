#pragma once

#include <string>

// Key names of the player profile, the two setting values and the
// character's animator parameter names.
class Strings {
 public:
  static inline const std::string SHOW_GAME_TUTORIAL = "GameplayTutorial";
  static inline const std::string SHOW_MENU_TUTORIAL = "MenuTutorial";
  static inline const std::string ANIMATION_JUMP = "Jump";
  static inline const std::string ANIMATION_WALK = "Walk";
  static inline const std::string ANIMATION_WALLJUMP = "WallJump";
  static inline const std::string ANIMATION_WALLFALL = "WallFall";
  static inline const std::string LIVES = "Lives";
  static inline const std::string DIAMONDS = "Diamonds";
  static inline const std::string CURRENT_LEVEL = "canPlayLevel";
  static inline const std::string STARS_LEVEL = "star_at_level_";
  static inline const std::string TARGET_TIME = "TargetTime";
  static inline const std::string MAP_POSITION = "MapPosition";
  static inline const std::string SELECTED_PLAYER = "SelectedPlayer";
  static inline const std::string PURCHASED_PLAYER = "PurchasedPlayer";
  static inline const std::string SETTING_SHOW_INFO = "SettingShowInfo";
  static inline const std::string SETTING_SOUNDS = "SettingSound";
  static inline const std::string MY_GAME_TIME = "MyGameTime";
  // Beside the original keys: attempts and best progress per level, each
  // followed by a level key (Attributes::LevelKey).
  static inline const std::string ATTEMPTS = "attempts_at_";
  static inline const std::string BEST_PROGRESS = "best_progress_at_";
  static constexpr int ON = 0;
  static constexpr int OFF = 1;
};
