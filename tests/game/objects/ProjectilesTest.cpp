/*
 * Checks what stops a bullet, what a bullet kills and what sets off the explosive, by playing
 * small built levels in a PlayRig. The first test calls the bullet's contact handlers by hand with
 * made-up colliders, while the other two let moving objects meet in running frames. Both bullet
 * tests play a level, tap to start and wait until the character is out before a bullet is made.
 * Several checks in between only prove that the scene is still as the next step needs it, so that
 * a later result has a single cause.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/templates/Kit.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/Attributes.h"
#include "game/objects/BulletController.h"
#include "game/objects/Door.h"
#include "game/objects/Explode.h"
#include "game/objects/Item.h"
#include "game/objects/Trap.h"
#include "game/objects/Treasure.h"
#include "tests/content/PlayRig.h"

using State = GameManager::State;

// Bullets and the explosive.

TEST(Projectiles, BulletContactRules) {
  // One row per kind of contact. The word in touched picks the handler and the collider below;
  // staysInFlight is compared with the bullet object still being active, characterDies with the
  // player's DEAD state.
  struct Case {
    const char* name;
    const char* touched;  // "character", "ground", "trap", "solid"
    bool staysInFlight;
    bool characterDies;
  };
  const Case cases[] = {
      {"the character: it dies and the bullet flies on", "character", true, true},
      {"a trigger on the Ground layer", "ground", false, false},
      {"any other trigger", "trap", true, false},
      {"a solid collider", "solid", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own rig, since a stopped bullet is inactive and a dead character stays
    // dead, which would decide the next row.
    PlayRig rig;
    rig.Play(LevelBuilder().Corridor().Text());
    rig.Tap();
    ASSERT_TRUE(rig.RunUntilCharacterOut());
    eng::GameObject* bulletObj = rig.runtime().Instantiate("Traps/Bullet");
    auto* bullet = bulletObj->GetComponent<BulletController>();
    eng::GameObject* other = rig.runtime().CreateObject("Other");
    std::string what = c.touched;
    if (what == "character") {
      bullet->OnTriggerEnter2D(*rig.player()->gameObject()->GetComponent<eng::Collider2D>());
    } else if (what == "solid") {
      // The solid case is the one that goes through the collision handler, with a Collision2D
      // filled in by hand; the others are triggers.
      eng::Collision2D hit;
      hit.gameObject = other;
      hit.otherCollider = kit::Box(*other, {0.5f, 0.5f});
      bullet->OnCollisionEnter2D(hit);
    } else {
      // Both trigger boxes are the same but for the layer, so the different results for "ground"
      // and "trap" come from the layer alone.
      other->layer = eng::LayerMask::NameToLayer(what == "ground" ? "Ground" : "Trap");
      bullet->OnTriggerEnter2D(*kit::Box(*other, {0.5f, 0.5f}, {}, true));
    }
    EXPECT_EQ(bulletObj->ActiveSelf(), c.staysInFlight);
    EXPECT_EQ(rig.player()->playerState == PlayerController::State::DEAD, c.characterDies);
  }
}

TEST(Projectiles, FiredBulletPassesThroughTheCharacterAndStopsAtTheGround) {
  PlayRig rig;
  Attributes::set_lives(1);  // the loss must not reload the scene under the test
  Attributes::set_gems(0);
  rig.Play(LevelBuilder().Flat().Text());
  rig.Tap();
  ASSERT_TRUE(rig.RunUntilCharacterOut());
  rig.Frame(10);
  PlayerController* p = rig.player();
  eng::GameObject* muzzle = rig.runtime().CreateObject("Muzzle");

  // Fired toward the character, at its height, from 1.5 in front of it.
  muzzle->transform().SetPosition(p->transform()->Position() + eng::Vector3{1.5f, 0, 0});
  // A half turn about z aims the shot toward smaller x, back at the character 1.5 away.
  muzzle->transform().SetEulerAngles({0, 0, 180});
  auto* toward = rig.runtime().Instantiate("Traps/Bullet")->GetComponent<BulletController>();
  toward->Create(&muzzle->transform());
  ASSERT_TRUE(rig.RunUntil([&] { return p->playerState == PlayerController::State::DEAD; }, 90));
  // The place of the hit is kept so that, 20 frames later, the bullet must be more than 0.5 beyond
  // it: still active and still moving.
  float hitX = p->transform()->Position().x;
  rig.Frame(20);
  EXPECT_TRUE(toward->gameObject()->ActiveSelf()) << "hitting the character does not stop it";
  EXPECT_LT(toward->transform()->Position().x, hitX - 0.5f);

  // Fired straight down at the floor, in a level still being played (the
  // end of a level holds every bullet where it is).
  PlayRig corridor;
  corridor.Play(LevelBuilder().Corridor().Text());
  corridor.Tap();
  ASSERT_TRUE(corridor.RunUntilCharacterOut());
  eng::GameObject* above = corridor.runtime().CreateObject("Muzzle");
  // Row numbers grow downward, so the bullet starts at row 4 and falls toward row 7; 270 degrees
  // about z aims it straight down.
  above->transform().SetPosition(LevelBuilder::Cell(8, 4));
  above->transform().SetEulerAngles({0, 0, 270});
  auto* down = corridor.runtime().Instantiate("Traps/Bullet")->GetComponent<BulletController>();
  down->Create(&above->transform());
  corridor.Frame();
  // The bullet must be active after its first frame, or the wait below would end at once without a
  // flight.
  ASSERT_TRUE(down->gameObject()->ActiveSelf());
  EXPECT_TRUE(corridor.RunUntil([&] { return !down->gameObject()->ActiveSelf(); }, 120)) << "gone at the ground";
  // It must have stopped above row 7, so it went at the floor's surface and did not first sink
  // through.
  EXPECT_GT(down->transform()->Position().y, LevelBuilder::Cell(8, 7).y);
  ASSERT_EQ(corridor.gm()->state, State::PLAYING);
}

TEST(Projectiles, OnlyTheCharacterSetsOffTheExplosive) {
  PlayRig rig;
  Attributes::set_lives(1);  // the loss opens the game-over dialog instead of reloading
  Attributes::set_gems(0);
  LevelBuilder b;
  b.Flat().Add("Traps/Barrel", 5, 6);
  rig.Play(b.Text());
  // The Ref turns false once the barrel is destroyed, which the wait for the end of the explosion
  // relies on.
  eng::Ref<Explode> barrel = rig.runtime().FindObjectOfType<Explode>();
  ASSERT_TRUE(barrel);

  // A solid box falls through the barrel onto the floor: nothing happens.
  eng::GameObject* rock = rig.runtime().CreateObject("Rock");
  rock->transform().SetPosition(LevelBuilder::Cell(5, 3));
  kit::Body(*rock, eng::Rigidbody2D::BodyType::Dynamic, 1, 1);
  kit::Box(*rock, {0.3f, 0.3f});
  rig.Frame(60);
  // Without this check the barrel could stay quiet merely because the box never reached it.
  ASSERT_LT(rock->transform().Position().y, LevelBuilder::Cell(5, 6).y + 0.1f) << "the box fell through the barrel";
  ASSERT_TRUE(barrel);
  // The barrel's animator is off until it is set off, so Enabled() tells whether the explosion has
  // begun.
  EXPECT_FALSE(barrel->animator->Enabled());
  rig.runtime().Destroy(rock);  // out of the character's way
  rig.Tap();
  rig.Frame();
  EXPECT_FALSE(barrel->animator->Enabled()) << "starting play does not set it off";

  // The character running into it burns and the barrel blows up.
  ASSERT_TRUE(rig.RunUntil([&] { return rig.player()->playerState == PlayerController::State::DEAD; }, 400));
  rig.Frame();
  EXPECT_TRUE(rig.player()->anim->IsInState("Burn")) << rig.player()->anim->CurrentStateName();
  ASSERT_TRUE(barrel);
  EXPECT_TRUE(barrel->animator->Enabled());
  // A scene reload would also remove the barrel. The count is taken before the wait and compared
  // after it, so the removal must come from the explosion.
  int loads = rig.runtime().SceneLoadCount();
  EXPECT_TRUE(rig.RunUntil([&] { return !barrel; }, 60)) << "removed when the explosion ends";
  ASSERT_EQ(rig.runtime().SceneLoadCount(), loads);
  // The level has ended: pausing or resuming it changes nothing.
  ASSERT_EQ(rig.gm()->state, State::GAMEOVER);
  rig.gm()->Pause(true);
  EXPECT_EQ(rig.gm()->state, State::GAMEOVER);
  rig.gm()->Pause(false);
  EXPECT_EQ(rig.gm()->state, State::GAMEOVER);
  // Holding the items again never reaches the removed barrel.
  rig.gm()->SetState(State::GAMEOVER);
  for (const auto& r : rig.gm()->items) EXPECT_TRUE(static_cast<bool>(r));
}
