#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace eng;
using namespace rendertest;

namespace {

// A picture whose every pixel differs from its neighbours and whose alpha
// varies, so a draw off by a pixel or sampled differently shows.
std::shared_ptr<Texture> Patterned(RenderDevice& d, int w, int h, int seed) {
  std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
      p[0] = static_cast<uint8_t>(x * 37 + seed * 11);
      p[1] = static_cast<uint8_t>(y * 53 + seed * 7);
      p[2] = static_cast<uint8_t>((x ^ y) * 29);
      p[3] = (x + y + seed) % 5 == 0 ? 0 : ((x * y) % 3 == 0 ? 128 : 255);
    }
  }
  return d.CreateTexture(w, h, px.data(), w * 4);
}

// One thing a frame draws.
struct Thing {
  enum Kind { Fill, Picture, Region } kind = Fill;
  Rect at;
  float angle = 0;
  bool flipX = false, flipY = false;
  Color color = Color::White();
  int texture = 0;
  Rect src;
  int clip = -1;  // which of the clips it is drawn under, -1 none
};

constexpr int kW = 160, kH = 120;

// The large picture, opaque in places, under everything.
Thing Backdrop() {
  Thing t;
  t.kind = Thing::Picture;
  t.at = {0, 0, kW, kH};
  t.texture = 4;
  return t;
}

class ChangedAreas : public ::testing::Test {
 protected:
  void SetUp() override {
    render = RenderSystem::Install(rt, {.headless = true, .width = kW, .height = kH, .drawEveryFrame = true});
    rt.RegisterScene("Empty", nullptr);
    rt.LoadScene("Empty");
    const int sizes[][2] = {{7, 5}, {16, 16}, {23, 11}, {40, 30}, {kW, kH}};
    for (int i = 0; i < 5; ++i) textures.push_back(Patterned(render->Device(), sizes[i][0], sizes[i][1], i));
    render->AddOverlay(&hook);
  }
  void TearDown() override { render->RemoveOverlay(&hook); }

  // The frame drawn in part, as it is in the output, against the same
  // frame drawn whole.
  ::testing::AssertionResult SameAsWhole() {
    Frame inPart;
    if (!render->ReadOutput(inPart.rgba, inPart.width, inPart.height))
      return ::testing::AssertionFailure() << "no output";
    const Frame whole = Capture(*render);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const size_t i = static_cast<size_t>((y * kW + x) * 4);
        for (int c = 0; c < 4; ++c)
          if (inPart.rgba[i + c] != whole.rgba[i + c])
            return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") differs";
      }
    return ::testing::AssertionSuccess();
  }

  Thing RandomThing(std::mt19937& rng) {
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    Thing t;
    t.kind = static_cast<Thing::Kind>(pick(3));
    t.texture = pick(4);
    const Texture& tex = *textures[static_cast<size_t>(t.texture)];
    const float w = static_cast<float>(tex.Width()), h = static_cast<float>(tex.Height());
    t.at = {uni(-20, kW), uni(-20, kH), w, h};
    switch (pick(4)) {
      case 0:  // on whole pixels
        t.at.x = std::floor(t.at.x), t.at.y = std::floor(t.at.y);
        break;
      case 1:  // a fraction of a pixel larger
        t.at.width += uni(0, 0.99f), t.at.height += uni(0, 0.99f);
        break;
      case 2:  // scaled
        t.at.width = uni(3, 60), t.at.height = uni(3, 60);
        break;
      default:  // between pixels
        break;
    }
    if (t.kind == Thing::Picture && pick(3) == 0) t.angle = uni(-180, 180);
    if (t.kind == Thing::Picture && pick(4) == 0) t.flipX = true;
    if (t.kind == Thing::Picture && pick(4) == 0) t.flipY = true;
    if (t.kind == Thing::Region) {
      t.src = {static_cast<float>(pick(3)), static_cast<float>(pick(2)), std::floor(w / 2), std::floor(h / 2) + 1};
      if (pick(2) == 0) t.at.width = t.src.width, t.at.height = t.src.height;
    }
    t.color = pick(2) == 0 ? Color::White() : Color{uni(0, 1), uni(0, 1), uni(0, 1), pick(2) ? 1.0f : uni(0.2f, 1)};
    t.clip = pick(3) - 1;
    return t;
  }

  void Change(std::mt19937& rng) {
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    switch (pick(7)) {
      case 0:
        things.push_back(RandomThing(rng));
        break;
      case 1:
        if (!things.empty()) things.erase(things.begin() + pick(static_cast<int>(things.size())));
        break;
      case 2:
        if (!things.empty()) things[static_cast<size_t>(pick(static_cast<int>(things.size())))].at.x += 1.5f;
        break;
      case 3:
        if (!things.empty()) things[static_cast<size_t>(pick(static_cast<int>(things.size())))].angle += 7;
        break;
      case 4:
        if (!things.empty()) things[static_cast<size_t>(pick(static_cast<int>(things.size())))] = RandomThing(rng);
        break;
      case 5:
        clips[static_cast<size_t>(pick(2))].x += 3;
        break;
      default:
        if (pick(6) == 0) background = {0.2f, 0.5f, static_cast<float>(pick(10)) / 10.0f, 1};
        break;
    }
  }

  Runtime rt;
  RenderSystem* render = nullptr;
  std::vector<std::shared_ptr<Texture>> textures;
  std::vector<Thing> things;
  Rect clips[2] = {{10, 10, 80, 60}, {50.5f, 30, 200, 40}};
  Color background{0.1f, 0.2f, 0.3f, 1};
  DrawHook hook{[this](RenderDevice& d) {
    d.Clear(background);
    for (const Thing& t : things) {
      if (t.clip >= 0) d.PushClip(clips[t.clip]);
      const Texture& tex = *textures[static_cast<size_t>(t.texture)];
      switch (t.kind) {
        case Thing::Fill:
          d.FillRect(t.at, t.color);
          break;
        case Thing::Picture:
          d.DrawTexture(tex, t.at, t.angle, {t.at.width * 0.3f, t.at.height * 0.6f}, t.flipX, t.flipY, t.color);
          break;
        case Thing::Region:
          d.DrawTextureRegion(tex, t.src, t.at, t.color);
          break;
      }
      if (t.clip >= 0) d.PopClip();
    }
  }};
};

