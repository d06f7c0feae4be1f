// What the ad manager costs a frame while its wait routines poll: the
// banner routine of its start, an interstitial and a reward wait, on the
// demo service with placements that never fill (so they poll for ever).
// Compare with the bare frame of the same runtime.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ads/DemoAdService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/ads/OrvixAdManager.h"
#include "game/flow/RunState.h"

namespace {

struct Rig {
  eng::Runtime rt;
  eng::LogCapture quiet;
  explicit Rig(bool withManager) {
    RunState::Reset();
    rt.RegisterScene("S", nullptr);
    rt.LoadScene("S");
    rt.ApplyPendingLoad();
    if (!withManager) return;
    eng::ads::DemoAdConfig c;
    for (const char* id : {"banner", "video", "rewardedVideo"}) c.placements.push_back({.id = id, .fill = false});
    rt.AddSystem(std::make_unique<eng::ads::DemoAdService>(c));
    auto* m = rt.CreateObject("Ads")->AddComponent<OrvixAdManager>();
    rt.Frame(1.0f / 60.0f);  // its start: the banner routine
    m->ShowInner();
    m->ExecActionWhenRewardReady([] {});
  }
  ~Rig() { RunState::Reset(); }
};

void Frames(benchmark::State& state, bool withManager) {
  Rig rig(withManager);
  for (auto _ : state) rig.rt.Frame(1.0f / 60.0f);
  state.counters["routines"] = static_cast<double>(rig.rt.RoutineCount());
}

void BM_FrameWithAdManagerPolling(benchmark::State& state) { Frames(state, true); }
void BM_FrameBare(benchmark::State& state) { Frames(state, false); }

}  // namespace

BENCHMARK(BM_FrameWithAdManagerPolling);
BENCHMARK(BM_FrameBare);
