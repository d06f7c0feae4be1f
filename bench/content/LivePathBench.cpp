#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include "bench/content/BenchScene.h"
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
// the proven taps.
struct LiveBench {
  BenchScene s;
  bool ok = false;
  std::vector<double> all;  // every editor frame timed
  // The editor's own work in its longest frame, apart from the time the
  // machine gave to other processes meanwhile.
  double longestCpu = 0;
  static double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
  }
  double Median() {
    if (all.empty()) return 0;
    std::nth_element(all.begin(), all.begin() + static_cast<long>(all.size() / 2), all.end());
    return all[all.size() / 2];
  }
  LiveBench() {
    auto level = LongLevel();
    LevelEditor::tempData = level->ToJsonString();
    Scenes::Load(Scenes::LEVEL_EDITOR);
    s.rt->RunFrames(3);
    LevelCheck* c = check();
    if (!c) return;
    c->VerifyImported({LevelContentHash(*LevelEditor::instance.Get()->BuildRecord()), kLongTaps});
    int frames = 0;
    FramesUntil([&] { return c->HasProof() || c->Live().Finished(); }, &frames);
    ok = c->HasProof() && c->Live().kind == CheckReport::Kind::Won;
    all.clear();
    longestCpu = 0;
  }
  LevelCheck* check() {
    eng::GameObject* c = s.rt->ActiveScene().Find("EditorUI");
    return c ? c->GetComponent<LevelCheck>() : nullptr;
  }
  // Editor frames, a tenth of a millisecond apart, until `done`; the
  // longest frame.
  template <class F>
  double FramesUntil(F done, int* frames) {
    double longest = 0;
    *frames = 0;
    auto until = Clock::now() + std::chrono::seconds(60);
    while (!done() && Clock::now() < until) {
      auto t0 = Clock::now();
      const double c0 = ThreadCpuMs();
      s.rt->RunFrames(1);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      longestCpu = std::max(longestCpu, ThreadCpuMs() - c0);
      longest = std::max(longest, ms);
      all.push_back(ms);
      ++*frames;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return longest;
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
  state.counters["median_frame_ms"] = b.Median();
  state.counters["longest_frame_cpu_ms"] = b.longestCpu;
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
