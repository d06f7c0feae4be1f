#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class SpriteRenderer;
}
struct LevelData;
class AssetLevelData;

// Level progression (the static side: which level is played next and the
// record the next play scene builds) and, as a scene component of the play
// scene, the level assembly that builds that record.
class LevelManager : public eng::Component {
 public:
  static inline int level = 0;
  static inline int unlockLevel = -1;
  static inline int maxLevel = 90;
  static inline std::shared_ptr<LevelData> data;
  static constexpr std::array<int, 16> finalLevels = {10, 20, 24, 29, 30, 40, 50, 54, 59, 60, 70, 75, 80, 85, 89, 90};

  static void PlayLevel(int level, std::function<void()> fallback = nullptr);
  static bool IsShowUnlockNewLevel();
  static void UnlockLevel(int level);
  static std::string LevelToString(int level);

  // Scene side.
  static inline eng::Ref<LevelManager> instance;
  eng::Ref<eng::SpriteRenderer> background;

  void Awake() override;
  void Start() override;
  void Load(const std::shared_ptr<LevelData>& data);
  void Load(const std::shared_ptr<AssetLevelData>& data);
  void Clear();
};
