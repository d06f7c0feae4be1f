#include <benchmark/benchmark.h>

#include <memory>

#include "bench/content/BenchLevel.h"
#include "bench/content/BenchScene.h"
#include "engine/core/Runtime.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Scenes.h"
#include "game/level/LevelData.h"
#include "game/level/LevelLimits.h"
#include "game/flow/LevelItem.h"
#include "game/objects/Item.h"

namespace {

// `count` objects on a grid eight cells high that grows to the right, one in
// five a moving hazard (every kind in turn), the rest bricks; a door that
// never opens. Wider than any screen on purpose: the cost of a frame should
// follow the number of objects, not their square.
std::shared_ptr<LevelData> WideLevel(int count) {
  auto data = std::make_shared<LevelData>();
  bench::Add(*data, "Objects/Door", {-3.96f, -1.8f, 0});
  const std::vector<bench::Kind>& kinds = bench::MovingKinds();
  for (int i = 1; i < count; ++i) {
    const eng::Vector3 at{-4.68f + 0.72f * static_cast<float>(i / 8), -2.52f + 0.72f * static_cast<float>(i % 8), 0};
    if (i % 5 == 0) {
      const bench::Kind& k = kinds[static_cast<size_t>((i / 5) % 8)];
      bench::Add(*data, k.path, at, k.target, k.mode, i % 3 == 0);
    } else {
      bench::Add(*data, "Bricks/Block", at);
    }
  }
  return data;
}

}  // namespace

// One frame, headless, of a level of N objects of which a fifth are moving
// hazards, while the game is played. The character is held far below, out
// of every hazard's reach. Built past the level limit (the benchmark builds
// the objects past it itself) to see how the cost grows.
static void BM_FrameLevelSize(benchmark::State& state) {
  BenchScene s;
  const int count = static_cast<int>(state.range(0));
  // The play scene takes a level of at most the limit; the rest is built
  // from the same templates the way the level assembly does.
  std::shared_ptr<LevelData> all = WideLevel(count);
  auto first = std::make_shared<LevelData>(*all);
  const size_t limit = level_limits::kMaxObjects;
  if (first->objects.size() > limit) first->objects.resize(limit);
  LevelManager::data = first;
  Scenes::Load(Scenes::GAME_PLAY);
  s.rt->Frame(1.0f / 60);
  for (size_t i = limit; i < all->objects.size(); ++i) {
    const LevelObjectData& entry = all->objects[i];
    eng::GameObject* obj = s.rt->Instantiate(entry.path);
    LevelItem* item = obj ? obj->GetComponent<LevelItem>() : nullptr;
    if (!item) continue;
    item->LoadAditionalData(entry);
    item->LoadData(entry);
  }
  s.rt->Frame(1.0f / 60);
  bench::PlayHeld(s, {0, -200, 0});
  if (static_cast<int>(s.rt->FindObjectsOfType<Item>().size()) < count)
    state.SkipWithError("the level was not built as meant");
  for (auto _ : state) s.rt->Frame(1.0f / 60);
  if (GameManager::GetState() != GameManager::State::PLAYING) state.SkipWithError("the level ended during the run");
  state.counters["us_per_object"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLevelSize)->Arg(50)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);
