#include <benchmark/benchmark.h>

#include "bench/engine/render/FrameBenchScene.h"
#include "engine/core/Screen.h"

namespace {

using framebench::Mix;

// One whole frame (runtime steps, sort, draw of every sprite, flush) at
// 1280 x 720 on the software renderer, offscreen. The widgets argument is 0
// here: the UI benchmark adds its widgets to the same scene.
void RunFrames(benchmark::State& state, Mix mix, bool backdrop = false) {
  framebench::BenchAssets assets;
  eng::Runtime rt;
  eng::RenderSystem::Install(rt, {.headless = true, .width = 1280, .height = 720, .drawUnchanged = true});
  framebench::Animated animated;
  const int sprites = static_cast<int>(state.range(0));
  rt.RegisterScene("Bench", [&](eng::Scene& s) { framebench::BuildSprites(s, sprites, mix, animated, backdrop); });
  rt.LoadScene("Bench");
  // Warm the picture cache as a running game would be: a whole pulse (63
  // frames) and a whole turn (180 frames at 2 degrees a frame).
  for (long f = 0; f < 190; ++f) {
    framebench::Animate(animated, f);
    rt.Frame(1.0f / 60.0f);
  }
  long frame = 190;
  eng::RenderDevice& device = rt.GetSystem<eng::RenderSystem>()->Device();
  const long rasterizedBefore = device.GetStats().rasterized;
  for (auto _ : state) {
    framebench::Animate(animated, frame++);
    rt.Frame(1.0f / 60.0f);
  }
  // Rasterizations during the timed frames: should be none once warm.
  state.counters["rasterized"] = static_cast<double>(device.GetStats().rasterized - rasterizedBefore);
  eng::Screen::Set(1280, 720);
}

void BM_Frame1280x720(benchmark::State& state) { RunFrames(state, Mix::Typical); }
BENCHMARK(BM_Frame1280x720)->ArgNames({"sprites", "widgets"})->Args({300, 0})->Unit(benchmark::kMillisecond);

void BM_Frame1280x720_Backdrop(benchmark::State& state) { RunFrames(state, Mix::Typical, true); }
BENCHMARK(BM_Frame1280x720_Backdrop)->ArgNames({"sprites"})->Arg(300)->Unit(benchmark::kMillisecond);

void BM_Frame1280x720_Unturned(benchmark::State& state) { RunFrames(state, Mix::Unturned); }
BENCHMARK(BM_Frame1280x720_Unturned)->ArgNames({"sprites"})->Arg(300)->Unit(benchmark::kMillisecond);

void BM_Frame1280x720_AllTurned(benchmark::State& state) { RunFrames(state, Mix::Turned); }
BENCHMARK(BM_Frame1280x720_AllTurned)->ArgNames({"sprites"})->Arg(300)->Unit(benchmark::kMillisecond);

// A level's worth of new pictures: rasterizing one 90-pixel SVG.
void BM_RasterizeSvg90px(benchmark::State& state) {
  framebench::BenchAssets assets;
  eng::Runtime rt;
  eng::RenderSystem* rs = eng::RenderSystem::Install(rt, {.headless = true, .width = 64, .height = 64});
  int size = 90;
  for (auto _ : state) {
    // A new size every time, so each one is a real rasterization.
    auto t = rs->Device().Picture("bench/brick0", size, size);
    benchmark::DoNotOptimize(t);
    size = size == 90 ? 91 : 90;
    rs->Device().ClearPictureCache();
  }
}
BENCHMARK(BM_RasterizeSvg90px)->Unit(benchmark::kMicrosecond);

}  // namespace
