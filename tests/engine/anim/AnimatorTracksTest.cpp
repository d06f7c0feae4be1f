/*
 * Plays clips whose tracks write sprites, positions, angles, scales, colours and active flags onto
 * an object or its children, and checks what has arrived at a given time. A track finds its target
 * by a path from the animator's object, with "/" between levels and the empty path for the object
 * itself. Sprites and colours go to the Picture component on the target, which records the writes,
 * so a test can tell a needless repeat from a single one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace eng;
using animtest::kDt;
using animtest::Picture;
using animtest::Rig;

namespace {

// Creates the object in the parent's own scene and hangs it under the parent, so that track paths
// can reach it by name. The parent must already be in a scene, as its scene pointer is used
// unchecked.
GameObject* Child(GameObject& parent, const std::string& name) {
  GameObject* c = parent.scene()->CreateObject(name);
  c->transform().SetParent(&parent.transform(), false);
  return c;
}

TEST(AnimatorTracks, SpriteFramesShowEachPictureOnceWhenItsTimeComes) {
  Rig rig([](GameObject& o, Animator& a) {
    o.AddComponent<Picture>();
    auto run = AnimationClip::Create("run", 0.4f, true);
    // Ten pictures a second put the keys at 0, 0.1, 0.2 and 0.3 s; the last one holds until the
    // clip wraps at 0.4 s.
    run->SpriteFrames("", {"run_0", "run_1", "run_2", "run_3"}, 10.0f);
    a.AddState("Run", run);
  });
  auto* pic = rig.obj->GetComponent<Picture>();
  rig.Frames(1, 0.05f);
  EXPECT_EQ(pic->sprites, (std::vector<std::string>{"run_0"}));
  rig.Frames(1, 0.05f);  // t = 0.1: the second picture
  EXPECT_EQ(pic->sprites.back(), "run_1");
  rig.Frames(7, 0.05f);  // t = 0.45: wrapped to the first picture
  // Nine frames ran but five pictures were set: a sprite is assigned when its key is reached, not
  // on each frame.
  EXPECT_EQ(pic->sprites, (std::vector<std::string>{"run_0", "run_1", "run_2", "run_3", "run_0"}));
}

TEST(AnimatorTracks, StateChangeShowsTheNewClipsFirstPicture) {
  Rig rig([](GameObject& o, Animator& a) {
    o.AddComponent<Picture>();
    a.AddBool("Air");
    auto idle = AnimationClip::Create("idle", 1.0f, true);
    idle->SpriteKeys("", {{0.0f, "same"}});
    auto air = AnimationClip::Create("air", 1.0f, true);
    // Both clips open with the same picture at key 0, so comparing the key index or the name with
    // the last one would wrongly skip the write on a state change.
    air->SpriteKeys("", {{0.0f, "same"}, {0.5f, "air_1"}});
    a.AddState("Idle", idle);
    a.AddState("Air", air);
    a.AddTransition("Idle", "Air", {{"Air", ConditionMode::If}});
    a.AddTransition("Air", "Idle", {{"Air", ConditionMode::IfNot}});
  });
  auto* pic = rig.obj->GetComponent<Picture>();
  rig.Frames(3, kDt);
  rig.anim->SetBool("Air", true);
  // 40/64 s is past the key at 0.5 s, so Air has moved on to air_1.
  rig.Frames(40, kDt);
  rig.anim->SetBool("Air", false);
  rig.Frames(2, kDt);
  // Re-entering a state reapplies its picture even when the key index repeats.
  EXPECT_EQ(pic->sprites, (std::vector<std::string>{"same", "same", "air_1", "same"}));
}

TEST(AnimatorTracks, CurvesOnChildPathsAreSampledAtTheFrameTime) {
  Rig rig([](GameObject& o, Animator& a) {
    GameObject* lid = Child(o, "Lid");
    GameObject* deep = Child(*Child(o, "a"), "b");
    deep->AddComponent<Picture>();
    (void)lid;
    auto clip = AnimationClip::Create("open", 1.0f, false);
    clip->LocalPosition("Lid", {{0.0f, {0, 0}}, {1.0f, {2, 4}}});
    clip->LocalScale("a/b", {{0.0f, {1, 1, 1}}, {0.5f, {2, 3, 1}}});
    // The curve ends at -90, which the transform reports as 270.
    clip->LocalEulerZ("", {{0.0f, 0.0f}, {1.0f, -90.0f}});
    clip->LocalEuler("Lid", {{0.0f, {0, 0, 0}}, {1.0f, {0, 180, 40}}});
    clip->ColorCurve("a/b", {{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 0, 0, 0)}});
    clip->LocalPosition("a", {{0.0f, {0, 0}}, {0.5f, {5, 5}}}, Interpolation::Step);
    a.AddState("Open", clip);
  });
  Transform* lid = rig.obj->transform().Find("Lid");
  Transform* a = rig.obj->transform().Find("a");
  Transform* b = rig.obj->transform().Find("a/b");
  auto* pic = b->gameObject()->GetComponent<Picture>();

  // Lid is a quarter of the way to (2, 4), which gives (0.5, 1). The scale track ends at 0.5 s, so
  // it is already halfway: y is (1 + 3) / 2 = 2.
  rig.Frames(16, kDt);  // t = 0.25
  EXPECT_FLOAT_EQ(lid->LocalPosition().x, 0.5f);
  EXPECT_FLOAT_EQ(lid->LocalPosition().y, 1.0f);
  EXPECT_FLOAT_EQ(b->LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(b->LocalScale().y, 2.0f);
  EXPECT_FLOAT_EQ(rig.obj->transform().LocalEulerAngles().z, 337.5f);  // -22.5 kept in [0, 360)
  EXPECT_FLOAT_EQ(lid->LocalEulerAngles().y, 45.0f);
  EXPECT_FLOAT_EQ(lid->LocalEulerAngles().z, 10.0f);
  EXPECT_FLOAT_EQ(pic->color.g, 0.75f);
  EXPECT_FLOAT_EQ(pic->color.a, 0.75f);
  EXPECT_FLOAT_EQ(a->LocalPosition().x, 0.0f);  // step: holds until its next key

  rig.Frames(16, kDt);  // t = 0.5
  EXPECT_FLOAT_EQ(b->LocalScale().y, 3.0f);
  EXPECT_FLOAT_EQ(a->LocalPosition().x, 5.0f);

  rig.Frames(100, kDt);  // held at the end
  EXPECT_FLOAT_EQ(lid->LocalPosition().y, 4.0f);
  EXPECT_FLOAT_EQ(rig.obj->transform().LocalEulerAngles().z, 270.0f);
  EXPECT_FLOAT_EQ(pic->color.r, 1.0f);
  EXPECT_FLOAT_EQ(pic->color.a, 0.0f);
}

TEST(AnimatorTracks, HeldPoseDoesNotTouchTheTransformOrColour) {
  Rig rig([](GameObject& o, Animator& a) {
    o.AddComponent<Picture>();
    auto clip = AnimationClip::Create("c", 0.25f, false);
    clip->LocalPosition("", {{0.0f, {0, 0}}, {0.25f, {1, 0}}});
    clip->LocalEulerZ("", {{0.0f, 0.0f}, {0.25f, 30.0f}});
    clip->ColorCurve("", {{0.0f, Color::White()}, {0.25f, Color(0, 0, 0, 1)}});
    a.AddState("S", clip);
  });
  // The clip ends after 16 frames, so 20 leave it in its held pose before the counts are taken.
  rig.Frames(20, kDt);
  // The stamp and the write count are compared because a check of the values would miss a write
  // that repeats the same value.
  uint64_t stamp = rig.obj->transform().Stamp();
  int writes = rig.obj->GetComponent<Picture>()->colorWrites;
  rig.Frames(20, kDt);
  // A body following this transform must not be told it moved every frame.
  EXPECT_EQ(rig.obj->transform().Stamp(), stamp);
  EXPECT_EQ(rig.obj->GetComponent<Picture>()->colorWrites, writes);
}

TEST(AnimatorTracks, ActiveTrackShowsAndHidesAChild) {
  Rig rig([](GameObject& o, Animator& a) {
    Child(o, "Spark")->SetActive(false);
    auto clip = AnimationClip::Create("flash", 1.0f, true);
    clip->Active("Spark", {{0.0f, false}, {0.25f, true}, {0.5f, false}});
    a.AddState("Flash", clip);
  });
  // Spark starts inactive, so Find has to return inactive children as well.
  GameObject* spark = rig.obj->transform().Find("Spark")->gameObject();
  rig.Frames(8, kDt);
  EXPECT_FALSE(spark->ActiveSelf());
  rig.Frames(8, kDt);  // t = 0.25
  EXPECT_TRUE(spark->ActiveSelf());
  rig.Frames(16, kDt);  // t = 0.5
  EXPECT_FALSE(spark->ActiveSelf());
  rig.Frames(48, kDt);  // t = 1.25 -> next pass at 0.25
  EXPECT_TRUE(spark->ActiveSelf());
}

TEST(AnimatorTracks, MissingOrDestroyedTargetsAreSkipped) {
  LogCapture log;
  Rig rig(
      [](GameObject& o, Animator& a) {
        Child(o, "Lid");
        auto clip = AnimationClip::Create("c", 1.0f, true);
        clip->LocalPosition("NoSuchChild", {{0.0f, {0, 0}}, {1.0f, {1, 1}}});
        clip->LocalPosition("Lid", {{0.0f, {0, 0}}, {1.0f, {1, 1}}});
        clip->AddEvent(0.5f, "Half");
        a.AddState("S", clip);
      },
      {"Half"});
  rig.Frames(10, kDt);
  // One warning for ten frames: the missing path is not reported again on each frame.
  EXPECT_EQ(log.Count(Log::Level::Warning), 1);
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "NoSuchChild"));
  rig.rt.Destroy(rig.obj->transform().Find("Lid")->gameObject());
  // 50 frames in all, about 0.78 s, pass the event at 0.5 s once and stay short of the wrap.
  rig.Frames(40, kDt);
  EXPECT_EQ(rig.Count("Half"), 1);  // the animator runs on without its target
  // A target destroyed later is dropped without a warning, unlike a path that matched nothing from
  // the start.
  EXPECT_EQ(log.Count(Log::Level::Warning), 1);
}

TEST(AnimatorTracks, TrackHidingItsOwnObjectStillFiresThatFramesEvents) {
  Rig rig(
      [](GameObject&, Animator& a) {
        auto clip = AnimationClip::Create("vanish", 1.0f, false);
        clip->Active("", {{0.0f, true}, {0.5f, false}});
        clip->AddEvent(0.5f, "Gone");
        a.AddState("S", clip);
      },
      {"Gone"});
  rig.Frames(31, kDt);
  EXPECT_TRUE(rig.obj->ActiveSelf());
  EXPECT_TRUE(rig.log.empty());
  rig.Frames(1, kDt);  // t = 0.5: hidden by its track, and the event still reports it
  EXPECT_FALSE(rig.obj->ActiveSelf());
  EXPECT_EQ(rig.log, (std::vector<std::string>{"Gone"}));
  rig.Frames(20, kDt);  // hidden: frozen
  // Showing the object again does not rewind the animator. It goes on from the clip's end, where
  // the active track says hidden.
  rig.obj->SetActive(true);
  rig.Frames(20, kDt);  // the held end pose hides it again; the event is not repeated
  EXPECT_FALSE(rig.obj->ActiveSelf());
  EXPECT_EQ(rig.Count("Gone"), 1);
}

}  // namespace
