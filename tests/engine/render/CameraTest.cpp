/*
 * Tests the orthographic camera against a live scene: conversion between pixels and world units,
 * the visible rectangle, fitting an area to the screen, and the choice of the main camera. Most
 * tests set the global screen size, build a one-camera scene through the fixture and compare
 * results with values worked out by hand. The camera reads the screen when asked, so a test may
 * resize it after the camera exists.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

using namespace eng;

namespace {

constexpr float kEps = 1e-4f;

// The screen is global: every test sets the one it needs and puts back the default.
class CameraTest : public ::testing::Test {
 protected:
  void TearDown() override { Screen::Set(1280, 720); }

  // Builds the camera inside a scene, since Camera::Main() finds it there. LoadScene leaves the
  // load pending and ApplyPendingLoad carries it out, so both must run before the lookup. The
  // returned pointer is good only while that scene stays loaded.
  Camera* MakeCamera(Vector3 pos, float size) {
    rt.RegisterScene("C", [pos, size](Scene& s) {
      GameObject* go = s.CreateObject("Main Camera");
      go->tag = "MainCamera";
      go->transform().SetPosition(pos);
      go->AddComponent<Camera>()->SetOrthographicSize(size);
    });
    rt.LoadScene("C");
    rt.ApplyPendingLoad();
    return Camera::Main();
  }

  // gtest makes a new fixture for each test, so scenes registered in one are not seen by the next.
  Runtime rt;
};

TEST_F(CameraTest, ScreenAndWorldConvertBothWays) {
  Screen::Set(1000, 500);
  Camera* cam = MakeCamera({2, 1, -10}, 5);
  ASSERT_NE(cam, nullptr);
  // The size is half the visible height: 500 pixels over 2 * 5 units is 50.
  EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 50.0f);
  struct Case {
    Vector2 screen;
    Vector3 world;
  };
  // For the last row, (550, 200) is 50 pixels right of and 50 above the centre (500, 250). At 50
  // pixels per unit that is one unit each way from the camera at (2, 1), giving (3, 2).
  const Case cases[] = {
      {{500, 250}, {2, 1, 0}},     // centre
      {{0, 0}, {-8, 6, 0}},        // top-left
      {{1000, 500}, {12, -4, 0}},  // bottom-right
      {{550, 200}, {3, 2, 0}},     // y grows downwards on screen, upwards in the world
  };
  for (const Case& c : cases) {
    Vector3 w = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, kEps);
    EXPECT_NEAR(w.y, c.world.y, kEps);
    // The two-component overload answers on the z = 0 plane, whatever the camera's own z.
    EXPECT_EQ(w.z, 0.0f);
    Vector2 back = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(back.x, c.screen.x, kEps);
    EXPECT_NEAR(back.y, c.screen.y, kEps);
  }
  // Depth in front of the camera.
  Vector3 marker = cam->ScreenToWorldPoint(Vector3{500, 250, 10});
  EXPECT_NEAR(marker.z, 0.0f, kEps);
  // The third component is a distance from the camera: -10 + 3 = -7.
  EXPECT_NEAR(cam->ScreenToWorldPoint(Vector3{0, 0, 3}).z, -7.0f, kEps);
  // World z does not move a point on an orthographic screen.
  EXPECT_NEAR(cam->WorldToScreenPoint({3, 2, 40}).x, 550.0f, kEps);
}

TEST_F(CameraTest, ScreenRayStartsOnTheCameraPlaneAndLooksIntoTheScene) {
  Screen::Set(1000, 500);
  Camera* cam = MakeCamera({2, 1, -10}, 5);
  Ray3D ray = cam->ScreenPointToRay({550, 200});
  EXPECT_NEAR(ray.origin.x, 3.0f, kEps);
  EXPECT_NEAR(ray.origin.y, 2.0f, kEps);
  EXPECT_NEAR(ray.origin.z, -10.0f, kEps);
  EXPECT_EQ(ray.direction, (Vector3{0, 0, 1}));
  // Ten units along +z from the camera's plane at -10 reach the z = 0 plane.
  EXPECT_NEAR(ray.GetPoint(10).z, 0.0f, kEps);
}

TEST_F(CameraTest, ViewRectFollowsSizeAspectAndPosition) {
  Screen::Set(1600, 800);
  Camera* cam = MakeCamera({1, -1, -10}, 3);
  // The height is 2 * 3 = 6 and the 2:1 screen makes the width 12. Around (1, -1) that starts at x
  // = 1 - 6 = -5 and y = -1 - 3 = -4, so y is the lower edge in world space.
  Rect r = cam->ViewRect();
  EXPECT_NEAR(r.x, -5.0f, kEps);
  EXPECT_NEAR(r.y, -4.0f, kEps);
  EXPECT_NEAR(r.width, 12.0f, kEps);
  EXPECT_NEAR(r.height, 6.0f, kEps);
}

// The editor's grid area must be whole on every phone shape, with one side tight.
TEST_F(CameraTest, FitAreaShowsTheWholeAreaOnEveryAspect) {
  const float w = 10.08f, h = 5.76f;
  const struct {
    int sw, sh;
  } screens[] = {{1024, 768}, {1280, 720}, {2340, 1080}, {2520, 1080}, {1000, 1000}, {720, 1280}, {3200, 1000}};
  Camera* cam = MakeCamera({0.5f, 0.25f, -10}, 5);
  // Called once, before the loop: the fit has to be worked out again for each screen size that
  // follows.
  cam->FitArea(w, h);
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.sw) + "x" + std::to_string(s.sh));
    Screen::Set(s.sw, s.sh);
    Rect r = cam->ViewRect();
    EXPECT_GE(r.width + kEps, w);
    EXPECT_GE(r.height + kEps, h);
    // On the square screen, for example, the width is tight at 10.08 and the height is also 10.08,
    // well over 5.76.
    const bool tight = std::fabs(r.width - w) < 1e-3f || std::fabs(r.height - h) < 1e-3f;
    EXPECT_TRUE(tight) << r.width << " x " << r.height;
    // Centred on the camera.
    EXPECT_NEAR(r.x + r.width * 0.5f, 0.5f, kEps);
    EXPECT_NEAR(r.y + r.height * 0.5f, 0.25f, kEps);
    // Each corner of the area lands on the screen.
    for (Vector2 corner : {Vector2{0.5f - w / 2, 0.25f - h / 2}, Vector2{0.5f + w / 2, 0.25f + h / 2}}) {
      Vector2 px = cam->WorldToScreenPoint(corner);
      EXPECT_GE(px.x, -1e-2f);
      EXPECT_LE(px.x, static_cast<float>(s.sw) + 1e-2f);
      EXPECT_GE(px.y, -1e-2f);
      EXPECT_LE(px.y, static_cast<float>(s.sh) + 1e-2f);
    }
  }
  // 16:9 is wider than the area's 1.75: the height is the tight side.
  Screen::Set(1280, 720);
  // 5.76 / 2 = 2.88, which leaves a visible width of 5.76 * 16 / 9 = 10.24, just over 10.08.
  EXPECT_NEAR(cam->OrthographicSize(), h / 2, kEps);
  // 4:3 is narrower: the width is.
  Screen::Set(1024, 768);
  // 5.04 / (4 / 3) = 3.78, so the visible height is 7.56.
  EXPECT_NEAR(cam->OrthographicSize(), w / 2 / (1024.0f / 768.0f), kEps);
  // An explicit size ends the fit.
  cam->SetOrthographicSize(2);
  EXPECT_FALSE(cam->HasFitArea());
  Screen::Set(2520, 1080);
  // A fit still in force would give 2.88 on this wide screen.
  EXPECT_FLOAT_EQ(cam->OrthographicSize(), 2.0f);
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
  struct Case {
    const char* name;
    bool firstTagged, firstActive, secondTagged, secondActive;
    int expected;  // 0 none, 1 first, 2 second
  };
  const Case cases[] = {
      {"untagged: the first", false, true, false, true, 1},
      {"the tagged one even if later", false, true, true, true, 2},
      {"an inactive tagged camera is skipped", false, true, true, false, 1},
      {"an inactive first camera is skipped", false, false, false, true, 2},
      {"no active camera", true, false, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* first = nullptr;
    Camera* second = nullptr;
    // The lambda captures locals of this pass by reference, so it must run before the pass ends.
    // The same name is registered for each case, and the newest builder has to replace the one
    // before.
    rt.RegisterScene("M", [&](Scene& s) {
      GameObject* a = s.CreateObject("a");
      if (c.firstTagged) a->tag = Camera::MainCameraTag;
      first = a->AddComponent<Camera>();
      // Switched off after the camera is added, so Main() has to go by the present active state,
      // not by the state at creation.
      a->SetActive(c.firstActive);
      GameObject* b = s.CreateObject("b");
      if (c.secondTagged) b->tag = Camera::MainCameraTag;
      second = b->AddComponent<Camera>();
      b->SetActive(c.secondActive);
    });
    rt.LoadScene("M");
    rt.ApplyPendingLoad();
    Camera* expected = c.expected == 1 ? first : (c.expected == 2 ? second : nullptr);
    EXPECT_EQ(Camera::Main(), expected);
  }
}

TEST_F(CameraTest, MainIsGoneWithItsScene) {
  MakeCamera({0, 0, -10}, 5);
  ASSERT_NE(Camera::Main(), nullptr);
  // A null builder registers a scene with no objects, so loading it leaves no camera to find.
  rt.RegisterScene("Empty", nullptr);
  rt.LoadScene("Empty");
  rt.ApplyPendingLoad();
  EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
