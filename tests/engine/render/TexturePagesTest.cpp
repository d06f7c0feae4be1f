// A large texture's pages mapped in on a worker before the frame thread has
// SDL make the texture on them: SDL's allocations are served from the block
// offered only when they are the one it was made for, it frees them back
// here, and a picture made that way is the picture made at once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TexturePages.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace eng;
using namespace rendertest;

namespace {

constexpr int kSide = 600;  // 1.4 MiB of pixels: above the size whose pages are mapped in first
constexpr size_t kBytes = static_cast<size_t>(kSide) * kSide * 4u + 4096u;

struct TexturePagesTest : ::testing::Test {
  void SetUp() override {
    TexturePages::Install();
    ASSERT_TRUE(TexturePages::Installed());
    ASSERT_EQ(TexturePages::Live(), 0);
  }
};

bool AllZero(const SDL_Surface* s) {
  const auto* row = static_cast<const uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; ++y, row += s->pitch)
    for (int x = 0; x < s->w * 4; ++x)
      if (row[x] != 0) return false;
  return true;
}

TEST_F(TexturePagesTest, TheAllocationTheBlockWasMadeForIsServedFromItAndFreedBack) {
  auto block = TexturePages::Prepare(kBytes);
  ASSERT_NE(block, nullptr);
  EXPECT_GE(block->Bytes(), kBytes);
  SDL_Surface* surface = nullptr;
  {
    TexturePages::Offer offer(std::move(block));
    // Small allocations on the way (the surface's own record, its format)
    // are not the one: the pixels are.
    surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(offer.Taken());
  }
  EXPECT_EQ(TexturePages::Live(), 1);
  EXPECT_TRUE(AllZero(surface));
  SDL_FillRect(surface, nullptr, 0xff336699u);
  EXPECT_EQ(static_cast<const uint32_t*>(surface->pixels)[kSide * kSide - 1], 0xff336699u);
  SDL_FreeSurface(surface);
  EXPECT_EQ(TexturePages::Live(), 0) << "SDL's free gives the block back";
}

TEST_F(TexturePagesTest, AnOfferIsTakenOnlyByARequestItFitsOnItsOwnThread) {
  struct Case {
    const char* what;
    int side;          // the surface asked for while the offer stands
    bool otherThread;  // asked on another thread
    bool taken;
  };
  const Case cases[] = {
      {"the size it was made for", kSide, false, true},
      {"a little smaller", kSide - 40, false, true},
      {"too large for it", kSide + 100, false, false},
      {"less than half of it", kSide / 2, false, false},
      {"on another thread", kSide, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* surface = nullptr;
    {
      TexturePages::Offer offer(TexturePages::Prepare(kBytes));
      auto make = [&] { surface = SDL_CreateRGBSurfaceWithFormat(0, c.side, c.side, 32, SDL_PIXELFORMAT_ARGB8888); };
      if (c.otherThread) {
        std::thread(make).join();
      } else {
        make();
      }
      ASSERT_NE(surface, nullptr);
      EXPECT_EQ(offer.Taken(), c.taken);
      EXPECT_EQ(TexturePages::Live(), c.taken ? 1 : 0);
    }
    // Not taken, the block went with the offer; taken, with the surface.
    EXPECT_TRUE(AllZero(surface));
    SDL_FreeSurface(surface);
    EXPECT_EQ(TexturePages::Live(), 0);
  }
}

TEST_F(TexturePagesTest, ABlockReallocatedKeepsItsBytesAndGoesBack) {
  void* p = nullptr;
  {
    TexturePages::Offer offer(TexturePages::Prepare(kBytes));
    p = SDL_malloc(kBytes - 4096);
    ASSERT_TRUE(offer.Taken());
  }
  static_cast<uint8_t*>(p)[0] = 7;
  static_cast<uint8_t*>(p)[1000] = 9;
  void* q = SDL_realloc(p, 2000);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(TexturePages::Live(), 0);
  EXPECT_EQ(static_cast<uint8_t*>(q)[0], 7);
  EXPECT_EQ(static_cast<uint8_t*>(q)[1000], 9);
  SDL_free(q);
}

// A picture large enough that its texture's pages are mapped in first,
// asked for while a scene is prepared, taken step by step and waited for:
// the same pixels as made at once, and its memory back when it goes.
TEST_F(TexturePagesTest, ALargePictureMadeOnMappedPagesIsThePictureMadeAtOnce) {
  TempAssets assets;
  assets.WriteStandardSprites();
  Runtime rt;
  RenderSystem* render = RenderSystem::Install(rt, {.headless = true, .width = kSide, .height = kSide});
  RenderDevice& device = render->Device();
  ASSERT_TRUE(device.Software());
  auto read = [&](const Texture& t) {
    device.BeginFrame();
    device.Clear(Color::Black());
    device.DrawTexture(t, {0, 0, static_cast<float>(kSide), static_cast<float>(kSide)}, 0, {}, false, false,
                       Color::White());
    std::vector<uint8_t> px(static_cast<size_t>(kSide) * kSide * 4u);
    EXPECT_EQ(SDL_RenderReadPixels(device.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kSide * 4), 0);
    return px;
  };
  const auto atOnce = device.Picture("test/quad", kSide, kSide);
  ASSERT_NE(atOnce, nullptr);
  EXPECT_EQ(TexturePages::Live(), 0) << "made at once, on the frame's own allocation";
  const std::vector<uint8_t> reference = read(*atOnce);

  for (const bool waited : {false, true}) {
    SCOPED_TRACE(waited ? "waited for" : "taken step by step");
    device.ClearPictureCache();
    device.SetPrepareAhead(true);
    EXPECT_EQ(device.Picture("test/quad", kSide, kSide), nullptr);
    EXPECT_TRUE(device.Preparing());
    if (waited) {
      device.FinishPreparing();
    } else {
      for (int calls = 0; device.Preparing() && calls < 100000; ++calls) {
        device.TakePrepared(0);
        if (device.Preparing()) std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    }
    ASSERT_FALSE(device.Preparing());
    device.SetPrepareAhead(false);
    const auto made = device.Picture("test/quad", kSide, kSide);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(TexturePages::Live(), 1) << "its texture's pixels are the mapped block";
    EXPECT_EQ(read(*made), reference);
  }
  device.ClearPictureCache();
  EXPECT_EQ(TexturePages::Live(), 0) << "let go of with the cache";
}

}  // namespace
