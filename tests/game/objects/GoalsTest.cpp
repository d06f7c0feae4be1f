/*
 * Checks how doors bring the character into play and how the treasure ends the level. A door
 * present before the start waits in the game manager's onGameStartListener, keyed by its object's
 * name, and opens when the first tap starts the game; a door created later opens without that
 * list. The treasure is tested by calling its trigger handler directly, once the character is out
 * and the game is being played.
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

// Doors and the treasure.

TEST(Goals, ADoorCreatedDuringPlayOpensAtOnceWithoutAListener) {
  PlayRig rig;
  rig.Play(LevelBuilder().Corridor().Text());
  rig.Tap();
  // The level's own door has to finish first, so that the character's hiding below can only be the
  // late door's work.
  ASSERT_TRUE(rig.RunUntilCharacterOut());
  // Taken before the new door exists, so that an entry added by it would show as a larger size.
  size_t listeners = rig.gm()->onGameStartListener.size();
  eng::GameObject* late = rig.runtime().Instantiate("Objects/Door");
  late->name = "LateDoor";
  late->transform().SetPosition(LevelBuilder::Cell(3, 6));
  rig.Frame();
  EXPECT_FALSE(rig.player()->gameObject()->ActiveSelf()) << "the new door takes the character in";
  EXPECT_TRUE(late->GetComponent<Door>()->animator->Enabled());
  EXPECT_EQ(rig.gm()->onGameStartListener.size(), listeners);
  for (const auto& [name, action] : rig.gm()->onGameStartListener) EXPECT_NE(name, "LateDoor");
  ASSERT_TRUE(rig.RunUntilCharacterOut()) << "and lets it out without a tap";
  EXPECT_NEAR(rig.player()->transform()->Position().x, LevelBuilder::Cell(3, 6).x, 0.1f);
  EXPECT_EQ(rig.player()->playerState, PlayerController::State::PLAY);
}

TEST(Goals, DoorsOfTheSameNameShareOneListenerAndTheLaterOneWins) {
  PlayRig rig;
  LevelBuilder b;
  // The flat level already has a door, so this one makes two.
  b.Flat().Add("Objects/Door", 5, 6);
  rig.Play(b.Text());
  auto doors = rig.runtime().FindObjectsOfType<Door>();
  ASSERT_EQ(doors.size(), 2u);
  // The listener's key is the object's name, so the test means something only while both names are
  // equal.
  ASSERT_EQ(doors[0]->gameObject()->name, doors[1]->gameObject()->name);
  int entries = static_cast<int>(std::count_if(rig.gm()->onGameStartListener.begin(), rig.gm()->onGameStartListener.end(),
                                               [&](const auto& l) { return l.first == doors[0]->gameObject()->name; }));
  EXPECT_EQ(entries, 1);
  rig.Tap();
  rig.Frame();
  // With a single entry left, the tap reaches just one door, and the character comes out at cell
  // (5, 6), where the later door stands.
  EXPECT_FALSE(doors[0]->animator->Enabled()) << "the earlier door's listener was replaced";
  EXPECT_TRUE(doors[1]->animator->Enabled());
  ASSERT_TRUE(rig.RunUntilCharacterOut());
  EXPECT_NEAR(rig.player()->transform()->Position().x, LevelBuilder::Cell(5, 6).x, 0.1f);
}

TEST(Goals, TreasureIgnoresObjectsWithoutTheCharactersTag) {
  PlayRig rig;
  rig.Play(LevelBuilder().Flat().Text());
  rig.Tap();
  ASSERT_TRUE(rig.RunUntilCharacterOut());
  Treasure* treasure = rig.runtime().FindObjectOfType<Treasure>();
  ASSERT_NE(treasure, nullptr);
  eng::GameObject* rock = rig.runtime().CreateObject("Rock");
  auto* collider = kit::Box(*rock, {0.3f, 0.3f});
  // Calling the handler directly leaves physics out of it: neither the rock's place nor its layer
  // has a part in the result.
  treasure->OnTriggerEnter2D(*collider);
  EXPECT_FALSE(rig.gm()->isComplete);
  EXPECT_EQ(rig.gm()->state, State::PLAYING);
  EXPECT_FALSE(treasure->animator->Enabled());
  rock->tag = rig.player()->gameObject()->tag;  // the tag alone is what the treasure checks
  // The same collider is sent again with only the tag changed, so the different outcome can come
  // from nothing else.
  treasure->OnTriggerEnter2D(*collider);
  EXPECT_TRUE(rig.gm()->isComplete);
  EXPECT_EQ(rig.gm()->state, State::GAMEOVER);
  EXPECT_TRUE(treasure->animator->Enabled());
}
