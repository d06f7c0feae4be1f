// Whatever placement, size or query a caller passes, the physics layer hands
// Box2D nothing it asserts on (Debian's Box2D keeps its assertions): each of
// these cases aborted the process before the guards.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using namespace physicstest;
using eng::Vector2;
using eng::Vector3;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool FiniteWithin(Vector3 p, float bound) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= bound && std::fabs(p.y) <= bound;
}

TEST(HostileInput, RaysThatRoundToNothingOrAreNotNumbersFindNothing) {
  struct Case {
    const char* name;
    Vector2 origin, direction;
    float distance;
  };
  // 2^24 + 1 rounds back to 2^24: the ray's end was its start.
  const std::vector<Case> cases = {
      {"far origin, unit length", {16777216.0f, 0}, {1, 0}, 1},
      {"far origin, tiny length", {1.0e5f, 3}, {0, 1}, 1.0e-9f},
      {"huge origin", {3.0e38f, -3.0e38f}, {1, 1}, 1.0e6f},
      {"infinite origin", {kInf, 0}, {1, 0}, 1},
      {"origin not a number", {kNaN, 0}, {1, 0}, 1},
      {"direction not a number", {0, 0}, {kNaN, 1}, 1},
      {"infinite direction", {0, 0}, {kInf, 0}, 1},
      {"subnormal direction", {0, 0}, {1.0e-40f, 0}, 1},
      {"infinite distance", {50, 50}, {1, 0}, kInf},
  };
  Sandbox sb([](eng::Scene&) {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(eng::Physics2D::Raycast(c.origin, c.direction, c.distance));
  }
}

TEST(HostileInput, OverlapQueriesOfAnySizeAnswerWithoutAsserting) {
  Sandbox sb([](eng::Scene& s) { Box(Make(s, "brick", {0, 0, 0}), {1, 1}); });
  EXPECT_EQ(eng::Physics2D::OverlapCircleAll({0, 0}, kInf).size(), 1u);
  EXPECT_EQ(eng::Physics2D::OverlapCircleAll({0, 0}, kNaN).size(), 1u);  // a point in the brick
  EXPECT_TRUE(eng::Physics2D::OverlapCircleAll({kNaN, 0}, 1).empty());
  EXPECT_TRUE(eng::Physics2D::OverlapCircleAll({kInf, kInf}, 1).empty());
  EXPECT_TRUE(eng::Physics2D::OverlapCircleAll({3.0e38f, 0}, 3.0e38f).size() <= 1u);
}

// A brick of any scale with a box dropped on it, and a box flying off with
// any velocity: both step for two seconds, and the bodies stay where float
// still holds Box2D's tolerances.
TEST(HostileInput, ShapesAndBodiesOfAnyScaleOrSpeedStepSafely) {
  const std::vector<std::pair<const char*, Vector3>> scales = {
      {"1e10", {1e10f, 1e10f, 1}},       {"-1e30", {-1e30f, -1e30f, 1}}, {"3.4e38", {3.4e38f, 3.4e38f, 1}},
      {"infinite", {kInf, kInf, 1}},     {"not a number", {kNaN, kNaN, 1}}, {"zero", {0, 0, 0}},
      {"thin and long", {1e-30f, 1e9f, 1}},
  };
  for (const auto& [name, scale] : scales) {
    SCOPED_TRACE(name);
    Sandbox sb([&, scale = scale](eng::Scene& s) {
      eng::GameObject* brick = Make(s, "brick", {0, 0, 0});
      Box(brick, {0.72f, 0.72f});
      brick->transform().SetLocalScale(scale);
      eng::GameObject* turned = Make(s, "turned", {2, 0, 0});
      Box(turned, {0.72f, 0.72f});
      turned->transform().SetEulerAngles({30, 0, 45});
      turned->transform().SetLocalScale(scale);
      eng::GameObject* box = Make(s, "box", {0, 2, 0});
      Body(box);
      Box(box, {0.5f, 0.5f});
      eng::GameObject* child = Make(s, "child", {0, 0, 0});
      child->transform().SetParent(&box->transform(), false);
      child->transform().SetLocalPosition({0.5f, 0, 0});
      child->transform().SetLocalScale(scale);
      Box(child, {0.2f, 0.2f});
      eng::GameObject* ball = Make(s, "ball", {0, 4, 0});
      Body(ball);
      Circle(ball, 0.2f)->transform()->SetLocalScale(scale);
    });
    sb.Frames(120);
    for (const char* n : {"box", "ball"}) EXPECT_TRUE(FiniteWithin(sb.Find(n)->transform().Position(), 1.0e4f)) << n;
  }
}

TEST(HostileInput, VelocitiesAndPlacementsBeyondTheWorldAreHeldAtItsEdge) {
  Sandbox sb([](eng::Scene& s) {
    eng::GameObject* fast = Make(s, "fast", {0, 5, 0});
    Body(fast, eng::Rigidbody2D::BodyType::Dynamic, 1, 0);
    Box(fast, {0.5f, 0.5f});
    eng::GameObject* far = Make(s, "far", {16777216.0f, -3.0e38f, 0});
    Body(far, eng::Rigidbody2D::BodyType::Kinematic);
    Box(far, {0.5f, 0.5f}, true);
    // Placed nowhere a number can say: held at the origin.
    eng::GameObject* lost = Make(s, "lost", {kNaN, kInf, 0});
    Box(lost, {0.5f, 0.5f});
  });
  auto* fast = sb.Find("fast")->GetComponent<eng::Rigidbody2D>();
  fast->SetVelocity({kNaN, 0});
  fast->AddForce({kInf, 0});
  fast->AddForceImpulse({0, kNaN});
  sb.Frames(2);
  EXPECT_TRUE(FiniteWithin(sb.Find("fast")->transform().Position(), 6.0f));
  // At the speed cap of two units a step, the edge is reached in 5000 steps.
  fast->SetVelocity({1.0e6f, 0});
  sb.Frames(5100);
  Vector3 p = sb.Find("fast")->transform().Position();
  EXPECT_TRUE(FiniteWithin(p, 1.0e4f));
  EXPECT_GT(p.x, 9.0e3f);
}

}  // namespace
