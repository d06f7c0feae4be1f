/*
 * Checks the bullet pool, the gun that fires from it, the effects of deadly touches and the timing
 * of a spike bar. Most tests call the step in question directly, such as AnimationEvent or
 * OnTriggerEnter2D, instead of waiting for an animation or a collision to cause it; the spike bar
 * is left to run frame by frame. A gun's pool exists only after the gun's start step, so a frame
 * has to pass between creating a gun and firing it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/objects/BulletController.h"
#include "game/objects/Explode.h"
#include "game/objects/GunController.h"
#include "game/objects/ObjectPool.h"
#include "game/objects/Trap.h"
#include "game/objects/TrapComponent.h"
#include "tests/content/PlayRig.h"

TEST(ObjectPool, ReusesTheInstanceAtTheSearchPositionWhenAllAreInFlight) {
  PlayRig rig;
  rig.Play(LevelBuilder().Flat().Text());
  ObjectPool<BulletController> pool(3, eng::Prefab{"Traps/Bullet"});
  ASSERT_EQ(pool.GetSize(), 3);
  for (auto& r : pool.pool) EXPECT_FALSE(r->gameObject()->ActiveSelf());
  BulletController* first = pool.Get();
  // Get hands out a hidden instance without showing it or marking it taken. The caller has to
  // activate it, or the next Get returns the same one.
  EXPECT_EQ(pool.Get(), first) << "Get does not advance past a hidden instance";
  first->gameObject()->SetActive(true);
  BulletController* second = pool.Get();
  EXPECT_NE(second, first);
  second->gameObject()->SetActive(true);
  BulletController* third = pool.Get();
  third->gameObject()->SetActive(true);
  EXPECT_EQ(pool.current, 2);
  // All three in flight: the one at the search position is taken back.
  EXPECT_EQ(pool.Get(), third);
  EXPECT_EQ(pool.current, 2);
  pool.Remove(first);
  EXPECT_FALSE(first->gameObject()->ActiveSelf());
  BulletController stranger;
  pool.Remove(&stranger);  // not ours: nothing happens
  // The search goes on from position 2 and wraps round to 0, where the removed instance is hidden
  // again.
  EXPECT_EQ(pool.Get(), first);
  // A pool of size zero has nothing to take back, so Get gives null instead of searching.
  ObjectPool<BulletController> empty(0, eng::Prefab{"Traps/Bullet"});
  EXPECT_EQ(empty.Get(), nullptr);
}

TEST(Guns, MirroredGunFiresTurnedBullet) {
  struct Case {
    eng::Vector3 gunEuler;
    eng::Vector3 bulletEuler;
  };
  // Only y decides whether the gun counts as mirrored: 179 is 1 degree from 180, so the bullet
  // gets y = 0 and z = 179 - 20 = 159, while 177 is 3 degrees away and both angles are copied as
  // they are.
  const Case cases[] = {
      {{0, 0, 30}, {0, 0, 30}},
      {{0, 180, 0}, {0, 0, 180}},    // mirrored: turned about z by y - z
      {{0, 179, 20}, {0, 0, 159}},   // within 2 degrees of 180
      {{0, 177, 0}, {0, 177, 0}},    // not within 2 degrees: copied
  };
  for (const auto& c : cases) {
    PlayRig rig;
    LevelBuilder b;
    b.Flat();
    rig.Play(b.Text());
    eng::GameObject* gunObj = rig.runtime().Instantiate("Traps/Gun");
    gunObj->transform().SetEulerAngles(c.gunEuler);
    rig.Frame();  // the gun's start step makes its pool
    auto* gun = gunObj->GetComponent<GunController>();
    ASSERT_NE(gun->bulletPool, nullptr);
    gun->AnimationEvent();
    // The gun is new and has fired once, so its shot is the pool's first instance.
    BulletController* b0 = gun->bulletPool->pool[0].Get();
    ASSERT_TRUE(b0->gameObject()->ActiveSelf());
    eng::Vector3 e = b0->transform()->EulerAngles();
    EXPECT_NEAR(e.y, c.bulletEuler.y, 1e-3f);
    EXPECT_NEAR(e.z, c.bulletEuler.z, 1e-3f);
    EXPECT_NEAR(b0->transform()->Position().x, gun->bulletPosition->Position().x, 1e-4f);
  }
}

TEST(Hazards, ExplosionBurnsEvenADeadCharacter) {
  PlayRig rig;
  LevelBuilder b;
  b.Flat();
  rig.Play(b.Text());
  PlayerController* p = rig.player();
  p->DeadByEffect(static_cast<int>(Trap::Effect::DEAD));
  ASSERT_EQ(p->playerState, PlayerController::State::DEAD);
  p->DeadByEffect(static_cast<int>(Trap::Effect::BURN));  // a second message is ignored
  EXPECT_FALSE(p->anim->GetBool("Burn"));
  p->Dead(PlayerController::BURNING_DEAD);  // the explosion's direct call is not
  EXPECT_TRUE(p->anim->GetBool("Burn"));
}

TEST(Hazards, TrapEffectsAndReceivers) {
  PlayRig rig;
  rig.Play(LevelBuilder().Flat().Text());
  eng::GameObject* rock = rig.runtime().CreateObject("rock");
  auto* collider = rock->AddComponent<eng::BoxCollider2D>();
  eng::GameObject* trapObj = rig.runtime().CreateObject("trap");
  auto* trap = trapObj->AddComponent<Trap>();
  auto* part = trapObj->AddComponent<TrapComponent>();
  // The rock has nothing that receives the message, so the log tells whether a missing receiver is
  // an error. The lines add up over the whole test, which is why the part's failing send has to
  // come last: its error would spoil the checks for an empty log.
  eng::LogCapture log;
  trap->effect = Trap::Effect::NONE;
  part->effect = Trap::Effect::NONE;
  trap->OnTriggerEnter2D(*collider);
  part->OnTriggerEnter2D(*collider);
  EXPECT_TRUE(log.Lines().empty()) << "effect NONE sends nothing";
  trap->effect = Trap::Effect::DEAD;
  trap->OnTriggerEnter2D(*collider);
  EXPECT_TRUE(log.Lines().empty()) << "a trap's message is optional";
  part->effect = Trap::Effect::DEAD;
  part->OnTriggerEnter2D(*collider);
  EXPECT_TRUE(log.Contains(eng::Log::Level::Error, "Dead")) << "a part's message is required";
}

TEST(Hazards, SpikeBarIsDeadlyOnlyWhileItsSpikesStandUp) {
  PlayRig rig;
  LevelBuilder b;
  b.Flat().Add("Traps/SpikeBar", 6, 6);
  rig.Play(b.Text());
  eng::GameObject* hitbox = nullptr;
  // The search includes inactive objects, and the hitbox is reached by its path below the item,
  // since it is itself inactive while the spikes are down.
  for (Item* item : rig.runtime().FindObjectsOfType<Item>(true))
    if (item->path == "Traps/SpikeBar") hitbox = item->gameObject()->transform().Find("Spikes/Hitbox")->gameObject();
  ASSERT_NE(hitbox, nullptr);
  rig.gm()->StartGame();
  // One cycle of 2 s: the spikes are down, pop up at 0.8 s, sink from 1.6 s.
  int upFrames = 0;
  // At 60 frames a second, 120 frames are one cycle. The spikes start up at 0.8 s, frame 48, and
  // the hitbox must stay off for the first 50 frames. From 0.8 s to 1.6 s is 48 frames, so the
  // bounds of 40 and 55 leave a few frames for the movement at either end.
  for (int f = 0; f < 120; ++f) {
    rig.Frame();
    bool up = hitbox->ActiveInHierarchy();
    if (up) ++upFrames;
    if (f < 50) {
      EXPECT_FALSE(up) << f;
    }
  }
  EXPECT_GT(upFrames, 40);
  EXPECT_LT(upFrames, 55);
}
