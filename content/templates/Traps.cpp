#include "content/templates/Kit.h"
#include "game/objects/SoundOnEvent.h"
#include "content/templates/Templates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "game/objects/BlowGunController.h"
#include "game/objects/BulletController.h"
#include "game/objects/Explode.h"
#include "game/objects/GunController.h"
#include "game/objects/Item.h"
#include "game/objects/Trap.h"
#include "game/objects/TrapComponent.h"

namespace {

Trap* NewTrap(eng::GameObject& root, const char* path, Trap::Effect effect) {
  root.layer = kit::Layer("Trap");
  auto* t = root.AddComponent<Trap>();
  t->path = path;
  t->effect = effect;
  return t;
}

// A projectile: a trigger on a weightless body with some drag, so the push
// of every frame settles at a steady speed.
void Projectile(const char* path, const char* sprite, eng::Vector2 size, float speed) {
  eng::Templates::Register(path, [=](eng::GameObject& root) {
    root.layer = kit::Layer("Bullet");
    kit::Sprite(root, sprite, kit::kBullet, size);
    auto* body = kit::Body(root, eng::Rigidbody2D::BodyType::Dynamic, 0.25f, 0);
    body->SetLinearDrag(2.0f);
    kit::Circle(root, size.y * 0.45f, {}, true);
    auto* b = root.AddComponent<BulletController>();
    b->path = path;
    b->controller = body;
    b->speed = speed;
  });
}

}  // namespace

