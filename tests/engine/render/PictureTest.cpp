/*
 * Follows svg pictures from file to pixels: the natural size Sprite::Load reads, the PictureSource
 * functions that rewrite svg text for a size, an angle or a strip, and the picture cache of a live
 * RenderDevice. The first tests work on text and files without a device; the later ones share a
 * fixture with a headless one. Those tell a cached picture from a new one by comparing the
 * device's running count of rasterizations before and after an ask, so the order of the asks
 * within a test matters.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/PictureSource.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace eng;
using namespace rendertest;

namespace {

TEST(SpriteLoad, NaturalSizeIsTheViewBoxOverAHundred) {
  TempAssets assets;
  struct Case {
    const char* name;
    const char* svg;
    bool found;
    Vector2 size;
  };
  // A viewBox of 144 by 72 gives 1.44 by 0.72 whatever its origin. Without a viewBox the root's
  // width and height serve, with a px suffix allowed; stroke-width must not be taken for width,
  // nor a child's size for the root's.
  const Case cases[] = {
      {"square",
       R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 72 72"><rect width="72" height="72"/></svg>)",
       true,
       {0.72f, 0.72f}},
      {"comma separated, offset origin",
       R"(<svg viewBox="-10,-5,144,72"><rect width="1" height="1"/></svg>)",
       true,
       {1.44f, 0.72f}},
      {"viewBox wins over width and height",
       R"(<svg width="500" height="500" viewBox="0 0 100 50"><rect width="1" height="1"/></svg>)",
       true,
       {1.0f, 0.5f}},
      {"width and height without viewBox",
       R"(<svg stroke-width="3" width="50" height="25px"><rect/></svg>)",
       true,
       {0.5f, 0.25f}},
      {"after an xml prolog and comment",
       "<?xml version=\"1.0\"?>\n<!-- a -->\n<svg\n  viewBox=\"0 0 300 100\"><rect/></svg>",
       true,
       {3.0f, 1.0f}},
      {"no size at all", R"(<svg><rect width="1" height="1"/></svg>)", false, {0, 0}},
      {"not an svg", "hello", false, {0, 0}},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loaded sprites are remembered by path, so each case gets a path of its own.
    const std::string path = "case" + std::to_string(i++);
    assets.Write(path + ".svg", c.svg);
    // A new capture for each case, so a warning from an earlier one cannot satisfy the check
    // below.
    LogCapture log;
    Sprite s = Sprite::Load(path);
    EXPECT_EQ(s.IsSet(), c.found);
    EXPECT_NEAR(s.Size().x, c.size.x, 1e-5f);
    EXPECT_NEAR(s.Size().y, c.size.y, 1e-5f);
    if (c.found) {
      EXPECT_EQ(s.Path(), path);
      EXPECT_EQ(s.Pivot(), (Vector2{0.5f, 0.5f}));
    } else {
      EXPECT_TRUE(log.Contains(Log::Level::Warning, path));
    }
  }
  LogCapture log;
  EXPECT_FALSE(Sprite::Load("nowhere/at_all").IsSet());
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "nowhere/at_all"));
  // Asked again, the missing picture is not reported again.
  log.Clear();
  EXPECT_FALSE(Sprite::Load("nowhere/at_all").IsSet());
  EXPECT_EQ(log.Count(Log::Level::Warning), 0);
  EXPECT_FALSE(Sprite::Load("").IsSet());
}

TEST(SpriteLoad, ChangingTheAssetRootForgetsWhatWasLoaded) {
  TempAssets first;
  first.Write("thing.svg", R"(<svg viewBox="0 0 100 100"/>)");
  EXPECT_NEAR(Sprite::Load("thing").Size().x, 1.0f, 1e-6f);
  // The asset root moves here while the first folder still exists, so the same path now names
  // another file. A remembered size would give 1 instead of 3.
  TempAssets second;
  second.Write("thing.svg", R"(<svg viewBox="0 0 300 100"/>)");
  EXPECT_NEAR(Sprite::Load("thing").Size().x, 3.0f, 1e-6f);
}

TEST(SizedSvg, ReplacesTheRootSizeOnlyAndStretches) {
  // The rect has a width and height of its own, so a replacement that looked past the root tag
  // would change the drawing.
  const std::string svg =
      R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="400" height="200" preserveAspectRatio="xMidYMid" viewBox="0 0 200 100"><rect stroke-width="2" width="10" height="10"/></svg>)";
  const std::string sized = PictureSource::SizedSvg(svg, 33, 44);
  // The value none makes the drawing fill both directions. With its aspect kept, a 200 by 100
  // drawing in 33 by 44 would cover only 33 by 16.5.
  EXPECT_NE(sized.find(R"(width="33" height="44" preserveAspectRatio="none")"), std::string::npos);
  EXPECT_EQ(sized.find("400"), std::string::npos);
  EXPECT_EQ(sized.find("xMidYMid"), std::string::npos);
  // The viewBox has to stay: it maps the drawing's old coordinates onto the new size.
  EXPECT_NE(sized.find(R"(viewBox="0 0 200 100")"), std::string::npos);
  EXPECT_NE(sized.find(R"(<rect stroke-width="2" width="10" height="10"/>)"), std::string::npos);
  // Without a viewBox one is made from the old size so the drawing still scales.
  const std::string bare = PictureSource::SizedSvg(R"(<svg width="50" height="25"><rect/></svg>)", 100, 50);
  EXPECT_NE(bare.find(R"(viewBox="0 0 50 25")"), std::string::npos);
}

TEST(TurnedSvg, CanvasIsTheTurnedBoxAndRootStyleIsKept) {
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50" fill="#123456"><rect width="100" height="50"/></svg>)";
  struct Case {
    float angle;
    int w, h;
  };
  // The canvas is the box around the turned 40x20 picture, rounded up: at 30 degrees 40 * 0.866 +
  // 20 * 0.5 = 44.6 gives 45, and 40 * 0.5 + 20 * 0.866 = 37.3 gives 38. At 90 degrees the tiny
  // error of sine and cosine must not round 20 up to 21.
  for (const Case& c : {Case{45, 43, 43}, Case{90, 20, 40}, Case{180, 40, 20}, Case{30, 45, 38}}) {
    SCOPED_TRACE(c.angle);
    int w = 0, h = 0;
    const std::string turned = PictureSource::TurnedSvg(svg, 40, 20, c.angle, false, false, w, h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    // The root's fill moves to a group around the drawing. The rect has no fill of its own and
    // would come out black without it.
    EXPECT_NE(turned.find(R"(<g fill="#123456")"), std::string::npos);
    EXPECT_NE(turned.find(R"(<rect width="100" height="50"/>)"), std::string::npos);
  }
  int w = 0, h = 0;
  EXPECT_TRUE(PictureSource::TurnedSvg("no svg here", 10, 10, 30, false, false, w, h).empty());
}

// Large pictures are drawn in strips and put together; the seams must not show.
// The rasterizer's antialiasing of sloped edges depends a little on where the
// bitmap starts, so a few edge pixels may differ slightly.
TEST(StripSvg, StripsPutTogetherAreTheWholePicture) {
  const std::string svg =
      R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-7 3 160 90"><defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#204080"/><stop offset="1" stop-color="#f0c020"/></linearGradient></defs><rect x="-7" y="3" width="160" height="90" fill="url(#g)"/><circle cx="70" cy="48" r="33" fill="#c03030" fill-opacity="0.6"/><path d="M-5 90 L150 10 L152 30 Z" fill="#102030"/><ellipse cx="20" cy="20" rx="9.3" ry="31.7" fill="#ffffff" fill-opacity="0.35"/></svg>)svg";
  using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
  // Rasterizes svg text at the given size, or gives null on failure. The stream only points into
  // the text and the loader does not close it, so it is closed here. Converting to RGBA32 puts
  // alpha in the fourth byte, which the comparison below relies on.
  auto draw = [](const std::string& text, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    Surface s(rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr, &SDL_FreeSurface);
    if (rw) SDL_RWclose(rw);
    if (s) s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
    return s;
  };
  // These sizes scale the 160 by 90 viewBox by about 1.32 across and 1.08 down, so a strip that
  // kept the aspect would not match.
  const int w = 211, h = 97;
  Surface whole = draw(PictureSource::SizedSvg(svg, w, h), w, h);
  ASSERT_TRUE(whole);
  for (int rows : {97, 25, 13, 40}) {  // one strip, even and uneven splits
    SCOPED_TRACE(rows);
    int worst = 0, off = 0;
    for (int y0 = 0; y0 < h; y0 += rows) {
      // The last strip takes the rows that are left: 97 in strips of 40 make 40, 40 and 17.
      const int n = std::min(rows, h - y0);
      Surface part = draw(PictureSource::StripSvg(svg, w, h, y0, n), w, n);
      ASSERT_TRUE(part);
      ASSERT_EQ(part->w, w);
      ASSERT_EQ(part->h, n);
      for (int y = 0; y < n; ++y) {
        // Row y of the strip is row y0 + y of the whole. Each surface has its own pitch, which may
        // be more than w * 4.
        const auto* a = static_cast<const Uint8*>(whole->pixels) + (y0 + y) * whole->pitch;
        const auto* b = static_cast<const Uint8*>(part->pixels) + y * part->pitch;
        for (int x = 0; x < w; ++x) {
          if (a[x * 4 + 3] == 0 && b[x * 4 + 3] == 0) continue;  // no colour where nothing shows
          int d = 0;
          for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(a[x * 4 + c] - b[x * 4 + c]));
          worst = std::max(worst, d);
          off += d > 2;
        }
      }
    }
    // Only sloped edges' antialiasing may move (by up to 20 levels, on about
    // 1.5 % of this picture); a strip off by one row would move whole edges.
    EXPECT_LE(worst, 32);
    // With 211 * 97 = 20467 pixels, at most 614 may differ.
    EXPECT_LE(off, w * h * 3 / 100) << off << " pixels differ by more than two levels";
  }
  EXPECT_TRUE(PictureSource::StripSvg("no svg here", 10, 10, 0, 5).empty());
}

// Cache behaviour on a live device.
class PictureCache : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.WriteStandardSprites();
    render = RenderSystem::Install(rt, {.headless = true, .width = 200, .height = 100});
  }
  RenderDevice& Device() { return render->Device(); }
  // A total since the device was made, so tests compare it with an earlier reading.
  long Rasterized() { return Device().GetStats().rasterized; }

  TempAssets assets;
  Runtime rt;
  RenderSystem* render = nullptr;
};

TEST_F(PictureCache, RasterizesOncePerPathAndSize) {
  auto a = Device().Picture("test/red", 30, 20);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Width(), 30);
  EXPECT_EQ(a->Height(), 20);
  const long after = Rasterized();
  EXPECT_EQ(Device().Picture("test/red", 30, 20), a);
  EXPECT_EQ(Rasterized(), after);
  // Picture matches sizes exactly, so one pixel more is another picture; PictureNear is the call
  // that accepts a close size.
  auto b = Device().Picture("test/red", 31, 20);
  EXPECT_NE(b, a);
  EXPECT_EQ(Rasterized(), after + 1);
  EXPECT_EQ(Device().Picture("test/green", 30, 20)->Width(), 30);
  // A missing picture gives null and a size of zero, not a placeholder.
  EXPECT_EQ(Device().Picture("test/nothing", 30, 20), nullptr);
  EXPECT_EQ(Device().PictureSize("test/nothing"), (Vector2{0, 0}));
  EXPECT_NEAR(Device().PictureSize("test/halves").x, 2.0f, 1e-6f);
}

TEST_F(PictureCache, AnotherAspectIsStretchedNotLetterboxed) {
  auto t = Device().Picture("test/halves", 20, 20);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Width(), 20);
  EXPECT_EQ(t->Height(), 20);
  // And drawn, the left half is blue and the right half green over the full height.
  Device().BeginFrame();
  Device().Clear(Color::Black());
  Device().DrawTexture(*t, {0, 0, 20, 20}, 0, {10, 10}, false, false, Color::White());
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  // The buffer is resized inside the argument, before its address is taken, so the pointer passed
  // is valid.
  ASSERT_EQ(SDL_RenderReadPixels(Device().Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                 (px.resize(200 * 100 * 4), px.data()), 200 * 4),
            0);
  (void)w;
  (void)h;
  auto at = [&px](int x, int y) {
    size_t i = (static_cast<size_t>(y) * 200 + static_cast<size_t>(x)) * 4;
    return Rgb{px[i], px[i + 1], px[i + 2]};
  };
  // One point near the top and one near the bottom: a letterboxed picture would leave black bars
  // there.
  EXPECT_TRUE(Near(at(5, 1), kBlue));
  EXPECT_TRUE(Near(at(15, 18), kGreen));
}

TEST_F(PictureCache, OpaquePicturesStillBlendWhenFaded) {
  // The circle leaves the corners transparent, so this picture must not count as opaque.
  assets.Write("test/dot.svg", R"(<svg viewBox="0 0 100 100"><circle cx="50" cy="50" r="40" fill="#fff"/></svg>)");
  auto red = Device().Picture("test/red", 20, 20);
  ASSERT_NE(red, nullptr);
  EXPECT_TRUE(red->Opaque());
  EXPECT_FALSE(Device().Picture("test/dot", 20, 20)->Opaque());
  PictureVariant faded;
  faded.tint = {1, 1, 1, 0.5f};
  EXPECT_FALSE(Device().Picture("test/red", 20, 20, faded)->Opaque());
  // Drawn at half alpha over black, the opaque picture blends.
  Device().Clear(Color::Black());
  // Here the fading is in the draw's colour, not in the picture, so the texture is still marked
  // opaque. Skipping the blend on that mark alone would miss the expected 255 * 0.5 = 128.
  Device().DrawTexture(*red, {0, 0, 20, 20}, 0, {}, false, false, {1, 1, 1, 0.5f});
  // Drawn in full right after the faded one, to show that the half alpha does not carry over to
  // the next draw.
  Device().DrawTexture(*red, {20, 0, 20, 20}, 0, {}, false, false, Color::White());
  std::vector<uint8_t> px(200 * 100 * 4);
  ASSERT_EQ(SDL_RenderReadPixels(Device().Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), 200 * 4), 0);
  EXPECT_TRUE(Near({px[(10 * 200 + 10) * 4], px[(10 * 200 + 10) * 4 + 1], px[(10 * 200 + 10) * 4 + 2]}, {128, 0, 0}));
  EXPECT_TRUE(Near({px[(10 * 200 + 30) * 4], px[(10 * 200 + 30) * 4 + 1], px[(10 * 200 + 30) * 4 + 2]}, kRed));
}

TEST_F(PictureCache, NearSizesReuseAndFarSizesRasterize) {
  auto base = Device().Picture("test/red", 100, 100);
  const long after = Rasterized();
  // 108 and 95 are within 10 % of the 100 already made, so it is reused. 120 is too far and is
  // made at its exact size, after which 117 lies nearer to it than to 100.
  EXPECT_EQ(Device().PictureNear("test/red", 108, 95), base);
  EXPECT_EQ(Rasterized(), after);
  auto far = Device().PictureNear("test/red", 120, 100);
  EXPECT_NE(far, base);
  EXPECT_EQ(far->Width(), 120);
  EXPECT_EQ(Rasterized(), after + 1);
  // The nearest of several candidates.
  EXPECT_EQ(Device().PictureNear("test/red", 117, 100), far);
}

// In the window an animation's far size is not rasterized on the frame: the
// nearest size made stands in and the workers make the one asked for, which
// the next ask finds. A picture with no size yet is made at once; screenshots
// (the option off) get the exact size at once.
TEST_F(PictureCache, FarSizesOnTheMoveAreMadeBesideTheFrameWhenAsked) {
  Device().SetFinishMovingLater(true);
  auto first = Device().PictureNear("test/red", 60, 60);
  ASSERT_NE(first, nullptr) << "nothing to stand in: made at once";
  EXPECT_EQ(first->Width(), 60);
  // Picture still makes its exact size at once with the option on; only PictureNear puts work off.
  auto base = Device().Picture("test/red", 100, 100);
  const long after = Rasterized();
  // Both 60 and 100 have been made by now, and 100 is the nearer to 130.
  auto standIn = Device().PictureNear("test/red", 130, 128);
  EXPECT_EQ(standIn, base) << "the nearest size stands in";
  EXPECT_EQ(Rasterized(), after) << "nothing rasterized on the frame";
  EXPECT_TRUE(Device().Preparing());
  // The size differs by a pixel from the one being made, yet it must not start a second job; the
  // count of after + 1 below confirms that.
  EXPECT_EQ(Device().PictureNear("test/red", 131, 128), base) << "asked again meanwhile: one job, the same stand-in";
  Device().FinishPreparing();
  EXPECT_FALSE(Device().Preparing());
  auto made = Device().PictureNear("test/red", 130, 128);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Width(), 130);
  EXPECT_EQ(made->Height(), 128);
  EXPECT_EQ(Rasterized(), after + 1) << "made once, by a worker";
  Device().SetFinishMovingLater(false);
  // 170 is well over 10 % from the 130 made before, so no near size can answer for it.
  auto exact = Device().PictureNear("test/red", 170, 170);
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(exact->Width(), 170) << "off: made at once";
}

TEST_F(PictureCache, ScalingAnimationDoesNotRasterizeEveryFrame) {
  SpriteRenderer* sr = nullptr;
  rt.RegisterScene("Anim", [&sr](Scene& s) {
    GameObject* cam = s.CreateObject("cam");
    cam->transform().SetPosition({0, 0, -10});
    // Half the view's height is 2.5 units, so 5 units fill the 100 pixels and one unit is 20
    // pixels.
    cam->AddComponent<Camera>()->SetOrthographicSize(2.5f);
    GameObject* go = s.CreateObject("pulse");
    sr = go->AddComponent<SpriteRenderer>("test/quad");
  });
  rt.LoadScene("Anim");
  // Builds the scene now, which sets `sr` before the first pulse uses it.
  rt.ApplyPendingLoad();
  ASSERT_NE(sr, nullptr);
  auto pulse = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      // The scale is 1 at frame 0, 3 at frame 30 and back to 1 at frame 60. It falls through the
      // same values it rose through, so the second half can use what the first half made.
      float scale = 2.0f - std::cos(static_cast<float>(frame) * 2.0f * kPi / 60.0f);
      sr->transform()->SetLocalScale({scale, scale, 1});
      rt.Frame(1.0f / 60.0f);
    }
  };
  // One pulse between scale 1 and 3 (20 to 60 pixels) over 60 frames.
  const long before = Rasterized();
  pulse(60);
  const long first = Rasterized() - before;
  EXPECT_GT(first, 0);
  // Sizes step by at most 4% (28 steps from 20 to 60) or reuse one within 10%.
  EXPECT_LE(first, 30);
  // Later pulses find every size in the cache.
  pulse(120);
  // Counted from before the first pulse, so equality means that 120 more frames made nothing new.
  EXPECT_EQ(Rasterized() - before, first);
  // Once the size holds still it is drawn from an exact rasterization.
  sr->transform()->SetLocalScale({2.37f, 2.37f, 1});
  // Two frames, because the size has only just changed in the first; in the second it is the same
  // as the frame before.
  rt.Frame(1.0f / 60.0f);
  rt.Frame(1.0f / 60.0f);
  const long settled = Rasterized();
  Device().Picture("test/quad", 47, 47);  // 2.37 units * 20 px, rounded
  // The exact size was asked for directly and nothing was made, so the renderer must already have
  // made it.
  EXPECT_EQ(Rasterized(), settled);
  rt.Frame(1.0f / 60.0f);
  EXPECT_EQ(Rasterized(), settled);
}

TEST_F(PictureCache, BudgetEvictsLeastRecentlyUsed) {
  // Room for exactly three pictures of 100 * 100 * 4 = 40000 bytes. The first three fit, and the
  // fourth pushes out the one unused for longest.
  Device().SetCacheBudget(3 * 100 * 100 * 4);
  auto a = Device().Picture("test/red", 100, 100);
  auto b = Device().Picture("test/green", 100, 100);
  Device().Picture("test/red", 100, 100);  // a used again: b is now the oldest
  auto c = Device().Picture("test/white", 100, 100);
  auto d = Device().Picture("test/quad", 100, 100);
  EXPECT_LE(Device().GetStats().cachedBytes, 3u * 100 * 100 * 4);
  EXPECT_EQ(Device().GetStats().cachedPictures, 3u);
  const long n = Rasterized();
  EXPECT_EQ(Device().Picture("test/red", 100, 100), a);
  EXPECT_EQ(Rasterized(), n);
  // b was dropped from the cache but stays usable by whoever holds it.
  EXPECT_EQ(b->Width(), 100);
  EXPECT_NE(b->Handle(), nullptr);
  // The test still holds the old texture, so the new one cannot have the same address and
  // comparing pointers is sound.
  EXPECT_NE(Device().Picture("test/green", 100, 100), b);
  EXPECT_EQ(Rasterized(), n + 1);
}

TEST_F(PictureCache, TexturesOutlivingTheRendererAreHarmless) {
  std::shared_ptr<Texture> kept;
  {
    Runtime other;
    RenderSystem* rs = RenderSystem::Install(other, {.headless = true, .width = 10, .height = 10});
    kept = rs->Device().Picture("test/red", 8, 8);
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept->Handle(), nullptr);
  }
  // The handle is cleared when the device goes, but the size belongs to the texture and can still
  // be read.
  EXPECT_EQ(kept->Handle(), nullptr);
  EXPECT_EQ(kept->Width(), 8);
  kept.reset();  // must not touch the destroyed renderer
  // The device of the outer runtime is current again.
  EXPECT_EQ(RenderDevice::Current(), &Device());
}

}  // namespace
