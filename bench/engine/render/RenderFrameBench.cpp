#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/engine/render/FrameBenchScene.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderDevice.h"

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
  // frames, a picture at each size) and a whole turn (180 frames at 2
  // degrees a frame; a sprite on the turn is drawn turned from one picture).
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

// A level's end on a software renderer's window (SDL_VIDEODRIVER=offscreen
// works): every frame drawn whole, as while a veil fades in over the level:
// the sky's clear, the backdrop copied at its own size, 60 translucent
// sprites, the veil over the whole window, the dialog's 9-sliced panel with
// its middle stretched.
void BM_WindowVeilFrame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("veil", 0, 0, w, h, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  {
    eng::RenderDevice device(renderer, w, h);
    std::mt19937 rng(3);
    const int bw = w * 108 / 100, bh = h * 135 / 100, pw = w * 3 / 8, ph = h * 5 / 9, sprite = h / 10;
    std::vector<uint8_t> back(static_cast<size_t>(bw) * bh * 4), panel(static_cast<size_t>(pw) * ph * 4),
        pic(static_cast<size_t>(sprite) * sprite * 4);
    for (size_t k = 0; k < back.size(); ++k) back[k] = k % 4 == 3 ? 255 : static_cast<uint8_t>(rng());
    for (uint8_t& b : panel) b = static_cast<uint8_t>(rng() | 0x80);
    for (uint8_t& b : pic) b = static_cast<uint8_t>(rng());
    std::shared_ptr<eng::Texture> backdrop = device.CreateTexture(bw, bh, back.data(), bw * 4);
    std::shared_ptr<eng::Texture> frame = device.CreateTexture(pw, ph, panel.data(), pw * 4);
    std::shared_ptr<eng::Texture> piece = device.CreateTexture(sprite, sprite, pic.data(), sprite * 4);
    backdrop->SetOpaque(true);
    const float e = static_cast<float>(h) / 15.0f;  // the panel's border
    long k = 0;
    for (auto _ : state) {
      const float grow = 0.8f + 0.02f * static_cast<float>(k++ % 10);
      const float fw = static_cast<float>(pw) * grow * 1.2f, fh = static_cast<float>(ph) * grow * 1.2f;
      const float x0 = std::floor((static_cast<float>(w) - fw) / 2), y0 = std::floor((static_cast<float>(h) - fh) / 2);
      device.BeginRecording();
      device.BeginFrame();
      device.Clear({0.55f, 0.78f, 0.93f, 1});
      device.DrawTexture(*backdrop, {-static_cast<float>(bw - w) / 2, -static_cast<float>(bh - h) / 2,
                                     static_cast<float>(bw), static_cast<float>(bh)},
                         0, {}, false, false, eng::Color::White());
      for (int s = 0; s < 60; ++s)
        device.DrawTexture(*piece, {static_cast<float>((s * 97) % (w - sprite)), static_cast<float>((s * 53) % (h - sprite)),
                                    static_cast<float>(sprite), static_cast<float>(sprite)},
                           0, {}, false, false, eng::Color::White());
      device.FillRect({0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.05f, 0.04f, 0.09f, 0.55f});
      const float iw = static_cast<float>(pw) - 2 * e, ih = static_cast<float>(ph) - 2 * e;
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
          const eng::Rect src{col == 0 ? 0 : col == 1 ? e : e + iw, row == 0 ? 0 : row == 1 ? e : e + ih,
                              col == 1 ? iw : e, row == 1 ? ih : e};
          const float dw = col == 1 ? fw - 2 * e : e, dh = row == 1 ? fh - 2 * e : e;
          const eng::Rect dst{x0 + (col == 0 ? 0 : col == 1 ? e : fw - e), y0 + (row == 0 ? 0 : row == 1 ? e : fh - e),
                              std::floor(dw), std::floor(dh)};
          device.DrawTextureRegion(*frame, src, dst, eng::Color::White());
        }
      device.ResetClip();
      device.Replay();
      SDL_RenderFlush(renderer);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_WindowVeilFrame)->ArgNames({"w", "h"})->Args({1280, 720})->Args({2400, 1080})->Unit(benchmark::kMillisecond);

}  // namespace
