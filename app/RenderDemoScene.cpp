/*
 * Registers a scene whose objects are placed by hand on a grid of 0.72 unit cells. Build makes the
 * camera and then the sprites through Put, and hangs DemoSpin and DemoPulse on the few that move.
 * Those two components act on their own transform each frame and share no state.
 */
#include "app/RenderDemoScene.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Turns its object about z at a steady rate (degrees per second).
class DemoSpin : public eng::Component {
 public:
  explicit DemoSpin(float rate) : rate_(rate) {}
  void Update() override {
    eng::Vector3 e = transform()->LocalEulerAngles();
    // Scaled by frame time, so the speed does not depend on the frame rate: -180 degrees per
    // second is -3 degrees in a 1/60 s frame.
    e.z += rate_ * eng::GameTime::DeltaTime();
    transform()->SetLocalEulerAngles(e);
  }

 private:
  float rate_;
};

// Scales its object up and down, once a second.
class DemoPulse : public eng::Component {
 public:
  void Update() override {
    // Worked out from the clock, not added up, so it cannot drift. The scale is 1.35 at 0.25 s,
    // 0.65 at 0.75 s and 1 again at 1 s.
    float s = 1.0f + 0.35f * std::sin(static_cast<float>(eng::GameTime::Time()) * 2.0f * eng::kPi);
    transform()->SetLocalScale({s, s, 1});
  }
};

// The sprite's path is also the object's name, so names repeat. The renderer is returned so that a
// caller can go on to tint, turn or extend the object.
eng::SpriteRenderer* Put(eng::Scene& scene, const std::string& sprite, eng::Vector3 pos) {
  eng::GameObject* go = scene.CreateObject(sprite);
  go->transform().SetPosition(pos);
  return go->AddComponent<eng::SpriteRenderer>(sprite);
}

void Build(eng::Scene& scene) {
  eng::GameObject* cam = scene.CreateObject("Main Camera");
  cam->tag = eng::Camera::MainCameraTag;
  cam->transform().SetPosition({0, 0, -10});
  eng::Camera* camera = cam->AddComponent<eng::Camera>();
  camera->SetBackgroundColor({0.55f, 0.78f, 0.93f, 1});
  // The area is 14 by 8 cells of 0.72.
  camera->FitArea(10.08f, 5.76f);

  // The editor grid's outline: a ground row along the bottom, walls up the sides.
  const float cell = 0.72f;
  // Cell centres run from -4.68 to 4.68; half a cell more gives 5.04, half the framed width.
  for (int i = 0; i < 14; ++i) Put(scene, "bricks/ground", {-4.68f + cell * static_cast<float>(i), -2.52f, 0});
  // Starts at 1 because the ground row already fills the corners. Row 7 lies at 2.52, the top.
  for (int j = 1; j < 8; ++j) {
    Put(scene, "bricks/wall", {-4.68f, -2.52f + cell * static_cast<float>(j), 0});
    Put(scene, "bricks/wall", {4.68f, -2.52f + cell * static_cast<float>(j), 0});
  }
  for (int i = 0; i < 3; ++i) Put(scene, "bricks/platform", {-1.8f + cell * static_cast<float>(i), -0.36f, 0});
  Put(scene, "bricks/block_ice", {2.52f, -1.8f, 0});
  Put(scene, "bricks/block_desert", {3.24f, -1.8f, 0})->SetColor({1, 0.6f, 0.6f, 1});

  Put(scene, "player/default/idle", {-3.2f, -1.8f, -1});
  Put(scene, "traps/walker_0", {-2.0f, -1.8f, 0});
  // Mirrored the way level records mirror: half a turn about y.
  Put(scene, "traps/walker_0", {-0.8f, -1.8f, 0})->transform()->SetEulerAngles({0, 180, 0});
  Put(scene, "traps/saw", {0.6f, -1.8f, 0})->gameObject()->AddComponent<DemoSpin>(-180.0f);
  Put(scene, "traps/spikeball", {1.6f, 1.4f, 0})->gameObject()->AddComponent<DemoPulse>();

  Put(scene, "traps/turret_base", {3.2f, 0.8f, 0});
  eng::SpriteRenderer* barrel = Put(scene, "traps/turret_barrel", {3.2f, 0.8f, 0.1f});
  // Loaded again with its pivot at the middle of the left edge, so DemoSpin swings the barrel
  // about its end and not its centre.
  barrel->SetSprite(eng::Sprite::Load("traps/turret_barrel", {0.0f, 0.5f}));
  barrel->gameObject()->AddComponent<DemoSpin>(45.0f);

  Put(scene, "traps/spike", {-1.8f, 0.0f, 0});
  Put(scene, "traps/spike", {-1.08f, 0.0f, 0})->SetColor({0.4f, 0.4f, 1, 0.6f});
  // Mirrored by a negative x scale, to compare with the walker's half turn.
  Put(scene, "traps/gun", {-3.6f, 1.6f, 0})->transform()->SetLocalScale({-1, 1, 1});
}

}  // namespace

// Must come before the scene is asked for: App::Run refuses a name that is not registered.
void RegisterRenderDemoScene(eng::Runtime& runtime) { runtime.RegisterScene("RenderDemo", Build); }
