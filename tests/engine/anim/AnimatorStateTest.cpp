/*
 * Runs small state machines frame by frame and checks which state is current, which parameters
 * stay set and which clip events fired. The lambda given to a Rig adds parameters, states and
 * transitions; the test then sets parameters from outside, advances frames and reads the result.
 * Names listed after the lambda are the events it counts. Transitions are tested before a frame's
 * time is added, so a clip that reaches its exit time on one frame is left on the next, and the
 * new state takes its first step in that same frame. The 1/64 s step is exact in binary, so frame
 * counts need no tolerance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace eng;
using animtest::kDt;
using animtest::Rig;

namespace {

// A clip that reports every start of a pass as "<Name>Start".
std::shared_ptr<AnimationClip> Marked(const std::string& name, float length, bool loop) {
  auto clip = AnimationClip::Create(name, length, loop);
  // At time 0 the event fires on entry and again each time a looping clip wraps, which lets a test
  // count passes.
  clip->AddEvent(0.0f, name + "Start");
  return clip;
}

TEST(AnimatorState, StateClipsAreTheClipsAddedInOrder) {
  // The test keeps its own shared pointers so that the raw pointers from StateClip can be compared
  // with them.
  auto idle = Marked("Idle", 1.0f, true);
  auto jump = Marked("Jump", 0.25f, false);
  Rig rig([&](GameObject&, Animator& a) {
    a.AddState("Idle", idle);
    // A state may have no clip; it still takes an index, so Jump stays at 2.
    a.AddState("Empty", nullptr);
    a.AddState("Jump", jump);
    a.SetDefaultState("Jump");
  });
  ASSERT_EQ(rig.anim->StateCount(), 3u);
  EXPECT_EQ(rig.anim->StateClip(0), idle.get());
  EXPECT_EQ(rig.anim->StateClip(1), nullptr);
  EXPECT_EQ(rig.anim->StateClip(2), jump.get());
  // An index past the end gives null too, so null alone does not tell a missing state from one
  // without a clip.
  EXPECT_EQ(rig.anim->StateClip(3), nullptr);
}

TEST(AnimatorState, TriggerIsConsumedOnceByTheTransitionThatUsesIt) {
  Rig rig(
      [](GameObject&, Animator& a) {
        a.AddTrigger("Jump");
        a.AddState("Idle", Marked("Idle", 1.0f, true));
        a.AddState("Jump", Marked("Jump", 0.25f, false));
        // There is no exit time here, so this is taken on the first frame that finds the trigger
        // set.
        a.AddTransition("Idle", "Jump", {{"Jump", ConditionMode::If}});
        // No condition, just the exit time: the jump falls back to idle once its 0.25 s, 16
        // frames, are over.
        a.AddTransition("Jump", "Idle", {}, true, 1.0f);
      },
      {"IdleStart", "JumpStart"});
  rig.Frames(2, kDt);
  rig.anim->SetTrigger("Jump");
  EXPECT_TRUE(rig.anim->GetBool("Jump"));
  rig.Frames(1, kDt);
  EXPECT_TRUE(rig.anim->IsInState("Jump"));
  EXPECT_FALSE(rig.anim->GetBool("Jump"));  // consumed by the transition
  // The jump's first frame has already run, so it ends after 15 more and is left on the 16th. Idle
  // then runs 45 frames, 45/64 s, short of the wrap that would fire a third IdleStart.
  rig.Frames(60, kDt);                      // the jump ends, back to idle, no second jump
  EXPECT_TRUE(rig.anim->IsInState("Idle"));
  EXPECT_EQ(rig.Count("JumpStart"), 1);
  EXPECT_EQ(rig.Count("IdleStart"), 2);

  // Set where no transition uses it, a trigger waits until one does.
  rig.anim->SetTrigger("Jump");
  rig.Frames(1, kDt);
  ASSERT_TRUE(rig.anim->IsInState("Jump"));
  // Jump's one transition does not test the trigger, so it stays set while the jump runs.
  rig.anim->SetTrigger("Jump");
  rig.Frames(5, kDt);
  EXPECT_TRUE(rig.anim->IsInState("Jump"));
  EXPECT_TRUE(rig.anim->GetBool("Jump"));
  // Six of the 16 jump frames are done and ten more end it. That leaves too few of the 20 for the
  // next jump to end as well, so the state is still Jump when they are over.
  rig.Frames(20, kDt);  // jump ends -> idle, whose transition takes the waiting trigger
  EXPECT_TRUE(rig.anim->IsInState("Jump"));
  EXPECT_FALSE(rig.anim->GetBool("Jump"));
  EXPECT_EQ(rig.Count("JumpStart"), 3);

  // A reset trigger never fires.
  rig.Frames(40, kDt);
  // The next check needs Idle as its start: from Jump no transition tests the trigger, so a reset
  // that did nothing would go unnoticed.
  ASSERT_TRUE(rig.anim->IsInState("Idle"));
  rig.anim->SetTrigger("Jump");
  rig.anim->ResetTrigger("Jump");
  rig.Frames(10, kDt);
  EXPECT_TRUE(rig.anim->IsInState("Idle"));
  EXPECT_EQ(rig.Count("JumpStart"), 3);
}

TEST(AnimatorState, ConditionModes) {
  // One row is one parameter, one condition and one value, with the expected answer to whether A
  // moves to B.
  struct Case {
    ParameterType type;
    ConditionMode mode;
    float threshold;
    float value;  // what the parameter is set to (flags: 0 / 1)
    bool moves;
  };
  // Greater and Less are strict: a value equal to the threshold, such as 0.1 against 0.1, does not
  // move. A number under If counts as set when it is not zero, so 0.5 moves although it would be 0
  // as an int.
  const Case cases[] = {
      {ParameterType::Bool, ConditionMode::If, 0, 1, true},
      {ParameterType::Bool, ConditionMode::If, 0, 0, false},
      {ParameterType::Bool, ConditionMode::IfNot, 0, 0, true},
      {ParameterType::Bool, ConditionMode::IfNot, 0, 1, false},
      {ParameterType::Trigger, ConditionMode::If, 0, 1, true},
      {ParameterType::Trigger, ConditionMode::If, 0, 0, false},
      {ParameterType::Float, ConditionMode::Greater, 0.1f, 0.2f, true},
      {ParameterType::Float, ConditionMode::Greater, 0.1f, 0.1f, false},
      {ParameterType::Float, ConditionMode::Less, -0.1f, -0.5f, true},
      {ParameterType::Float, ConditionMode::Less, -0.1f, -0.1f, false},
      {ParameterType::Float, ConditionMode::Less, 0, 3, false},
      {ParameterType::Int, ConditionMode::Equals, 2, 2, true},
      {ParameterType::Int, ConditionMode::Equals, 2, 3, false},
      {ParameterType::Int, ConditionMode::NotEqual, 2, 3, true},
      {ParameterType::Int, ConditionMode::NotEqual, 2, 2, false},
      {ParameterType::Int, ConditionMode::Greater, 2, 3, true},
      {ParameterType::Float, ConditionMode::If, 0, 0.5f, true},  // a number tested as a flag: not zero
      {ParameterType::Float, ConditionMode::IfNot, 0, 0.5f, false},
  };
  for (const Case& c : cases) {
    // Each row gets its own rig, so no parameter value or state carries over from the row before.
    Rig rig([&](GameObject&, Animator& a) {
      switch (c.type) {
        case ParameterType::Trigger:
          a.AddTrigger("P");
          break;
        case ParameterType::Bool:
          a.AddBool("P");
          break;
        case ParameterType::Float:
          a.AddFloat("P");
          break;
        case ParameterType::Int:
          a.AddInt("P");
          break;
      }
      a.AddState("A", Marked("A", 1.0f, true));
      a.AddState("B", Marked("B", 1.0f, true));
      // B has no way out, so once reached it holds and the second frame below cannot undo the
      // move.
      a.AddTransition("A", "B", {{"P", c.mode, c.threshold}});
    });
    switch (c.type) {
      case ParameterType::Trigger:
        // SetTrigger takes no value, so a trigger row with 0 is simply left unset.
        if (c.value != 0) rig.anim->SetTrigger("P");
        break;
      case ParameterType::Bool:
        rig.anim->SetBool("P", c.value != 0);
        break;
      case ParameterType::Float:
        rig.anim->SetFloat("P", c.value);
        break;
      case ParameterType::Int:
        rig.anim->SetInteger("P", static_cast<int>(c.value));
        break;
    }
    rig.Frames(2, kDt);
    EXPECT_EQ(rig.anim->IsInState("B"), c.moves)
        << "type " << static_cast<int>(c.type) << " mode " << static_cast<int>(c.mode) << " threshold " << c.threshold
        << " value " << c.value;
  }
}

TEST(AnimatorState, AllConditionsMustHoldAndOrderDecides) {
  Rig rig([](GameObject&, Animator& a) {
    a.AddBool("IsGround", true);
    a.AddFloat("Up");
    a.AddState("Run", Marked("Run", 1.0f, true));
    a.AddState("Fall", Marked("Fall", 1.0f, true));
    a.AddState("Rise", Marked("Rise", 1.0f, true));
    a.AddTransition("Run", "Fall", {{"IsGround", ConditionMode::IfNot}, {"Up", ConditionMode::Less, 0}});
    a.AddTransition("Run", "Rise", {{"IsGround", ConditionMode::IfNot}});
  });
  // Up passes its own test (-1 < 0), but IsGround still blocks both transitions.
  rig.anim->SetFloat("Up", -1);
  rig.Frames(3, kDt);
  EXPECT_TRUE(rig.anim->IsInState("Run"));  // still on the ground
  rig.anim->SetBool("IsGround", false);
  rig.Frames(1, kDt);
  EXPECT_TRUE(rig.anim->IsInState("Fall"));  // both hold; the first added wins over Rise

  Rig up([](GameObject&, Animator& a) {
    a.AddBool("IsGround", false);
    // Up starts at 2, so Fall's second condition fails and Fall, though added first, is passed
    // over for Rise. No setter is called: the declared starting values are enough for the
    // conditions.
    a.AddFloat("Up", 2);
    a.AddState("Run", Marked("Run", 1.0f, true));
    a.AddState("Fall", Marked("Fall", 1.0f, true));
    a.AddState("Rise", Marked("Rise", 1.0f, true));
    a.AddTransition("Run", "Fall", {{"IsGround", ConditionMode::IfNot}, {"Up", ConditionMode::Less, 0}});
    a.AddTransition("Run", "Rise", {{"IsGround", ConditionMode::IfNot}});
  });
  up.Frames(1, kDt);
  EXPECT_TRUE(up.anim->IsInState("Rise"));
}

TEST(AnimatorState, ExitTimeTransitions) {
  struct Case {
    bool loop;
    // A share of the clip's length, not seconds: 0.75 of 32 frames is 24, and the transition is
    // taken on frame 25.
    float exitTime;
    // The frame on which the state changes is counted too, hence one more than the exit time
    // gives; -1 means A is never left.
    int framesInA;  // frames spent in A (dt = 1/64, A is 0.5 s = 32 frames)
    int passesOfA;
  };
  const Case cases[] = {
      {false, 1.0f, 33, 1},                        // reaches its end on frame 32, leaves on the next
      {false, 0.5f, 17, 1}, {true, 1.0f, 33, 2},   // a looping clip leaves after its first pass (the second had begun)
      {true, 0.75f, 25, 1}, {false, 3.0f, -1, 1},  // a non-looping clip never gets past 1
  };
  for (const Case& c : cases) {
    Rig rig(
        [&](GameObject&, Animator& a) {
          a.AddState("A", Marked("A", 0.5f, c.loop));
          a.AddState("B", Marked("B", 1.0f, false));
          a.AddTransition("A", "B", {}, true, c.exitTime);
        },
        {"AStart", "BStart"});
    int frames = 0;
    // The cap ends the loop for the row that never leaves. 200 frames are over 3 s, about twice
    // the 1.5 s at which an exit time of 3 would fall if time ran on past the clip's end.
    while (frames < 200 && rig.anim->IsInState("A")) {
      rig.Frames(1, kDt);
      ++frames;
    }
    if (c.framesInA < 0) {
      EXPECT_TRUE(rig.anim->IsInState("A")) << "exit " << c.exitTime;
    } else {
      EXPECT_EQ(frames, c.framesInA) << "loop " << c.loop << " exit " << c.exitTime;
      EXPECT_EQ(rig.Count("AStart"), c.passesOfA);
      EXPECT_EQ(rig.Count("BStart"), 1);  // the new state's first frame ran in the same frame
    }
  }
}

TEST(AnimatorState, ExitTimeWithConditionWaitsForBoth) {
  Rig rig([](GameObject&, Animator& a) {
    a.AddBool("Go");
    a.AddState("A", Marked("A", 0.25f, false));
    a.AddState("B", Marked("B", 1.0f, false));
    a.AddTransition("A", "B", {{"Go", ConditionMode::If}}, true, 1.0f);
  });
  // A ends after 16 frames and is held there. The exit time stays met, so from then on Go alone
  // decides.
  rig.Frames(60, kDt);
  EXPECT_TRUE(rig.anim->IsInState("A"));
  rig.anim->SetBool("Go", true);
  rig.Frames(1, kDt);
  EXPECT_TRUE(rig.anim->IsInState("B"));

  // Set before the exit time, it still waits for the clip's end.
  Rig early([](GameObject&, Animator& a) {
    a.AddBool("Go", true);
    a.AddState("A", Marked("A", 0.25f, false));
    a.AddState("B", Marked("B", 1.0f, false));
    a.AddTransition("A", "B", {{"Go", ConditionMode::If}}, true, 1.0f);
  });
  // Sixteen frames bring A exactly to its end, yet that is tested at the start of a frame, so the
  // move comes on the 17th.
  early.Frames(16, kDt);
  EXPECT_TRUE(early.anim->IsInState("A"));
  early.Frames(1, kDt);
  EXPECT_TRUE(early.anim->IsInState("B"));
}

TEST(AnimatorState, AnyStateTransitions) {
  // toSelf decides whether the transition may fire while its target is already the current state.
  for (bool toSelf : {false, true}) {
    Rig rig(
        [&](GameObject&, Animator& a) {
          a.AddTrigger("Dead");
          a.AddState("Run", Marked("Run", 1.0f, true));
          auto dead = Marked("Dead", 0.5f, false);
          // An event at the clip's full length fires when the end is reached, and just once while
          // the finished clip is held. Its text argument is logged after a colon, as in
          // OnAnimationEnd:Dead.
          dead->AddEvent(0.5f, "OnAnimationEnd", "Dead");
          a.AddState("Dead", dead);
          a.AddAnyStateTransition("Dead", {{"Dead", ConditionMode::If}}, toSelf);
        },
        {"RunStart", "DeadStart", "OnAnimationEnd"});
    rig.Frames(3, kDt);
    rig.anim->SetTrigger("Dead");
    // Forty frames outlast the 32 of Dead. Even with toSelf the state is not restarted on each of
    // them, because the first use consumes the trigger.
    rig.Frames(40, kDt);
    EXPECT_TRUE(rig.anim->IsInState("Dead"));
    EXPECT_EQ(rig.Count("OnAnimationEnd:Dead"), 1);

    rig.anim->SetTrigger("Dead");
    rig.Frames(40, kDt);
    if (toSelf) {
      // Restarts the state: its events run again; the trigger is consumed.
      EXPECT_EQ(rig.Count("DeadStart"), 2);
      EXPECT_EQ(rig.Count("OnAnimationEnd:Dead"), 2);
      EXPECT_FALSE(rig.anim->GetBool("Dead"));
    } else {
      EXPECT_EQ(rig.Count("DeadStart"), 1);
      EXPECT_EQ(rig.Count("OnAnimationEnd:Dead"), 1);
      EXPECT_TRUE(rig.anim->GetBool("Dead"));  // unused, it stays set
    }
  }
}

TEST(AnimatorState, FlagsWorkThroughEitherSetterNumbersThroughEither) {
  // A character sets "Dead" both as a flag and as a trigger: either starts the death.
  for (bool asBool : {false, true}) {
    Rig rig([&](GameObject&, Animator& a) {
      a.AddTrigger("Dead");
      a.AddState("Run", Marked("Run", 1.0f, true));
      a.AddState("Dead", Marked("Dead", 1.0f, false));
      a.AddAnyStateTransition("Dead", {{"Dead", ConditionMode::If}});
    });
    if (asBool)
      rig.anim->SetBool("Dead", true);
    else
      rig.anim->SetTrigger("Dead");
    rig.Frames(1, kDt);
    EXPECT_TRUE(rig.anim->IsInState("Dead")) << asBool;
    EXPECT_FALSE(rig.anim->GetBool("Dead")) << asBool;  // consumed either way
  }
  // Parameters can be written and read without a single state.
  Rig rig([](GameObject&, Animator& a) {
    a.AddBool("Flip");
    a.AddInt("Count", 1);
    a.AddFloat("Up", 0.5f);
  });
  rig.anim->SetTrigger("Flip");
  EXPECT_TRUE(rig.anim->GetBool("Flip"));
  // The parameter keeps its declared type: 2.75 is cut to 2, not rounded to 3.
  rig.anim->SetFloat("Count", 2.75f);
  EXPECT_EQ(rig.anim->GetInteger("Count"), 2);
  rig.anim->SetInteger("Up", 3);
  EXPECT_FLOAT_EQ(rig.anim->GetFloat("Up"), 3.0f);
}

TEST(AnimatorState, UnknownNamesWarnOnceAndChangeNothing) {
  LogCapture log;
  Rig rig([](GameObject&, Animator& a) {
    a.AddBool("IsGround", true);
    a.AddState("Idle", Marked("Idle", 1.0f, true));
  });
  // The misspelling is deliberate. Three setters and a getter use it and give one warning between
  // them, as a name is reported once.
  rig.anim->SetBool("IsGruond", true);
  rig.anim->SetBool("IsGruond", false);
  rig.anim->SetTrigger("IsGruond");
  EXPECT_FALSE(rig.anim->GetBool("IsGruond"));
  EXPECT_EQ(log.Count(Log::Level::Warning), 1);
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "IsGruond"));

  rig.anim->SetFloat("IsGround", 2.0f);  // a number into a flag: refused
  EXPECT_TRUE(rig.anim->GetBool("IsGround"));
  EXPECT_EQ(rig.anim->GetFloat("Nope"), 0.0f);
  EXPECT_EQ(rig.anim->GetInteger("Nope"), 0);
  rig.anim->Play("Nowhere");
  EXPECT_TRUE(rig.anim->IsInState("Idle"));
  // Three more than before: the number refused for IsGround, Nope once for both getters, and
  // Nowhere.
  EXPECT_EQ(log.Count(Log::Level::Warning), 4);
  rig.Frames(3, kDt);
  EXPECT_TRUE(rig.anim->IsInState("Idle"));
}

TEST(AnimatorState, RefusedTransitionsAndConditionsOnMissingParameters) {
  // Opened before the rig, because the refusals are logged while the lambda adds the transitions.
  LogCapture log;
  Rig rig([](GameObject&, Animator& a) {
    a.AddState("A", Marked("A", 1.0f, true));
    a.AddState("B", Marked("B", 1.0f, true));
    a.AddTransition("A", "B", {});                 // would fire every frame
    a.AddTransition("A", "Missing", {}, true, 0);  // no such state
    a.AddAnyStateTransition("B", {});
    // This one is accepted. Its missing parameter shows up when frames run and the condition is
    // tested, and the condition then counts as not met.
    a.AddTransition("A", "B", {{"Ghost", ConditionMode::If}});
  });
  EXPECT_EQ(log.Count(Log::Level::Warning), 3);
  rig.Frames(10, kDt);
  EXPECT_TRUE(rig.anim->IsInState("A"));
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "Ghost"));
  EXPECT_EQ(log.Count(Log::Level::Warning), 4);  // the missing parameter is reported once
}

TEST(AnimatorState, DefaultStatePlayAndEmptyAnimator) {
  Rig rig(
      [](GameObject&, Animator& a) {
        a.AddState("A", Marked("A", 1.0f, true));
        a.AddState("B", Marked("B", 1.0f, true));
        a.SetDefaultState("B");
      },
      {"AStart", "BStart"});
  // B is current although A was added first.
  EXPECT_EQ(rig.anim->CurrentStateName(), "B");  // before its first frame too
  rig.Frames(16, kDt);
  EXPECT_EQ(rig.log, (std::vector<std::string>{"BStart"}));
  EXPECT_FLOAT_EQ(rig.anim->NormalizedTime(), 0.25f);

  // Play switches at once, outside any frame; the state time stays 0 until the next frame adds to
  // it.
  rig.anim->Play("A");  // from its start
  EXPECT_TRUE(rig.anim->IsInState("A"));
  EXPECT_FLOAT_EQ(rig.anim->StateTime(), 0.0f);
  rig.Frames(1, kDt);
  EXPECT_EQ(rig.log, (std::vector<std::string>{"BStart", "AStart"}));
  EXPECT_EQ(rig.anim->CurrentClip()->Name(), "A");

  Rig empty([](GameObject&, Animator& a) { a.AddTrigger("T"); });
  empty.anim->SetTrigger("T");
  empty.Frames(5, kDt);
  EXPECT_EQ(empty.anim->CurrentStateName(), "");
  EXPECT_EQ(empty.anim->CurrentClip(), nullptr);
  // The current name is empty when there are no states, but the empty name still does not match as
  // a state.
  EXPECT_FALSE(empty.anim->IsInState(""));
}

TEST(AnimatorState, AnimatorDisabledInItsTemplateStartsWhenEnabled) {
  // A treasure's opening waits, disabled, until the character arrives.
  Rig rig(
      [](GameObject&, Animator& a) {
        auto open = AnimationClip::Create("open", 0.5f, false);
        open->AddEvent(0.0f, "Begin").AddEvent(0.5f, "AnimationEvent");
        a.AddState("Open", open);
        a.SetEnabled(false);
      },
      {"Begin", "AnimationEvent"});
  // Frames passed while disabled are not made up later: if these 100 counted, the clip would be
  // over as soon as it was enabled.
  rig.Frames(100, kDt);
  EXPECT_TRUE(rig.log.empty());
  rig.anim->SetEnabled(true);
  // 31/64 s is just short of the end at 0.5 s; one more frame lands on it and fires the event.
  rig.Frames(31, kDt);
  EXPECT_EQ(rig.log, (std::vector<std::string>{"Begin"}));
  rig.Frames(1, kDt);
  EXPECT_EQ(rig.log, (std::vector<std::string>{"Begin", "AnimationEvent"}));
}

TEST(AnimatorState, StateSpeedScalesTime) {
  struct Case {
    float speed;
    // Clip time grows by dt times speed: at speed 2, 0.5 / (2/64) gives 16 frames, and at 0.5 it
    // gives 64.
    int framesToEnd;  // 0.5 s clip at dt = 1/64
  };
  for (Case c : {Case{1.0f, 32}, Case{2.0f, 16}, Case{0.5f, 64}}) {
    Rig rig(
        [&](GameObject&, Animator& a) {
          auto clip = AnimationClip::Create("c", 0.5f, false);
          clip->AddEvent(0.5f, "End");
          a.AddState("S", clip, c.speed);
        },
        {"End"});
    // Stopping one frame short pins the event to its exact frame, since one that came early would
    // be counted here.
    rig.Frames(c.framesToEnd - 1, kDt);
    EXPECT_EQ(rig.Count("End"), 0) << c.speed;
    rig.Frames(1, kDt);
    EXPECT_EQ(rig.Count("End"), 1) << c.speed;
  }
}

TEST(AnimatorState, WithoutTheSystemAnAnimatorWarnsAndStaysStill) {
  LogCapture log;
  // SStart would fire on the first frame if anything drove the animator, so an empty log shows
  // that the clip never began.
  Rig rig([](GameObject&, Animator& a) { a.AddState("S", Marked("S", 1.0f, true)); }, {"SStart"},
          /*installSystem*/ false);
  rig.Frames(10, kDt);
  EXPECT_TRUE(rig.log.empty());
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "AnimatorSystem"));
}

}  // namespace
