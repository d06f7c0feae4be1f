#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/content/BenchScene.h"
#include "content/PlayRunner.h"
#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelStart.h"
#include "game/flow/Scenes.h"
#include "game/level/LevelData.h"
#include "game/objects/Item.h"

namespace {

// A busy level of 300 objects: a full floor and walls of bricks, rows of
// spikes and saws, guns, and the door and treasure.
std::shared_ptr<LevelData> BusyLevel(int hazards) {
  auto data = std::make_shared<LevelData>();
  auto add = [&](const char* path, float x, float y) {
    LevelObjectData o;
    o.path = path;
    o.pos = {x, y, 0};
    o.scale = {1, 1, 1};
    data->objects.push_back(o);
  };
  const char* kinds[] = {"Traps/Spike", "Traps/Saw", "Traps/SpikeBar", "Traps/Patrol", "Traps/SpikeBall"};
  int n = 0;
  for (int c = 0; c < 14; ++c) add("Bricks/Ground", -4.68f + 0.72f * c, -2.52f);
  add("Objects/Door", -3.96f, -1.8f);
  add("Objects/Treasure", 3.96f, -1.8f);
  n = 16;
  for (int i = 0; n < 300; ++i, ++n) {
    float x = -4.68f + 0.72f * static_cast<float>(i % 14);
    float y = -1.08f + 0.36f * static_cast<float>((i / 14) % 10);
    add(i < hazards ? kinds[i % 5] : "Bricks/Block", x, y);
  }
  return data;
}

}  // namespace

// One frame of a 300-object level, headless, while the game is played.
static void BM_Frame300Objects(benchmark::State& state) {
  BenchScene s;
  s.session.Start(LevelSource::Record(BusyLevel(60)));
  s.rt->Frame(1.0f / 60);
  GameManager::instance->StartGame();
  s.rt->RunFrames(10);
  for (auto _ : state) s.rt->Frame(1.0f / 60);
}
BENCHMARK(BM_Frame300Objects)->Unit(benchmark::kMicrosecond);

// Building a 300-object record into the play scene.
static void BM_Assembly300Objects(benchmark::State& state) {
  BenchScene s;
  auto data = BusyLevel(60);
  s.session.Start(LevelSource::Record(data));
  s.rt->Frame(1.0f / 60);
  LevelManager* lm = LevelManager::instance.Get();
  for (auto _ : state) {
    lm->Load(data);
    state.PauseTiming();
    // The built objects go at the end of the next frame.
    for (Item* item : s.rt->FindObjectsOfType<Item>(true)) s.rt->Destroy(item->gameObject());
    s.rt->Frame(1.0f / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Assembly300Objects)->Unit(benchmark::kMillisecond);

// 60 s of play of level 1, headless, the whole simulation: 3,600 frames.
static void BM_Level1SixtySeconds(benchmark::State& state) {
  for (auto _ : state) {
    // Level 1 is won in a few seconds: play it again and again until a
    // minute of game time has run.
    int total = 0;
    while (total < 3600) {
      PlayOptions o;
      o.level = 1;
      o.taps = {10};
      o.maxFrames = 3600 - total;
      PlayResult r;
      std::string error;
      if (!RunHeadlessPlay(o, r, error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      total += r.frame + 1;
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_Level1SixtySeconds)->Unit(benchmark::kMillisecond);
