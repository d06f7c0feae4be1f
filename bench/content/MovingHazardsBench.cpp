#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/content/BenchLevel.h"
#include "bench/content/BenchScene.h"
#include "engine/core/Runtime.h"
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

namespace {

eng::Vector3 Cell(int col, int row) { return {-4.68f + 0.72f * col, 2.52f - 0.72f * row, 0}; }

// A floor, a ceiling strip with three turrets under it, and 40 moving
// hazards of every kind on rows 2 to 6 (patrols and walkers hover, so they
// need no floor of their own): patrols, walkers, flyers, spiked balls
// straight, vertical and circular, rotating saws; a third of them mirrored.
std::shared_ptr<LevelData> MovingLevel() {
  auto data = std::make_shared<LevelData>();
  auto add = [&](const char* path, int col, int row, eng::Vector3 target = {}, MovingMode mode = MovingMode::STRAIGHT,
                 bool flipped = false) { bench::Add(*data, path, Cell(col, row), target, mode, flipped); };
  for (int c = 0; c < 14; ++c) add("Bricks/Ground", c, 7);
  for (int c = 0; c < 14; ++c) add("Bricks/Block", c, 0);
  add("Objects/Door", 1, 1);  // a level needs one; it never opens here
  for (int c : {2, 7, 11}) add("Traps/Turret", c, 1, {}, MovingMode::STRAIGHT, c == 11);
  const std::vector<bench::Kind>& kinds = bench::MovingKinds();
  const int cols[] = {0, 2, 4, 6, 7, 9, 11, 13};
  int n = 0;
  for (int row = 2; row <= 6; ++row)
    for (int col : cols) {
      const bench::Kind& k = kinds[static_cast<size_t>((n + row) % 8)];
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
  bench::PlayHeld(s, {0, -20, 0});
  size_t moving = s.rt->FindObjectsOfType<MovingTrap>().size() + s.rt->FindObjectsOfType<MovingObject>().size() +
                  s.rt->FindObjectsOfType<FlyingTrap>().size() + s.rt->FindObjectsOfType<RotatingObject>().size();
  size_t turrets = s.rt->FindObjectsOfType<ShootingTrap>().size();
  if (moving != 40 || turrets != 3) state.SkipWithError("the level was not built as meant");
  for (auto _ : state) s.rt->Frame(1.0f / 60);
  if (GameManager::GetState() != GameManager::State::PLAYING) state.SkipWithError("the level ended during the run");
}
BENCHMARK(BM_Frame40MovingHazards3Turrets)->Unit(benchmark::kMicrosecond);