// Frames of random drawing changed a little at a time (things moved,
// turned, added, gone, clips moved, the background's colour): drawn only
// where they changed, they come out exactly as drawn whole.
TEST_F(ChangedAreas, FramesDrawnInPartMatchTheWholeFrame) {
  std::mt19937 rng(20261223);
  for (int i = 0; i < 25; ++i) things.push_back(RandomThing(rng));
  things.insert(things.begin(), Backdrop());
  rt.Frame(1.0f / 60);
  int checks = 0;
  for (int round = 0; round < 120; ++round) {
    const int frames = 1 + round % 5;
    for (int f = 0; f < frames; ++f) {
      for (int n = round % 3; n >= 0; --n) Change(rng);
      rt.Frame(1.0f / 60);
    }
    ASSERT_TRUE(SameAsWhole()) << "round " << round;
    rt.Frame(1.0f / 60);  // drawn whole after the capture
    ++checks;
  }
  EXPECT_EQ(checks, 120);
  // Most of those frames were drawn in part, not all whole.
  EXPECT_GT(render->FramesDrawnInPart(), render->FramesPresented() / 2);
}

TEST_F(ChangedAreas, AFrameThatChangesLittleDrawsLittleAndOneThatChangesMuchDrawsAll) {
  things.push_back(Backdrop());
  Thing square;
  square.at = {10, 10, 8, 8};
  square.color = {1, 0, 0, 1};
  things.push_back(square);
  rt.Frame(1.0f / 60);
  const long partBefore = render->FramesDrawnInPart();
  things[1].at.x += 4;
  rt.Frame(1.0f / 60);
  EXPECT_EQ(render->FramesDrawnInPart(), partBefore + 1) << "a small fill moved";
  EXPECT_TRUE(SameAsWhole());
  rt.Frame(1.0f / 60);
  // The background picture replaced: everything changed.
  const long presented = render->FramesPresented();
  const long part = render->FramesDrawnInPart();
  things[0].texture = 3;
  rt.Frame(1.0f / 60);
  EXPECT_EQ(render->FramesPresented(), presented + 1);
  EXPECT_EQ(render->FramesDrawnInPart(), part) << "drawn whole";
  EXPECT_TRUE(SameAsWhole());
}

