/*
 * Takes a level from a number to built objects in two halves that meet in the shared RunState. The
 * static half checks lives and number, parses the built-in text into `data` and asks for the play
 * scene; in that scene Awake registers the component and Start passes `data` to Load. Load judges
 * the record as a whole before it clears anything, then takes the entries one by one, so a bad
 * entry costs only itself, while `unplayable` carries a reason that concerns the whole level.
 */
#include "game/flow/LevelManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/Attributes.h"
#include "game/flow/Scenes.h"
#include "game/level/Catalogue.h"
#include "game/level/LevelData.h"
#include "game/level/LevelLimits.h"
#include "game/flow/LevelItem.h"

// `fallback` runs only when no life is left after the purchase attempt; a number below 1 or a
// missing level returns without it. `level` has changed by then in every case.
void LevelManager::PlayLevel(int newLevel, std::function<void()> fallback) {
  level = newLevel;
  if (newLevel < 1) return;
  if (Attributes::lives() <= 2) Attributes::PayLives(3);
  if (Attributes::lives() >= 1) {
    if (!IsBuiltInLevel(newLevel)) {
      // Until every built-in level exists, a missing one keeps the player here.
      eng::Log::Warning("Level data not found!!!");
      return;
    }
    // Set before the scene is asked for, because Start in the new scene reads it.
    data = BuiltInRecord(newLevel);
    Scenes::Load(Scenes::GAME_PLAY);
  } else if (fallback) {
    fallback();
  }
}

int LevelManager::BuiltInLevelCount() {
  auto list = eng::Resources::Load<LevelList>("LevelList");
  return list ? static_cast<int>(list->levels.size()) : 0;
}

bool LevelManager::IsBuiltInLevel(int n, std::string* error) {
  const int count = BuiltInLevelCount();
  if (n >= 1 && n <= count) return true;
  if (error) *error = "no built-in level " + std::to_string(n) + " (there are " + std::to_string(count) + ")";
  return false;
}

std::shared_ptr<LevelData> LevelManager::BuiltInRecord(int n) {
  auto list = eng::Resources::Load<LevelList>("LevelList");
  if (!list || n < 1 || n > static_cast<int>(list->levels.size())) return nullptr;
  return LevelData::Create(list->levels[static_cast<size_t>(n - 1)]);
}

bool LevelManager::IsShowUnlockNewLevel() {
  int n = level;
  // With level 10 played and highest_level at 11, 11 < 11 is false and the list decides, giving
  // true; with highest_level at 12 the answer is false at once.
  if (n + 1 < Attributes::highest_level()) return false;
  return std::find(finalLevels.begin(), finalLevels.end(), n) != finalLevels.end();
}

void LevelManager::UnlockLevel(int newLevel) {
  unlockLevel = newLevel;
  Scenes::Load(Scenes::MAP_SCENE);
}

// The last level of a world divides evenly and needs its own case: 30 gives q 1, r 0 and "1 - 30",
// while 31 gives "2 - 1".
std::string LevelManager::LevelToString(int lvl) {
  int q = lvl / 30;
  int r = lvl - 30 * q;
  int world = r == 0 ? q : q + 1;
  int position = r == 0 ? 30 : r;
  return std::to_string(world) + " - " + std::to_string(position);
}

void LevelManager::Awake() { instance = this; }

void LevelManager::Start() { Load(data); }

void LevelManager::Load(const std::shared_ptr<LevelData>& record) {
  unplayable.clear();
  if (!record) {
    eng::Log::Warning("Level data not found!!!");
    unplayable = "There is no level here: the level text is empty or is not a level.";
    return;
  }
  if (std::string why = level_limits::RecordProblem(*record); !why.empty()) {
    eng::Log::Warning("Level refused: " + why);
    unplayable = "The level was refused: " + why;
    return;
  }
  bool entrance = false;
  Clear();
  auto& rt = eng::Runtime::Current();
  for (size_t index = 0; index < record->objects.size(); ++index) {
    const LevelObjectData& entry = record->objects[index];
    if (std::string why = level_limits::EntryProblem(entry); !why.empty()) {
      // Out of every level's bounds, where the physics could not hold it.
      eng::Log::Warning("Level object skipped: entry " + std::to_string(index) + " \"" + entry.path + "\" has " + why);
      continue;
    }
    if (!eng::Templates::Exists(entry.path)) {
      // Imported and hand-edited texts can name templates we do not have:
      // skip the entry and build the rest of the level.
      eng::Log::Warning("Level object skipped: no template at \"" + entry.path + "\"");
      continue;
    }
    eng::GameObject* obj = rt.Instantiate(entry.path);
    if (!obj) continue;
    LevelItem* item = obj->GetComponent<LevelItem>();
    if (!item) {
      eng::Log::Warning("Level object skipped: template \"" + entry.path + "\" is not a level object");
      rt.Destroy(obj);
      continue;
    }
    // Each kind reads its own fields of the entry first (a moving
    // hazard's travel), then every object takes its placement.
    item->LoadAditionalData(entry);
    item->LoadData(entry);
    // Counted only for entries that got this far, so a skipped door does not make the level
    // playable.
    entrance = entrance || item->IsEntrance();
  }
  // Without a door the character would just fall out of the level.
  if (!entrance) unplayable = "The level has no entrance door.";
  // An empty name keeps the current picture; a name that loads no sprite blanks it.
  if (!record->background.empty()) {
    if (eng::SpriteRenderer* bg = background.Get()) {
      auto sprite = eng::Resources::Load<eng::Sprite>(record->background);
      if (sprite)
        bg->SetSprite(*sprite);
      else
        bg->SetSprite(eng::Sprite{});
    }
  }
}

void LevelManager::Clear() {
  eng::Transform* t = transform();
  // Walking from the last child down keeps the remaining indices valid even if a destroyed child
  // leaves the list at once.
  for (int i = t->ChildCount() - 1; i >= 0; --i) eng::Runtime::Current().Destroy(t->GetChild(i)->gameObject());
}
