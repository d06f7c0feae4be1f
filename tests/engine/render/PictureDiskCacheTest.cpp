#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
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
  const std::vector<std::string> keys = {
      PictureDiskCache::Key(svg, 10, 10, {}),         PictureDiskCache::Key(svg + " ", 10, 10, {}),
      PictureDiskCache::Key(svg, 11, 10, {}),         PictureDiskCache::Key(svg, 10, 11, {}),
      PictureDiskCache::Key(svg, 10, 10, mirrored),   PictureDiskCache::Key(svg, 10, 10, tinted),
      PictureDiskCache::Key(svg, 10, 10, turned),
  };
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
  EXPECT_EQ(PictureDiskCache::Key(svg, 10, 10, {}), keys[0]) << "the same picture, the same key";
}

TEST(PictureDiskCache, StoredPixelsReadBackAndABrokenFileIsIgnored) {
  test::TempDir dir;
  const std::string folder = dir.Path() + "/cache";
  std::vector<uint32_t> px = {0xff0000ffu, 0x80112233u, 0x00000000u, 0xffffffffu, 1u, 2u};
  {
    PictureDiskCache cache(folder);
    PictureDiskCache::Pixels none;
    EXPECT_FALSE(cache.Load("a", none));
    cache.Store("a", 3, 2, px.data(), 12);
    cache.Flush();
    PictureDiskCache::Pixels back;
    ASSERT_TRUE(cache.Load("a", back));
    EXPECT_EQ(back.w, 3);
    EXPECT_EQ(back.h, 2);
    EXPECT_EQ(std::vector<uint32_t>(back.argb.begin(), back.argb.end()), px);
  }
  // Cut short, or with something after its end: not read.
  const std::string file = folder + "/a.px";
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
  std::vector<uint32_t> px(64, 0xff00ff00u);
  {
    PictureDiskCache cache(dir.Path());
    cache.Store("a", 8, 8, px.data(), 32);
    cache.Store("b", 8, 8, px.data(), 32);
    cache.Flush();
  }
  PictureDiskCache small(dir.Path(), 300);  // two files of 280 bytes
  small.Flush();
  small.Store("c", 8, 8, px.data(), 32);
  small.Flush();
  PictureDiskCache::Pixels out;
  EXPECT_FALSE(small.Load("a", out));
  EXPECT_FALSE(small.Load("b", out));
  EXPECT_TRUE(small.Load("c", out));
}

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
    out.frame = Capture(*render);
    render->RemoveOverlay(&draws);
    out.rasterized = render->Device().GetStats().rasterized;
    out.fromDisk = render->Device().GetStats().fromDisk;
    render->Device().UseDiskCache("");  // waits for its writes
    return out;
  };
  const Launch first = launch();
  const Launch second = launch();
  EXPECT_EQ(first.rasterized, 2);
  EXPECT_EQ(first.fromDisk, 0);
  EXPECT_EQ(second.rasterized, 0);
  EXPECT_EQ(second.fromDisk, 2);
  EXPECT_TRUE(Near(second.frame.At(8, 8), kRed));
  EXPECT_EQ(first.frame.rgba, second.frame.rgba);
}

}  // namespace
