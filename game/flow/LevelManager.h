#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/flow/RunState.h"

namespace eng {
class SpriteRenderer;
}
struct LevelData;

// Level progression (the static side: which level is played next and the
// record the next play scene builds) and, as a scene component of the play
// scene, the level assembly that builds that record.
class LevelManager : public eng::Component {
 public:
  // Run-wide (RunState).
  static inline int& level = RunState::Current().level;
  static inline int& unlockLevel = RunState::Current().unlockLevel;
  static inline std::shared_ptr<LevelData>& data = RunState::Current().data;
  static inline int maxLevel = 90;
  static constexpr std::array<int, 16> finalLevels = {10, 20, 24, 29, 30, 40, 50, 54, 59, 60, 70, 75, 80, 85, 89, 90};

  static void PlayLevel(int level, std::function<void()> fallback = nullptr);
  // The built-in levels: how many there are, the one check of a level
  // number (1 to that count; on a miss, `error` says so), and a fresh
  // record of one (null for a number that is not built in).
  static int BuiltInLevelCount();
  static bool IsBuiltInLevel(int level, std::string* error = nullptr);
  static std::shared_ptr<LevelData> BuiltInRecord(int level);
  static bool IsShowUnlockNewLevel();
  static void UnlockLevel(int level);
  static std::string LevelToString(int level);

  // Scene side.
  static inline eng::Ref<LevelManager>& instance = RunState::Current().levelManager;
  eng::Ref<eng::SpriteRenderer> background;

  void Awake() override;
  void Start() override;
  // Builds the record's objects. A record that is missing, refused or has
  // no entrance door leaves `unplayable` saying why (empty otherwise).
  void Load(const std::shared_ptr<LevelData>& data);
  std::string unplayable;
  void Clear();
};
