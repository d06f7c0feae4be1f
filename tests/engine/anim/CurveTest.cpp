#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Curve.h"
#include "engine/core/Log.h"

using namespace eng;

namespace {

TEST(Curve, LinearAndStepSampling) {
  // Keys deliberately out of order: the curve sorts them.
  std::vector<Keyframe<float>> keys{{1.0f, 10.0f}, {0.0f, 0.0f}, {2.0f, 4.0f}};
  Curve<float> linear(keys, Interpolation::Linear);
  Curve<float> step(keys, Interpolation::Step);
  struct Case {
    float t, linear, step;
  };
  const Case cases[] = {
      {-1.0f, 0.0f, 0.0f},  // before the first key: first value
      {0.0f, 0.0f, 0.0f},  {0.25f, 2.5f, 0.0f},
      {0.5f, 5.0f, 0.0f},  {1.0f, 10.0f, 10.0f},  // on a key: that key's value
      {1.5f, 7.0f, 10.0f}, {1.75f, 5.5f, 10.0f},
      {2.0f, 4.0f, 4.0f},  {9.0f, 4.0f, 4.0f},  // after the last key: last value
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(linear.Sample(c.t), c.linear) << "t=" << c.t;
    EXPECT_FLOAT_EQ(step.Sample(c.t), c.step) << "t=" << c.t;
  }
}

TEST(Curve, VectorsColorsAndEdgeCases) {
  Curve<Vector3> v({{0, {0, 0, 0}}, {1, {2, -4, 8}}}, Interpolation::Linear);
  Vector3 mid = v.Sample(0.25f);
  EXPECT_FLOAT_EQ(mid.x, 0.5f);
  EXPECT_FLOAT_EQ(mid.y, -1.0f);
  EXPECT_FLOAT_EQ(mid.z, 2.0f);

  Curve<Color> c({{0, Color(1, 0, 0, 1)}, {2, Color(0, 0, 1, 0)}}, Interpolation::Linear);
  Color half = c.Sample(1.0f);
  EXPECT_FLOAT_EQ(half.r, 0.5f);
  EXPECT_FLOAT_EQ(half.b, 0.5f);
  EXPECT_FLOAT_EQ(half.a, 0.5f);

  // Two keys at the same time make a jump; the later one holds from there on.
  Curve<float> jump({{0, 0.0f}, {1, 1.0f}, {1, 5.0f}, {2, 5.0f}}, Interpolation::Linear);
  EXPECT_FLOAT_EQ(jump.Sample(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(jump.Sample(1.0f), 5.0f);
  EXPECT_FLOAT_EQ(jump.Sample(1.5f), 5.0f);

  Curve<float> single({{3, 7.0f}}, Interpolation::Linear);
  EXPECT_FLOAT_EQ(single.Sample(0), 7.0f);
  EXPECT_FLOAT_EQ(single.Sample(10), 7.0f);

  EXPECT_FLOAT_EQ(Curve<float>().Sample(1.0f), 0.0f);

  // Texts cannot blend: asked for linear they still step.
  Curve<std::string> s({{0, "a"}, {1, "b"}}, Interpolation::Linear);
  EXPECT_EQ(s.GetInterpolation(), Interpolation::Step);
  EXPECT_EQ(s.Sample(0.99f), "a");
  EXPECT_EQ(s.Sample(1.0f), "b");
}

TEST(AnimationClip, BuildsTracksAndOrdersEvents) {
  auto clip = AnimationClip::Create("run", 0.4f, true);
  clip->SpriteFrames("", {"p/run_0", "p/run_1", "p/run_2", "p/run_3"}, 10.0f);
  clip->AddEvent(0.3f, "B").AddEvent(0.1f, "A", "x").AddEvent(0.3f, "C", 3).AddEvent(5.0f, "Late");
  clip->AddEvent(-1.0f, "Early");

  ASSERT_EQ(clip->Tracks().size(), 1u);
  const auto& keys = clip->Tracks()[0].sprites.Keys();
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_FLOAT_EQ(keys[0].time, 0.0f);
  EXPECT_FLOAT_EQ(keys[3].time, 0.3f);
  EXPECT_EQ(keys[2].value, "p/run_2");

  std::vector<std::string> order;
  for (const auto& e : clip->Events()) order.push_back(e.functionName);
  // Sorted by time, same-time events in the order added, times clamped into the clip.
  EXPECT_EQ(order, (std::vector<std::string>{"Early", "A", "B", "C", "Late"}));
  EXPECT_FLOAT_EQ(clip->Events().front().time, 0.0f);
  EXPECT_FLOAT_EQ(clip->Events().back().time, 0.4f);
  EXPECT_EQ(AsString(clip->Events()[1].argument), "x");  // a text literal stays a text
  EXPECT_EQ(AsInt(clip->Events()[3].argument), 3);

  // A nonsensical length reads as 0 instead of making a clip that runs backwards.
  LogCapture log;
  EXPECT_FLOAT_EQ(AnimationClip::Create("bad", -2.0f)->Length(), 0.0f);
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "bad"));
}

}  // namespace
