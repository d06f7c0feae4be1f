// The frames that build the play scene of level 1 on a new renderer, so that
// every picture is made (the first visit of a run), at 1280 x 720 on the
// software renderer, offscreen. Drawn at once (arg 0), the build frame makes
// every picture itself; prepared ahead (arg 1, as the window does) it leaves
// them to worker threads and the scene is shown some frames later. Timed:
// the build frame. Counters: the frames until the scene was shown and the
// slowest of them (the build frame included), in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "content/PlaySession.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "game/flow/LevelStart.h"

static void BM_PlaySceneBuildFrame(benchmark::State& state) {
  eng::Log::SetEcho(false);
  const bool ahead = state.range(0) != 0;
  double slowestTotal = 0, framesTotal = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PlaySession::Options o;
    o.pictures = true;
    o.everyFrame = true;
    o.prepareAhead = ahead;
    auto s = std::make_unique<PlaySession>(o);
    if (LevelStart::Start(LevelSource::BuiltIn(1)) != StartResult::Started) state.SkipWithError("level 1 did not start");
    eng::Runtime& rt = s->runtime();
    eng::RenderSystem& render = *s->render();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    rt.Frame(1.0f / 60);
    double slowest = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    int frames = 1;
    while (!render.Presented() && frames < 600) {
      // A window's next frame comes 1/60 s later; the workers have it.
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
      const auto t = std::chrono::steady_clock::now();
      rt.Frame(1.0f / 60);
      slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count());
      ++frames;
    }
    if (!render.Presented()) state.SkipWithError("the scene was never shown");
    slowestTotal += slowest;
    framesTotal += frames;
    s.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frames_to_shown"] = framesTotal / n;
  state.counters["slowest_ms"] = slowestTotal / n * 1e3;
}
BENCHMARK(BM_PlaySceneBuildFrame)->ArgName("ahead")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
