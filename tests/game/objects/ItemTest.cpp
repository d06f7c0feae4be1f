/*
 * Checks what level items have in common: stopping and restarting their animators with the game's
 * state, the repeating sound timer, leaving the frame step when idle, and taking their placement
 * from level data. The tests bring the game to waiting, playing or paused, run a counted number of
 * frames and read the item afterwards. A frame is a sixtieth of a second, so the frame counts
 * stand for times. Whether a saw runs is judged by its blade's angle before and after some frames
 * as well as by its animator's flag.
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


// The blade is the saw's first child, and its local angle changes only by its own turning, not by
// a turn of the whole saw.
float BladeTurn(eng::GameObject* saw) { return saw->transform().GetChild(0)->LocalEulerAngles().z; }

}  // namespace

// Items: pausing, registration, the sound timer, placement.

TEST(Item, WaitingForTheFirstTapStopsAnimatorsAndTheTapRestartsThem) {
  PlayRig rig;
  LevelBuilder b;
  b.Flat().Add("Traps/Saw", 6, 5);
  rig.Play(b.Text());
  eng::GameObject* built = rig.runtime().FindObjectOfType<Trap>()->gameObject();
  eng::GameObject* late = rig.runtime().Instantiate("Traps/Saw");  // created while waiting
  rig.Frame(2);
  // The saw built with the level and the one created while waiting must behave alike, both before
  // the tap and after it.
  for (eng::GameObject* saw : {built, late}) {
    EXPECT_FALSE(saw->GetComponent<eng::Animator>()->Enabled());
    float turn = BladeTurn(saw);
    rig.Frame(5);
    EXPECT_FLOAT_EQ(BladeTurn(saw), turn) << "a stopped blade does not turn";
  }
  EXPECT_EQ(rig.gm()->state, State::START);
  rig.Tap();
  rig.Frame();
  ASSERT_EQ(rig.gm()->state, State::PLAYING);
  for (eng::GameObject* saw : {built, late}) {
    EXPECT_TRUE(saw->GetComponent<eng::Animator>()->Enabled());
    float turn = BladeTurn(saw);
    rig.Frame(5);
    EXPECT_NE(BladeTurn(saw), turn);
  }
}

TEST(Item, WithoutAPlayControllerItemsStopThemselvesAndRegisterNowhere) {
  PlayRig rig;
  rig.Play(LevelBuilder().Corridor().Text());  // a controller existed before: its handle must read as gone
  rig.runtime().RegisterScene("ItemBareScene", nullptr);
  // Loading the bare scene takes the play controller away, so the saw made below starts with no
  // game to ask or to register with.
  Scenes::Load("ItemBareScene");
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

TEST(Item, AnimatorOnPauseFollowsTheItemsSetting) {
  struct Case {
    bool isDisableAnimatorOnPause;
    bool animatesWhilePaused;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.isDisableAnimatorOnPause);
    PlayRig rig;
    rig.Play(LevelBuilder().Corridor().Text());
    rig.Tap();
    rig.Frame();
    eng::GameObject* saw = rig.runtime().Instantiate("Traps/Saw");
    // Set before the pause, because the item has to know its setting when the pause reaches it.
    saw->GetComponent<Trap>()->isDisableAnimatorOnPause = c.isDisableAnimatorOnPause;
    rig.Frame(2);
    rig.gm()->Pause(true);
    // Read after the pause has begun, so that turning done during play is not counted as turning
    // while paused.
    float turn = BladeTurn(saw);
    rig.Frame(10);
    EXPECT_EQ(saw->GetComponent<eng::Animator>()->Enabled(), c.animatesWhilePaused);
    EXPECT_EQ(BladeTurn(saw) != turn, c.animatesWhilePaused);
  }
}

TEST(Item, SoundTimerRepeatsOnlyWithASoundALengthAndItsState) {
  struct Case {
    const char* name;
    bool haveSound;
    float customSoundLength;
    State stateToPlaySFX;
    int playsAfter200, playsAfter380;
  };
  // With a length of 3 s the sound is due at frames 180 and 360. The checks at 175, 200 and 380
  // frames therefore see 0, 1 and 2 plays. A length of zero or less means silence, not a sound on
  // each frame.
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
    rig.Play(LevelBuilder().Corridor().Text());
    rig.Tap();
    rig.Frame();
    ASSERT_EQ(rig.gm()->state, State::PLAYING);
    eng::GameObject* obj = rig.runtime().CreateObject("Chime");
    auto* source = obj->AddComponent<eng::AudioSource>();
    // The clip is far shorter than 3 s, so the gap between plays can come only from
    // customSoundLength.
    source->SetClip(eng::AudioClip::Create("review_chime", 0.05f));
    auto* item = obj->AddComponent<Item>();
    item->sound = source;
    item->haveSound = c.haveSound;
    item->customSoundLength = c.customSoundLength;
    item->stateToPlaySFX = c.stateToPlaySFX;
    // The row that waits for another state starts from 1.25 rather than 0, so that a timer set
    // back to zero can be told from one that stands still.
    const float startTimer = c.stateToPlaySFX == State::PLAYING ? 0.0f : 1.25f;
    item->fxTimer = startTimer;
    rig.Frame(175);
    EXPECT_EQ(rig.audio()->CountPlays("review_chime"), 0);
    rig.Frame(25);
    EXPECT_EQ(rig.audio()->CountPlays("review_chime"), c.playsAfter200);
    rig.Frame(180);
    EXPECT_EQ(rig.audio()->CountPlays("review_chime"), c.playsAfter380);
    ASSERT_EQ(rig.gm()->state, State::PLAYING) << "the character is still running into the wall";
    // The flag haveSound alone decides this: the rows with a zero or negative length stay silent
    // but keep their frame step, as does the row waiting for another state.
    EXPECT_EQ(item->UpdatesDropped(), !c.haveSound) << "only an item with a sound keeps its frame step";
    if (c.stateToPlaySFX != State::PLAYING) {
      EXPECT_EQ(item->fxTimer, startTimer) << "the timer waits for its state";
      // Here the pause is the state the timer waits for, so six paused frames add 0.1 s and bring
      // it from 1.25 to 1.35.
      rig.gm()->Pause(true);
      rig.Frame(6);
      EXPECT_NEAR(item->fxTimer, startTimer + 6.0f / 60.0f, 1e-4f) << "and runs again in it";
    }
  }
}

// A brick has no frame step of its own and no sound: once the game is played
// it leaves the frame steps for good, while a patrolling hazard stays in
// them; pausing and resuming changes neither.
TEST(Item, ItemsWithNothingToDoLeaveTheFrameStepOnceTheGameIsPlayed) {
  PlayRig rig;
  LevelBuilder b;
  b.Flat().Add("Traps/Patrol", 8, 1, false, {1.44f, 0, 0});
  rig.Play(b.Text());
  rig.Frame(2);
  Item* brick = nullptr;
  Item* patrol = nullptr;
  for (Item* item : rig.runtime().FindObjectsOfType<Item>()) {
    // rfind with start 0 can match only at the beginning, so this is a prefix test, and the first
    // brick found is kept.
    if (item->path.rfind("Bricks/", 0) == 0 && !brick) brick = item;
    if (item->path == "Traps/Patrol") patrol = item;
  }
  ASSERT_TRUE(brick && patrol);
  EXPECT_FALSE(brick->UpdatesDropped()) << "held while waiting: it has not shown yet that it does nothing";
  rig.Tap();
  // The frames after the tap give each item a step in the playing state, which is when a brick
  // shows that it has nothing to do.
  rig.Frame(2);
  ASSERT_EQ(rig.gm()->state, State::PLAYING);
  EXPECT_TRUE(brick->UpdatesDropped());
  EXPECT_FALSE(patrol->UpdatesDropped());
  // Kept from before the pause and compared after the resume: a patrol that had lost its frame
  // step would still stand at this x.
  const float x = patrol->transform()->Position().x;
  rig.gm()->Pause(true);
  rig.Frame(3);
  rig.gm()->Pause(false);
  rig.Frame(10);
  EXPECT_NE(patrol->transform()->Position().x, x) << "the patrol still walks";
  EXPECT_FALSE(patrol->UpdatesDropped());
}

TEST(Item, LoadDataAppliesMirroringRecordsUnchanged) {
  struct Case {
    eng::Vector3 pos, rot, scale;
  };
  // A half turn about y and a negative x scale can look the same on screen, but each has to arrive
  // as it was written. Turning one into the other would pass by eye and fail here, most clearly in
  // the third row, which has both.
  const Case cases[] = {
      {{1.44f, -0.36f, 0}, {0, 180, 0}, {1, 1, 1}},
      {{-2.16f, 0.72f, 0}, {0, 0, 0}, {-1, 1, 1}},
      {{0, 0, 0}, {0, 180, 0}, {-1.5f, 0.5f, 1}},
      {{0.72f, 1.44f, 0}, {0, 0, 90}, {1, -1, 1}},
  };
  PlayRig rig;
  rig.Play(LevelBuilder().Corridor().Text());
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
    // Scale is compared with no tolerance, so it must be copied as it is, while position and
    // angles may differ by a small rounding error.
    ExpectNear(t.LocalScale(), c.scale, 0, "scale");
  }
}
