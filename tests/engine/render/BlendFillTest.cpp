#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

using namespace eng;

namespace {

constexpr int kW = 96, kH = 64;

// Random opaque and translucent pixels to blend over.
std::vector<uint8_t> Noise(std::mt19937& rng) {
  std::vector<uint8_t> px(static_cast<size_t>(kW * kH * 4));
  for (uint8_t& b : px) b = static_cast<uint8_t>(rng());
  return px;
}

std::vector<uint8_t> Read(SDL_Renderer* r) {
  std::vector<uint8_t> px(static_cast<size_t>(kW * kH * 4));
  SDL_RenderFlush(r);
  EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kW * 4), 0) << SDL_GetError();
  return px;
}

// Translucent fills on a software renderer's window are blended by the
// device itself: bit for bit what SDL's own blended fill gives on a
// surface of the same format, under clips, partly outside the output,
// at every alpha.
TEST(BlendFill, TranslucentFillsOnASoftwareWindowAreSdlsOwnPixels) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("fill", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Renderer* inWindow = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(inWindow, nullptr) << SDL_GetError();
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr);
  SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, surface->format->format);
  SDL_Renderer* onSurface = SDL_CreateSoftwareRenderer(plain);
  ASSERT_NE(onSurface, nullptr);
  {
    auto windowed = std::make_unique<RenderDevice>(inWindow, kW, kH);
    auto reference = std::make_unique<RenderDevice>(onSurface, kW, kH);
    std::mt19937 rng(99);
    for (int round = 0; round < 40; ++round) {
      const std::vector<uint8_t> noise = Noise(rng);
      std::shared_ptr<Texture> a = windowed->CreateTexture(kW, kH, noise.data(), kW * 4);
      std::shared_ptr<Texture> b = reference->CreateTexture(kW, kH, noise.data(), kW * 4);
      auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
      const Rect at{static_cast<float>(uni(-20, kW - 10)), static_cast<float>(uni(-20, kH - 10)),
                    static_cast<float>(uni(1, 120)), static_cast<float>(uni(1, 90))};
      const Rect clip{static_cast<float>(uni(0, kW / 2)), static_cast<float>(uni(0, kH / 2)),
                      static_cast<float>(uni(1, kW)), static_cast<float>(uni(1, kH))};
      const float alpha = round == 0 ? 0.004f : static_cast<float>(uni(1, 254)) / 255.0f;
      const Color colour{static_cast<float>(uni(0, 255)) / 255.0f, static_cast<float>(uni(0, 255)) / 255.0f,
                         static_cast<float>(uni(0, 255)) / 255.0f, alpha};
      for (RenderDevice* d : {windowed.get(), reference.get()}) {
        d->BeginFrame();
        d->DrawTexture(d == windowed.get() ? *a : *b, {0, 0, kW, kH}, 0, {}, false, false, Color::White());
        if (round % 2) d->PushClip(clip);
        d->FillRect(at, colour);
        d->ResetClip();
      }
      ASSERT_EQ(Read(inWindow), Read(onSurface)) << "round " << round;
    }
    EXPECT_EQ(windowed->GetStats().fillsInPlace, 40);
    EXPECT_EQ(reference->GetStats().fillsInPlace, 0);
    reference.reset();
    windowed.reset();
  }
  SDL_DestroyRenderer(onSurface);
  SDL_FreeSurface(plain);
  SDL_DestroyRenderer(inWindow);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
