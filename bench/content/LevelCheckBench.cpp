#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "bench/content/BenchScene.h"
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

using Clock = std::chrono::steady_clock;

// The editor on built-in level n, as a maker who loaded it would have it.
struct CheckBench {
  BenchScene s;
  explicit CheckBench(int level) {
    LevelEditor::tempData = LevelManager::BuiltInRecord(level)->ToJsonString();
    Scenes::Load(Scenes::LEVEL_EDITOR);
    s.rt->RunFrames(3);
  }
  LevelCheck* check() {
    eng::GameObject* c = s.rt->ActiveScene().Find("EditorUI");
    return c ? c->GetComponent<LevelCheck>() : nullptr;
  }
  // Editor frames, a millisecond apart, until `done`; the longest frame.
  template <class F>
  double FramesUntil(F done, int* frames) {
    double longest = 0;
    *frames = 0;
    auto until = Clock::now() + std::chrono::seconds(60);
    while (!done() && Clock::now() < until) {
      auto t0 = Clock::now();
      s.rt->RunFrames(1);
      longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      ++*frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return longest;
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
