#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/content/EditorOnLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/editor/LevelCheck.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelObjectController.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Scenes.h"
#include "game/level/LevelData.h"

namespace {

// The editor on built-in level n; its frames a millisecond apart.
struct CheckBench : bench::EditorOnLevel {
  explicit CheckBench(int level) : EditorOnLevel([level] { return *LevelManager::BuiltInRecord(level); }) {}
  template <class F>
  double FramesUntil(F done, int* frames) {
    return EditorOnLevel::FramesUntil(done, frames, std::chrono::milliseconds(1));
  }
};

// Check of a built-in level in the editor, from the press to the answer
// (wall time), with the longest editor frame meanwhile.
void BM_CheckBuiltInLevel(benchmark::State& state) {
  CheckBench b(static_cast<int>(state.range(0)));
  double longest = 0;
  int frames = 0;
  bool won = true;
  for (auto _ : state) {
    b.check()->Check();
    longest = std::max(longest, b.FramesUntil([&] { return b.check()->Report().Finished(); }, &frames));
    won = won && b.check()->Report().kind == CheckReport::Kind::Won;
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["frames"] = frames;
  state.counters["won"] = won;
}
BENCHMARK(BM_CheckBuiltInLevel)
    ->Arg(1)
    ->Arg(5)
    ->Arg(12)
    ->Arg(20)
    ->Arg(33)
    ->Arg(47)
    ->Arg(61)
    ->Arg(75)
    ->Arg(90)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// After a won check, one object moved by a cell: wall time until the live
// path of the edited level is back, with the longest editor frame.
void BM_LivePathAfterAnEdit(benchmark::State& state) {
  CheckBench b(static_cast<int>(state.range(0)));
  b.check()->Check();
  int frames = 0;
  b.FramesUntil([&] { return b.check()->Report().Finished(); }, &frames);
  if (b.check()->Report().kind != CheckReport::Kind::Won) {
    state.SkipWithError("the level's check did not win");
    return;
  }
  LevelObjectController* moved = nullptr;
  for (LevelObjectController* c : LevelEditor::instance.Get()->Objects())
    if (c->path.rfind("Bricks/", 0) == 0) moved = c;
  double longest = 0;
  float dx = 0.72f;
  for (auto _ : state) {
    eng::Transform& t = moved->gameObject()->transform();
    t.SetPosition(t.Position() + eng::Vector3{dx, 0, 0});
    dx = -dx;
    b.s.rt->RunFrames(1);
    longest = std::max(longest, b.FramesUntil([&] { return b.check()->Live().Finished(); }, &frames));
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["objects"] = static_cast<double>(LevelEditor::instance.Get()->Objects().size());
}
BENCHMARK(BM_LivePathAfterAnEdit)->Arg(20)->Arg(61)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
