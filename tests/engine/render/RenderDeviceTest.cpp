/*
 * Checks screen-space drawing by its pixels: clips, blending, overlay order and textures are drawn
 * into a small headless frame, which is captured and sampled at chosen points. A test wraps its
 * drawing code in an overlay and adds it to the render system; capturing a frame then calls that
 * code with the device. Colours are compared through Near, which allows a difference of 6 a
 * channel, so a half blend may round either way. Overlays are added by address and live on the
 * test's stack, so they are removed before they go out of scope. Visibility queries and the
 * installed system's settings are checked directly, without reading pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace eng;
using namespace rendertest;

namespace {

class TestOverlay : public Overlay {
 public:
  TestOverlay(int order, std::function<void(RenderDevice&)> draw) : order_(order), draw_(std::move(draw)) {}
  int OverlayOrder() const override { return order_; }
  void DrawOverlay(RenderDevice& device) override { draw_(device); }

 private:
  int order_;
  std::function<void(RenderDevice&)> draw_;
};

// Screen-space drawing with no camera: a black 100 x 50 frame.
class DeviceDrawing : public ::testing::Test {
 protected:
  // The scene is registered with no build function, so nothing but the overlays colours the frame.
  void SetUp() override {
    render = RenderSystem::Install(rt, {.headless = true, .width = 100, .height = 50});
    rt.RegisterScene("Empty", nullptr);
    rt.LoadScene("Empty");
  }
  // Draws one frame with a single overlay. The overlay is a local, so it has to be captured before
  // it is removed, and removed before the return.
  Frame Draw(int order, std::function<void(RenderDevice&)> draw) {
    TestOverlay o(order, std::move(draw));
    render->AddOverlay(&o);
    Frame f = Capture(*render);
    render->RemoveOverlay(&o);
    return f;
  }

  Runtime rt;
  RenderSystem* render = nullptr;
};

TEST_F(DeviceDrawing, CurrentIsTheInstalledDevice) {
  EXPECT_EQ(RenderDevice::Current(), &render->Device());
  EXPECT_EQ(render->Device().Width(), 100);
  EXPECT_EQ(render->Device().Height(), 50);
  EXPECT_TRUE(render->Headless());
}

// Red covers x 0..50 and half-opaque blue 25..75. At x = 40 the blue halves the red and adds half
// of itself, giving (128, 0, 128); at x = 60 it lies on black, giving (0, 0, 128).
TEST_F(DeviceDrawing, FillRectBlendsByAlpha) {
  Frame f = Draw(0, [](RenderDevice& d) {
    d.FillRect({0, 0, 50, 50}, {1, 0, 0, 1});
    d.FillRect({25, 0, 50, 50}, {0, 0, 1, 0.5f});
  });
  EXPECT_TRUE(Near(f.At(10, 10), kRed));
  EXPECT_TRUE(Near(f.At(40, 10), {128, 0, 128}));
  EXPECT_TRUE(Near(f.At(60, 10), {0, 0, 128}));
  EXPECT_TRUE(Near(f.At(90, 10), kBlack));
}

TEST_F(DeviceDrawing, OverlaysDrawInAscendingOrder) {
  TestOverlay top(5, [](RenderDevice& d) { d.FillRect({0, 0, 60, 50}, {1, 0, 0, 1}); });
  TestOverlay bottom(-1, [](RenderDevice& d) { d.FillRect({20, 0, 80, 50}, {0, 1, 0, 1}); });
  render->AddOverlay(&top);
  render->AddOverlay(&bottom);
  // One RemoveOverlay below must be enough to uncover the green at x = 40; a second entry would
  // still paint it red.
  render->AddOverlay(&top);  // twice is once
  Frame f = Capture(*render);
  EXPECT_TRUE(Near(f.At(40, 20), kRed));
  EXPECT_TRUE(Near(f.At(80, 20), kGreen));
  render->RemoveOverlay(&top);
  f = Capture(*render);
  EXPECT_TRUE(Near(f.At(40, 20), kGreen));
  EXPECT_TRUE(Near(f.At(10, 20), kBlack));
  render->RemoveOverlay(&bottom);
}

TEST_F(DeviceDrawing, ClipsNestAndDoNotLeakOutOfAnOverlay) {
  TestOverlay clipped(0, [](RenderDevice& d) {
    d.PushClip({10, 10, 60, 30});
    d.PushClip({40, 0, 100, 100});  // intersected: 40..70 x 10..40
    d.FillRect({0, 0, 100, 50}, {1, 0, 0, 1});
    d.PopClip();
    d.FillRect({0, 0, 100, 50}, {0, 0, 1, 0.5f});  // within 10..70 x 10..40
    // An empty clip must not be taken for no clip, or the green would cover the whole frame.
    d.PushClip({0, 0, 0, 0});                      // empty: draws nothing
    d.FillRect({0, 0, 100, 50}, {0, 1, 0, 1});
    // left pushed on purpose
  });
  // This strip at x 90..100 lies outside both clips left pushed, so it shows only if they are
  // dropped between overlays.
  TestOverlay after(1, [](RenderDevice& d) { d.FillRect({90, 0, 10, 50}, {1, 1, 1, 1}); });
  render->AddOverlay(&clipped);
  render->AddOverlay(&after);
  Frame f = Capture(*render);
  EXPECT_TRUE(Near(f.At(50, 20), {128, 0, 128}));
  EXPECT_TRUE(Near(f.At(20, 20), {0, 0, 128}));
  EXPECT_TRUE(Near(f.At(5, 5), kBlack));
  EXPECT_TRUE(Near(f.At(80, 20), kBlack));
  EXPECT_TRUE(Near(f.At(50, 45), kBlack));
  // The next overlay starts unclipped.
  EXPECT_TRUE(Near(f.At(95, 5), kWhite));
  render->RemoveOverlay(&clipped);
  render->RemoveOverlay(&after);
}

// On a 100 x 50 output, then inside the clip 40..70 x 10..40.
TEST_F(DeviceDrawing, ShowsWhatMeetsTheOutputAndTheClip) {
  struct Case {
    Rect r;
    bool screen, clipped;
  };
  // Edges are half open: a box ending at x = 1 shows one column, while one starting at x = 100, or
  // at 70 under the clip, only touches the edge and does not show.
  const Case cases[] = {
      {{10, 10, 20, 20}, true, false},   {{45, 15, 5, 5}, true, true},      {{-30, 10, 20, 20}, false, false},
      {{-30, 10, 31, 20}, true, false},  {{100, 10, 20, 20}, false, false}, {{10, 50, 20, 20}, false, false},
      {{10, -20, 20, 20}, false, false}, {{0, 0, 100, 50}, true, true},     {{69, 39, 10, 10}, true, true},
      {{70, 20, 10, 10}, true, false},
  };
  RenderDevice& d = render->Device();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.r.x) + "," + std::to_string(c.r.y));
    EXPECT_EQ(d.Shows(c.r), c.screen);
    d.PushClip({40, 10, 30, 30});
    EXPECT_EQ(d.Shows(c.r), c.clipped);
    d.PopClip();
  }
}

TEST_F(DeviceDrawing, TexturesFromPixelsDrawWholeTurnedAndInRegions) {
  // 4 x 2 pixels: top row red red green green, bottom row blue blue white white.
  const uint8_t px[] = {255, 0, 0,   255, 255, 0, 0,   255, 0,   255, 0,   255, 0,   255, 0,   255,
                        0,   0, 255, 255, 0,   0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  std::shared_ptr<Texture> tex;
  Frame f = Draw(0, [&](RenderDevice& d) {
    // The pitch is 16 bytes, 4 pixels of 4 bytes. Drawn at 40 x 20, each pixel becomes a 10 x 10
    // block, and the samples sit mid-block, clear of filtering at the borders.
    tex = d.CreateTexture(4, 2, px, 16);
    ASSERT_NE(tex, nullptr);
    d.DrawTexture(*tex, {0, 0, 40, 20}, 0, {}, false, false, Color::White());
    d.DrawTexture(*tex, {50, 0, 40, 20}, 0, {}, true, false, {1, 1, 1, 1});
    d.DrawTextureRegion(*tex, {2, 0, 2, 2}, {0, 30, 20, 20}, Color::White());
    // Half a turn about the centre of its box.
    d.DrawTexture(*tex, {50, 30, 40, 20}, 180, {20, 10}, false, false, Color::White());
  });
  EXPECT_EQ(tex->Width(), 4);
  EXPECT_EQ(tex->Height(), 2);
  EXPECT_TRUE(Near(f.At(5, 5), kRed));
  EXPECT_TRUE(Near(f.At(35, 5), kGreen));
  EXPECT_TRUE(Near(f.At(5, 15), kBlue));
  EXPECT_TRUE(Near(f.At(55, 5), kGreen));  // mirrored
  EXPECT_TRUE(Near(f.At(85, 15), kBlue));
  EXPECT_TRUE(Near(f.At(5, 35), kGreen));  // region: the right half
  EXPECT_TRUE(Near(f.At(15, 45), kWhite));
  EXPECT_TRUE(Near(f.At(55, 35), kWhite));  // turned
  EXPECT_TRUE(Near(f.At(85, 45), kRed));
  EXPECT_EQ(render->Device().CreateTexture(0, 2, px, 16), nullptr);
}

TEST(RenderSystemInstall, IsFoundThroughTheRuntimeAndKeepsTheScreenSize) {
  Runtime rt;
  RenderSystem* rs = RenderSystem::Install(rt, {.headless = true, .width = 321, .height = 123});
  EXPECT_EQ(rt.GetSystem<RenderSystem>(), rs);
  EXPECT_EQ(Screen::Width(), 321);
  EXPECT_EQ(Screen::Height(), 123);
  EXPECT_EQ(rs->RendererName(), "software");
  EXPECT_FALSE(rs->VSyncActive());
  // A frame runs the render hook without a scene having anything to draw.
  rt.RegisterScene("Empty", nullptr);
  rt.LoadScene("Empty");
  rt.Frame(1.0f / 60.0f);
  // Screen is reached through static calls rather than through rt, so 321 x 123 could carry over
  // into tests run later in the same process.
  Screen::Set(1280, 720);
}

}  // namespace
