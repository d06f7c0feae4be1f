#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/anim/AnimTestSupport.h"

using namespace eng;
using animtest::kDt;
using animtest::Rig;

namespace {

// A looping 0.5 s clip with events at its start, middle and end.
std::shared_ptr<AnimationClip> LoopABC() {
  auto clip = AnimationClip::Create("loop", 0.5f, true);
  clip->AddEvent(0.0f, "A").AddEvent(0.25f, "B").AddEvent(0.5f, "C");
  return clip;
}

TEST(AnimatorEvents, LoopingClipFiresEachEventOncePerPass) {
  // Frame times from fine to longer than the whole clip (several passes in
  // one frame); totals are kept well away from event times.
  const float frameTimes[] = {1.0f / 64, 1.0f / 60, 1.0f / 30, 0.2f, 0.7f};
  for (float dt : frameTimes) {
    Rig rig([](GameObject&, Animator& a) { a.AddState("Loop", LoopABC()); }, {"A", "B", "C"});
    int n = static_cast<int>(std::ceil(2.3 / dt));
    rig.Frames(n, dt);
    double total = static_cast<double>(n) * dt;
    // Independent count: pass k's event at te fires once k * 0.5 + te <= total.
    std::vector<std::string> expected;
    const std::pair<double, const char*> events[] = {{0.0, "A"}, {0.25, "B"}, {0.5, "C"}};
    for (int k = 0; k * 0.5 <= total; ++k)
      for (auto [te, name] : events)
        if (k * 0.5 + te <= total) expected.push_back(name);
    EXPECT_EQ(rig.log, expected) << "dt=" << dt;
  }
}

TEST(AnimatorEvents, ExactPassBoundary) {
  Rig rig([](GameObject&, Animator& a) { a.AddState("Loop", LoopABC()); }, {"A", "B", "C"});
  rig.Frames(1, kDt);
  EXPECT_EQ(rig.log, (std::vector<std::string>{"A"}));  // a time-0 event fires on the first frame
  rig.Frames(15, kDt);                                  // t = 0.25 exactly
  EXPECT_EQ(rig.log, (std::vector<std::string>{"A", "B"}));
  rig.Frames(16, kDt);  // t = 0.5 exactly: this pass ends and the next one starts
  EXPECT_EQ(rig.log, (std::vector<std::string>{"A", "B", "C", "A"}));
  EXPECT_FLOAT_EQ(rig.anim->StateTime(), 0.0f);
  EXPECT_FLOAT_EQ(rig.anim->NormalizedTime(), 1.0f);
  rig.Frames(1, kDt);
  EXPECT_EQ(rig.log.size(), 4u);
}

TEST(AnimatorEvents, NonLoopingClipStopsAtItsEndAndFiresEndEventsOnce) {
  Rig rig(
      [](GameObject&, Animator& a) {
        auto dead = AnimationClip::Create("dead", 0.6f, false);
        dead->AddEvent(0.0f, "Begin").AddEvent(0.6f, "OnAnimationEnd", "Dead");
        a.AddState("Dead", dead);
      },
      {"Begin", "OnAnimationEnd"});
  rig.Frames(200, 1.0f / 60);
  EXPECT_EQ(rig.log, (std::vector<std::string>{"Begin", "OnAnimationEnd:Dead"}));
  EXPECT_FLOAT_EQ(rig.anim->StateTime(), 0.6f);
  EXPECT_FLOAT_EQ(rig.anim->NormalizedTime(), 1.0f);

  // Play starts a new pass: its events fire once more, and only once.
  rig.anim->Play("Dead");
  rig.Frames(100, 1.0f / 60);
  EXPECT_EQ(rig.Count("Begin"), 2);
  EXPECT_EQ(rig.Count("OnAnimationEnd:Dead"), 2);
}

TEST(AnimatorEvents, EventArgumentReachesEveryReceiverOnTheObject) {
  std::vector<Value> got;
  Rig rig([&](GameObject& o, Animator& a) {
    auto clip = AnimationClip::Create("c", 1.0f, false);
    clip->AddEvent(0.0f, "Hit", 7).AddEvent(0.0f, "Plain");
    a.AddState("S", clip);
    auto* other = o.AddComponent<animtest::Receiver>();
    other->BindOperation("Hit", [&](const Value& v) { got.push_back(v); });
    other->BindOperation("Plain", [&](const Value& v) { got.push_back(v); });
  });
  rig.Frames(3, kDt);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(AsInt(got[0]), 7);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(got[1]));  // no argument given
}

