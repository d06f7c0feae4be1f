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
#include "game/editor/LevelProof.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Scenes.h"
#include "game/level/LevelData.h"
#include "game/level/LevelHash.h"

namespace {

using Clock = std::chrono::steady_clock;

// A level of 100 objects with a path of 21 s: built-in level 87 (pillars
// out of spikes, 30 objects), whose character runs to and fro before its
// taps, waited out seven more turns, with five rows of blocks under its floor.
std::shared_ptr<LevelData> LongLevel() {
  auto level = std::make_shared<LevelData>(*LevelManager::BuiltInRecord(87));
  for (int row = 0; level->objects.size() < 100; ++row)
    for (int col = 0; col < 14 && level->objects.size() < 100; ++col) {
      LevelObjectData o;
      o.path = "Bricks/Block";
      o.pos = {-4.68f + 0.72f * static_cast<float>(col), -3.24f - 0.72f * static_cast<float>(row), 0};
      o.scale = {1, 1, 1};
      level->objects.push_back(o);
    }
  return level;
}
const std::vector<int> kLongTaps = {10, 1047, 1083, 1132};

// The editor on that level with its proof checked, so every edit replays
// the proven taps; its frames a tenth of a millisecond apart.
struct LiveBench : bench::EditorOnLevel {
  bool ok = false;
  LiveBench() : EditorOnLevel(*LongLevel()) {
    LevelCheck* c = check();
    if (!c) return;
    c->VerifyImported({LevelContentHash(*LevelEditor::instance.Get()->BuildRecord()), kLongTaps});
    int frames = 0;
    FramesUntil([&] { return c->HasProof() || c->Live().Finished(); }, &frames);
    ok = c->HasProof() && c->Live().kind == CheckReport::Kind::Won;
    ForgetFrames();
  }
  template <class F>
  double FramesUntil(F done, int* frames) {
    return EditorOnLevel::FramesUntil(done, frames, std::chrono::microseconds(100));
  }
};

// After an edit (one object moved by a cell, every object of the level in
// turn; `range(0)` 1: only objects within a cell of the proven path), the
// wall time from the edit to the live path of the edited level, with the
// longest editor frame meanwhile. Each object goes back before the next
// edit (the proven content needs no replay, and is not timed).
void BM_LivePathAfterATypicalEdit(benchmark::State& state) {
  LiveBench b;
  if (!b.ok) {
    state.SkipWithError("the long level's proof did not hold");
    return;
  }
  std::vector<LevelObjectController*> objects;
  for (LevelObjectController* c : LevelEditor::instance.Get()->Objects()) {
    if (state.range(0) == 1) {
      eng::Vector3 p = c->gameObject()->transform().Position();
      bool near = false;
      for (eng::Vector2 q : b.check()->Live().path.points)
        near = near || (std::abs(q.x - p.x) < 1.08f && std::abs(q.y - p.y) < 1.08f);
      if (!near) continue;
    }
    objects.push_back(c);
  }
  double longest = 0, slowest = 0;
  size_t next = 0;
  int frames = 0;
  for (auto _ : state) {
    LevelObjectController* moved = objects[next++ % objects.size()];
    eng::Transform& t = moved->gameObject()->transform();
    const eng::Vector3 was = t.Position();
    auto t0 = Clock::now();
    t.SetPosition(was + eng::Vector3{0.72f, 0, 0});
    // The editor sees the edit in its next frame, and the answer comes in
    // that frame or a later one.
    bool first = true;
    longest = std::max(longest, b.FramesUntil(
                                    [&] {
                                      bool done = !first && b.check()->Live().Finished();
                                      first = false;
                                      return done;
                                    },
                                    &frames));
    slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    state.PauseTiming();
    t.SetPosition(was);
    b.s.rt->RunFrames(2);
    state.ResumeTiming();
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["median_frame_ms"] = b.MedianFrameMs();
  state.counters["longest_frame_cpu_ms"] = b.longestCpuMs;
  state.counters["slowest_edit_ms"] = slowest;
  state.counters["objects"] = static_cast<double>(objects.size());
  state.counters["path_frames"] = 1273;
}
BENCHMARK(BM_LivePathAfterATypicalEdit)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(100)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
