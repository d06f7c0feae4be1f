#include <cmath>

#include "content/templates/Kit.h"
#include "game/objects/SoundOnEvent.h"
#include "content/templates/Templates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "game/objects/FlyingTrap.h"
#include "game/objects/MovingObject.h"
#include "game/objects/RotatingObject.h"
#include "game/objects/MovingTrap.h"
#include "game/objects/ShootingTrap.h"
#include "game/objects/StayPut.h"
#include "game/objects/TrapComponent.h"

namespace {

// A hazard patrolling its range. It hovers a hair above the floor with no
// gravity, so it touches walls but never the floor's seams.
void Patrol(const char* path, bool freeMove) {
  kit::RegisterHazard(path, "traps/patrol_0", [=](eng::GameObject& root) {
    root.layer = kit::Layer("Trap");
    auto* body = kit::Body(root, eng::Rigidbody2D::BodyType::Kinematic, 1, 0);
    kit::Box(root, {0.6f, 0.36f}, {0, -0.14f}, true);
    eng::GameObject* art = kit::Child(root, "Art", {0, -0.12f, 0});
    kit::Sprite(*art, "traps/patrol_0", kit::kHazard, {0.72f, 0.48f});
    auto* anim = root.AddComponent<eng::Animator>();
    anim->AddBool("Flip");
    static const auto walk = [] {
      auto c = eng::AnimationClip::Create("walk", 0.34f, true);
      c->SpriteFrames("Art", {"traps/patrol_0", "traps/patrol_1"}, 6);
      return c;
    }();
    static const auto turn = [] {
      auto c = eng::AnimationClip::Create("turn", 0.4f, false);
      c->SpriteKeys("Art", {{0, "traps/patrol_turn"}});
      c->LocalScale("Art", {{0, {1, 1, 1}}, {0.2f, {0.2f, 1, 1}}, {0.4f, {1, 1, 1}}});
      c->AddEvent(0.4f, "Flip");
      return c;
    }();
    anim->AddState("Walk", walk);
    anim->AddState("Turn", turn);
    anim->SetDefaultState("Walk");
    anim->AddTransition("Walk", "Turn", {{"Flip", eng::ConditionMode::If}});
    anim->AddTransition("Turn", "Walk", {{"Flip", eng::ConditionMode::IfNot}});
    auto* t = root.AddComponent<MovingTrap>();
    t->path = path;
    t->effect = Trap::Effect::DEAD;
    t->rb = body;
    t->speed = 60;  // the walk scales with the frame time: 1 unit per second at 60 fps
    t->animator = anim;
    t->grounds = kit::Mask({"Ground"});
    t->freeMove = freeMove;
  });
}

}  // namespace

