/*
 * Checks that a frame whose drawing is the same as the one on show is not presented again, and
 * that a change in what is drawn brings a new one. The fixture's overlay hook draws from a plain
 * record of values; a test edits that record between frames, and Shown runs a frame and tells
 * whether it was presented.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace eng;
using namespace rendertest;

namespace {

std::shared_ptr<Texture> Flat(RenderDevice& d, Uint8 r, Uint8 g, Uint8 b) {
  std::vector<uint8_t> px(4 * 4 * 4);
  for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
  // 16 is the length of a row in bytes: 4 pixels of 4 bytes.
  return d.CreateTexture(4, 4, px.data(), 16);
}

// What one frame draws: a fill, a clip and a texture, each open to change.
struct Scene {
  Rect fill{0, 0, 10, 10};
  Color colour{1, 0, 0, 1};
  Rect clip{0, 0, 40, 20};
  Rect at{20, 0, 8, 8};
  float angle = 0;
  std::shared_ptr<Texture> texture;
};

class UnchangedFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    render = RenderSystem::Install(rt, {.headless = true, .width = 40, .height = 20, .drawEveryFrame = true});
    rt.RegisterScene("Empty", nullptr);
    rt.LoadScene("Empty");
    scene.texture = Flat(render->Device(), 0, 0, 255);
    render->AddOverlay(&hook);
  }
  // The renderer was given the hook's address, and the hook, declared last, is destroyed before
  // the runtime, so it has to be taken off first.
  void TearDown() override { render->RemoveOverlay(&hook); }
  bool Shown() {
    rt.Frame(1.0f / 60);
    return render->Presented();
  }

  Runtime rt;
  RenderSystem* render = nullptr;
  Scene scene;
  // Reads the record each time it draws, so an edit shows in the next frame. The clip is pushed
  // after the fill and so bounds only the picture.
  DrawHook hook{[this](RenderDevice& d) {
    d.FillRect(scene.fill, scene.colour);
    d.PushClip(scene.clip);
    if (scene.texture) d.DrawTexture(*scene.texture, scene.at, scene.angle, {4, 4}, false, false, Color::White());
    d.PopClip();
  }};
};

TEST_F(UnchangedFrames, AFrameLikeTheOneShownIsNotDrawnAndAnyChangeIs) {
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(Shown());
  struct Change {
    const char* what;
    std::function<void(Scene&, RenderDevice&)> apply;
  };
  // The changes pile up, each made on top of those before it. The narrower clip still ends at x =
  // 30, beyond the picture's right edge at 28: it must count although no pixel differs.
  const Change changes[] = {
      {"a fill moved by a pixel", [](Scene& s, RenderDevice&) { s.fill.x += 1; }},
      {"a fill's colour", [](Scene& s, RenderDevice&) { s.colour = {0, 1, 0, 1}; }},
      {"a fill's alpha", [](Scene& s, RenderDevice&) { s.colour.a = 0.5f; }},
      {"the clip", [](Scene& s, RenderDevice&) { s.clip.width = 30; }},
      {"a picture moved", [](Scene& s, RenderDevice&) { s.at.y += 0.5f; }},
      {"a picture turned", [](Scene& s, RenderDevice&) { s.angle = 90; }},
      // A new picture may well get the old one's address: it must still count as new.
      {"a picture replaced by one of the same size",
       [](Scene& s, RenderDevice& d) {
         // Let go of before the new one is made, so that its memory is free to be used again.
         s.texture.reset();
         s.texture = Flat(d, 0, 255, 0);
       }},
      {"a picture gone", [](Scene& s, RenderDevice&) { s.texture.reset(); }},
  };
  for (const Change& c : changes) {
    c.apply(scene, render->Device());
    EXPECT_TRUE(Shown()) << c.what;
    EXPECT_FALSE(Shown()) << c.what << ", the frame after";
  }
  const long shown = render->FramesPresented();
  const long still = render->FramesUnchanged();
  // The first frame and the 8 changes make 9 shown; the two repeats at the start and one after
  // each change make 10 unchanged.
  EXPECT_EQ(shown, 1 + static_cast<long>(std::size(changes)));
  EXPECT_EQ(still, 2 + static_cast<long>(std::size(changes)));
}

TEST_F(UnchangedFrames, ScreenshotsAreDrawnEvenWhenNothingChanged) {
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(Shown());
  Frame f = Capture(*render);
  EXPECT_TRUE(Near(f.At(5, 5), kRed));
  EXPECT_TRUE(Near(f.At(24, 4), kBlue));
}

// A picture let go of after it was drawn, in the same frame (a label that
// makes a new texture, a cache evicting): the frame still shows it.
TEST_F(UnchangedFrames, APictureLetGoOfAfterItWasDrawnStillShowsInThatFrame) {
  render->RemoveOverlay(&hook);
  std::shared_ptr<Texture> once = Flat(render->Device(), 0, 255, 0);
  DrawHook drop{[&](RenderDevice& d) {
    // The picture is gone after the first call, so a further call draws nothing.
    if (!once) return;
    d.DrawTexture(*once, {0, 0, 40, 20}, 0, {}, false, false, Color::White());
    once.reset();
  }};
  render->AddOverlay(&drop);
  Frame f = Capture(*render);
  // The hook is local to this test and must be off the renderer before it goes out of scope.
  render->RemoveOverlay(&drop);
  EXPECT_FALSE(once);
  EXPECT_TRUE(Near(f.At(20, 10), kGreen));
}

}  // namespace
