/*
 * Builds small scenes, runs a frame of each and compares single pixels of the captured picture
 * with the colours that the transforms, sprites and camera should give. The fixture's Run
 * registers a scene with a camera and the test's own objects, loads it and runs one frame; Capture
 * then hands back the pixels. Sample points lie a few pixels inside or outside the expected edges,
 * so blending along an edge cannot decide a result. Tests that go on changing a scene keep a
 * pointer to its sprite and run further frames themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace eng;
using namespace rendertest;

namespace {

// The same grey twice, once for the camera and once for the pixel checks: 0.2 x 255 = 51. Change
// both together.
constexpr Color kBackground{0.2f, 0.2f, 0.2f, 1.0f};
constexpr Rgb kBackgroundRgb{51, 51, 51};

// A 200 x 100 offscreen frame seen by a camera at the origin showing 5 world
// units of height: 20 pixels per unit, world (x, y) at pixel (100 + 20x, 50 - 20y).
class SpriteDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.WriteStandardSprites();
    render = RenderSystem::Install(rt, {.headless = true, .width = 200, .height = 100});
  }

  // Registers the scene under the same name on each call, so a test can call it once per case and
  // start from a new scene. The build function is copied into the registration, so a later
  // LoadScene of "T" builds again after this call has returned.
  void Run(const std::function<void(Scene&)>& build) {
    rt.RegisterScene("T", [build](Scene& s) {
      GameObject* cam = s.CreateObject("Main Camera");
      cam->tag = "MainCamera";
      cam->transform().SetPosition({0, 0, -10});
      Camera* c = cam->AddComponent<Camera>();
      // The size is half the height shown: 2.5 up and 2.5 down make 5 units over 100 pixels. Pixel
      // positions throughout these tests rest on the resulting 20 pixels per unit.
      c->SetOrthographicSize(2.5f);
      c->SetBackgroundColor(kBackground);
      // Runs after the camera is set up, so a test may find the camera and move it from its own
      // build function.
      build(s);
    });
    rt.LoadScene("T");
    rt.Frame(1.0f / 60.0f);
  }

  static SpriteRenderer* AddSprite(Scene& s, const std::string& path, Vector3 pos = {}) {
    GameObject* go = s.CreateObject(path);
    go->transform().SetPosition(pos);
    return go->AddComponent<SpriteRenderer>(path);
  }

  // Members are destroyed in reverse order, so the runtime goes before the assets its sprites were
  // loaded from.
  TempAssets assets;
  Runtime rt;
  RenderSystem* render = nullptr;
};

TEST_F(SpriteDrawing, SpriteLandsAtItsWorldPositionAtNaturalSize) {
  Run([](Scene& s) { AddSprite(s, "test/red", {1, 1, 0}); });
  Frame f = Capture(*render);
  ASSERT_EQ(f.width, 200);
  ASSERT_EQ(f.height, 100);
  // 1 x 1 unit centred on (1, 1): pixels x 110..130, y 20..40.
  EXPECT_TRUE(Near(f.At(120, 30), kRed));
  EXPECT_TRUE(Near(f.At(111, 21), kRed));
  EXPECT_TRUE(Near(f.At(128, 38), kRed));
  // Two pixels beyond the left edge at 110; a sprite drawn too large or shifted left would show
  // here.
  EXPECT_TRUE(Near(f.At(108, 30), kBackgroundRgb));
  EXPECT_TRUE(Near(f.At(132, 30), kBackgroundRgb));
  EXPECT_TRUE(Near(f.At(120, 42), kBackgroundRgb));
  EXPECT_TRUE(Near(f.At(5, 5), kBackgroundRgb));
}

// The four-colour square under every way of turning and mirroring it; the
// samples are the centres of its quadrants on screen.
struct OrientationCase {
  const char* name;
  Vector3 euler;
  Vector3 scale;
  bool flipX, flipY;
  Rgb topLeft, topRight, bottomLeft, bottomRight;
};

TEST_F(SpriteDrawing, TurnsAndMirrorsShowThePictureAsExpected) {
  // Read a row by following the corners. Unturned, the square is red, green over blue, white. A
  // quarter turn counter-clockwise takes the top right corner to the top left, so green comes
  // first, and red goes from the top left to the bottom left. With turns about both z and y, the z
  // turn is applied first and its result is then mirrored left to right.
  const OrientationCase cases[] = {
      {"identity", {0, 0, 0}, {1, 1, 1}, false, false, kRed, kGreen, kBlue, kWhite},
      {"negative x scale", {0, 0, 0}, {-1, 1, 1}, false, false, kGreen, kRed, kWhite, kBlue},
      {"180 about y", {0, 180, 0}, {1, 1, 1}, false, false, kGreen, kRed, kWhite, kBlue},
      {"flipX flag", {0, 0, 0}, {1, 1, 1}, true, false, kGreen, kRed, kWhite, kBlue},
      {"flipX flag and 180 about y cancel", {0, 180, 0}, {1, 1, 1}, true, false, kRed, kGreen, kBlue, kWhite},
      {"negative y scale", {0, 0, 0}, {1, -1, 1}, false, false, kBlue, kWhite, kRed, kGreen},
      {"flipY flag", {0, 0, 0}, {1, 1, 1}, false, true, kBlue, kWhite, kRed, kGreen},
      {"90 about z (counter-clockwise)", {0, 0, 90}, {1, 1, 1}, false, false, kGreen, kWhite, kRed, kBlue},
      {"270 about z", {0, 0, 270}, {1, 1, 1}, false, false, kBlue, kRed, kWhite, kGreen},
      {"180 about z", {0, 0, 180}, {1, 1, 1}, false, false, kWhite, kBlue, kGreen, kRed},
      {"90 about z then 180 about y", {0, 180, 90}, {1, 1, 1}, false, false, kWhite, kGreen, kBlue, kRed},
      {"both scales negative is a half turn", {0, 0, 0}, {-1, -1, 1}, false, false, kWhite, kBlue, kGreen, kRed},
  };
  for (const OrientationCase& c : cases) {
    SCOPED_TRACE(c.name);
    Run([&c](Scene& s) {
      SpriteRenderer* sr = AddSprite(s, "test/quad");
      sr->transform()->SetEulerAngles(c.euler);
      sr->transform()->SetLocalScale(c.scale);
      sr->SetFlipX(c.flipX);
      sr->SetFlipY(c.flipY);
    });
    Frame f = Capture(*render);
    // The square covers pixels 90..110 x 40..60.
    EXPECT_TRUE(Near(f.At(95, 45), c.topLeft));
    EXPECT_TRUE(Near(f.At(105, 45), c.topRight));
    EXPECT_TRUE(Near(f.At(95, 55), c.bottomLeft));
    EXPECT_TRUE(Near(f.At(105, 55), c.bottomRight));
  }
}

TEST_F(SpriteDrawing, ParentScaleAndTurnCarryToChildren) {
  Run([](Scene& s) {
    GameObject* parent = s.CreateObject("parent");
    parent->transform().SetPosition({-2, 0, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    parent->transform().SetEulerAngles({0, 180, 0});
    GameObject* child = s.CreateObject("child");
    // With false the child keeps its local values, so the parent's scale of 2 and its half turn
    // act on it in full; the 40 pixel width checked below depends on that.
    child->transform().SetParent(&parent->transform(), false);
    // Worked out: the local x of -1 is scaled by 2 to -2, turned about y to +2, and added to the
    // parent's -2, which gives 0.
    child->transform().SetLocalPosition({-1, 0, 0});  // mirrored parent: lands to the right, at x = 0
    child->AddComponent<SpriteRenderer>("test/quad");
  });
  Frame f = Capture(*render);
  // Two units wide at the origin (pixels 80..120 x 30..70), mirrored.
  EXPECT_TRUE(Near(f.At(90, 40), kGreen));
  EXPECT_TRUE(Near(f.At(110, 40), kRed));
  EXPECT_TRUE(Near(f.At(90, 60), kWhite));
  EXPECT_TRUE(Near(f.At(110, 60), kBlue));
  EXPECT_TRUE(Near(f.At(77, 50), kBackgroundRgb));
}

TEST_F(SpriteDrawing, PivotAndSizeOverridePlaceTheQuad) {
  Run([](Scene& s) {
    SpriteRenderer* barrel = AddSprite(s, "test/red", {0, 1, 0});
    // The pivot is given as fractions of the picture, here x = 0 and half way up. The 1 x 1 sprite
    // at (0, 1) therefore covers pixels 100..120 x 20..40 and not 90..110.
    barrel->SetSprite(Sprite::Load("test/red", {0.0f, 0.5f}));  // left edge on the position
    SpriteRenderer* wide = AddSprite(s, "test/green", {0, -1, 0});
    // The size is in world units and replaces the picture's natural 1 x 1, stretching it unevenly.
    wide->SetSize({3, 0.5f});
  });
  Frame f = Capture(*render);
  EXPECT_TRUE(Near(f.At(102, 30), kRed));
  EXPECT_TRUE(Near(f.At(118, 30), kRed));
  EXPECT_TRUE(Near(f.At(98, 30), kBackgroundRgb));
  // 3 x 0.5 units centred on (0, -1): pixels 70..130 x 65..75.
  EXPECT_TRUE(Near(f.At(72, 70), kGreen));
  EXPECT_TRUE(Near(f.At(128, 70), kGreen));
  EXPECT_TRUE(Near(f.At(100, 63), kBackgroundRgb));
  EXPECT_TRUE(Near(f.At(100, 77), kBackgroundRgb));
}

TEST_F(SpriteDrawing, TurnedPivotSwingsAboutThePivot) {
  Run([](Scene& s) {
    SpriteRenderer* barrel = AddSprite(s, "test/red", {0, 0, 0});
    barrel->SetSprite(Sprite::Load("test/red", {0.0f, 0.5f}));
    barrel->SetSize({2, 0.5f});
    // The bar of 2 x 0.5 units then covers pixels 95..105 x 10..50, with its pivot end at the
    // centre of the frame. Turned about its own middle instead, it would leave (100, 15) empty.
    barrel->transform()->SetEulerAngles({0, 0, 90});  // points up from the origin
  });
  Frame f = Capture(*render);
  EXPECT_TRUE(Near(f.At(100, 45), kRed));
  EXPECT_TRUE(Near(f.At(100, 15), kRed));
  EXPECT_TRUE(Near(f.At(100, 55), kBackgroundRgb));
  EXPECT_TRUE(Near(f.At(115, 45), kBackgroundRgb));
}

TEST_F(SpriteDrawing, AnyTurnShowsTheTurnedSquare) {
  // Kept outside the build function so that the test can go on turning the sprite; it is good for
  // as long as the scene that owns it stays loaded.
  SpriteRenderer* sr = nullptr;
  Run([&sr](Scene& s) {
    sr = AddSprite(s, "test/red");
    sr->transform()->SetEulerAngles({0, 0, 45});
  });
  // A 20-pixel square on its corner reaches 14 pixels out along the axes,
  // and no longer covers its old corners.
  auto check = [this]() {
    Frame f = Capture(*render);
    EXPECT_TRUE(Near(f.At(100, 50), kRed));
    EXPECT_TRUE(Near(f.At(100, 38), kRed));
    EXPECT_TRUE(Near(f.At(112, 50), kRed));
    // This point is 9 pixels left and 9 up from the centre. The turned square reaches only where
    // the two distances add up to about 14, so 18 is outside, though the unturned square would
    // cover it.
    EXPECT_TRUE(Near(f.At(91, 41), kBackgroundRgb));
    EXPECT_TRUE(Near(f.At(109, 59), kBackgroundRgb));
  };
  check();
  // Still right while the turn keeps changing.
  for (int i = 0; i < 5; ++i) {
    // A square looks the same after each quarter turn, so after five of them the same check still
    // applies.
    sr->transform()->Rotate({0, 0, 90});
    rt.Frame(1.0f / 60.0f);
  }
  check();
}

// A turret's barrel turns a little every frame. Baking each angle it passes
// would rasterize a picture a frame; it is made once and drawn turned, so the
// count of rasterizations stays what the first frames made however long it turns.
TEST_F(SpriteDrawing, ATurnOnTheMoveIsRasterizedOnceNotPerAngle) {
  SpriteRenderer* sr = nullptr;
  Run([&sr](Scene& s) {
    sr = AddSprite(s, "test/red");
    sr->transform()->SetEulerAngles({0, 0, -24});
  });
  const RenderDevice& device = render->Device();
  auto turnFor = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      sr->transform()->Rotate({0, 0, 1.3f});
      rt.Frame(1.0f / 60.0f);
    }
    // A running total since the device was made, which is why the calls are compared with each
    // other.
    return device.GetStats().rasterized;
  };
  const long afterFew = turnFor(10);
  EXPECT_LE(afterFew, 2);  // the steady first turn baked, then the unturned picture
  // 300 steps of 1.3 degrees make 390, more than a full circle, so a picture made per angle would
  // raise the count by far.
  EXPECT_EQ(turnFor(300), afterFew);
  // And it still shows turned: at 45 degrees the square stands on its corner.
  sr->transform()->SetEulerAngles({0, 0, 45});
  rt.Frame(1.0f / 60.0f);
  Frame f = Capture(*render);
  EXPECT_TRUE(Near(f.At(100, 38), kRed));
  EXPECT_TRUE(Near(f.At(112, 50), kRed));
  EXPECT_TRUE(Near(f.At(91, 41), kBackgroundRgb));
  // The jump to 45 degrees must not cost a new picture either.
  EXPECT_EQ(device.GetStats().rasterized, afterFew);
}

struct OrderCase {
  const char* name;
  // The camera stands at z = -10, so a sprite at z = -1 is 9 units away and one at z = 0 is 10
  // away: the smaller z is nearer.
  float zA;
  int orderA;
  float zB;
  int orderB;
  Rgb onTop;  // A is red, B is green; B is created after A
};

TEST_F(SpriteDrawing, DrawOrderIsDepthThenSortingOrderThenCreation) {
  const OrderCase cases[] = {
      {"same depth and order: later on top", 0, 0, 0, 0, kGreen},
      {"higher sorting order on top", 0, 1, 0, 0, kRed},
      {"nearer (smaller z) on top whatever the order", -1, 0, 0, 5, kRed},
      {"farther (larger z) below", 1, 0, 0, 0, kGreen},
      {"negative orders sort below", 0, -3, 0, -2, kGreen},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    Run([&c](Scene& s) {
      // Red has to be added before green, since the first case differs in nothing but the order of
      // creation.
      AddSprite(s, "test/red", {0, 0, c.zA})->SetSortingOrder(c.orderA);
      AddSprite(s, "test/green", {0, 0, c.zB})->SetSortingOrder(c.orderB);
    });
    EXPECT_TRUE(Near(Capture(*render).At(100, 50), c.onTop));
  }
}

TEST_F(SpriteDrawing, TintMultipliesThePicture) {
  Run([](Scene& s) {
    // World x of -2, 0 and 2 puts the three white squares at pixels 60, 100 and 140; the green one
    // at (3, 1) is at (160, 30).
    AddSprite(s, "test/white", {-2, 0, 0})->SetColor({1, 0, 0, 1});
    AddSprite(s, "test/white", {0, 0, 0})->SetColor({0.5f, 0.5f, 1, 1});
    AddSprite(s, "test/white", {2, 0, 0})->SetColor({1, 1, 1, 0.5f});
    AddSprite(s, "test/green", {3, 1, 0})->SetColor({1, 1, 1, 0});
  });
  Frame f = Capture(*render);
  EXPECT_TRUE(Near(f.At(60, 50), kRed));
  // 0.5 x 255 = 127.5, which rounds to 128.
  EXPECT_TRUE(Near(f.At(100, 50), {128, 128, 255}));
  // Half white over the grey background.
  EXPECT_TRUE(Near(f.At(140, 50), {153, 153, 153}));
  // An alpha of 0 leaves the background as it was, whatever the picture's colour.
  EXPECT_TRUE(Near(f.At(160, 30), kBackgroundRgb));
}

TEST_F(SpriteDrawing, HiddenRenderersAreNotDrawn) {
  Run([](Scene& s) {
    AddSprite(s, "test/red", {-3, 0, 0})->gameObject()->SetActive(false);
    AddSprite(s, "test/red", {-1, 0, 0})->SetEnabled(false);
    GameObject* parent = s.CreateObject("hidden parent");
    parent->SetActive(false);
    // The child's own object and renderer stay switched on; only the parent's state hides it.
    SpriteRenderer* child = AddSprite(s, "test/red", {1, 0, 0});
    child->transform()->SetParent(&parent->transform());
    AddSprite(s, "test/missing", {3, 0, 0});
    AddSprite(s, "test/green", {0, 2, 0});
  });
  Frame f = Capture(*render);
  // World x of -3, -1, 1 and 3, one pixel column for each hidden sprite.
  for (int x : {40, 80, 120, 160}) EXPECT_TRUE(Near(f.At(x, 50), kBackgroundRgb)) << x;
  // The visible sprite shows that the frame drew sprites at all; without it, a frame of bare
  // background would pass.
  EXPECT_TRUE(Near(f.At(100, 10), kGreen));
}

TEST_F(SpriteDrawing, ChangingTheSpriteShowsTheNewPicture) {
  SpriteRenderer* sr = nullptr;
  Run([&sr](Scene& s) { sr = AddSprite(s, "test/red"); });
  EXPECT_TRUE(Near(Capture(*render).At(100, 50), kRed));
  sr->AnimateSprite("test/green");
  rt.Frame(1.0f / 60.0f);
  EXPECT_TRUE(Near(Capture(*render).At(100, 50), kGreen));
  sr->SetSprite("test/none");
  EXPECT_FALSE(sr->GetSprite().IsSet());
  // No frame is run between clearing the sprite and this capture, so the capture has to draw the
  // scene as it now stands.
  EXPECT_TRUE(Near(Capture(*render).At(100, 50), kBackgroundRgb));
}

TEST_F(SpriteDrawing, CameraPositionMovesTheWorld) {
  Run([](Scene& s) {
    AddSprite(s, "test/red", {0, 0, 0});
    // Replaces the position Run gave the camera before the first frame is drawn; z stays at -10,
    // in front of the sprites.
    Camera::Main()->transform()->SetPosition({2, -1, -10});
  });
  Frame f = Capture(*render);
  // The sprite is 2 left of and 1 above the camera: centred on pixel (60, 30).
  EXPECT_TRUE(Near(f.At(60, 30), kRed));
  EXPECT_TRUE(Near(f.At(100, 50), kBackgroundRgb));
}

TEST_F(SpriteDrawing, PersistentSceneSpritesSurviveSceneLoads) {
  int builds = 0;
  Run([this, &builds](Scene& s) {
    // Only the first build makes the green sprite. After the second load it can be on screen only
    // if the object itself was carried over. The counter is captured by reference, so both builds
    // count on the same one.
    if (builds++ == 0) rt.DontDestroyOnLoad(AddSprite(s, "test/green", {-2, 0, 0})->gameObject());
    AddSprite(s, "test/red", {2, 0, 0});
  });
  rt.LoadScene("T");
  rt.Frame(1.0f / 60.0f);
  ASSERT_EQ(builds, 2);
  Frame f = Capture(*render);
  EXPECT_TRUE(Near(f.At(60, 50), kGreen));
  EXPECT_TRUE(Near(f.At(140, 50), kRed));
}

TEST_F(SpriteDrawing, PngPicturesAreAccepted) {
  assets.WritePng("test/png_blue", 50, 50, 0, 0, 255);
  Run([](Scene& s) { AddSprite(s, "test/png_blue"); });
  Frame f = Capture(*render);
  // 50 px = 0.5 units = 10 screen pixels.
  EXPECT_TRUE(Near(f.At(100, 50), kBlue));
  EXPECT_TRUE(Near(f.At(96, 46), kBlue));
  // The picture covers 95..105. Stretched to a full unit it would cover 90..110 and colour this
  // pixel.
  EXPECT_TRUE(Near(f.At(93, 50), kBackgroundRgb));
}

TEST_F(SpriteDrawing, WithoutACameraOnlyTheBackgroundAndOverlaysShow) {
  rt.RegisterScene("NoCamera", [](Scene& s) { AddSprite(s, "test/red"); });
  rt.LoadScene("NoCamera");
  rt.Frame(1.0f / 60.0f);
  // The grey belongs to the camera, so without one the frame is cleared to black, and the sprite
  // at the centre is not drawn.
  EXPECT_TRUE(Near(Capture(*render).At(100, 50), kBlack));
}

TEST_F(SpriteDrawing, ScreenshotWritesThePng) {
  Run([](Scene& s) { AddSprite(s, "test/quad", {-1, 0, 0}); });
  const std::string file = assets.Root() + "/shot.png";
  ASSERT_TRUE(render->SaveScreenshot(file));
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  // Converted so that the bytes of a pixel are red, green, blue, alpha in that order, whatever
  // format the PNG was loaded in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 200);
  EXPECT_EQ(rgba->h, 100);
  auto at = [rgba](int x, int y) {
    // Rows are stepped by pitch, as a surface's rows may be longer than its pixels need.
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return Rgb{p[0], p[1], p[2]};
  };
  // The square at x = -1 is centred on pixel (80, 50), so each sample is 5 pixels into its
  // quadrant.
  EXPECT_TRUE(Near(at(75, 45), kRed));
  EXPECT_TRUE(Near(at(85, 45), kGreen));
  EXPECT_TRUE(Near(at(75, 55), kBlue));
  EXPECT_TRUE(Near(at(85, 55), kWhite));
  EXPECT_TRUE(Near(at(150, 80), kBackgroundRgb));
  SDL_FreeSurface(rgba);

  // A file that cannot be written is reported by the return value.
  EXPECT_FALSE(render->SaveScreenshot(assets.Root() + "/no/such/folder/shot.png"));
}

TEST_F(SpriteDrawing, OffscreenResizeKeepsDrawingAndUpdatesTheScreen) {
  Run([](Scene& s) { AddSprite(s, "test/red"); });
  render->SetOffscreenSize(400, 100);
  // The new size is visible at once, before another frame has run.
  EXPECT_EQ(Screen::Width(), 400);
  EXPECT_EQ(Screen::Height(), 100);
  rt.Frame(1.0f / 60.0f);
  Frame f = Capture(*render);
  ASSERT_EQ(f.width, 400);
  // The height is still 100, so the scale stays at 20 pixels per unit; only the centre moves, from
  // x = 100 to x = 200.
  EXPECT_TRUE(Near(f.At(200, 50), kRed));
  EXPECT_TRUE(Near(f.At(100, 50), kBackgroundRgb));
}

}  // namespace