// A veil fading in over a still scene changes the whole output, and a
// panel above it grows: frames drawn whole and frames drawn in part come
// out as drawn whole.
TEST_F(ChangedAreas, AVeilFadingInOverAStillSceneComesOutAsDrawnWhole) {
  std::mt19937 rng(7);
  things.push_back(Backdrop());
  for (int i = 0; i < 20; ++i) things.push_back(RandomThing(rng));
  Thing veil;
  veil.at = {0, 0, kW, kH};
  veil.color = {0.05f, 0.04f, 0.09f, 0.1f};
  things.push_back(veil);
  Thing panel = RandomThing(rng);
  panel.clip = -1;
  things.push_back(panel);
  rt.Frame(1.0f / 60);
  // The veil steps every other frame; the panel grows every frame, so the
  // frames between are drawn in part.
  for (int f = 0; f < 36; ++f) {
    if (f % 2 == 0) things[things.size() - 2].color.a += 0.03f;
    things.back().at.width += 1;
    things.back().at.x -= 0.5f;
    rt.Frame(1.0f / 60);
    if (f % 9 == 8) {
      ASSERT_TRUE(SameAsWhole()) << "frame " << f;
    }
  }
  EXPECT_GE(render->FramesDrawnInPart(), 12);
  // The scene under the veil changes: drawn in part, then whole, the frames
  // are still right.
  things.back().at.width += 1;
  rt.Frame(1.0f / 60);
  const long inPart = render->FramesDrawnInPart();
  things[3].at.y += 2;
  things.back().at.width += 1;
  rt.Frame(1.0f / 60);
  EXPECT_EQ(render->FramesDrawnInPart(), inPart + 1);
  EXPECT_TRUE(SameAsWhole());
  things[3].at.y += 2;
  things[things.size() - 2].color.a += 0.03f;
  rt.Frame(1.0f / 60);
  things[things.size() - 2].color.a += 0.03f;
  rt.Frame(1.0f / 60);
  EXPECT_TRUE(SameAsWhole());
}

// A veil and a panel appearing over a still scene (a dialog opening over a
// level) are drawn alone over the output, which holds the scene: the frame
// comes out as drawn whole. Not when the scene changes in the same frame, or
// when the veil is not drawn last (something is drawn over it that was
// under it before).
TEST_F(ChangedAreas, WhatAFrameAddsOverTheFrameShownIsAllThatIsDrawn) {
  struct Case {
    const char* what;
    bool sceneMoves;
    bool veilUnderLast;
    bool drawnOver;
  };
  const Case cases[] = {
      {"over a still scene", false, false, true},
      {"the scene moving too", true, false, false},
      {"slid under the last thing", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::mt19937 rng(23);
    things.clear();
    things.push_back(Backdrop());
    for (int i = 0; i < 15; ++i) things.push_back(RandomThing(rng));
    rt.Frame(1.0f / 60);
    rt.Frame(1.0f / 60);
    ASSERT_TRUE(SameAsWhole());
    rt.Frame(1.0f / 60);  // drawn whole after the check's own drawing
    const long over = render->Device().GetStats().drawnOver;
    Thing veil;
    veil.at = {0, 0, kW, kH};
    veil.color = {0.05f, 0.04f, 0.09f, 0.4f};
    Thing panel = RandomThing(rng);
    panel.clip = -1;
    if (c.veilUnderLast) {
      things.insert(things.end() - 1, veil);
    } else {
      things.push_back(veil);
      things.push_back(panel);
    }
    if (c.sceneMoves) things[3].at.x += 1;
    rt.Frame(1.0f / 60);
    EXPECT_EQ(render->Device().GetStats().drawnOver - over, c.drawnOver ? 1 : 0);
    EXPECT_TRUE(SameAsWhole());
    // The veil darkens: the next frames are not the last one with more over it.
    for (int f = 0; f < 2; ++f) {
      for (Thing& t : things)
        if (t.kind == Thing::Fill && t.at.width == kW) t.color.a += 0.1f;
      rt.Frame(1.0f / 60);
    }
    EXPECT_EQ(render->Device().GetStats().drawnOver - over, c.drawnOver ? 1 : 0);
    EXPECT_TRUE(SameAsWhole());
  }
}

}  // namespace
