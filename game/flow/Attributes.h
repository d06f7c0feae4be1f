#pragma once

#include "engine/platform/DateTime.h"

// The only typed access to the player profile. Nothing is cached: every
// read goes to the preference store and every write is stored at once, so a
// value written anywhere is seen by the next read everywhere.
class Attributes {
 public:
  static constexpr int DEFAULT_DIAMONDS = 10;
  static constexpr int START_LEVEL = 1;
  static constexpr int DEFAULT_LIVES = 3;

  // Gems; a negative stored value is repaired to 0 in the store.
  static int gems();
  static void set_gems(int value);
  // Lives, stored clamped to 0..3.
  static int lives();
  static void set_lives(int value);
  // Highest unlocked level, read capped at LevelManager::maxLevel; raise-only.
  static int highest_level();
  static void set_highest_level(int value);
  // The gem machine's target time; an absent or unreadable text reads as now.
  static eng::DateTime diamonMachineTime();
  static void set_diamonMachineTime(const eng::DateTime& value);
  static bool settingShowInfo();
  static void set_settingShowInfo(bool value);
  static int selectedPlayer();
  static void set_selectedPlayer(int value);
  static bool soundOn();
  static void set_soundOn(bool value);

  static int GetStars(int level);
  // Kept only when better than what is stored.
  static void SetStars(int level, int stars);
  // The default character (0) is always owned.
  static bool GetPlayer(int id);
  static void PurchasedPlayer(int id);
  // Attempts and best progress (0..100, the percentage of the way from the
  // door to the treasure) of a level, by its key: "level_7" for built-in
  // level 7, "custom_" and the content hash (LevelContentHash) for any other.
  static std::string LevelKey(int builtInLevel);
  static std::string CustomLevelKey(const std::string& contentHash);
  static int GetAttempts(const std::string& levelKey);
  static void AddAttempt(const std::string& levelKey);
  static int GetBestProgress(const std::string& levelKey);
  // Kept only when better than what is stored, clamped to 0..100; true when
  // it was better.
  static bool SetBestProgress(const std::string& levelKey, int percent);
  // One gem buys `ammount` lives (clamped to 0..3) and raises the paid-lives flag.
  static void PayLives(int ammount);
};
