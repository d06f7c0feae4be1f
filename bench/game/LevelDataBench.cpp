/*
 * Times both directions of the level text format on the same synthetic 1000-object level, reading
 * it from JSON and writing it out, with the input prepared once before each timed loop.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "game/level/LevelData.h"

namespace {

// A large editor level: bricks with fractional positions and scales, every
// tenth a flying hazard with a target and a mode.
LevelData MakeLevel(int count) {
  LevelData level;
  level.backgroundId = 1;
  level.background = "Background/Level2/lv2";
  for (int i = 0; i < count; ++i) {
    LevelObjectData o;
    o.path = i % 10 == 0 ? "Traps/Bat" : "Bricks/Level2/brick_0" + std::to_string(i % 7);
    o.pos = {static_cast<float>(i) * 0.64f - 120.3f, static_cast<float>(i % 37) * 0.32f - 4.1f, 0};
    o.rot = {0, i % 3 == 0 ? 180.0f : 0.0f, static_cast<float>(i % 4) * 90.0f};
    // Scales cycle through 19 steps from 0.1 to 1.9; i = 10 gives 1.1 and so, below, a target y of
    // 3.3.
    const float s = 0.1f + static_cast<float>(i % 19) * 0.1f;
    o.scale = {s, s, s};
    if (i % 10 == 0) {
      o.target = {0, 3.0f * s, 0};
      o.movingMode = MovingMode::CIRCULAR;
    }
    level.objects.push_back(o);
  }
  return level;
}

void BM_LevelDataCreate1000(benchmark::State& state) {
  const std::string text = MakeLevel(1000).ToJsonString();
  for (auto _ : state) {
    auto level = LevelData::Create(text);
    // Checking the count keeps a failed or partial read from passing as a fast result.
    if (!level || level->objects.size() != 1000) state.SkipWithError("level text not read");
    benchmark::DoNotOptimize(level);
  }
  // Total text bytes read, from which the library reports a rate beside the time per level.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LevelDataCreate1000)->Unit(benchmark::kMicrosecond);

void BM_LevelDataToJsonString1000(benchmark::State& state) {
  const LevelData level = MakeLevel(1000);
  for (auto _ : state) {
    std::string text = level.ToJsonString();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_LevelDataToJsonString1000)->Unit(benchmark::kMicrosecond);

}  // namespace
