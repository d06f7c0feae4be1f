/*
 * Plays the real scene headless and checks how items, level assembly, doors, the treasure, bullets
 * and the barrel behave. Most tests load a small level, tap to start, wait for the door to release
 * the character, and then act on live objects through the rig. Some call a trigger or collision
 * handler directly to test its rule alone; others let physics bring the objects together. Time
 * advances only through the rig's frames, each a sixtieth of a second, so frame counts stand for
 * exact times. Level record, lives and gems are static state and must be set before the scene that
 * uses them loads.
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

namespace {

// The player object may be missing or inactive while the door holds it, so both are checked on
// every frame. The limit of 240 frames is four seconds of play.
bool CharacterOut(PlayRig& rig) {
  return rig.RunUntil([&] { return rig.player() && rig.player()->gameObject()->ActiveSelf(); }, 240);
}

// A floor, the door, and a wall the character runs into and stays against:
// play goes on for as long as a test needs.
std::string Corridor() {
  LevelBuilder b;
  for (int c = 0; c < 14; ++c) b.Add("Bricks/Ground", c, 7);
  b.Add("Objects/Door", 1, 6);
  // The wall fills column 6 from the floor up to row 4, so the cells to its right stay out of the
  // running character's way; the downward bullet test fires at column 8 for that reason.
  for (int r = 4; r <= 6; ++r) b.Add("Bricks/Block", 6, r);
  return b.Text();
}

// Each axis is compared by itself. A tolerance of 0 asks for exact equality, which the scale
// checks use because a scale is copied and not computed.
void ExpectNear(eng::Vector3 got, eng::Vector3 want, float tolerance, const char* what) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// The blade is the saw's first child and its animator turns it about z. Two readings some frames
// apart show whether the animation really runs, which the enabled flag alone would not prove.
float BladeTurn(eng::GameObject* saw) { return saw->transform().GetChild(0)->LocalEulerAngles().z; }

}  // namespace

// ---------------------------------------------------------------------------
// Items: pausing, registration, the sound timer, placement.

TEST(ReviewItems, WaitingForTheFirstTapStopsAnimatorsAndTheTapRestartsThem) {
  // Two saws are needed because they meet the waiting state differently: one is built with the
  // level, the other is created when the game is already waiting. Both must be held, and both must
  // be reached by the start of play.
  PlayRig rig;
  LevelBuilder b;
  b.Flat().Add("Traps/Saw", 6, 5);
  rig.Play(b.Text());
  eng::GameObject* built = rig.runtime().FindObjectOfType<Trap>()->gameObject();
  eng::GameObject* late = rig.runtime().Instantiate("Traps/Saw");  // created while waiting
  rig.Frame(2);
  for (eng::GameObject* saw : {built, late}) {
    EXPECT_FALSE(saw->GetComponent<eng::Animator>()->Enabled());
    float turn = BladeTurn(saw);
    rig.Frame(5);
    EXPECT_FLOAT_EQ(BladeTurn(saw), turn) << "a stopped blade does not turn";
  }
  EXPECT_EQ(rig.gm()->state, State::START);
  rig.Tap();
  // The tap is only scheduled for the coming frame, so the state cannot change before this frame
  // has run.
  rig.Frame();
  ASSERT_EQ(rig.gm()->state, State::PLAYING);
  for (eng::GameObject* saw : {built, late}) {
    EXPECT_TRUE(saw->GetComponent<eng::Animator>()->Enabled());
    float turn = BladeTurn(saw);
    rig.Frame(5);
    EXPECT_NE(BladeTurn(saw), turn);
  }
}

TEST(ReviewItems, WithoutAPlayControllerItemsStopThemselvesAndRegisterNowhere) {
  PlayRig rig;
  rig.Play(Corridor());  // a controller existed before: its handle must read as gone
  // The bare scene is registered without a builder, so nothing in it creates a play controller and
  // the state reads NOT_AVAILABLE after loading.
  rig.runtime().RegisterScene("ReviewBare", nullptr);
  Scenes::Load("ReviewBare");
  rig.Frame();
  ASSERT_EQ(GameManager::GetState(), State::NOT_AVAILABLE);
  eng::GameObject* saw = rig.runtime().Instantiate("Traps/Saw");
  rig.Frame(10);
  EXPECT_FALSE(saw->GetComponent<eng::Animator>()->Enabled());
  EXPECT_EQ(GameManager::instance.Get(), nullptr);
  float turn = BladeTurn(saw);
  rig.Frame(10);
  EXPECT_FLOAT_EQ(BladeTurn(saw), turn) << "nothing restarts it there";
}

TEST(ReviewItems, AnimatorOnPauseFollowsTheItemsSetting) {
  struct Case {
    bool isDisableAnimatorOnPause;
    bool animatesWhilePaused;
  };
  // Both settings run through the same steps, so the flag is the only thing that can explain a
  // difference between them.
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.isDisableAnimatorOnPause);
    PlayRig rig;
    rig.Play(Corridor());
    rig.Tap();
    rig.Frame();
    eng::GameObject* saw = rig.runtime().Instantiate("Traps/Saw");
    // The flag is set before the saw's first frame and well before the pause, so the pause already
    // finds the value under test.
    saw->GetComponent<Trap>()->isDisableAnimatorOnPause = c.isDisableAnimatorOnPause;
    rig.Frame(2);
    rig.gm()->Pause(true);
    // The angle is read after the pause has begun, so any turning seen below happened during the
    // ten paused frames.
    float turn = BladeTurn(saw);
    rig.Frame(10);
    EXPECT_EQ(saw->GetComponent<eng::Animator>()->Enabled(), c.animatesWhilePaused);
    EXPECT_EQ(BladeTurn(saw) != turn, c.animatesWhilePaused);
  }
}

TEST(ReviewItems, SoundTimerRepeatsOnlyWithASoundALengthAndItsState) {
  struct Case {
    const char* name;
    bool haveSound;
    float customSoundLength;
    State stateToPlaySFX;
    int playsAfter200, playsAfter380;
  };
  // With the default 3 seconds a play is due about every 180 frames: none by frame 175, the first
  // by frame 200, the second, due near frame 360, by frame 380. Each other row breaks one
  // condition and must stay silent throughout.
  const Case cases[] = {
      {"defaults: after 3 s, then every 3 s", true, 3, State::PLAYING, 1, 2},
      {"no sound", false, 3, State::PLAYING, 0, 0},
      {"zero length", true, 0, State::PLAYING, 0, 0},
      {"negative length", true, -1, State::PLAYING, 0, 0},
      {"another state", true, 3, State::PAUSE, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayRig rig;
    rig.Play(Corridor());
    rig.Tap();
    rig.Frame();
    ASSERT_EQ(rig.gm()->state, State::PLAYING);
    eng::GameObject* obj = rig.runtime().CreateObject("Chime");
    auto* source = obj->AddComponent<eng::AudioSource>();
    // The clip lasts only 0.05 seconds, so a repeat timed by the clip instead of customSoundLength
    // would play long before frame 175 and fail the first count.
    source->SetClip(eng::AudioClip::Create("review_chime", 0.05f));
    auto* item = obj->AddComponent<Item>();
    item->sound = source;
    item->haveSound = c.haveSound;
    item->customSoundLength = c.customSoundLength;
    item->stateToPlaySFX = c.stateToPlaySFX;
    // For the waiting case the timer starts at 1.25, so that a reset to zero would be noticed as
    // well as an advance.
    const float startTimer = c.stateToPlaySFX == State::PLAYING ? 0.0f : 1.25f;
    item->fxTimer = startTimer;
    rig.Frame(175);
    EXPECT_EQ(rig.audio()->CountPlays("review_chime"), 0);
    rig.Frame(25);
    EXPECT_EQ(rig.audio()->CountPlays("review_chime"), c.playsAfter200);
    rig.Frame(180);
    EXPECT_EQ(rig.audio()->CountPlays("review_chime"), c.playsAfter380);
    ASSERT_EQ(rig.gm()->state, State::PLAYING) << "the character is still running into the wall";
    if (c.stateToPlaySFX != State::PLAYING) {
      EXPECT_EQ(item->fxTimer, startTimer) << "the timer waits for its state";
      // Pausing brings the state this item waits for; six frames then add 0.1 seconds, taking the
      // timer from 1.25 to 1.35.
      rig.gm()->Pause(true);
      rig.Frame(6);
      EXPECT_NEAR(item->fxTimer, startTimer + 6.0f / 60.0f, 1e-4f) << "and runs again in it";
    }
  }
}

TEST(ReviewItems, LoadDataAppliesMirroringRecordsUnchanged) {
  struct Case {
    eng::Vector3 pos, rot, scale;
  };
  // The rows mix half turns with negative scales, which can look alike on screen. Each must keep
  // its own numbers: a scale of -1 may not turn into a rotation of 180, nor the reverse.
  const Case cases[] = {
      {{1.44f, -0.36f, 0}, {0, 180, 0}, {1, 1, 1}},
      {{-2.16f, 0.72f, 0}, {0, 0, 0}, {-1, 1, 1}},
      {{0, 0, 0}, {0, 180, 0}, {-1.5f, 0.5f, 1}},
      {{0.72f, 1.44f, 0}, {0, 0, 90}, {1, -1, 1}},
  };
  PlayRig rig;
  rig.Play(Corridor());
  for (const auto& c : cases) {
    eng::GameObject* obj = rig.runtime().Instantiate("Bricks/Block");
    LevelObjectData entry;
    entry.path = "Bricks/Block";
    entry.pos = c.pos;
    entry.rot = c.rot;
    entry.scale = c.scale;
    obj->GetComponent<Item>()->LoadData(entry);
    const eng::Transform& t = obj->transform();
    ExpectNear(t.Position(), c.pos, 1e-5f, "position");
    ExpectNear(t.EulerAngles(), c.rot, 1e-3f, "rotation");
    ExpectNear(t.LocalScale(), c.scale, 0, "scale");
  }
}

// ---------------------------------------------------------------------------
// Level assembly.

namespace {

// A scene whose level manager has an authored child and a background
// picture, so that the assembly's clearing and background rules show.
void RegisterAssemblyScene(PlayRig& rig) {
  // The background starts with a picture of its own, so a level that names none can be told from
  // one whose picture cannot be loaded. The authored child is parented to the manager, where the
  // assembly has to clear it.
  rig.runtime().RegisterScene("ReviewAssembly", [](eng::Scene& scene) {
    eng::GameObject* bg = scene.CreateObject("Background");
    auto* renderer = bg->AddComponent<eng::SpriteRenderer>();
    renderer->SetSprite(*eng::Resources::Load<eng::Sprite>("Background/Level2/lv3"));
    eng::GameObject* lm = scene.CreateObject("LevelManager");
    lm->AddComponent<LevelManager>()->background = renderer;
    eng::GameObject* authored = scene.CreateObject("Authored");
    authored->transform().SetParent(&lm->transform(), false);
  });
}

}  // namespace

TEST(ReviewAssembly, BuildsEntriesInOrderClearsAuthoredChildrenAndSetsTheBackground) {
  struct Case {
    const char* background;
    const char* expectedSprite;  // resource path, "" for the scene's own, nullptr for none
  };
  // An empty name keeps the scene's picture, a name that loads replaces it, and a name that does
  // not load leaves the renderer with no sprite at all.
  const Case cases[] = {
      {"", ""},
      {"Background/Level1/lv2", "Background/Level1/lv2"},
      {"Background/Level9/missing", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.background);
    PlayRig rig;
    RegisterAssemblyScene(rig);
    LevelData data;
    data.background = c.background;
    auto entry = [](const char* path, eng::Vector3 pos, eng::Vector3 rot, eng::Vector3 scale) {
      LevelObjectData o;
      o.path = path;
      o.pos = pos;
      o.rot = rot;
      o.scale = scale;
      return o;
    };
    // The three entries differ in path and carry a rotation, a half turn and a mirrored scale, so
    // swapped entries or a dropped field would show in the comparisons below.
    data.objects = {entry("Bricks/Block", {-2.16f, -1.8f, 0}, {0, 0, 45}, {2, 1, 1}),
                    entry("Traps/Spike", {0.72f, -1.8f, 0}, {0, 180, 0}, {1, 1, 1}),
                    entry("Objects/Treasure", {2.88f, -1.08f, 0}, {0, 0, 0}, {-1, 1, 1})};
    // This test loads its own scene directly instead of going through the rig's Play, so it must
    // hand over the record itself, and do so before the load, since the manager builds from this
    // static field.
    LevelManager::data = std::make_shared<LevelData>(data);
    Scenes::Load("ReviewAssembly");
    rig.Frame(2);

    EXPECT_EQ(rig.runtime().ActiveScene().Find("Authored"), nullptr);
    auto items = rig.runtime().FindObjectsOfType<Item>(true);
    ASSERT_EQ(items.size(), 3u);
    // Items are matched to entries by index, so this loop checks the build order together with the
    // placement.
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(data.objects[i].path);
      EXPECT_EQ(items[i]->path, data.objects[i].path) << "record order";
      const eng::Transform& t = items[i]->gameObject()->transform();
      EXPECT_EQ(t.Parent(), nullptr) << "built objects are not placed under the manager";
      ExpectNear(t.Position(), data.objects[i].pos, 1e-5f, "position");
      ExpectNear(t.EulerAngles(), data.objects[i].rot, 1e-3f, "rotation");
      ExpectNear(t.LocalScale(), data.objects[i].scale, 0, "scale");
    }

    const eng::Sprite& shown = rig.runtime().ActiveScene().Find("Background")->GetComponent<eng::SpriteRenderer>()->GetSprite();
    if (!c.expectedSprite) {
      EXPECT_FALSE(shown.IsSet());
    } else {
      std::string path = *c.expectedSprite ? c.expectedSprite : "Background/Level2/lv3";
      auto expected = eng::Resources::Load<eng::Sprite>(path);
      ASSERT_TRUE(expected);
      EXPECT_EQ(shown, *expected);
    }
  }
}

// ---------------------------------------------------------------------------
// Doors and the treasure.

TEST(ReviewGoals, ADoorCreatedDuringPlayOpensAtOnceWithoutAListener) {
  PlayRig rig;
  rig.Play(Corridor());
  rig.Tap();
  ASSERT_TRUE(CharacterOut(rig));
  // The count is taken before the second door exists, so a listener added by that door would
  // change it.
  size_t listeners = rig.gm()->onGameStartListener.size();
  eng::GameObject* late = rig.runtime().Instantiate("Objects/Door");
  // Listeners are stored under the name of their object. A name of its own makes an entry from
  // this door recognisable and keeps it from hiding behind the first door's.
  late->name = "LateDoor";
  late->transform().SetPosition(LevelBuilder::Cell(3, 6));
  rig.Frame();
  EXPECT_FALSE(rig.player()->gameObject()->ActiveSelf()) << "the new door takes the character in";
  EXPECT_TRUE(late->GetComponent<Door>()->animator->Enabled());
  EXPECT_EQ(rig.gm()->onGameStartListener.size(), listeners);
  for (const auto& [name, action] : rig.gm()->onGameStartListener) EXPECT_NE(name, "LateDoor");
  ASSERT_TRUE(CharacterOut(rig)) << "and lets it out without a tap";
  // Column 3 lies at x = -4.68 + 0.72 * 3 = -2.52, while the first door stands at -3.96, so the
  // 0.1 tolerance tells clearly which door let the character out.
  EXPECT_NEAR(rig.player()->transform()->Position().x, LevelBuilder::Cell(3, 6).x, 0.1f);
  EXPECT_EQ(rig.player()->playerState, PlayerController::State::PLAY);
}

TEST(ReviewGoals, DoorsOfTheSameNameShareOneListenerAndTheLaterOneWins) {
  PlayRig rig;
  LevelBuilder b;
  b.Flat().Add("Objects/Door", 5, 6);
  rig.Play(b.Text());
  auto doors = rig.runtime().FindObjectsOfType<Door>();
  ASSERT_EQ(doors.size(), 2u);
  // The test rests on the names being equal: registering under a name already in the list replaces
  // the action instead of adding a second entry.
  ASSERT_EQ(doors[0]->gameObject()->name, doors[1]->gameObject()->name);
  int entries = static_cast<int>(std::count_if(rig.gm()->onGameStartListener.begin(), rig.gm()->onGameStartListener.end(),
                                               [&](const auto& l) { return l.first == doors[0]->gameObject()->name; }));
  EXPECT_EQ(entries, 1);
  rig.Tap();
  rig.Frame();
  EXPECT_FALSE(doors[0]->animator->Enabled()) << "the earlier door's listener was replaced";
  EXPECT_TRUE(doors[1]->animator->Enabled());
  ASSERT_TRUE(CharacterOut(rig));
  // Column 5 lies at x = -1.08; the level's own door at column 1 would give -3.96.
  EXPECT_NEAR(rig.player()->transform()->Position().x, LevelBuilder::Cell(5, 6).x, 0.1f);
}

TEST(ReviewGoals, TreasureIgnoresObjectsWithoutTheCharactersTag) {
  PlayRig rig;
  rig.Play(LevelBuilder().Flat().Text());
  rig.Tap();
  ASSERT_TRUE(CharacterOut(rig));
  Treasure* treasure = rig.runtime().FindObjectOfType<Treasure>();
  ASSERT_NE(treasure, nullptr);
  eng::GameObject* rock = rig.runtime().CreateObject("Rock");
  auto* collider = kit::Box(*rock, {0.3f, 0.3f});
  // The handler is called directly with the same collider twice, before and after the tag changes,
  // so nothing but the tag can account for the different result.
  treasure->OnTriggerEnter2D(*collider);
  EXPECT_FALSE(rig.gm()->isComplete);
  EXPECT_EQ(rig.gm()->state, State::PLAYING);
  EXPECT_FALSE(treasure->animator->Enabled());
  rock->tag = rig.player()->gameObject()->tag;  // the tag alone is what the treasure checks
  treasure->OnTriggerEnter2D(*collider);
  EXPECT_TRUE(rig.gm()->isComplete);
  EXPECT_EQ(rig.gm()->state, State::GAMEOVER);
  EXPECT_TRUE(treasure->animator->Enabled());
}

// ---------------------------------------------------------------------------
// Bullets and the explosive.

TEST(ReviewHazards, BulletContactRules) {
  // A bullet that has stopped is deactivated and not destroyed, so its object can still be asked
  // whether it is active after the contact.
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
    PlayRig rig;
    rig.Play(Corridor());
    rig.Tap();
    ASSERT_TRUE(CharacterOut(rig));
    eng::GameObject* bulletObj = rig.runtime().Instantiate("Traps/Bullet");
    auto* bullet = bulletObj->GetComponent<BulletController>();
    eng::GameObject* other = rig.runtime().CreateObject("Other");
    std::string what = c.touched;
    if (what == "character") {
      bullet->OnTriggerEnter2D(*rig.player()->gameObject()->GetComponent<eng::Collider2D>());
    } else if (what == "solid") {
      // The contact is filled in by hand with the touched object and its collider, so no physics
      // step is needed to bring the two together.
      eng::Collision2D hit;
      hit.gameObject = other;
      hit.otherCollider = kit::Box(*other, {0.5f, 0.5f});
      bullet->OnCollisionEnter2D(hit);
    } else {
      // Both trigger cases use the same box and differ only in layer, which is what decides
      // whether the bullet stops.
      other->layer = eng::LayerMask::NameToLayer(what == "ground" ? "Ground" : "Trap");
      bullet->OnTriggerEnter2D(*kit::Box(*other, {0.5f, 0.5f}, {}, true));
    }
    EXPECT_EQ(bulletObj->ActiveSelf(), c.staysInFlight);
    EXPECT_EQ(rig.player()->playerState == PlayerController::State::DEAD, c.characterDies);
  }
}

TEST(ReviewHazards, FiredBulletPassesThroughTheCharacterAndStopsAtTheGround) {
  PlayRig rig;
  Attributes::set_lives(1);  // the loss must not reload the scene under the test
  Attributes::set_gems(0);
  rig.Play(LevelBuilder().Flat().Text());
  rig.Tap();
  ASSERT_TRUE(CharacterOut(rig));
  rig.Frame(10);
  PlayerController* p = rig.player();
  eng::GameObject* muzzle = rig.runtime().CreateObject("Muzzle");

  // Fired toward the character, at its height, from 1.5 in front of it.
  muzzle->transform().SetPosition(p->transform()->Position() + eng::Vector3{1.5f, 0, 0});
  // A half turn about z points the muzzle to the left, back at the character running toward it.
  muzzle->transform().SetEulerAngles({0, 0, 180});
  auto* toward = rig.runtime().Instantiate("Traps/Bullet")->GetComponent<BulletController>();
  toward->Create(&muzzle->transform());
  ASSERT_TRUE(rig.RunUntil([&] { return p->playerState == PlayerController::State::DEAD; }, 90));
  float hitX = p->transform()->Position().x;
  rig.Frame(20);
  EXPECT_TRUE(toward->gameObject()->ActiveSelf()) << "hitting the character does not stop it";
  // Being active would also be true of a bullet stuck at the character. Twenty frames later it
  // must be more than 0.5 to the left of where the hit took place, which shows that it flew on.
  EXPECT_LT(toward->transform()->Position().x, hitX - 0.5f);

  // Fired straight down at the floor, in a level still being played (the
  // end of a level holds every bullet where it is).
  PlayRig corridor;
  corridor.Play(Corridor());
  corridor.Tap();
  ASSERT_TRUE(CharacterOut(corridor));
  eng::GameObject* above = corridor.runtime().CreateObject("Muzzle");
  // Cell (8, 4) lies at y = -0.36 and the floor's centre at y = -2.52, so the bullet has about two
  // units to fall, and the wall keeps the character from crossing its path.
  above->transform().SetPosition(LevelBuilder::Cell(8, 4));
  above->transform().SetEulerAngles({0, 0, 270});
  auto* down = corridor.runtime().Instantiate("Traps/Bullet")->GetComponent<BulletController>();
  down->Create(&above->transform());
  corridor.Frame();
  // Confirms that the bullet really was in flight, so finding it inactive later means that it was
  // stopped on the way.
  ASSERT_TRUE(down->gameObject()->ActiveSelf());
  EXPECT_TRUE(corridor.RunUntil([&] { return !down->gameObject()->ActiveSelf(); }, 120)) << "gone at the ground";
  // The bullet must end above the centre of the ground block, so it was stopped near the surface
  // and did not pass through the floor.
  EXPECT_GT(down->transform()->Position().y, LevelBuilder::Cell(8, 7).y);
  ASSERT_EQ(corridor.gm()->state, State::PLAYING);
}

TEST(ReviewHazards, OnlyTheCharacterSetsOffTheExplosive) {
  PlayRig rig;
  Attributes::set_lives(1);  // the loss opens the game-over dialog instead of reloading
  Attributes::set_gems(0);
  LevelBuilder b;
  b.Flat().Add("Traps/Barrel", 5, 6);
  rig.Play(b.Text());
  // A Ref is held because the barrel is destroyed later in the test: the handle then reads as
  // empty, where a plain pointer would dangle.
  eng::Ref<Explode> barrel = rig.runtime().FindObjectOfType<Explode>();
  ASSERT_TRUE(barrel);

  // A solid box falls through the barrel onto the floor: nothing happens.
  eng::GameObject* rock = rig.runtime().CreateObject("Rock");
  // The box starts three rows above the barrel in the same column, so its fall of one second takes
  // it straight through the barrel.
  rock->transform().SetPosition(LevelBuilder::Cell(5, 3));
  kit::Body(*rock, eng::Rigidbody2D::BodyType::Dynamic, 1, 1);
  kit::Box(*rock, {0.3f, 0.3f});
  rig.Frame(60);
  ASSERT_LT(rock->transform().Position().y, LevelBuilder::Cell(5, 6).y + 0.1f) << "the box fell through the barrel";
  ASSERT_TRUE(barrel);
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
  // A scene reload would empty the handle too. The unchanged load count shows that the explosion
  // itself removed the barrel.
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
