#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Assets.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TempDir.h"

namespace rendertest {

// A throwaway asset folder with the test's own pictures; the asset root
// points at it while alive.
class TempAssets {
 public:
  TempAssets() : root_(dir_.Path()) {
    std::filesystem::create_directories(root_ + "/sprites");
    eng::Assets::SetRoot(root_);
  }
  ~TempAssets() { eng::Assets::SetRoot(""); }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  void Write(const std::string& spritePath, const std::string& text) {
    const std::string file = root_ + "/sprites/" + spritePath;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // A flat-coloured PNG of w x h pixels.
  void WritePng(const std::string& spritePath, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    const std::string file = root_ + "/sprites/" + spritePath + ".png";
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
  }
  const std::string& Root() const { return root_; }

  // The pictures most tests draw: flat squares and a four-colour square whose
  // quadrants show any turn or mirror.
  void WriteStandardSprites() {
    Write(
        "test/red.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><rect x="0" y="0" width="100" height="100" fill="#ff0000"/></svg>)");
    Write(
        "test/green.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><rect x="0" y="0" width="100" height="100" fill="#00ff00"/></svg>)");
    Write(
        "test/white.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><rect x="0" y="0" width="100" height="100" fill="#ffffff"/></svg>)");
    // Top-left red, top-right green, bottom-left blue, bottom-right white.
    Write("test/quad.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
  <rect x="0" y="0" width="50" height="50" fill="#ff0000"/>
  <rect x="50" y="0" width="50" height="50" fill="#00ff00"/>
  <rect x="0" y="50" width="50" height="50" fill="#0000ff"/>
  <rect x="50" y="50" width="50" height="50" fill="#ffffff"/>
</svg>)");
    // Two units wide: left half blue, right half green.
    Write(
        "test/halves.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="200" viewBox="0 0 200 100"><rect x="0" y="0" width="100" height="100" fill="#0000ff"/><rect x="100" y="0" width="100" height="100" fill="#00ff00"/></svg>)");
  }

 private:
  test::TempDir dir_;  // removed with everything in it at the end
  std::string root_;
};

struct Rgb {
  int r = 0, g = 0, b = 0;
};

inline ::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 6) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r
                                       << "," << want.g << "," << want.b << ")";
}

// One captured frame.
struct Frame {
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  Rgb At(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

inline Frame Capture(eng::RenderSystem& rs) {
  Frame f;
  EXPECT_TRUE(rs.CaptureFrame(f.rgba, f.width, f.height));
  return f;
}

// Draws whatever the test gives it, over the scene.
class DrawHook : public eng::Overlay {
 public:
  explicit DrawHook(std::function<void(eng::RenderDevice&)> draw) : draw_(std::move(draw)) {}
  int OverlayOrder() const override { return 0; }
  void DrawOverlay(eng::RenderDevice& device) override { draw_(device); }

 private:
  std::function<void(eng::RenderDevice&)> draw_;
};

// Every picture worker kept busy until Release (or the end of the scope, so
// a failed check cannot leave the workers, and the device's end, waiting):
// nothing asked for meanwhile can be ready, however quick the machine.
class BusyWorkers {
 public:
  explicit BusyWorkers(eng::RenderDevice& device) {
    for (int i = 0; i < 8; ++i)  // more than there are workers
      device.PostWork([this] {
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait(lock, [this] { return go_; });
      });
  }
  ~BusyWorkers() { Release(); }
  BusyWorkers(const BusyWorkers&) = delete;
  BusyWorkers& operator=(const BusyWorkers&) = delete;
  void Release() {
    {
      std::lock_guard<std::mutex> lock(m_);
      go_ = true;
    }
    cv_.notify_all();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool go_ = false;
};

inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

}  // namespace rendertest
