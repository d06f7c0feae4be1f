// Pausing a level at any moment and resuming it: nothing moves, fires,
// animates or counts time in between, and the run goes on exactly as it
// would have without the pause, only later.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/scenes/GamePlayHud.h"
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/Attributes.h"
#include "game/level/Catalogue.h"
#include "game/objects/BulletController.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/content/PlayRig.h"

namespace {

using State = GameManager::State;
using PState = PlayerController::State;

constexpr int kPausedFrames = 90;

// Everything of the level that can move or count time: every object's
// place, turn and visibility, every animator's state and time, the
// character's state. The interface (the pause dialog) is left out.
struct Snapshot {
  std::vector<float> numbers;
  std::vector<std::string> words;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(PlayRig& rig) {
  Snapshot s;
  for (const auto& o : rig.runtime().ActiveScene().Objects()) {
    if (o->GetComponent<eng::RectTransform>()) continue;
    eng::Vector3 p = o->transform().Position();
    eng::Vector3 e = o->transform().EulerAngles();
    s.numbers.insert(s.numbers.end(), {p.x, p.y, e.z, o->ActiveSelf() ? 1.0f : 0.0f});
    if (auto* a = o->GetComponent<eng::Animator>()) {
      s.numbers.push_back(a->StateTime());
      s.words.push_back(o->name + ":" + a->CurrentStateName());
    }
  }
  if (PlayerController* p = rig.player()) s.numbers.push_back(static_cast<float>(p->playerState));
  return s;
}

struct Level {
  std::string text;
  int number = 1;
};

Level BuiltIn(int n) {
  auto list = eng::Resources::Load<LevelList>("LevelList");
  return {list->levels.at(n - 1), n};
}

struct Case {
  const char* moment;
  std::function<Level()> level;
  std::vector<int> taps;  // frames of play (paused frames not counted)
  // Pause at the first frame of play at which this holds.
  std::function<bool(PlayRig&)> when;
};

struct End {
  std::string outcome = "timeout";
  int frame = -1;  // frame of play at which the level ended
  int lives = -1;
  Snapshot last;
  bool paused = false;
};

End Play(const Case& c, bool pause) {
  PlayRig rig;
  Level level = c.level();
  rig.Play(level.text, level.number);
  End end;
  int playFrame = 1;  // Play ran frame 0
  GameManager::levelFinished = [&](bool complete, int lives) {
    if (end.frame >= 0) return;
    end.outcome = complete ? "completed" : "dead";
    end.frame = playFrame;
    end.lives = lives;
    end.last = Take(rig);
  };
  std::set<int> taps(c.taps.begin(), c.taps.end());
  for (; playFrame < 2400 && end.frame < 0; ++playFrame) {
    if (pause && !end.paused && c.when(rig)) {
      end.paused = true;
      EXPECT_EQ(rig.gm()->state, State::PLAYING) << c.moment;
      rig.gm()->Pause(true);
      Snapshot held = Take(rig);
      const int lives = Attributes::lives();
      rig.Frame(kPausedFrames);
      EXPECT_EQ(rig.gm()->state, State::PAUSE) << c.moment;
      EXPECT_TRUE(Take(rig) == held) << c.moment << ": something moved while paused";
      EXPECT_EQ(Attributes::lives(), lives) << c.moment;
      EXPECT_EQ(end.frame, -1) << c.moment << ": the level ended while paused";
      rig.gm()->Pause(false);
    }
    if (taps.count(playFrame)) rig.Tap();
    rig.Frame();
  }
  GameManager::levelFinished = nullptr;
  return end;
}

bool CharacterOut(PlayRig& rig) { return rig.player() && rig.player()->gameObject()->ActiveSelf(); }

// Frames of play the character has been out of the door.
std::function<bool(PlayRig&)> OutFor(int frames) {
  auto count = std::make_shared<int>(0);
  return [count, frames](PlayRig& rig) { return CharacterOut(rig) && ++*count > frames; };
}

}  // namespace

TEST(Pause, AtAnyMomentTheRunGoesOnExactlyWhereItStopped) {
  eng::LogCapture quiet;
  const std::string flat = LevelBuilder().Flat().Text();
  LevelBuilder spiked;
  spiked.Flat().Add("Traps/Spike", 7, 6);
  const std::string spike = spiked.Text();
  const Case cases[] = {
      {"during the door opening", [&] { return Level{flat}; }, {10},
       [](PlayRig& rig) { return rig.gm()->state == State::PLAYING && rig.frame() >= 25 && !CharacterOut(rig); }},
      {"while running", [&] { return Level{flat}; }, {10}, OutFor(30)},
      {"in mid-air", [&] { return Level{flat}; }, {10, 80},
       [](PlayRig& rig) {
         PlayerController* p = rig.player();
         return CharacterOut(rig) && !p->isGround && p->rb2d->Velocity().y > 0.5f;
       }},
      {"during the death animation", [&] { return Level{spike}; }, {10},
       [](PlayRig& rig) {
         static int dying = 0;
         if (rig.player()->playerState != PState::DEAD) return (dying = 0), false;
         return ++dying > 6;
       }},
      {"with a bullet in flight", [] { return BuiltIn(10); }, {10, 93, 155},
       [](PlayRig& rig) {
         for (BulletController* b : rig.runtime().FindObjectsOfType<BulletController>())
           if (b->controller->Velocity().Length() > 0.5f) return true;
         return false;
       }},
      {"with the saw turning", [] { return BuiltIn(14); }, {10, 119}, OutFor(40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    End plain = Play(c, false);
    ASSERT_NE(plain.outcome, "timeout");
    End paused = Play(c, true);
    ASSERT_TRUE(paused.paused) << "the moment never came";
    EXPECT_EQ(paused.outcome, plain.outcome);
    EXPECT_EQ(paused.frame, plain.frame);
    EXPECT_EQ(paused.lives, plain.lives);
    EXPECT_TRUE(paused.last == plain.last) << "the level ended in another place";
  }
}

// Pausing and resuming with the pause dialog's own buttons, as a player
// does: the pause and the resume each begin with a frame, so the run ends
// exactly as the unpaused one, later by the frames it was held.
TEST(Pause, ThroughThePauseDialogsButtonsTheRunEndsExactlyAsWithoutIt) {
  eng::LogCapture quiet;
  const Case c{"level 10 through the dialog", [] { return BuiltIn(10); }, {10, 93, 155}, nullptr};
  End plain = Play(c, false);
  ASSERT_EQ(plain.outcome, "completed");

  PlayRig rig;
  Level level = c.level();
  rig.Play(level.text, level.number);
  End end;
  int playFrame = 1, held = 0;
  GameManager::levelFinished = [&](bool complete, int lives) {
    if (end.frame >= 0) return;
    end.outcome = complete ? "completed" : "dead";
    end.frame = playFrame;
    end.lives = lives;
    end.last = Take(rig);
  };
  auto press = [&](eng::GameObject* widget) {
    eng::Rect r = eng::RectTransform::Of(widget)->ScreenRect();
    rig.TapAt({r.x + r.width / 2, r.y + r.height / 2});
  };
  std::set<int> taps(c.taps.begin(), c.taps.end());
  int pressedResumeAt = -1;
  for (int frame = 1; frame < 3000 && end.frame < 0; ++frame) {
    // A bullet is in flight and the guns are mid-cycle at frame 150.
    if (frame == 150) press(rig.runtime().ActiveScene().Find(hud::kPauseButton));
    if (frame == 200) {
      ASSERT_EQ(rig.gm()->state, State::PAUSE);
      press(hud::FindIn(hud::kPauseDialog, hud::kResume));
      pressedResumeAt = frame;
    }
    if (taps.count(playFrame)) rig.Tap();
    rig.Frame();
    if (rig.gm()->state == State::PAUSE)
      ++held;
    else
      ++playFrame;
  }
  GameManager::levelFinished = nullptr;
  ASSERT_GT(pressedResumeAt, 0);
  EXPECT_GT(held, 50);
  EXPECT_EQ(end.outcome, plain.outcome);
  EXPECT_EQ(end.frame, plain.frame) << "counted in frames of play";
  EXPECT_TRUE(end.last == plain.last) << "the level ended in another place";
}
