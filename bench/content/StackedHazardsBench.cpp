#include <benchmark/benchmark.h>

#include <memory>

#include "bench/content/BenchScene.h"
#include "engine/core/Runtime.h"
#include "engine/anim/Animator.h"
#include "game/objects/Door.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Scenes.h"
#include "game/level/LevelData.h"
#include "game/level/LevelLimits.h"
#include "game/objects/Item.h"
#include "game/player/PlayerController.h"

namespace {

// `count` objects: a treasure and a floor (no door: it would let the character out), and every other one a
// moving or firing hazard, all kinds in turn, all on one point above the
// floor (the pile a hostile level file can ask for).
std::shared_ptr<LevelData> StackedLevel(int count) {
  auto data = std::make_shared<LevelData>();
  auto add = [&](const char* path, eng::Vector3 pos, eng::Vector3 target = {}, MovingMode mode = MovingMode::STRAIGHT,
                 bool flipped = false) {
    LevelObjectData o;
    o.path = path;
    o.pos = pos;
    o.rot = {0, flipped ? 180.0f : 0.0f, 0};
    o.scale = {1, 1, 1};
    o.target = target;
    o.movingMode = mode;
    data->objects.push_back(o);
  };
  add("Objects/Treasure", {4.32f, -1.8f, 0});
  add("Objects/Door", {-3.96f, -1.8f, 0});  // a level needs one; it never opens here
  for (int c = 0; c < 14; ++c) add("Bricks/Ground", {-4.68f + 0.72f * c, -2.52f, 0});
  struct Kind {
    const char* path;
    eng::Vector3 target;
    MovingMode mode;
  };
  const Kind kinds[] = {
      {"Traps/Patrol", {1.44f, 0, 0}, MovingMode::STRAIGHT},
      {"Traps/PatrolFree", {}, MovingMode::STRAIGHT},
      {"Traps/Walker", {}, MovingMode::STRAIGHT},
      {"Traps/Flyer", {}, MovingMode::STRAIGHT},
      {"Traps/SpikeBall", {2.16f, 0, 0}, MovingMode::STRAIGHT},
      {"Traps/SpikeBall", {1.44f, 0.72f, 0}, MovingMode::CIRCULAR},
      {"Traps/RotatingSaw", {}, MovingMode::STRAIGHT},
      {"Traps/Saw", {}, MovingMode::STRAIGHT},
      {"Traps/Turret", {}, MovingMode::STRAIGHT},
      {"Traps/Gun", {}, MovingMode::STRAIGHT},
      {"Traps/BlowGun", {}, MovingMode::STRAIGHT},
  };
  int n = 0;
  while (static_cast<int>(data->objects.size()) < count) {
    const Kind& k = kinds[n % (sizeof kinds / sizeof kinds[0])];
    add(k.path, {2.16f, 0.36f, 0}, k.target, k.mode, n % 2 == 1);
    ++n;
  }
  return data;
}

}  // namespace

// One frame, headless, of a level of N objects, nearly all moving or firing
// hazards piled on one point, while the game is played. The character is
// held far above, where no bullet goes, so that the level runs on and is never lost.
static void BM_FrameStackedHazards(benchmark::State& state) {
  BenchScene s;
  const int count = static_cast<int>(state.range(0));
  LevelManager::data = StackedLevel(count);
  Scenes::Load(Scenes::GAME_PLAY);
  s.rt->Frame(1.0f / 60);
  GameManager::instance->StartGame();
  // The door stays shut; the character is out all the same.
  if (Door* door = s.rt->FindObjectOfType<Door>()) door->animator->SetEnabled(false);
  PlayerController* p = GameManager::GetPlayer();
  p->gameObject()->SetActive(true);
  p->playerState = PlayerController::State::PAUSE;
  p->Pause(true);
  p->transform()->SetPosition({0, 200, 0});
  s.rt->RunFrames(60);
  if (static_cast<int>(s.rt->FindObjectsOfType<Item>().size()) < count)
    state.SkipWithError("the level was not built as meant");
  for (auto _ : state) s.rt->Frame(1.0f / 60);
  if (GameManager::GetState() != GameManager::State::PLAYING) state.SkipWithError("the level ended during the run");
}
BENCHMARK(BM_FrameStackedHazards)
    ->Arg(100)
    ->Arg(static_cast<int>(level_limits::kMaxObjects))
    ->Unit(benchmark::kMicrosecond);
