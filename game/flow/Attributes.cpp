/*
 * Maps the player's profile onto single integers and strings in the preference store, each read
 * with a default for a value never stored. Stars, the highest level and best progress can only
 * rise through their setters, which compare with the stored value first. Values kept per level or
 * per character append a number or level key to a common prefix, so reader and writer must build
 * the same key.
 */
#include "game/flow/Attributes.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Strings.h"

using eng::Prefs;

int Attributes::gems() {
  int value = Prefs::GetInt(Strings::DIAMONDS, DEFAULT_DIAMONDS);
  if (value < 0) {
    Prefs::SetInt(Strings::DIAMONDS, 0);
    return Prefs::GetInt(Strings::DIAMONDS, DEFAULT_DIAMONDS);
  }
  return value;
}

void Attributes::set_gems(int value) { Prefs::SetInt(Strings::DIAMONDS, value); }

int Attributes::lives() { return Prefs::GetInt(Strings::LIVES, DEFAULT_LIVES); }

void Attributes::set_lives(int value) { Prefs::SetInt(Strings::LIVES, std::clamp(value, 0, DEFAULT_LIVES)); }

int Attributes::highest_level() {
  int value = Prefs::GetInt(Strings::CURRENT_LEVEL, START_LEVEL);
  // The cap applies to the result only; a higher stored number stays in the store.
  if (value > LevelManager::maxLevel) return LevelManager::maxLevel;
  return Prefs::GetInt(Strings::CURRENT_LEVEL, START_LEVEL);
}

void Attributes::set_highest_level(int value) {
  // The default here is 0, not START_LEVEL, so level 1 is still written to a fresh profile.
  if (value > Prefs::GetInt(Strings::CURRENT_LEVEL, 0)) Prefs::SetInt(Strings::CURRENT_LEVEL, value);
}

eng::DateTime Attributes::diamonMachineTime() {
  if (!Prefs::HasKey(Strings::TARGET_TIME)) return eng::Clock::Now();
  std::string text = Prefs::GetString(Strings::TARGET_TIME, "");
  eng::DateTime value;
  if (!eng::DateTime::Parse(text, value)) {
    eng::Log::Warning("Stored gem machine time \"" + text + "\" is unreadable; using now");
    return eng::Clock::Now();
  }
  return value;
}

void Attributes::set_diamonMachineTime(const eng::DateTime& value) {
  // The text must stay in a form DateTime::Parse accepts, or the next read falls back to now.
  Prefs::SetString(Strings::TARGET_TIME, value.ToText());
}

bool Attributes::settingShowInfo() { return Prefs::GetInt(Strings::SETTING_SHOW_INFO, Strings::ON) == Strings::ON; }

void Attributes::set_settingShowInfo(bool value) {
  Prefs::SetInt(Strings::SETTING_SHOW_INFO, value ? Strings::ON : Strings::OFF);
}

int Attributes::selectedPlayer() { return Prefs::GetInt(Strings::SELECTED_PLAYER, 0); }

void Attributes::set_selectedPlayer(int value) { Prefs::SetInt(Strings::SELECTED_PLAYER, value); }

bool Attributes::soundOn() { return Prefs::GetInt(Strings::SETTING_SOUNDS, Strings::ON) == Strings::ON; }

void Attributes::set_soundOn(bool value) { Prefs::SetInt(Strings::SETTING_SOUNDS, value ? Strings::ON : Strings::OFF); }

int Attributes::GetStars(int level) { return Prefs::GetInt(Strings::STARS_LEVEL + std::to_string(level), 0); }

void Attributes::SetStars(int level, int stars) {
  if (stars > GetStars(level)) Prefs::SetInt(Strings::STARS_LEVEL + std::to_string(level), stars);
}

bool Attributes::GetPlayer(int id) {
  if (id == 0) return true;
  // The stored sense is inverted: 0 means owned, and a missing entry reads as 1, not owned.
  // PurchasedPlayer writes the 0.
  return Prefs::GetInt(Strings::PURCHASED_PLAYER + std::to_string(id), 1) == 0;
}

void Attributes::PurchasedPlayer(int id) { Prefs::SetInt(Strings::PURCHASED_PLAYER + std::to_string(id), 0); }

// Sets the lives rather than adding to them: PayLives(3) with 10 gems and 1 life leaves 9 gems and
// 3 lives. Without a gem nothing changes and nothing is reported, so PayAndReplay checks the lives
// afterwards.
void Attributes::PayLives(int ammount) {
  if (gems() >= 1) {
    GameManager::isPaidLives = true;
    set_gems(gems() - 1);
    set_lives(ammount);
  }
}

std::string Attributes::LevelKey(int builtInLevel) { return "level_" + std::to_string(builtInLevel); }

// The differing prefixes keep a content hash from ever matching a built-in level's key.
std::string Attributes::CustomLevelKey(const std::string& contentHash) { return "custom_" + contentHash; }

int Attributes::GetAttempts(const std::string& levelKey) {
  return std::max(0, Prefs::GetInt(Strings::ATTEMPTS + levelKey, 0));
}

void Attributes::AddAttempt(const std::string& levelKey) {
  int n = GetAttempts(levelKey);
  // Stops at the largest int, where n + 1 would overflow.
  if (n < 2147483647) Prefs::SetInt(Strings::ATTEMPTS + levelKey, n + 1);
}

int Attributes::GetBestProgress(const std::string& levelKey) {
  return std::clamp(Prefs::GetInt(Strings::BEST_PROGRESS + levelKey, 0), 0, 100);
}

bool Attributes::SetBestProgress(const std::string& levelKey, int percent) {
  percent = std::clamp(percent, 0, 100);
  // With 40 stored, 40 returns false and writes nothing, while 120 is first clamped and stored as
  // 100.
  if (percent <= GetBestProgress(levelKey)) return false;
  Prefs::SetInt(Strings::BEST_PROGRESS + levelKey, percent);
  return true;
}