TEST(AnimatorEvents, DisabledAnimatorIsFrozenAndContinuesWhereItWas) {
  Rig rig(
      [](GameObject& o, Animator& a) {
        o.AddComponent<animtest::Picture>();
        auto clip = AnimationClip::Create("tick", 1.0f, true);
        clip->AddEvent(0.5f, "Tick");
        clip->SpriteFrames("", {"f0", "f1", "f2", "f3"}, 4.0f);
        a.AddState("Tick", clip);
      },
      {"Tick"});
  auto* pic = rig.obj->GetComponent<animtest::Picture>();
  rig.Frames(16, kDt);  // t = 0.25
  EXPECT_EQ(rig.Count("Tick"), 0);
  EXPECT_EQ(pic->sprites, (std::vector<std::string>{"f0", "f1"}));

  rig.anim->SetEnabled(false);
  rig.Frames(100, kDt);
  EXPECT_EQ(rig.Count("Tick"), 0);
  EXPECT_FLOAT_EQ(rig.anim->StateTime(), 0.25f);
  EXPECT_EQ(pic->sprites.size(), 2u);

  // Hidden objects freeze their animator the same way.
  rig.anim->SetEnabled(true);
  rig.obj->SetActive(false);
  rig.Frames(100, kDt);
  EXPECT_EQ(rig.Count("Tick"), 0);
  EXPECT_FLOAT_EQ(rig.anim->StateTime(), 0.25f);

  rig.obj->SetActive(true);
  rig.Frames(15, kDt);  // t = 0.484
  EXPECT_EQ(rig.Count("Tick"), 0);
  rig.Frames(1, kDt);  // t = 0.5
  EXPECT_EQ(rig.Count("Tick"), 1);
  EXPECT_EQ(pic->sprites, (std::vector<std::string>{"f0", "f1", "f2"}));
  rig.Frames(64, kDt);
  EXPECT_EQ(rig.Count("Tick"), 2);
}

TEST(AnimatorEvents, EventDisablingTheAnimatorHoldsTheRestOfThePass) {
  Rig* self = nullptr;
  Rig rig(
      [](GameObject&, Animator& a) {
        auto clip = AnimationClip::Create("c", 0.5f, true);
        clip->AddEvent(0.25f, "First").AddEvent(0.25f, "Second").AddEvent(0.3f, "Third");
        a.AddState("S", clip);
      },
      {"First", "Second", "Third"});
  self = &rig;
  rig.rx->hook = [self](const std::string& op) {
    if (op == "First") self->anim->SetEnabled(false);
  };
  rig.Frames(20, kDt);  // First fires at t = 0.25 and freezes the animator there
  EXPECT_EQ(rig.log, (std::vector<std::string>{"First"}));
  EXPECT_FLOAT_EQ(rig.anim->StateTime(), 0.25f);
  rig.Frames(50, kDt);
  EXPECT_EQ(rig.log.size(), 1u);

  rig.rx->hook = nullptr;
  rig.anim->SetEnabled(true);
  rig.Frames(1, kDt);  // the event still due at 0.25 fires now, once
  EXPECT_EQ(rig.log, (std::vector<std::string>{"First", "Second"}));
  rig.Frames(3, kDt);  // t = 0.3125
  EXPECT_EQ(rig.log, (std::vector<std::string>{"First", "Second", "Third"}));
  rig.Frames(32, kDt);  // one more full pass: each once again
  EXPECT_EQ(rig.log, (std::vector<std::string>{"First", "Second", "Third", "First", "Second", "Third"}));
}

TEST(AnimatorEvents, EventDisablingDuringAWrapKeepsThePassCount) {
  // A frame longer than the clip: disabled by the first pass's event, the
  // next pass's events must not be lost or doubled.
  Rig* self = nullptr;
  Rig rig(
      [](GameObject&, Animator& a) {
        auto clip = AnimationClip::Create("c", 0.25f, true);
        clip->AddEvent(0.1f, "Stop").AddEvent(0.2f, "Go");
        a.AddState("S", clip);
      },
      {"Stop", "Go"});
  self = &rig;
  rig.rx->hook = [self](const std::string& op) {
    if (op == "Stop") self->anim->SetEnabled(false);
  };
  rig.Frames(1, 0.6f);  // would cover two passes and part of a third
  EXPECT_EQ(rig.log, (std::vector<std::string>{"Stop"}));
  EXPECT_FLOAT_EQ(rig.anim->NormalizedTime(), 1.0f);  // held at the end of the first pass
  rig.rx->hook = nullptr;
  rig.anim->SetEnabled(true);
  rig.Frames(1, 0.05f);
  EXPECT_EQ(rig.log, (std::vector<std::string>{"Stop", "Go"}));
  rig.Frames(1, 0.2f);  // into the second pass, t = 0.2
  EXPECT_EQ(rig.log, (std::vector<std::string>{"Stop", "Go", "Stop", "Go"}));
}