void RegisterTrapTemplates() {
  // Spikes standing on the bottom edge of their cell.
  kit::RegisterHazard("Traps/Spike", "traps/spike", [](eng::GameObject& root) {
    NewTrap(root, "Traps/Spike", Trap::Effect::DEAD);
    kit::Sprite(root, "traps/spike", kit::kHazard, {0.72f, 0.72f});
    kit::Box(root, {0.56f, 0.34f}, {0, -0.17f}, true);
  });

  // A spinning saw blade; registered, so it stops while the game waits.
  kit::RegisterHazard("Traps/Saw", "traps/saw", [](eng::GameObject& root) {
    NewTrap(root, "Traps/Saw", Trap::Effect::DEAD);
    eng::GameObject* blade = kit::Child(root, "Blade");
    kit::Sprite(*blade, "traps/saw", kit::kHazard, {0.72f, 0.72f});
    kit::Circle(root, 0.3f, {}, true);
    auto* anim = root.AddComponent<eng::Animator>();
    auto spin = eng::AnimationClip::Create("spin", 0.6f, true);
    spin->LocalEulerZ("Blade", {{0, 0}, {0.6f, -360}});
    anim->AddState("Spin", spin);
  });

  // A block with a row of spikes that pop up and sink again; the spikes are
  // a part with its own deadly trigger.
  kit::RegisterHazard("Traps/SpikeBar", "traps/spikebar_base", [](eng::GameObject& root) {
    root.layer = kit::Layer("Trap");
    auto* item = root.AddComponent<Item>();
    item->path = "Traps/SpikeBar";
    eng::GameObject* spikes = kit::Child(root, "Spikes", {0, -0.24f, 0});
    kit::Sprite(*spikes, "traps/spikebar_spike", kit::kHazard - 1, {0.72f, 0.36f});
    // The deadly part is on only while the spikes stand up, so the bar can
    // be crossed while they are down.
    eng::GameObject* hitbox = kit::Child(*spikes, "Hitbox");
    kit::Box(*hitbox, {0.6f, 0.28f}, {}, true);
    hitbox->AddComponent<TrapComponent>()->effect = Trap::Effect::DEAD;
    hitbox->SetActive(false);
    eng::GameObject* base = kit::Child(root, "Base", {0, -0.24f, 0});
    kit::Sprite(*base, "traps/spikebar_base", kit::kHazard, {0.72f, 0.24f});
    auto* anim = root.AddComponent<eng::Animator>();
    auto pop = eng::AnimationClip::Create("pop", 2.0f, true);
    pop->LocalPosition("Spikes", {{0, {0, -0.24f, 0}},
                                  {0.8f, {0, -0.24f, 0}},
                                  {0.95f, {0, 0.02f, 0}},
                                  {1.6f, {0, 0.02f, 0}},
                                  {1.8f, {0, -0.24f, 0}}});
    pop->Active("Spikes/Hitbox", {{0, false}, {0.9f, true}, {1.7f, false}});
    anim->AddState("Pop", pop);
  });

  // An explosive barrel: touching it burns the character and blows it up.
  // Its animator stays off until then: a hold gives back the animator as it
  // found it, so resuming the game does not set it off.
  kit::RegisterHazard("Traps/Barrel", "traps/barrel", [](eng::GameObject& root) {
    root.layer = kit::Layer("Trap");
    eng::GameObject* art = kit::Child(root, "Art");
    kit::Sprite(*art, "traps/barrel", kit::kHazard, {0.6f, 0.72f});
    kit::Box(root, {0.5f, 0.62f}, {}, true);
    auto* anim = root.AddComponent<eng::Animator>();
    auto boom = eng::AnimationClip::Create("boom", 0.6f, false);
    boom->SpriteFrames("Art", kit::Seq("traps/explosion_", 5), 5 / 0.6f);
    boom->LocalScale("Art", {{0, {2.4f, 2.0f, 1}}, {0.6f, {2.4f, 2.0f, 1}}});
    boom->AddEvent(0, "PlaySound");
    boom->AddEvent(0.6f, "AnimationEvent");
    anim->AddState("Boom", boom);
    anim->SetEnabled(false);
    root.AddComponent<eng::AudioSource>();
    root.AddComponent<SoundOnEvent>()->clip = eng::AudioClip::Load("explosion");
    auto* e = root.AddComponent<Explode>();
    e->path = "Traps/Barrel";
    e->effect = Trap::Effect::BURN;
    e->animator = anim;
  });

  Projectile("Traps/Bullet", "traps/bullet", {0.24f, 0.24f}, 2.0f);
  Projectile("Traps/Dart", "traps/dart", {0.36f, 0.12f}, 2.5f);

  // A cannon firing to its right every two seconds.
  kit::RegisterHazard("Traps/Gun", "traps/gun", [](eng::GameObject& root) {
    root.layer = kit::Layer("Ground");
    eng::GameObject* art = kit::Child(root, "Art");
    kit::Sprite(*art, "traps/gun", kit::kHazard, {0.72f, 0.72f});
    kit::Box(root, {0.68f, 0.6f}, {0, -0.06f});
    eng::GameObject* muzzle = kit::Child(root, "Muzzle", {0.5f, 0.04f, 0});
    auto* anim = root.AddComponent<eng::Animator>();
    auto fire = eng::AnimationClip::Create("fire", 2.0f, true);
    fire->SpriteKeys("Art", {{0, "traps/gun"}, {1.0f, "traps/gun_fire"}, {1.15f, "traps/gun"}});
    fire->LocalScale("Art", {{0, {1, 1, 1}}, {0.9f, {1, 1, 1}}, {1.0f, {0.9f, 1.05f, 1}}, {1.2f, {1, 1, 1}}});
    fire->AddEvent(1.0f, "AnimationEvent");
    fire->AddEvent(1.0f, "PlaySound");
    anim->AddState("Fire", fire);
    root.AddComponent<eng::AudioSource>();
    root.AddComponent<SoundOnEvent>()->clip = eng::AudioClip::Load("gun_shot");
    auto* gun = root.AddComponent<GunController>();
    gun->path = "Traps/Gun";
    gun->bulletPosition = &muzzle->transform();
    gun->bulletPrefab = {"Traps/Bullet"};
  });

  // A blow gun: deadly to touch, and it spits two darts a cycle.
  kit::RegisterHazard("Traps/BlowGun", "traps/blowgun", [](eng::GameObject& root) {
    root.layer = kit::Layer("Trap");
    eng::GameObject* art = kit::Child(root, "Art");
    kit::Sprite(*art, "traps/blowgun", kit::kHazard, {0.72f, 0.72f});
    kit::Box(root, {0.6f, 0.6f}, {}, true);
    eng::GameObject* muzzle = kit::Child(root, "Muzzle", {0.46f, 0.05f, 0});
    auto* anim = root.AddComponent<eng::Animator>();
    auto fire = eng::AnimationClip::Create("fire", 3.0f, true);
    fire->SpriteKeys("Art", {{0, "traps/blowgun"},
                             {1.2f, "traps/blowgun_fire"},
                             {1.35f, "traps/blowgun"},
                             {1.8f, "traps/blowgun_fire"},
                             {1.95f, "traps/blowgun"}});
    fire->AddEvent(1.2f, "Fire");
    fire->AddEvent(1.2f, "PlaySound");
    fire->AddEvent(1.8f, "Fire");
    fire->AddEvent(1.8f, "PlaySound");
    anim->AddState("Fire", fire);
    root.AddComponent<eng::AudioSource>();
    root.AddComponent<SoundOnEvent>()->clip = eng::AudioClip::Load("blowgun_shot");
    auto* gun = root.AddComponent<BlowGunController>();
    gun->path = "Traps/BlowGun";
    gun->effect = Trap::Effect::DEAD;
    gun->bulletPosition = &muzzle->transform();
    gun->bulletPrefab = {"Traps/Dart"};
  });
}
