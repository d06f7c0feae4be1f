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

// A hidden window drawn by SDL's software renderer, and beside it a plain
// surface of the window's pixel format with a software renderer of its own:
// what the device draws in place on the first must match SDL on the second.
struct WindowAndPlain {
  bool videoUp = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* inWindow = nullptr;
  SDL_Surface* surface = nullptr;  // the window's
  SDL_Surface* plain = nullptr;
  SDL_Renderer* onSurface = nullptr;

  bool Open(const char* title, int w, int h) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    videoUp = true;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!(window = SDL_CreateWindow(title, 0, 0, w, h, SDL_WINDOW_HIDDEN))) return false;
    if (!(inWindow = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE))) return false;
    if (!(surface = SDL_GetWindowSurface(window))) return false;
    if (!(plain = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, surface->format->format))) return false;
    onSurface = SDL_CreateSoftwareRenderer(plain);
    return onSurface != nullptr;
  }
  ~WindowAndPlain() {
    if (onSurface) SDL_DestroyRenderer(onSurface);
    if (plain) SDL_FreeSurface(plain);
    if (inWindow) SDL_DestroyRenderer(inWindow);
    if (window) SDL_DestroyWindow(window);
    if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// Translucent fills on a software renderer's window are blended by the
// device itself: bit for bit what SDL's own blended fill gives on a
// surface of the same format, under clips, partly outside the output,
// at every alpha.
TEST(BlendFill, TranslucentFillsOnASoftwareWindowAreSdlsOwnPixels) {
  WindowAndPlain rig;
  ASSERT_TRUE(rig.Open("fill", kW, kH)) << SDL_GetError();
  SDL_Renderer* inWindow = rig.inWindow;
  SDL_Renderer* onSurface = rig.onSurface;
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
}

// Scaled translucent copies on a software renderer's window are blended by
// the device itself: bit for bit SDL's own scaled blit on a surface of the
// same format, for whole textures and regions, shrunk and grown, tinted and
// faded. Copies that reach past the clip or the output, or are not scaled,
// are left to SDL, and come out the same too.
TEST(BlendFill, ScaledTranslucentCopiesOnASoftwareWindowAreSdlsOwnPixels) {
  WindowAndPlain rig;
  ASSERT_TRUE(rig.Open("scaled", kW, kH)) << SDL_GetError();
  SDL_Renderer* inWindow = rig.inWindow;
  SDL_Renderer* onSurface = rig.onSurface;
  struct Case {
    const char* what;
    bool region;
    Rect at;       // where the copy goes
    bool clipped;  // under a clip that cuts it
    bool inPlace;  // drawn by the device rather than SDL
  };
  const Case cases[] = {
      {"shrunk whole", false, {7, 5, 41, 23}, false, true},
      {"grown whole", false, {3, 2, 90, 61}, false, true},
      {"grown in one direction only", false, {10, 4, 37, 60}, false, true},
      {"fractional position and size", false, {4.6f, 7.3f, 50.8f, 30.9f}, false, true},
      {"region stretched", true, {12, 9, 70, 44}, false, true},
      {"region shrunk", true, {1, 1, 9, 7}, false, true},
      {"cut by the clip", false, {2, 2, 80, 50}, true, false},
      {"past the output", false, {60, 40, 70, 50}, false, false},
      {"not scaled", false, {5, 5, 37, 29}, false, false},
  };
  {
    auto windowed = std::make_unique<RenderDevice>(inWindow, kW, kH);
    auto reference = std::make_unique<RenderDevice>(onSurface, kW, kH);
    std::mt19937 rng(7);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    long expectedInPlace = 0;
    for (const Case& c : cases) {
      for (int round = 0; round < 6; ++round) {
        const std::vector<uint8_t> under = Noise(rng);
        // A picture of every kind of pixel: opaque, clear, translucent.
        std::vector<uint8_t> picture(static_cast<size_t>(37 * 29 * 4));
        for (size_t k = 0; k < picture.size(); ++k) picture[k] = static_cast<uint8_t>(rng());
        for (size_t k = 3; k < picture.size(); k += 4) {
          const int kind = uni(0, 3);
          if (kind == 0) picture[k] = 255;
          if (kind == 1) picture[k] = 0;
        }
        const Color tint =
            round % 3 == 0 ? Color::White()
                           : Color{static_cast<float>(uni(0, 255)) / 255.0f, static_cast<float>(uni(0, 255)) / 255.0f,
                                   static_cast<float>(uni(0, 255)) / 255.0f, static_cast<float>(uni(1, 255)) / 255.0f};
        const Rect region{static_cast<float>(uni(0, 8)), static_cast<float>(uni(0, 6)), static_cast<float>(uni(10, 28)),
                          static_cast<float>(uni(8, 22))};
        for (RenderDevice* d : {windowed.get(), reference.get()}) {
          std::shared_ptr<Texture> back = d->CreateTexture(kW, kH, under.data(), kW * 4);
          std::shared_ptr<Texture> pic = d->CreateTexture(37, 29, picture.data(), 37 * 4);
          ASSERT_TRUE(back && pic);
          d->BeginFrame();
          d->DrawTexture(*back, {0, 0, kW, kH}, 0, {}, false, false, Color::White());
          if (c.clipped) d->PushClip({10, 8, 40, 30});
          if (c.region)
            d->DrawTextureRegion(*pic, region, c.at, tint);
          else
            d->DrawTexture(*pic, c.at, 0, {}, false, false, tint);
          d->ResetClip();
        }
        ASSERT_EQ(Read(inWindow), Read(onSurface)) << c.what << ", round " << round;
        if (c.inPlace) ++expectedInPlace;
        EXPECT_EQ(windowed->GetStats().scaledInPlace, expectedInPlace) << c.what;
      }
    }
    EXPECT_EQ(reference->GetStats().scaledInPlace, 0);
    reference.reset();
    windowed.reset();
  }
}

// On a window large enough for its draws to be split over threads: clears,
// opaque copies at their own size (whole, cut by the output, under a clip),
// veils and scaled translucent copies made by the device leave the very
// bytes SDL leaves on a surface of the same format.
TEST(BlendFill, LargeDrawsOnASoftwareWindowAreSdlsOwnBytes) {
  constexpr int kBigW = 720, kBigH = 420;
  WindowAndPlain rig;
  ASSERT_TRUE(rig.Open("large", kBigW, kBigH)) << SDL_GetError();
  SDL_Renderer* inWindow = rig.inWindow;
  SDL_Renderer* onSurface = rig.onSurface;
  auto bytes = [](SDL_Renderer* r, SDL_Surface* s) {
    SDL_RenderFlush(r);
    std::vector<uint8_t> out;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
      out.insert(out.end(), row, row + s->w * 4);
    }
    return out;
  };
  struct Case {
    const char* what;
    Rect backdrop;  // the opaque copy, at its own size
    bool clipped;
    bool veil;
    bool scaled;
  };
  const Case cases[] = {
      {"copy covering the output", {-40, -30, 800, 500}, false, false, false},
      {"copy at fractional negative place", {-40.7f, -3.2f, 800, 500}, false, false, false},
      {"copy cut by the output's edge", {100, 60, 800, 500}, false, false, false},
      {"copy under a clip", {-40, -30, 800, 500}, true, false, false},
      {"copy inside the output", {50, 40, 600, 300}, false, false, false},
      {"veil and a scaled copy over it", {-40, -30, 800, 500}, false, true, true},
      {"all under a clip", {-40, -30, 800, 500}, true, true, true},
  };
  {
    auto windowed = std::make_unique<RenderDevice>(inWindow, kBigW, kBigH);
    auto reference = std::make_unique<RenderDevice>(onSurface, kBigW, kBigH);
    std::mt19937 rng(11);
    for (const Case& c : cases) {
      const int bw = static_cast<int>(c.backdrop.width), bh = static_cast<int>(c.backdrop.height);
      std::vector<uint8_t> back(static_cast<size_t>(bw * bh * 4)), panel(static_cast<size_t>(300 * 200 * 4));
      for (size_t k = 0; k < back.size(); ++k) back[k] = k % 4 == 3 ? 255 : static_cast<uint8_t>(rng());
      for (uint8_t& b : panel) b = static_cast<uint8_t>(rng());
      const Color sky{static_cast<float>(rng() % 256) / 255.0f, 0.5f, 0.25f, 1.0f};
      for (RenderDevice* d : {windowed.get(), reference.get()}) {
        std::shared_ptr<Texture> b = d->CreateTexture(bw, bh, back.data(), bw * 4);
        std::shared_ptr<Texture> p = d->CreateTexture(300, 200, panel.data(), 300 * 4);
        ASSERT_TRUE(b && p);
        b->SetOpaque(true);
        // Recorded and replayed as a frame is, so that a covered clear is left out.
        d->BeginRecording();
        d->BeginFrame();
        d->Clear(sky);
        if (c.clipped) d->PushClip({30, 20, 500, 300});
        d->DrawTexture(*b, c.backdrop, 0, {}, false, false, Color::White());
        if (c.veil) d->FillRect({0, 0, kBigW, kBigH}, {0.05f, 0.04f, 0.09f, 0.55f});
        if (c.scaled) d->DrawTexture(*p, {40, 30, 640, 360}, 0, {}, false, false, {1, 1, 1, 0.8f});
        d->ResetClip();
        d->Replay();
      }
      ASSERT_EQ(bytes(inWindow, rig.surface), bytes(onSurface, rig.plain)) << c.what;
    }
    EXPECT_GT(windowed->GetStats().copiesInPlace, 0);
    EXPECT_EQ(reference->GetStats().copiesInPlace, 0);
    reference.reset();
    windowed.reset();
  }
}

}  // namespace