TEST(AnimatorEvents, EventDestroyingItsObjectStopsTheRestAndTheRuntimeCarriesOn) {
  Rig* self = nullptr;
  Rig rig(
      [](GameObject&, Animator& a) {
        auto clip = AnimationClip::Create("boom", 0.3f, false);
        clip->AddEvent(0.3f, "AnimationEvent").AddEvent(0.3f, "After");
        a.AddState("Boom", clip);
      },
      {"AnimationEvent", "After"});
  self = &rig;
  rig.rx->hook = [self](const std::string& op) {
    if (op == "AnimationEvent") self->rt.Destroy(self->obj);
  };
  Ref<GameObject> objRef(rig.obj);
  rig.Frames(60, 1.0f / 60);
  EXPECT_EQ(rig.log, (std::vector<std::string>{"AnimationEvent"}));
  EXPECT_FALSE(objRef);
  EXPECT_EQ(rig.system->Count(), 0u);
}

TEST(AnimatorEvents, EventPlayingAnotherStateEndsThePass) {
  Rig* self = nullptr;
  Rig rig(
      [](GameObject&, Animator& a) {
        auto first = AnimationClip::Create("first", 1.0f, false);
        first->AddEvent(0.1f, "Switch").AddEvent(0.1f, "Skipped").AddEvent(0.9f, "AlsoSkipped");
        auto second = AnimationClip::Create("second", 1.0f, false);
        second->AddEvent(0.0f, "SecondStart");
        a.AddState("First", first);
        a.AddState("Second", second);
      },
      {"Switch", "Skipped", "AlsoSkipped", "SecondStart"});
  self = &rig;
  rig.rx->hook = [self](const std::string& op) {
    if (op == "Switch") self->anim->Play("Second");
  };
  rig.Frames(7, kDt);  // t = 0.109: Switch fires and jumps
  EXPECT_EQ(rig.log, (std::vector<std::string>{"Switch"}));
  EXPECT_TRUE(rig.anim->IsInState("Second"));
  rig.Frames(100, kDt);
  EXPECT_EQ(rig.log, (std::vector<std::string>{"Switch", "SecondStart"}));
}

TEST(AnimatorEvents, EventsMayDestroyOrCreateOtherAnimators) {
  std::vector<std::string> log;
  Runtime rt;
  AnimatorSystem::Install(rt);
  GameObject* victim = nullptr;
  Ref<Animator> spawned;
  rt.RegisterScene("S", [&](Scene& s) {
    GameObject* killer = s.CreateObject("Killer");
    auto* kr = killer->AddComponent<animtest::Receiver>();
    kr->sink = &log;
    kr->Listen("Kill");
    kr->hook = [&](const std::string&) {
      rt.Destroy(victim);
      // A new animator made by an event starts on the next frame.
      GameObject* child = rt.CreateObject("Spawned");
      auto* cr = child->AddComponent<animtest::Receiver>();
      cr->sink = &log;
      cr->Listen("Born");
      auto* ca = child->AddComponent<Animator>();
      auto born = AnimationClip::Create("born", 1.0f, false);
      born->AddEvent(0.0f, "Born");
      ca->AddState("Born", born);
      spawned = ca;
    };
    auto kill = AnimationClip::Create("kill", 1.0f, false);
    kill->AddEvent(0.0f, "Kill");
    killer->AddComponent<Animator>()->AddState("Kill", kill);

    victim = s.CreateObject("Victim");
    auto* vr = victim->AddComponent<animtest::Receiver>();
    vr->sink = &log;
    vr->Listen("Victim");
    auto v = AnimationClip::Create("v", 1.0f, false);
    v->AddEvent(0.0f, "Victim");
    victim->AddComponent<Animator>()->AddState("V", v);
  });
  rt.LoadScene("S");
  rt.Frame(kDt);
  // The victim was marked for destruction before its turn: it does not play.
  EXPECT_EQ(log, (std::vector<std::string>{"Kill"}));
  ASSERT_TRUE(spawned);
  rt.Frame(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"Kill", "Born"}));
}

}  // namespace