void RegisterMovingHazardTemplates() {
  Patrol("Traps/Patrol", false);
  Patrol("Traps/PatrolFree", true);

  // A creature walking between its start and a target point to its right.
  kit::RegisterHazard("Traps/Walker", "traps/walker_0", [](eng::GameObject& root) {
    root.layer = kit::Layer("Trap");
    auto* body = kit::Body(root, eng::Rigidbody2D::BodyType::Dynamic, 1, 0);
    kit::Box(root, {0.5f, 0.5f}, {0, -0.05f});
    kit::Box(root, {0.54f, 0.54f}, {0, -0.05f}, true);
    eng::GameObject* art = kit::Child(root, "Art");
    kit::Sprite(*art, "traps/walker_0", kit::kHazard, {0.64f, 0.64f});
    eng::GameObject* target = kit::Child(root, "Target", {2.16f, 0, 0});
    auto* anim = root.AddComponent<eng::Animator>();
    static const auto walk = [] {
      auto c = eng::AnimationClip::Create("walk", 0.4f, true);
      c->SpriteFrames("Art", {"traps/walker_0", "traps/walker_1"}, 5);
      return c;
    }();
    anim->AddState("Walk", walk);
    auto* m = root.AddComponent<MovingObject>();
    m->path = "Traps/Walker";
    m->effect = Trap::Effect::DEAD;
    m->rb2d = body;
    m->speed = 0.9f;
    m->target = &target->transform();
    m->isFlying = false;
  });

  // A flapping creature flying to a point and back.
  kit::RegisterHazard("Traps/Flyer", "traps/flyer_0", [](eng::GameObject& root) {
    root.layer = kit::Layer("Trap");
    kit::Body(root, eng::Rigidbody2D::BodyType::Kinematic, 1, 0);
    kit::Box(root, {0.5f, 0.36f}, {}, true);
    eng::GameObject* art = kit::Child(root, "Art");
    kit::Sprite(*art, "traps/flyer_0", kit::kHazard, {0.64f, 0.48f});
    eng::GameObject* target = kit::Child(root, "Target", {0, 2.16f, 0});
    auto* anim = root.AddComponent<eng::Animator>();
    static const auto flap = [] {
      auto c = eng::AnimationClip::Create("flap", 0.3f, true);
      c->SpriteFrames("Art", {"traps/flyer_0", "traps/flyer_1"}, 6.67f);
      return c;
    }();
    anim->AddState("Flap", flap);
    auto* m = root.AddComponent<MovingObject>();
    m->path = "Traps/Flyer";
    m->effect = Trap::Effect::DEAD;
    m->speed = 0.25f;
    m->target = &target->transform();
    m->isFlying = true;
    m->movingMode = MovingObject::Type::STRAIGHT;
  });

  // A spiked ball on the path stored in the level file.
  kit::RegisterHazard("Traps/SpikeBall", "traps/spikeball", [](eng::GameObject& root) {
    root.layer = kit::Layer("Trap");
    kit::Body(root, eng::Rigidbody2D::BodyType::Kinematic, 1, 0);
    kit::Circle(root, 0.27f, {}, true);
    eng::GameObject* art = kit::Child(root, "Art");
    kit::Sprite(*art, "traps/spikeball", kit::kHazard, {0.64f, 0.64f});
    auto* anim = root.AddComponent<eng::Animator>();
    static const auto spin = [] {
      auto c = eng::AnimationClip::Create("spin", 1.5f, true);
      c->LocalEulerZ("Art", {{0, 0}, {1.5f, -360}});
      return c;
    }();
    anim->AddState("Spin", spin);
    auto* src = root.AddComponent<eng::AudioSource>();
    src->SetClip(eng::AudioClip::Load("flap"));
    auto* f = root.AddComponent<FlyingTrap>();
    f->path = "Traps/SpikeBall";
    f->effect = Trap::Effect::DEAD;
    f->speed = 1.2f;
    f->haveSound = true;
    f->sound = src;
    f->customSoundLength = 2.5f;
  });

  // A turret hanging under a ceiling, aiming at the character below or level
  // with it and firing every 1.5 seconds. The barrel lies kAim below the
  // turret's own x axis, which is what the aim's angleOffset expects; the
  // probes sit on either side of the barrel's tip, so the barrel stops before
  // it swings into the ceiling or a wall.
  kit::RegisterHazard("Traps/Turret", "traps/turret_base", [](eng::GameObject& root) {
    constexpr float kAim = -24.0f;
    const float rad = kAim * eng::kDeg2Rad;
    const eng::Vector2 along{std::cos(rad), std::sin(rad)};
    const eng::Vector2 side{-along.y, along.x};  // counter-clockwise of the barrel
    auto at = [&](float a, float s) { return eng::Vector3{along.x * a + side.x * s, along.y * a + side.y * s, 0}; };
    root.layer = kit::Layer("Ground");
    // The barrel turns about the cell centre, just under the dome.
    eng::GameObject* barrel = kit::Child(root, "Barrel");
    barrel->transform().SetLocalEulerAngles({0, 0, kAim});
    auto* barrelSprite = kit::Sprite(*barrel, "traps/turret_barrel", kit::kHazard, {0.6f, 0.2f});
    eng::Sprite s = barrelSprite->GetSprite();
    s.SetPivot({0, 0.5f});
    barrelSprite->SetSprite(s);
    eng::GameObject* muzzle = kit::Child(root, "Muzzle", at(0.66f, 0));
    muzzle->transform().SetLocalEulerAngles({0, 0, kAim});
    // Clockwise turns are stopped by the probe on the clockwise side.
    eng::GameObject* left = kit::Child(root, "LeftCheck", at(0.58f, -0.16f));
    eng::GameObject* right = kit::Child(root, "RightCheck", at(0.58f, 0.16f));
    auto* anim = root.AddComponent<eng::Animator>();
    auto fire = eng::AnimationClip::Create("fire", 1.5f, true);
    fire->LocalPosition("Barrel", {{0, {0, 0, 0}}, {1.2f, {0, 0, 0}}, {1.25f, at(-0.08f, 0)}, {1.5f, {0, 0, 0}}});
    fire->AddEvent(1.2f, "AnimationEvent");
    fire->AddEvent(1.2f, "PlaySound");
    anim->AddState("Fire", fire);
    root.AddComponent<eng::AudioSource>();
    root.AddComponent<SoundOnEvent>()->clip = eng::AudioClip::Load("turret_shot");
    auto* t = root.AddComponent<ShootingTrap>();
    t->path = "Traps/Turret";
    t->bulletPosition = &muzzle->transform();
    t->bulletPrefab = {"Traps/Bullet"};
    t->speed = 2;
    t->leftCheck = &left->transform();
    t->rightCheck = &right->transform();
    t->whatIsGround = kit::Mask({"Ground"});
    t->touchRadius = 0.05f;
    t->angleOffset = -24;
    // The mount hangs from the cell's top edge, under a ceiling or a ledge,
    // and does not turn with the barrel. Its box is solid like the ceiling;
    // the probes never reach it.
    eng::GameObject* base = kit::Child(root, "Base", {0, 0.15f, 0});
    base->transform().SetLocalScale({1, -1, 1});
    base->layer = kit::Layer("Ground");
    kit::Sprite(*base, "traps/turret_base", kit::kHazard + 1, {0.72f, 0.42f});
    kit::Box(*base, {0.64f, 0.34f}, {0, -0.02f});
    // Added after the turret, so it runs after the turn of each frame.
    base->AddComponent<StayPut>();
  });

  // A big blade swinging round its hub; the motion is all animation.
  kit::RegisterHazard("Traps/RotatingSaw", "traps/rotsaw", [](eng::GameObject& root) {
    root.layer = kit::Layer("Trap");
    eng::GameObject* arm = kit::Child(root, "Arm");
    eng::GameObject* blade = kit::Child(*arm, "Blade", {0.9f, 0, 0});
    kit::Sprite(*blade, "traps/rotsaw", kit::kHazard, {0.8f, 0.8f});
    kit::Circle(*blade, 0.34f, {}, true);
    blade->AddComponent<TrapComponent>()->effect = Trap::Effect::DEAD;
    auto* anim = root.AddComponent<eng::Animator>();
    static const auto spin = [] {
      auto c = eng::AnimationClip::Create("spin", 4.0f, true);
      c->LocalEulerZ("Arm", {{0, 0}, {4.0f, -360}});
      c->LocalEulerZ("Arm/Blade", {{0, 0}, {4.0f, -1440}});
      return c;
    }();
    anim->AddState("Spin", spin);
    root.AddComponent<RotatingObject>()->path = "Traps/RotatingSaw";
  });
}
