#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/content/BenchScene.h"
#include "engine/core/Runtime.h"
#include "engine/anim/Animator.h"
#include "game/objects/Door.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Scenes.h"
#include "game/level/LevelData.h"
#include "game/level/LevelLimits.h"
#include "game/objects/Door.h"
#include "game/objects/Item.h"
#include "game/player/PlayerController.h"

namespace {

struct Kind {
  const char* path;
  eng::Vector3 target;
  MovingMode mode = MovingMode::STRAIGHT;
};

// Every kind that moves or fires, in turn.
const std::vector<Kind> kHazards = {
    {"Traps/Patrol", {1.44f, 0, 0}},
    {"Traps/PatrolFree", {}},
    {"Traps/Walker", {}},
    {"Traps/Flyer", {}},
    {"Traps/SpikeBall", {2.16f, 0, 0}},
    {"Traps/SpikeBall", {1.44f, 0.72f, 0}, MovingMode::CIRCULAR},
    {"Traps/RotatingSaw", {}},
    {"Traps/Saw", {}},
    {"Traps/Turret", {}},
    {"Traps/Gun", {}},
    {"Traps/BlowGun", {}},
};

// `count` objects: a door, a treasure and a floor, and every other one of `kinds` in turn, all on one point
// above the floor (the pile a hostile level file can ask for).
std::shared_ptr<LevelData> StackedLevel(int count, const std::vector<Kind>& kinds) {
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
  add("Objects/Door", {-4.32f, -1.8f, 0});  // a level needs one; it never opens here
  add("Objects/Treasure", {4.32f, -1.8f, 0});
  for (int c = 0; c < 14; ++c) add("Bricks/Ground", {-4.68f + 0.72f * c, -2.52f, 0});
  for (int n = 0; static_cast<int>(data->objects.size()) < count; ++n) {
    const Kind& k = kinds[static_cast<size_t>(n) % kinds.size()];
    add(k.path, {2.16f, 0.36f, 0}, k.target, k.mode, n % 4 == 1);
  }
  return data;
}

// One frame while the game is played, after a second of play. The character
// is held far above, where no bullet goes, so that the level runs on and is
// never lost.
void MeasureFrames(benchmark::State& state, int count, const std::vector<Kind>& kinds) {
  BenchScene s;
  LevelManager::data = StackedLevel(count, kinds);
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

}  // namespace

// A level of N objects, nearly all moving or firing hazards of every kind
// piled on one point.
static void BM_FrameStackedHazards(benchmark::State& state) {
  MeasureFrames(state, static_cast<int>(state.range(0)), kHazards);
}
BENCHMARK(BM_FrameStackedHazards)
    ->Arg(100)
    ->Arg(static_cast<int>(level_limits::kMaxObjects))
    ->Unit(benchmark::kMicrosecond);

// The largest level allowed as a pile of one kind (argument: its index in
// kHazards), or of a hazard and the ground it must touch (the last three).
static void BM_FramePileOfOneKind(benchmark::State& state) {
  const size_t k = static_cast<size_t>(state.range(0));
  static const std::vector<std::vector<Kind>> mixes = {
      {{"Traps/Walker", {}}, {"Bricks/Block", {}}},
      {{"Traps/Patrol", {1.44f, 0, 0}}, {"Bricks/Block", {}}},
      {{"Traps/Walker", {}}, {"Traps/Gun", {}}},
  };
  const std::vector<Kind> kinds = k < kHazards.size() ? std::vector<Kind>{kHazards[k]} : mixes[k - kHazards.size()];
  state.SetLabel(kinds.size() == 1 ? kinds[0].path : std::string(kinds[0].path) + " + " + kinds[1].path);
  MeasureFrames(state, static_cast<int>(level_limits::kMaxObjects), kinds);
}
BENCHMARK(BM_FramePileOfOneKind)->DenseRange(0, 13)->Unit(benchmark::kMicrosecond);
