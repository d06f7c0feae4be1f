#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/content/BenchLevel.h"
#include "bench/content/BenchScene.h"
#include "engine/core/Runtime.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Scenes.h"
#include "game/level/LevelData.h"
#include "game/level/LevelLimits.h"
#include "game/objects/Item.h"

namespace {

using bench::Kind;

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
  bench::Add(*data, "Objects/Door", {-4.32f, -1.8f, 0});  // a level needs one; it never opens here
  bench::Add(*data, "Objects/Treasure", {4.32f, -1.8f, 0});
  for (int c = 0; c < 14; ++c) bench::Add(*data, "Bricks/Ground", {-4.68f + 0.72f * c, -2.52f, 0});
  for (int n = 0; static_cast<int>(data->objects.size()) < count; ++n) {
    const Kind& k = kinds[static_cast<size_t>(n) % kinds.size()];
    bench::Add(*data, k.path, {2.16f, 0.36f, 0}, k.target, k.mode, n % 4 == 1);
  }
  return data;
}

// Six seconds of frames: whole cycles of every hazard's firing and walking
// (1.5, 2 and 3 s clips), so that a frame's mean counts the frames in which
// the whole pile fires at once as often as they come.
constexpr int kCycleFrames = 360;

// One frame while the game is played, after a second of play. The character
// is held far above, where no bullet goes, so that the level runs on and is
// never lost. "worst_ms" is the slowest frame's processor time.
void MeasureFrames(benchmark::State& state, int count, const std::vector<Kind>& kinds) {
  BenchScene s;
  LevelManager::data = StackedLevel(count, kinds);
  Scenes::Load(Scenes::GAME_PLAY);
  s.rt->Frame(1.0f / 60);
  bench::PlayHeld(s, {0, 200, 0});
  if (static_cast<int>(s.rt->FindObjectsOfType<Item>().size()) < count)
    state.SkipWithError("the level was not built as meant");
  double worst = 0;
  for (auto _ : state) {
    double start = bench::ThreadCpuMs();
    s.rt->Frame(1.0f / 60);
    worst = std::max(worst, bench::ThreadCpuMs() - start);
  }
  state.counters["worst_ms"] = worst;
  if (GameManager::GetState() != GameManager::State::PLAYING) state.SkipWithError("the level ended during the run");
}

struct Pile {
  const char* label;
  std::vector<Kind> kinds;
};

// The largest level allowed as a pile of one kind, or of a hazard and what
// it must meet (the ground it walks on, the cannons whose bullets hit it).
const std::vector<Pile>& Piles() {
  static const std::vector<Pile> piles = [] {
    std::vector<Pile> out;
    for (size_t i = 0; i < kHazards.size(); ++i) {
      const Kind& k = kHazards[i];
      bool circling = k.mode == MovingMode::CIRCULAR;
      out.push_back({circling ? "Traps/SpikeBall circling" : k.path, {k}});
    }
    out.push_back({"Traps/Walker + Bricks/Block", {{"Traps/Walker", {}}, {"Bricks/Block", {}}}});
    out.push_back({"Traps/Patrol + Bricks/Block", {{"Traps/Patrol", {1.44f, 0, 0}}, {"Bricks/Block", {}}}});
    out.push_back({"Traps/Walker + Traps/Gun", {{"Traps/Walker", {}}, {"Traps/Gun", {}}}});
    out.push_back({"Bricks/Block", {{"Bricks/Block", {}}}});
    return out;
  }();
  return piles;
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
    ->Iterations(kCycleFrames)
    ->Unit(benchmark::kMicrosecond);

// The largest level allowed as one pile (argument: its index in Piles()).
static void BM_FramePileOfOneKind(benchmark::State& state) {
  const Pile& pile = Piles()[static_cast<size_t>(state.range(0))];
  state.SetLabel(pile.label);
  MeasureFrames(state, static_cast<int>(level_limits::kMaxObjects), pile.kinds);
}
BENCHMARK(BM_FramePileOfOneKind)
    ->DenseRange(0, static_cast<int>(Piles().size()) - 1)
    ->Iterations(kCycleFrames)
    ->Unit(benchmark::kMicrosecond);
