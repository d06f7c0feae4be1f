/*
 * Times one Animate call over a crowd of animators that share their clips. BuildAnimators loads a
 * scene of players with hats; BM_AnimateFrame installs the system before that, warms it up and
 * then measures it at a fixed 1/60 s step. The two registered benchmarks differ only in whether
 * the run clip also carries position and colour curves.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Animatable.h"
#include "engine/core/Runtime.h"

using namespace eng;

namespace {

class NullPicture : public Component, public Animatable {
 public:
  // Keeps only the address, so a sprite change adds no string copy to the timing. The pointer is
  // good only while the caller's string lives.
  void AnimateSprite(const std::string& path) override { last = &path; }
  void AnimateColor(Color c) override { color = c; }
  Color CurrentColor() const override { return color; }
  const std::string* last = nullptr;
  Color color;
};

// A character-like animator: run/jump/fall/dead states, the character's
// parameters, a sprite sequence and a footstep event per pass; with
// `curves`, a bobbing child and a tint as well.
void BuildAnimators(Runtime& rt, int count, bool curves) {
  auto run = AnimationClip::Create("run", 0.4f, true);
  run->SpriteFrames("", {"p/run_0", "p/run_1", "p/run_2", "p/run_3"}, 10.0f);
  run->AddEvent(0.2f, "Footstep");
  if (curves) {
    // The hat's first and last keys are equal, so its bob does not jump when the clip loops.
    run->LocalPosition("Hat", {{0.0f, {0, 0}}, {0.2f, {0, 0.1f}}, {0.4f, {0, 0}}});
    run->ColorCurve("", {{0.0f, Color::White()}, {0.4f, Color(1, 0.5f, 0.5f, 1)}});
  }
  auto jump = AnimationClip::Create("jump", 0.3f, false);
  jump->SpriteFrames("", {"p/jump_0", "p/jump_1"}, 10.0f);
  auto dead = AnimationClip::Create("dead", 0.6f, false);
  dead->AddEvent(0.6f, "OnAnimationEnd", "Dead");

  rt.RegisterScene("Bench", [=](Scene& s) {
    for (int i = 0; i < count; ++i) {
      GameObject* o = s.CreateObject("Player" + std::to_string(i));
      o->AddComponent<NullPicture>();
      // Made even without curves, so that both benchmarks run over the same hierarchy.
      GameObject* hat = s.CreateObject("Hat");
      hat->transform().SetParent(&o->transform(), false);
      auto* a = o->AddComponent<Animator>();
      a->AddTrigger("Jump");
      a->AddTrigger("Dead");
      a->AddBool("IsGround", true);
      a->AddBool("IsTouchWall");
      a->AddBool("WallSlide");
      a->AddFloat("Up");
      a->AddState("Run", run);
      a->AddState("Jump", jump);
      a->AddState("Dead", dead);
      // Nothing here sets the Jump or Dead trigger, so the transitions that need them do not fire
      // during the measurement.
      a->AddTransition("Run", "Jump", {{"Jump", ConditionMode::If}});
      a->AddTransition("Jump", "Run", {{"IsGround", ConditionMode::If}, {"Up", ConditionMode::Less, 0.01f}}, true,
                       1.0f);
      a->AddAnyStateTransition("Dead", {{"Dead", ConditionMode::If}});
    }
  });
  rt.LoadScene("Bench");
  // Carries out the load without running a frame, so the animators exist before the first Animate.
  rt.ApplyPendingLoad();
}

void BM_AnimateFrame(benchmark::State& state, bool curves) {
  Runtime rt;
  AnimatorSystem* system = AnimatorSystem::Install(rt);
  const int count = static_cast<int>(state.range(0));
  BuildAnimators(rt, count, curves);
  for (int i = 0; i < 10; ++i) system->Animate(1.0f / 60.0f);  // bindings resolved, states entered
  for (auto _ : state) system->Animate(1.0f / 60.0f);
  state.counters["animators"] = static_cast<double>(system->Count());
}

void BM_Sprites(benchmark::State& state) { BM_AnimateFrame(state, false); }
void BM_SpritesAndCurves(benchmark::State& state) { BM_AnimateFrame(state, true); }

}  // namespace

BENCHMARK(BM_Sprites)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpritesAndCurves)->Arg(100)->Unit(benchmark::kMicrosecond);
