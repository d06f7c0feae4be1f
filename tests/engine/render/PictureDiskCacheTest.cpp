/*
 * Tests a folder of stored pictures from two sides: PictureDiskCache alone, with made-up pixels
 * passed through Store, Flush and Load, and a RenderDevice pointed at the folder with
 * UseDiskCache. The device tests run one launch twice on the same folder, each time with a new
 * Runtime, so the folder is what the runs share and the statistics tell a read from a
 * rasterization. Stored pixels reach the disk later than the call that hands them over, so the
 * tests wait for the writes before relying on a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/PictureDiskCache.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TempDir.h"

using namespace eng;
using namespace rendertest;

namespace {

TEST(PictureDiskCache, KeysTellApartContentSizeAndPreparation) {
  const std::string svg = "<svg viewBox=\"0 0 10 10\"/>";
  PictureVariant mirrored;
  mirrored.mirrorX = true;
  PictureVariant tinted;
  tinted.tint = {1, 1, 1, 0.5f};
  PictureVariant turned;
  turned.angle = 90;
  // The first key is the base, and each of the six others changes one input: a space added to the
  // text, the width, the height, mirroring, the tint's alpha or the angle. 11x10 beside 10x11 also
  // shows that width and height are not mixed up.
  const std::vector<std::string> keys = {
      PictureDiskCache::Key(svg, 10, 10, {}),         PictureDiskCache::Key(svg + " ", 10, 10, {}),
      PictureDiskCache::Key(svg, 11, 10, {}),         PictureDiskCache::Key(svg, 10, 11, {}),
      PictureDiskCache::Key(svg, 10, 10, mirrored),   PictureDiskCache::Key(svg, 10, 10, tinted),
      PictureDiskCache::Key(svg, 10, 10, turned),
  };
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
  EXPECT_EQ(PictureDiskCache::Key(svg, 10, 10, {}), keys[0]) << "the same picture, the same key";
}

// Pixels handed to Store, kept by the caller only through `watch`.
std::shared_ptr<const void> Shared(std::vector<uint32_t> px, std::weak_ptr<const void>* watch = nullptr) {
  // The result points at the first pixel but shares ownership of the whole vector. Once this
  // function returns, the caller's pointer is the only owner, so `watch` expires exactly when the
  // last copy of it is dropped.
  auto owner = std::make_shared<const std::vector<uint32_t>>(std::move(px));
  std::shared_ptr<const void> first(owner, owner->data());
  if (watch) *watch = first;
  return first;
}

TEST(PictureDiskCache, StoredPixelsReadBackAndABrokenFileIsIgnored) {
  test::TempDir dir;
  const std::string folder = dir.Path() + "/cache";
  // Two rows of three pixels. The values 1 and 2 have colour but zero alpha, so a cache that
  // cleared or premultiplied transparent pixels would fail the comparison.
  const std::vector<uint32_t> px = {0xff0000ffu, 0x80112233u, 0x00000000u, 0xffffffffu, 1u, 2u};
  {
    PictureDiskCache cache(folder);
    PictureDiskCache::Pixels none;
    EXPECT_FALSE(cache.Load("a", none));
    // The writer holds the pixels, not a copy, and lets go once they are on
    // disk; rows further apart than their width are written without the gap.
    struct Case {
      const char* key;
      int pitch;
      std::vector<uint32_t> rows;
    };
    // A pitch of 12 bytes is three pixels of 4 bytes with no gap; 16 leaves room for one filler
    // pixel per row, which must not turn up in what is read back.
    const Case cases[] = {
        {"a", 12, px},
        {"padded", 16, {px[0], px[1], px[2], 0xdeadbeefu, px[3], px[4], px[5], 0xdeadbeefu}},
    };
    for (const Case& c : cases) {
      std::weak_ptr<const void> held;
      // The test keeps only the weak pointer, so after the Flush nothing but the cache could still
      // hold the pixels.
      cache.Store(c.key, 3, 2, Shared(c.rows, &held), c.pitch);
      cache.Flush();
      EXPECT_TRUE(held.expired()) << c.key << ": the pixels outlived their write";
      PictureDiskCache::Pixels back;
      ASSERT_TRUE(cache.Load(c.key, back)) << c.key;
      EXPECT_EQ(back.w, 3);
      EXPECT_EQ(back.h, 2);
      EXPECT_EQ(std::vector<uint32_t>(back.argb.begin(), back.argb.end()), px) << c.key;
    }
  }
  // Cut short, or with something after its end: not read.
  const std::string file = folder + "/a.px";
  // The files b and c start as copies of the good file a, so a wrong length is their only fault:
  // one byte short for b, one byte long for c.
  const auto size = std::filesystem::file_size(file);
  std::filesystem::copy_file(file, folder + "/b.px");
  std::filesystem::resize_file(folder + "/b.px", size - 1);
  std::filesystem::copy_file(file, folder + "/c.px");
  std::ofstream(folder + "/c.px", std::ios::app | std::ios::binary) << "x";
  PictureDiskCache cache(folder);
  PictureDiskCache::Pixels out;
  EXPECT_FALSE(cache.Load("b", out));
  EXPECT_FALSE(cache.Load("c", out));
  EXPECT_TRUE(cache.Load("a", out));
}

TEST(PictureDiskCache, AFolderOverItsBudgetIsEmptied) {
  test::TempDir dir;
  const std::shared_ptr<const void> px = Shared(std::vector<uint32_t>(64, 0xff00ff00u));
  {
    PictureDiskCache cache(dir.Path());
    cache.Store("a", 8, 8, px, 32);
    cache.Store("b", 8, 8, px, 32);
    cache.Flush();
  }
  // Each file holds 8 * 8 * 4 = 256 bytes of pixels, and a and b together take 560 bytes, over the
  // budget of 300. The Flush before the Store lets any emptying begun on opening end before c is
  // written.
  PictureDiskCache small(dir.Path(), 300);  // two files of 280 bytes
  small.Flush();
  small.Store("c", 8, 8, px, 32);
  small.Flush();
  PictureDiskCache::Pixels out;
  // One file of 280 bytes would have fitted, yet both must be gone: the folder is emptied, not
  // trimmed.
  EXPECT_FALSE(small.Load("a", out));
  EXPECT_FALSE(small.Load("b", out));
  EXPECT_TRUE(small.Load("c", out));
}

// An overlay that draws whatever function the test gives it. Whatever the function captures by
// reference must outlive it, and the overlay must be removed from the render system before it goes
// out of scope.
class Draws : public Overlay {
 public:
  explicit Draws(std::function<void(RenderDevice&)> f) : f_(std::move(f)) {}
  int OverlayOrder() const override { return 0; }
  void DrawOverlay(RenderDevice& d) override { f_(d); }

 private:
  std::function<void(RenderDevice&)> f_;
};

// A second device on the same folder rasterizes nothing and draws the same pixels.
TEST(PictureDiskCache, ASecondLaunchReadsPicturesInsteadOfRasterizing) {
  TempAssets assets;
  assets.WriteStandardSprites();
  test::TempDir dir;
  struct Launch {
    long rasterized = 0, fromDisk = 0;
    Frame frame;
  };
  // Each call builds its own Runtime and device, so no picture made in memory carries over to the
  // next launch.
  auto launch = [&] {
    Launch out;
    Runtime rt;
    RenderSystem* render = RenderSystem::Install(rt, {.headless = true, .width = 40, .height = 20});
    rt.RegisterScene("Empty", nullptr);
    rt.LoadScene("Empty");
    render->Device().UseDiskCache(dir.Path());
    PictureVariant mirrored;
    mirrored.mirrorX = true;
    Draws draws([&](RenderDevice& d) {
      if (auto red = d.Picture("test/red", 16, 16)) d.DrawTexture(*red, {0, 0, 16, 16}, 0, {}, false, false, Color::White());
      if (auto quad = d.Picture("test/quad", 20, 20, mirrored))
        d.DrawTexture(*quad, {20, 0, 20, 20}, 0, {}, false, false, Color::White());
    });
    render->AddOverlay(&draws);
    // The two pictures are asked for while this frame is drawn, so the counts are read after it.
    out.frame = Capture(*render);
    render->RemoveOverlay(&draws);
    out.rasterized = render->Device().GetStats().rasterized;
    out.fromDisk = render->Device().GetStats().fromDisk;
    // If the launch ended without this wait, the next one could miss a file and rasterize the
    // picture again.
    render->Device().UseDiskCache("");  // waits for its writes
    return out;
  };
  const Launch first = launch();
  const Launch second = launch();
  EXPECT_EQ(first.rasterized, 2);
  EXPECT_EQ(first.fromDisk, 0);
  EXPECT_EQ(second.rasterized, 0);
  EXPECT_EQ(second.fromDisk, 2);
  // Two blank frames would also be equal, so one pixel inside the red picture is checked as well.
  EXPECT_TRUE(Near(second.frame.At(8, 8), kRed));
  EXPECT_EQ(first.frame.rgba, second.frame.rgba);
}

// Large pictures on the software renderer are made (or read from disk)
// straight into their textures' pixels: the quadrants land where they
// should, mirrored and tinted as asked, and a second launch reads the very
// bytes the first made.
TEST(PictureDiskCache, LargePicturesAreMadeInTheirTexturesAndReadBackTheSame) {
  TempAssets assets;
  assets.WriteStandardSprites();
  test::TempDir dir;
  PictureVariant mirrored;
  mirrored.mirrorX = true;
  PictureVariant tinted;
  tinted.tint = {0.5f, 1, 1, 1};
  PictureVariant turned;
  turned.angle = 180;
  struct Case {
    int size;  // 300 is drawn whole, 600 in strips
    PictureVariant variant;
    bool inPlace;
    Rgb topLeft, topRight, bottomLeft;
  };
  const Rgb halfRed{128, 0, 0};
  // The plain picture is red and green above blue and white. Mirroring swaps left and right, so
  // white comes to the bottom left; a tint of 0.5 on red takes 255 to 128 and leaves green and
  // blue alone; half a turn brings white to the top left.
  const Case cases[] = {
      {300, {}, true, kRed, kGreen, kBlue},     {600, {}, true, kRed, kGreen, kBlue},
      {600, mirrored, true, kGreen, kRed, kWhite}, {600, tinted, true, halfRed, kGreen, kBlue},
      {300, turned, false, kWhite, kBlue, kGreen},
  };
  using Pixels = std::vector<std::vector<uint8_t>>;
  auto launch = [&](long& inPlace, long& fromDisk) {
    Pixels out;
    Runtime rt;
    RenderSystem* render = RenderSystem::Install(rt, {.headless = true, .width = 40, .height = 20});
    RenderDevice& device = render->Device();
    device.UseDiskCache(dir.Path());
    // The output is only 40x20, so the drawing goes to an offscreen target that holds the largest
    // case.
    render->SetOffscreenSize(600, 600);
    for (const Case& c : cases) {
      const long before = device.GetStats().inPlace;
      const auto t = device.Picture("test/quad", c.size, c.size, c.variant);
      EXPECT_NE(t, nullptr);
      // A fatal assertion cannot be used in a lambda that returns a value, so a failed ask is
      // recorded above and ends the launch early.
      if (!t) return out;
      EXPECT_EQ(device.GetStats().inPlace - before, c.inPlace ? 1 : 0) << c.size << " " << c.variant.angle;
      device.BeginFrame();
      device.Clear(Color::Black());
      device.DrawTexture(*t, {0, 0, static_cast<float>(c.size), static_cast<float>(c.size)}, 0, {}, false, false,
                         Color::White());
      Frame f;
      f.width = f.height = c.size;
      f.rgba.resize(static_cast<size_t>(c.size) * static_cast<size_t>(c.size) * 4u);
      const SDL_Rect r{0, 0, c.size, c.size};
      EXPECT_EQ(SDL_RenderReadPixels(device.Renderer(), &r, SDL_PIXELFORMAT_RGBA32, f.rgba.data(), c.size * 4), 0);
      // A quarter and three quarters of the size are the middles of the quadrants, 150 and 450 for
      // 600, far from the edges between colours.
      const int q = c.size / 4;
      EXPECT_TRUE(Near(f.At(q, q), c.topLeft)) << c.size << " " << c.variant.angle;
      EXPECT_TRUE(Near(f.At(3 * q, q), c.topRight)) << c.size << " " << c.variant.angle;
      EXPECT_TRUE(Near(f.At(q, 3 * q), c.bottomLeft)) << c.size << " " << c.variant.angle;
      out.push_back(std::move(f.rgba));
    }
    inPlace = device.GetStats().inPlace;
    fromDisk = device.GetStats().fromDisk;
    device.UseDiskCache("");  // waits for its writes
    return out;
  };
  long inPlace = 0, fromDisk = 0;
  const Pixels first = launch(inPlace, fromDisk);
  EXPECT_EQ(fromDisk, 0);
  const Pixels second = launch(inPlace, fromDisk);
  // Both counts are now the second launch's own. All five pictures come from disk, but the turned
  // one is not read straight into its texture, which leaves four in place.
  EXPECT_EQ(fromDisk, 5);
  EXPECT_EQ(inPlace, 4);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "case " << i;
}

}  // namespace
