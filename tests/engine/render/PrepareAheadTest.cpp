// A new scene's pictures prepared on worker threads: the scene is kept off
// the screen until they are there, and is then the very picture that drawing
// them at once gives.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace eng;
using namespace rendertest;

namespace {

constexpr int kW = 160, kH = 100;

// Grows by a tenth every frame: a size never seen before, each frame (the
// renderer's size steps are finer).
class Grow : public Component {
 public:
  void Update() override {
    const float s = transform()->LocalScale().x * 1.1f;
    transform()->SetLocalScale({s, s, 1});
  }
};

// A camera and pictures drawn as the game draws them: plain, scaled,
// mirrored, turned, tinted.
void BuildPictures(Scene& scene, bool growing) {
  GameObject* cam = scene.CreateObject("Camera");
  cam->tag = Camera::MainCameraTag;
  cam->transform().SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->SetOrthographicSize(2.5f);
  camera->SetBackgroundColor({0, 0, 0, 1});
  struct Placed {
    const char* sprite;
    Vector3 at;
    float scale, angle;
    bool mirror;
    Color tint;
  };
  const Placed placed[] = {
      // Behind the rest, larger than the screen: it goes up in bands.
      {"test/quad", {-1.0f, 0, 5}, 13.0f, 0, false, {0.5f, 0.5f, 0.5f, 1}},
      {"test/quad", {-2.5f, 1.2f, 0}, 1.0f, 0, false, Color::White()},
      {"test/halves", {0.5f, 1.2f, 0}, 0.8f, 0, true, Color::White()},
      {"test/quad", {-2.4f, -1.2f, 0}, 1.3f, 30, false, Color::White()},
      {"test/white", {0.3f, -1.2f, 0}, 0.7f, 0, false, {0.2f, 0.6f, 1, 1}},
      {"test/green", {2.4f, -1.0f, 0}, 0.5f, 0, false, Color::White()},
  };
  for (const Placed& p : placed) {
    GameObject* o = scene.CreateObject(p.sprite);
    o->transform().SetPosition(p.at);
    o->transform().SetLocalScale({p.mirror ? -p.scale : p.scale, p.scale, 1});
    o->transform().SetEulerAngles({0, 0, p.angle});
    o->AddComponent<SpriteRenderer>(p.sprite)->SetColor(p.tint);
  }
  if (growing) scene.CreateObject("Grower")->AddComponent<Grow>()->gameObject()->AddComponent<SpriteRenderer>("test/red");
}

struct Rig {
  explicit Rig(bool ahead, bool growing = false) {
    render = RenderSystem::Install(
        rt, {.headless = true, .width = kW, .height = kH, .drawEveryFrame = true, .prepareAhead = ahead});
    rt.RegisterScene("Pictures", [growing](Scene& s) { BuildPictures(s, growing); });
    rt.LoadScene("Pictures");
  }
  // Frames until the scene is on screen (the workers are given time, not
  // timed); how many ran.
  int FramesUntilShown(int most) {
    for (int i = 1; i <= most; ++i) {
      rt.Frame(1.0f / 60);
      if (render->Presented()) return i;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return -1;
  }
  Runtime rt;
  RenderSystem* render = nullptr;
};

void ExpectSamePicture(const Frame& a, const Frame& b) {
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  int differing = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) differing += a.rgba[i] != b.rgba[i];
  EXPECT_EQ(differing, 0) << "bytes that differ from the picture drawn at once";
}

Frame DrawnAtOnce() {
  Rig rig(false);
  rig.rt.Frame(1.0f / 60);
  EXPECT_TRUE(rig.render->Presented());
  return Capture(*rig.render);
}

TEST(PrepareAhead, ANewSceneIsHeldUntilItsPicturesAreThereThenShownAsDrawnAtOnce) {
  TempAssets assets;
  assets.WriteStandardSprites();
  const Frame reference = DrawnAtOnce();

  Rig rig(true);
  rig.rt.Frame(1.0f / 60);
  EXPECT_FALSE(rig.render->Presented()) << "the first frame asks for pictures no one has made yet";
  EXPECT_TRUE(rig.render->Holding());
  EXPECT_GT(rig.render->Device().Missing(), 0);
  const int frames = rig.FramesUntilShown(500);
  ASSERT_GT(frames, 0) << "the scene was never shown";
  EXPECT_FALSE(rig.render->Holding());
  EXPECT_EQ(rig.render->FramesHeld(), frames) << "every frame before it was held";
  EXPECT_FALSE(rig.render->Device().PrepareAhead()) << "once shown, the scene draws at once again";
  // Six placements, each picture at its own size, turn or tint: each made
  // once, by the workers.
  EXPECT_EQ(rig.render->Device().GetStats().preparedAhead, 6);
  EXPECT_EQ(rig.render->Device().GetStats().rasterized, 6);
  ExpectSamePicture(Capture(*rig.render), reference);
}

TEST(PrepareAhead, AScreenshotWhileHeldIsWhole) {
  TempAssets assets;
  assets.WriteStandardSprites();
  const Frame reference = DrawnAtOnce();
  Rig rig(true);
  rig.rt.Frame(1.0f / 60);
  ASSERT_TRUE(rig.render->Holding());
  ExpectSamePicture(Capture(*rig.render), reference);
  EXPECT_TRUE(rig.render->Device().PrepareAhead()) << "a screenshot leaves the scene's preparation as it was";
}

TEST(PrepareAhead, ASceneThatNeverHoldsStillIsShownAfterTheMostFramesHeld) {
  TempAssets assets;
  assets.WriteStandardSprites();
  Rig rig(true, /*growing=*/true);
  const int frames = rig.FramesUntilShown(RenderSystem::kMostFramesHeld + 5);
  EXPECT_EQ(frames, RenderSystem::kMostFramesHeld + 1);
  EXPECT_EQ(rig.render->FramesHeld(), RenderSystem::kMostFramesHeld);
}

// Workers short of time (every one busy with something else): the scene
// asks for nothing new after its first frame, so it is held past
// kMostFramesHeld instead of being drawn with its pictures made a second
// time on the frame thread; once the workers get to them it is shown.
TEST(PrepareAhead, ASceneWaitingOnlyForBusyWorkersIsHeldOnAndMakesNothingTwice) {
  TempAssets assets;
  assets.WriteStandardSprites();
  const Frame reference = DrawnAtOnce();
  Rig rig(true);
  BusyWorkers busy(rig.render->Device());
  for (int i = 0; i < RenderSystem::kMostFramesHeld + 10; ++i) rig.rt.Frame(1.0f / 60);
  EXPECT_TRUE(rig.render->Holding());
  EXPECT_EQ(rig.render->FramesHeld(), RenderSystem::kMostFramesHeld + 10);
  EXPECT_EQ(rig.render->Device().GetStats().rasterized, 0) << "nothing made on the frame thread meanwhile";
  busy.Release();
  ASSERT_GT(rig.FramesUntilShown(RenderSystem::kMostFramesWaiting), 0);
  EXPECT_EQ(rig.render->Device().GetStats().rasterized, 6) << "each picture made once";
  EXPECT_EQ(rig.render->Device().GetStats().preparedAhead, 6);
  ExpectSamePicture(Capture(*rig.render), reference);
}

// A picture an animation shows later (here a second after the scene
// starts) is made by the workers with the scene's own, so the frame that
// shows it makes nothing; the scene waits for none of them.
TEST(PrepareAhead, TheSpritesAnAnimationMayShowAreMadeWithTheScene) {
  TempAssets assets;
  assets.WriteStandardSprites();
  Runtime rt;
  RenderSystem* render = RenderSystem::Install(
      rt, {.headless = true, .width = kW, .height = kH, .drawEveryFrame = true, .prepareAhead = true});
  AnimatorSystem::Install(rt);
  rt.RegisterScene("Runner", [](Scene& scene) {
    GameObject* cam = scene.CreateObject("Camera");
    cam->tag = Camera::MainCameraTag;
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(2.5f);
    GameObject* o = scene.CreateObject("Runner");
    o->AddComponent<SpriteRenderer>("test/red");
    auto clip = AnimationClip::Create("Run", 3.0f, true);
    clip->SpriteFrames("", {"test/red", "test/green", "test/halves"}, 1.0f);
    auto* a = o->AddComponent<Animator>();
    a->AddState("Run", clip);
  });
  rt.LoadScene("Runner");
  int frames = 0;
  while (!render->Presented() && frames < 500) {
    rt.Frame(1.0f / 60);
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(render->Presented());
  ASSERT_LT(frames, 60) << "shown before the animation moves on";
  RenderDevice& device = render->Device();
  for (int i = 0; device.Preparing() && i < 500; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    device.TakePrepared(1);
  }
  EXPECT_EQ(device.GetStats().preparedAhead, 3) << "red, and the green and the halves to come";
  const long made = device.GetStats().rasterized;
  // Through the green second and into the halves' (twice as wide: its own size).
  for (int i = frames; i < 150; ++i) rt.Frame(1.0f / 60);
  EXPECT_EQ(device.GetStats().rasterized, made) << "no picture made when the animation showed it";
  const Frame f = Capture(*render);
  EXPECT_TRUE(Near(f.At(kW / 2 - 10, kH / 2), {0, 0, 255})) << "the halves are shown, blue on the left";
  EXPECT_TRUE(Near(f.At(kW / 2 + 10, kH / 2), kGreen));
}

TEST(PrepareAhead, PicturesNewToAShownSceneAreDrawnInTheirFirstFrame) {
  TempAssets assets;
  assets.WriteStandardSprites();
  Rig rig(true);
  ASSERT_GT(rig.FramesUntilShown(500), 0);
  GameObject* late = rig.rt.ActiveScene().CreateObject("Late");
  late->transform().SetPosition({2.4f, 1.5f, -1});
  late->AddComponent<SpriteRenderer>("test/red");
  rig.rt.Frame(1.0f / 60);
  EXPECT_TRUE(rig.render->Presented());
  EXPECT_FALSE(rig.render->Holding());
  const Frame f = Capture(*rig.render);
  // 2.4 units right of centre at 20 pixels a unit, 1.5 up.
  EXPECT_TRUE(Near(f.At(kW / 2 + 48, kH / 2 - 30), kRed));
  // The scene loaded again finds its pictures made: nothing to hold it for.
  const long held = rig.render->FramesHeld();
  rig.rt.LoadScene("Pictures");
  rig.rt.Frame(1.0f / 60);
  EXPECT_TRUE(rig.render->Presented());
  EXPECT_EQ(rig.render->FramesHeld(), held);
}

// However short the time given, each call moves a picture on (a large one a
// band of rows), and the picture made in pieces is the one made at once.
TEST(PrepareAhead, PicturesAreTakenStepByStepInNoTimeAndComeOutTheSame) {
  TempAssets assets;
  assets.WriteStandardSprites();
  Runtime rt;
  RenderSystem* render = RenderSystem::Install(rt, {.headless = true, .width = kW, .height = kH});
  RenderDevice& device = render->Device();
  const auto atOnce = device.Picture("test/quad", 200, 330);
  ASSERT_NE(atOnce, nullptr);
  device.ClearPictureCache();
  device.SetPrepareAhead(true);
  EXPECT_EQ(device.Picture("test/quad", 200, 330), nullptr);
  EXPECT_EQ(device.Picture("test/quad", 200, 330), nullptr) << "asked twice, made once";
  EXPECT_TRUE(device.Preparing());
  int calls = 0;
  while (device.Preparing() && calls < 100000) {
    device.TakePrepared(0);
    ++calls;
    if (device.Preparing()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_FALSE(device.Preparing());
  EXPECT_EQ(device.GetStats().preparedAhead, 1);
  const auto inBands = device.Picture("test/quad", 200, 330);
  ASSERT_NE(inBands, nullptr);
  EXPECT_EQ(inBands->Width(), 200);
  EXPECT_EQ(inBands->Height(), 330);
  EXPECT_EQ(inBands->Opaque(), atOnce->Opaque());
  // Both drawn side by side on a frame of their size, read back, compared.
  device.SetPrepareAhead(false);
  render->SetOffscreenSize(400, 330);
  auto read = [&](const Texture& t) {
    device.BeginFrame();
    device.Clear(Color::Black());
    device.DrawTexture(t, {0, 0, 200, 330}, 0, {}, false, false, Color::White());
    std::vector<uint8_t> px(200u * 330u * 4u);
    SDL_Rect r{0, 0, 200, 330};
    EXPECT_EQ(SDL_RenderReadPixels(device.Renderer(), &r, SDL_PIXELFORMAT_RGBA32, px.data(), 200 * 4), 0);
    return px;
  };
  EXPECT_EQ(read(*inBands), read(*atOnce));
  // Waited for (a screenshot, the cache emptied), a large picture is made whole in one call.
  device.ClearPictureCache();
  device.SetPrepareAhead(true);
  EXPECT_EQ(device.Picture("test/quad", 200, 330), nullptr);
  device.FinishPreparing();
  EXPECT_FALSE(device.Preparing());
  device.SetPrepareAhead(false);
  const auto waited = device.Picture("test/quad", 200, 330);
  ASSERT_NE(waited, nullptr);
  EXPECT_EQ(device.GetStats().preparedAhead, 2);
  EXPECT_EQ(read(*waited), read(*atOnce));
}

// The frame that asks for large pictures makes none of their textures (a
// texture is allocated and zeroed when made, and a scene's build frame asks
// for all of its large pictures): the next calls to take what is prepared
// hand them to the workers, the first at once and more while they are small
// together; small pictures go to the workers when asked for.
TEST(PrepareAhead, LargePicturesStartAfterTheFrameThatAsksForThem) {
  TempAssets assets;
  assets.WriteStandardSprites();
  Runtime rt;
  RenderSystem* render = RenderSystem::Install(rt, {.headless = true, .width = kW, .height = kH});
  RenderDevice& device = render->Device();
  device.SetPrepareAhead(true);
  EXPECT_EQ(device.Picture("test/quad", 1500, 1000), nullptr);
  EXPECT_EQ(device.Picture("test/quad", 1400, 900), nullptr);
  EXPECT_EQ(device.Picture("test/quad", 600, 600), nullptr);
  EXPECT_EQ(device.Picture("test/quad", 600, 500), nullptr);
  EXPECT_EQ(device.Picture("test/quad", 40, 40), nullptr);
  EXPECT_EQ(device.GetStats().startedLater, 0);
  EXPECT_EQ(device.Posted(), 1) << "the small one at once";
  device.TakePrepared(0);
  EXPECT_EQ(device.GetStats().startedLater, 1) << "one large texture a call";
  device.TakePrepared(0);
  EXPECT_EQ(device.GetStats().startedLater, 2) << "the next large one alone";
  device.TakePrepared(0);
  EXPECT_EQ(device.GetStats().startedLater, 4) << "then the rest, small enough together";
  device.FinishPreparing();
  EXPECT_FALSE(device.Preparing());
  device.SetPrepareAhead(false);
  for (auto [w, h] : {std::pair{1500, 1000}, {1400, 900}, {600, 600}, {600, 500}, {40, 40}}) {
    const auto made = device.Picture("test/quad", w, h);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Width(), w);
  }
  EXPECT_EQ(device.GetStats().preparedAhead, 5);
}

}  // namespace
