#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/content/BenchScene.h"
#include "engine/core/Runtime.h"
#include "engine/anim/Animator.h"
#include "game/objects/Door.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelStart.h"
#include "game/flow/Scenes.h"
#include "game/level/LevelData.h"
#include "game/objects/FlyingTrap.h"
#include "game/objects/MovingObject.h"
#include "game/objects/RotatingObject.h"
#include "game/objects/MovingTrap.h"
#include "game/objects/ShootingTrap.h"
#include "game/player/PlayerController.h"

namespace {

eng::Vector3 Cell(int col, int row) { return {-4.68f + 0.72f * col, 2.52f - 0.72f * row, 0}; }

// A floor, a ceiling strip with three turrets under it, and 40 moving
// hazards of every kind on rows 2 to 6 (patrols and walkers hover, so they
// need no floor of their own): patrols, walkers, flyers, spiked balls
// straight, vertical and circular, rotating saws; a third of them mirrored.
std::shared_ptr<LevelData> MovingLevel() {
  auto data = std::make_shared<LevelData>();
  auto add = [&](const char* path, int col, int row, eng::Vector3 target = {}, MovingMode mode = MovingMode::STRAIGHT,
                 bool flipped = false) {
    LevelObjectData o;
    o.path = path;
    o.pos = Cell(col, row);
    o.rot = {0, flipped ? 180.0f : 0.0f, 0};
    o.scale = {1, 1, 1};
    o.target = target;
    o.movingMode = mode;
    data->objects.push_back(o);
  };
  for (int c = 0; c < 14; ++c) add("Bricks/Ground", c, 7);
  for (int c = 0; c < 14; ++c) add("Bricks/Block", c, 0);
  add("Objects/Door", 1, 1);  // a level needs one; it never opens here
  for (int c : {2, 7, 11}) add("Traps/Turret", c, 1, {}, MovingMode::STRAIGHT, c == 11);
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
      {"Traps/SpikeBall", {0, 1.44f, 0}, MovingMode::STRAIGHT},
      {"Traps/SpikeBall", {1.44f, 0.72f, 0}, MovingMode::CIRCULAR},
      {"Traps/RotatingSaw", {}, MovingMode::STRAIGHT},
  };
  const int cols[] = {0, 2, 4, 6, 7, 9, 11, 13};
  int n = 0;
  for (int row = 2; row <= 6; ++row)
    for (int col : cols) {
      const Kind& k = kinds[(n + row) % 8];
      add(k.path, col, row, k.target, k.mode, n % 3 == 0);
      ++n;
    }
  return data;
}

}  // namespace

// One frame, headless, of a level with 40 moving hazards and 3 turrets while
// the game is played. The character is held still under the turrets, below
// their height, so that they keep aiming and firing, and out of every
// hazard's reach, so that the level is never lost.
static void BM_Frame40MovingHazards3Turrets(benchmark::State& state) {
  BenchScene s;
  s.session.Start(LevelSource::Record(MovingLevel()));
  s.rt->Frame(1.0f / 60);
  GameManager::instance->StartGame();
  // The door stays shut; the character is out all the same.
  if (Door* door = s.rt->FindObjectOfType<Door>()) door->animator->SetEnabled(false);
  PlayerController* p = GameManager::GetPlayer();
  p->gameObject()->SetActive(true);
  p->playerState = PlayerController::State::PAUSE;
  p->Pause(true);
  p->transform()->SetPosition({0, -20, 0});
  s.rt->RunFrames(60);
  size_t moving = s.rt->FindObjectsOfType<MovingTrap>().size() + s.rt->FindObjectsOfType<MovingObject>().size() +
                  s.rt->FindObjectsOfType<FlyingTrap>().size() + s.rt->FindObjectsOfType<RotatingObject>().size();
  size_t turrets = s.rt->FindObjectsOfType<ShootingTrap>().size();
  if (moving != 40 || turrets != 3) state.SkipWithError("the level was not built as meant");
  for (auto _ : state) s.rt->Frame(1.0f / 60);
  if (GameManager::GetState() != GameManager::State::PLAYING) state.SkipWithError("the level ended during the run");
}
BENCHMARK(BM_Frame40MovingHazards3Turrets)->Unit(benchmark::kMicrosecond);
