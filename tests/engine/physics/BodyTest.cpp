/*
 * Checks how rigid bodies react to forces, mass, type changes, transform moves and scene changes,
 * against values worked out by hand. A typical test hands a scene builder to Sandbox, finds its
 * objects by name, changes a body through its component, runs a fixed number of frames and
 * compares velocity or position. Sixty frames make one second, so a speed of 3 covers 3 units in
 * 60 frames. Results of solver arithmetic get a tolerance, while values that must stay untouched
 * are compared exactly. The determinism tests compare raw bits instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/core/Log.h"

using namespace eng;
using namespace physicstest;

namespace {

using BT = Rigidbody2D::BodyType;

// One step with a force: dv = F * step / m, plus gravity; the force is gone
// in the step after.
struct ForceCase {
  // Becomes part of the generated test name, so GoogleTest needs it unique within the table and
  // made of letters, digits or underscores.
  const char* name;
  float mass;
  float gravityScale;
  Vector2 force;
};

class ForceSemantics : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceSemantics, ForceActsForOneStepOnly) {
  const ForceCase& fc = GetParam();
  // The mass is set before the box exists, so it has to outlast the adding of a collider; the
  // assertion on Mass() checks that before other numbers depend on it.
  Sandbox box([&](Scene& s) { Body(Make(s, "B", {0, 0}), BT::Dynamic, fc.mass, fc.gravityScale); Box(s.Find("B"), {1, 1}); });
  auto* rb = box.Find("B")->GetComponent<Rigidbody2D>();
  ASSERT_FLOAT_EQ(rb->Mass(), fc.mass);
  rb->AddForce(fc.force);
  box.Frames(1);
  float g = -9.81f * fc.gravityScale;
  Vector2 v1 = rb->Velocity();
  EXPECT_NEAR(v1.x, fc.force.x * kStep / fc.mass, 1e-4f);
  // JumpCharacter: 400 / 60 / 0.8 = 8.333 from the force, less 2 * 9.81 / 60 = 0.327 from gravity,
  // leaves 8.006 upward.
  EXPECT_NEAR(v1.y, fc.force.y * kStep / fc.mass + g * kStep, 1e-4f);
  box.Frames(1);
  Vector2 v2 = rb->Velocity();
  // No force is added for the second frame. One that was still held would add its share again,
  // another 8.333 for JumpCharacter, so x must stay and y may change by gravity alone.
  EXPECT_NEAR(v2.x, v1.x, 1e-5f);
  EXPECT_NEAR(v2.y - v1.y, g * kStep, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, ForceSemantics,
                         ::testing::Values(ForceCase{"JumpUnitMass", 1, 0, {0, 400}},
                                           ForceCase{"JumpCharacter", 0.8f, 2, {0, 400}},
                                           ForceCase{"WallJump", 0.8f, 2, {-200, 480}},
                                           ForceCase{"HeavyBody", 5, 1, {30, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// No frame is run: an impulse changes the velocity at once, 4 / 2 = 2, whereas AddForce shows its
// effect in the next step.
TEST(Rigidbody2D, ImpulseChangesVelocityByImpulseOverMass) {
  Sandbox box([](Scene& s) { Box(Make(s, "B", {0, 0}), {1, 1}); Body(s.Find("B"), BT::Dynamic, 2, 0); });
  auto* rb = box.Find("B")->GetComponent<Rigidbody2D>();
  rb->AddForceImpulse({4, 0});
  EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-6f);
}

TEST(Rigidbody2D, MassDefaultsToDensityTimesAreaAndOverrideSurvivesTypeChanges) {
  Sandbox box([](Scene& s) {
    auto* o = Make(s, "B", {0, 0});
    o->AddComponent<Rigidbody2D>();
    Box(o, {2, 0.5f});
  });
  auto* rb = box.Find("B")->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(rb->Mass(), 1.0f, 1e-4f);  // 2 x 0.5 at density 1
  // Changing the type or the rotation freeze can make the physics library work the mass out again
  // from the shapes. The override has to be put back each time, or 3 would fall back to 1.
  rb->SetMass(3);
  rb->SetKinematic(true);
  EXPECT_FLOAT_EQ(rb->Mass(), 3);
  rb->SetKinematic(false);
  EXPECT_FLOAT_EQ(rb->Mass(), 3);
  rb->SetFreezeRotation(true);
  EXPECT_FLOAT_EQ(rb->Mass(), 3);
  rb->SetMass(0);  // back to density
  EXPECT_NEAR(rb->Mass(), 1.0f, 1e-4f);
}

TEST(Rigidbody2D, KinematicFreezesAndReleaseRestoresWhatTheCallerSaved) {
  Sandbox box([](Scene& s) { Box(Make(s, "B", {0, 10}), {1, 1}); Body(s.Find("B"), BT::Dynamic, 0.8f, 2); });
  auto* rb = box.Find("B")->GetComponent<Rigidbody2D>();
  Transform& t = box.Find("B")->transform();
  rb->SetVelocity({2.5f, 0});
  box.Frames(10);
  // Pause as the character does: save, zero, kinematic.
  Vector2 saved = rb->Velocity();
  // Ten frames at gravity scale 2 give about -10 * 2 * 9.81 / 60 = -3.27, so there is a real fall
  // to save and restore.
  ASSERT_LT(saved.y, 0);
  rb->SetVelocity({0, 0});
  rb->SetKinematic(true);
  EXPECT_TRUE(rb->IsKinematic());
  Vector3 frozenAt = t.Position();
  // The force must not be kept for later either: if it came through on release, the next step
  // would add 400 / 60 / 0.8 = 8.33 to y and the checks after the release would fail.
  rb->AddForce({0, 400});  // kinematic bodies take no forces
  box.Frames(30);
  EXPECT_EQ(t.Position(), frozenAt);
  EXPECT_EQ(rb->Velocity(), (Vector2{0, 0}));
  // Release: restore and go on falling from the saved velocity.
  rb->SetVelocity(saved);
  // The velocity is restored while the body is still kinematic and must survive the switch. No
  // frame runs between the two calls, so the body does not glide in the meantime.
  rb->SetKinematic(false);
  EXPECT_EQ(rb->Velocity(), saved);
  box.Frames(1);
  EXPECT_NEAR(rb->Velocity().x, saved.x, 1e-5f);
  EXPECT_NEAR(rb->Velocity().y, saved.y - 2 * 9.81f * kStep, 1e-4f);
  EXPECT_LT(t.Position().y, frozenAt.y);
  // The mass override still holds after the round trip.
  Vector2 before = rb->Velocity();
  rb->AddForce({8, 0});
  box.Frames(1);
  // 8 / 60 / 0.8 = 0.1667. Had the mass gone back to density, this 1 x 1 box would weigh 1 and
  // gain 0.1333 instead.
  EXPECT_NEAR(rb->Velocity().x - before.x, 8 * kStep / 0.8f, 1e-4f);
}

// A pause stands still because the caller zeroes the velocity; the type change by itself keeps it.
// Sixty frames at (3, 1) therefore end at (3, 1).
TEST(Rigidbody2D, SwitchingToKinematicZeroesNothing) {
  Sandbox box([](Scene& s) { Box(Make(s, "B", {0, 0}), {1, 1}); Body(s.Find("B"), BT::Dynamic, 1, 1); });
  auto* rb = box.Find("B")->GetComponent<Rigidbody2D>();
  rb->SetVelocity({3, 1});
  rb->SetKinematic(true);
  EXPECT_EQ(rb->Velocity(), (Vector2{3, 1}));
  box.Frames(60);  // no gravity: it glides on at its velocity
  EXPECT_EQ(rb->Velocity(), (Vector2{3, 1}));
  EXPECT_NEAR(rb->Position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(rb->Position().y, 1.0f, 1e-3f);
}

TEST(Rigidbody2D, SettingsMadeBeforeTheBodyExistsApply) {
  Sandbox box([](Scene& s) {
    auto* o = Make(s, "B", {0, 0});
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({1, 0});
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(90);
    // The mass of 2 is set after this call, yet the waiting force is divided by that final mass: 1
    // + 60 / 60 / 2 = 1.5.
    rb->AddForce({60, 0});
    Box(o, {1, 1});
    rb->SetMass(2);
  });
  auto* rb = box.Find("B")->GetComponent<Rigidbody2D>();
  // The settings have been handed over to a real body before the first frame, so the numbers below
  // come from the simulation and not from values stored in the component.
  ASSERT_TRUE(rb->HasBody());
  box.Frames(1);
  EXPECT_NEAR(rb->Velocity().x, 1 + 60 * kStep / 2, 1e-4f);
  EXPECT_NEAR(rb->AngularVelocity(), 90, 1e-3f);
  // 90 degrees per second for one frame is 90 / 60 = 1.5 degrees; the angular drag was set to 0 so
  // that nothing is taken off.
  EXPECT_NEAR(box.Find("B")->transform().EulerAngles().z, 1.5f, 1e-3f);
}

TEST(Rigidbody2D, GravityScaleAndWorldGravity) {
  Sandbox box([](Scene& s) {
    // None of the three has a collider, so gravity has to work on a body without shapes, and the
    // mass passed in cannot come from an area.
    Body(Make(s, "A", {0, 0}), BT::Dynamic, 1, 1);
    Body(Make(s, "B", {5, 0}), BT::Dynamic, 1, 0);
    Body(Make(s, "C", {10, 0}), BT::Dynamic, 1, 3);
  });
  box.Frames(1);
  EXPECT_NEAR(box.Find("A")->GetComponent<Rigidbody2D>()->Velocity().y, -9.81f * kStep, 1e-5f);
  EXPECT_EQ(box.Find("B")->GetComponent<Rigidbody2D>()->Velocity().y, 0);
  EXPECT_NEAR(box.Find("C")->GetComponent<Rigidbody2D>()->Velocity().y, -3 * 9.81f * kStep, 1e-5f);
  EXPECT_EQ(Physics2D::Gravity(), (Vector2{0, -9.81f}));
  // World gravity may change while the scene runs and counts from the next step: with scale 1,
  // body A gains 1 / 60 along x.
  Physics2D::SetGravity({1, 0});
  box.Frames(1);
  EXPECT_NEAR(box.Find("A")->GetComponent<Rigidbody2D>()->Velocity().x, kStep, 1e-5f);
}

TEST(Rigidbody2D, StepWritesPositionAndZRotationBackKeepingDepthAndOtherAngles) {
  Sandbox box([](Scene& s) {
    auto* o = Make(s, "B", {1, 2, -3});
    auto* rb = Body(o, BT::Dynamic, 1, 0);
    Box(o, {1, 1});
    rb->SetVelocity({6, 0});
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(60);
  });
  Transform& t = box.Find("B")->transform();
  box.Frames(60);
  Vector3 p = t.Position();
  // One second at 6 units per second takes x from 1 to 7, and 60 degrees per second give a turn of
  // 60. The coordinates and angles that the motion leaves alone are compared exactly, so writing
  // back must not disturb them.
  EXPECT_NEAR(p.x, 7, 1e-3f);
  EXPECT_EQ(p.y, 2);
  EXPECT_EQ(p.z, -3);
  EXPECT_NEAR(t.EulerAngles().z, 60, 1e-2f);
  EXPECT_EQ(t.EulerAngles().x, 0);
  EXPECT_EQ(t.EulerAngles().y, 0);
}

TEST(Rigidbody2D, MirroredByRotationBodyTurnsTheMirroredWay) {
  // A body turned 180 about y keeps that turn; its in-plane turn reads back
  // as the opposite z.
  Sandbox box([](Scene& s) {
    auto* o = Make(s, "B", {0, 0});
    o->transform().SetEulerAngles({0, 180, 0});
    auto* rb = Body(o, BT::Dynamic, 1, 0);
    Box(o, {0.2f, 0.2f});
    Box(o, {0.4f, 0.2f}, true, {1, 0});  // a trigger adds no mass: the body turns about its origin
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(90);
  });
  Transform& t = box.Find("B")->transform();
  auto* rb = box.Find("B")->GetComponent<Rigidbody2D>();
  box.Frames(60);
  EXPECT_NEAR(rb->Rotation(), 90, 0.05f);
  EXPECT_NEAR(t.EulerAngles().y, 180, 1e-3f);
  // Seen from an object facing the other way, a world turn of +90 is -90 about its own z, which
  // reads back as 270.
  EXPECT_NEAR(t.EulerAngles().z, 270, 0.05f);
  // The arm that pointed to -x (mirrored offset) now points down.
  Rect b = box.Find("B")->GetComponents<Collider2D>()[1]->Bounds();
  // The offset (1, 0) is mirrored to (-1, 0), and a quarter turn counterclockwise takes that to
  // (0, -1). Index 1 is the trigger because it was added second.
  EXPECT_NEAR(b.x + b.width / 2, 0, 0.02f);
  EXPECT_NEAR(b.y + b.height / 2, -1, 0.02f);
}

TEST(Rigidbody2D, MovingTheTransformTeleportsTheBody) {
  Sandbox box([](Scene& s) {
    Box(Make(s, "B", {0, 0}), {1, 1});
    Body(s.Find("B"), BT::Dynamic, 1, 0);
  });
  GameObject* o = box.Find("B");
  auto* rb = o->GetComponent<Rigidbody2D>();
  rb->SetVelocity({1, 0});
  box.Frames(1);
  o->transform().SetPosition({10, 5, 0});
  o->transform().SetEulerAngles({0, 0, 30});
  // The new pose has to reach the body before it steps, giving 10 + 1 / 60. If the body's own pose
  // won, x would be near 0.03 and the teleport would be lost.
  box.Frames(1);
  EXPECT_NEAR(rb->Position().x, 10 + kStep, 1e-4f);
  EXPECT_NEAR(rb->Position().y, 5, 1e-5f);
  EXPECT_NEAR(rb->Rotation(), 30, 1e-3f);
  EXPECT_NEAR(rb->Velocity().x, 1, 1e-6f);  // a teleport keeps the velocity
  // The point lies about 0.2 right of the centre, inside the turned unit box, so the collision
  // shape must have moved along with the body.
  EXPECT_EQ(Physics2D::OverlapPoint({10.2f, 5}), o->GetComponent<Collider2D>());
}

TEST(Rigidbody2D, BodyAtRestSleepsAndWakesWhenTouched) {
  Sandbox box([](Scene& s) {
    Box(Make(s, "Ground", {0, -0.5f}, 8), {20, 1});
    Box(Make(s, "B", {0, 0.5f}), {1, 1});
    Body(s.Find("B"));
  });
  auto* rb = box.Find("B")->GetComponent<Rigidbody2D>();
  box.Frames(120);
  EXPECT_FALSE(rb->IsAwake());
  uint64_t stamp = box.Find("B")->transform().Stamp();
  box.Frames(10);
  EXPECT_EQ(box.Find("B")->transform().Stamp(), stamp);  // asleep: nothing written back
  // The force itself has to wake the body, before any step is run; a sleeping body is left out of
  // the simulation and would not respond to it.
  rb->AddForce({0, 600});
  EXPECT_TRUE(rb->IsAwake());
  box.Frames(1);
  EXPECT_GT(rb->Velocity().y, 0);
}

TEST(Rigidbody2D, RestingBoxSitsOnTheGroundAndStaticBodyDoesNotMove) {
  Sandbox box([](Scene& s) {
    auto* g = Make(s, "Ground", {0, -0.5f}, 8);
    Body(g, BT::Static);
    Box(g, {20, 1});
    Box(Make(s, "B", {0, 3}), {1, 1});
    Body(s.Find("B"));
  });
  box.Frames(180);
  EXPECT_NEAR(box.Find("B")->transform().Position().y, 0.5f, 0.02f);
  EXPECT_EQ(box.Find("Ground")->transform().Position().y, -0.5f);
  EXPECT_EQ(box.Find("Ground")->GetComponent<Rigidbody2D>()->Velocity(), (Vector2{0, 0}));
}

TEST(Rigidbody2D, NotSimulatedBodyStandsStillAndIsNotFound) {
  Sandbox box([](Scene& s) { Box(Make(s, "B", {0, 0}), {1, 1}); Body(s.Find("B")); });
  auto* rb = box.Find("B")->GetComponent<Rigidbody2D>();
  // Switching simulation off takes the body out of both stepping and queries; switching it on
  // again lets gravity act from the next frame.
  rb->SetSimulated(false);
  box.Frames(30);
  EXPECT_EQ(box.Find("B")->transform().Position().y, 0);
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.1f).empty());
  rb->SetSimulated(true);
  box.Frames(1);
  EXPECT_LT(box.Find("B")->transform().Position().y, 0);
}

// A small scene with falling, colliding and sliding bodies; run twice, the
// state must match bit for bit.
std::vector<float> RunScene(int frames) {
  Sandbox box([](Scene& s) {
    for (int i = 0; i < 20; ++i) {
      auto* b = Make(s, "Brick" + std::to_string(i), {i * 1.0f - 10, 0}, 8);
      Box(b, {1, 1});
    }
    Box(Make(s, "Wall", {6, 3}, 8), {1, 6});
    Box(Make(s, "Zone", {0, 2}, 10), {3, 1}, true);
    for (int i = 0; i < 12; ++i) {
      auto* o = Make(s, "D" + std::to_string(i), {i * 0.7f - 4, 3.0f + static_cast<float>(i % 3)});
      // Mass, height, shape and starting speed vary with i, so the bodies meet one another, the
      // bricks and the zone at different moments. That gives the solver many orderings in which a
      // difference could show.
      auto* rb = Body(o, BT::Dynamic, 0.5f + 0.1f * static_cast<float>(i), 1);
      if (i % 2) {
        Circle(o, 0.3f);
      } else {
        Box(o, {0.5f, 0.4f});
      }
      rb->SetVelocity({static_cast<float>(i % 4) - 1.5f, 0});
      o->AddComponent<ContactLog>();
    }
  });
  box.Frames(frames);
  std::vector<float> state;
  for (int i = 0; i < 12; ++i) {
    auto* o = box.Find("D" + std::to_string(i));
    Vector3 p = o->transform().Position();
    Vector2 v = o->GetComponent<Rigidbody2D>()->Velocity();
    // Seven values for each of 12 bodies, 84 floats. The contact counts are included so that a
    // differing callback shows even when the bodies end in the same place.
    state.insert(state.end(), {p.x, p.y, o->transform().EulerAngles().z, v.x, v.y,
                               static_cast<float>(o->GetComponent<ContactLog>()->enters),
                               static_cast<float>(o->GetComponent<ContactLog>()->collisions)});
  }
  return state;
}

TEST(Determinism, SameSceneTwiceGivesTheSameStateBitForBit) {
  std::vector<float> a = RunScene(240);
  std::vector<float> b = RunScene(240);
  ASSERT_EQ(a.size(), b.size());
  // Bytes are compared, so even 0 and -0 count as different. The size check must come first
  // because memcmp reads a.size() floats from both buffers.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  // Something happened: not everything is where it started.
  std::vector<float> start = RunScene(0);
  EXPECT_NE(std::memcmp(a.data(), start.data(), a.size() * sizeof(float)), 0);
}

TEST(Determinism, ReloadedSceneReplaysExactly) {
  Sandbox box([](Scene& s) {
    Box(Make(s, "Ground", {0, -0.5f}, 8), {20, 1});
    for (int i = 0; i < 6; ++i) {
      auto* o = Make(s, "D" + std::to_string(i), {i * 0.45f, 1.0f + static_cast<float>(i)});
      Body(o);
      Box(o, {0.4f, 0.4f});
    }
  });
  auto snapshot = [&] {
    std::vector<float> out;
    for (int i = 0; i < 6; ++i) {
      // Objects are looked up by name on each call, since a reload builds the scene anew and
      // pointers from before it must not be used.
      Transform& t = box.Find("D" + std::to_string(i))->transform();
      out.insert(out.end(), {t.Position().x, t.Position().y, t.EulerAngles().z});
    }
    return out;
  };
  box.Frames(150);
  std::vector<float> first = snapshot();
  box.rt.ReloadScene();
  box.Frames(150);
  std::vector<float> second = snapshot();
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST(PhysicsWorld2D, SceneUnloadDropsEveryBody) {
  Sandbox box([](Scene& s) {
    Box(Make(s, "Ground", {0, -0.5f}, 8), {20, 1});
    Box(Make(s, "B", {0, 1}), {1, 1}, true);
    Body(s.Find("B"));
  });
  box.Frames(5);
  // Ground has no Rigidbody2D but still counts: a collider on its own is held by a static body, so
  // two objects give two bodies.
  EXPECT_EQ(box.physics->BodyCount(), 2);
  EXPECT_EQ(box.physics->ColliderCount(), 2);
  box.rt.RegisterScene("Empty", [](Scene&) {});
  box.rt.LoadScene("Empty");
  box.Frames(1);
  EXPECT_EQ(box.physics->BodyCount(), 0);
  EXPECT_EQ(box.physics->ColliderCount(), 0);
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 5).empty());
}

TEST(PhysicsWorld2D, WithoutAWorldComponentsWarnAndQueriesFindNothing) {
  LogCapture log;
  // A bare Runtime is used in place of Sandbox, so the components start up with no physics world
  // to register with.
  Runtime rt;
  rt.RegisterScene("S", [](Scene& s) {
    auto* o = Make(s, "B", {0, 0});
    Body(o);
    Box(o, {1, 1});
  });
  rt.LoadScene("S");
  rt.RunFrames(3, kStep);
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "No physics world"));
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 1).empty());
  EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}, 10));
  auto* rb = rt.Find("B")->GetComponent<Rigidbody2D>();
  rb->SetVelocity({1, 0});
  EXPECT_EQ(rb->Velocity(), (Vector2{1, 0}));
  EXPECT_FALSE(rb->HasBody());
}

}  // namespace

namespace {

class Runner : public Component {
 public:
  Rigidbody2D* rb = nullptr;
  // Sets the running speed afresh each frame but keeps y, so gravity and landing still work. The
  // pointer is not owned and must be set before the first Update.
  void Update() override { rb->SetVelocity({2.5f, rb->Velocity().y}); }
};

// A character box with cut corners runs over a floor of bricks laid side by
// side without catching on a seam, whatever height it drops from.
class BevelledBox : public ::testing::TestWithParam<float> {};

TEST_P(BevelledBox, RunsAcrossBrickSeams) {
  Sandbox box([](Scene& s) {
    // Brick tops lie at -2.52 + 0.36 = -2.16, so the 0.6 high character rests at -1.86. The row
    // ends at 5.04, beyond the 2.29 reached by a full run of 6.25 units, so the floor does not run
    // out.
    for (int i = 0; i < 14; ++i) Box(Make(s, "B" + std::to_string(i), {-4.68f + i * 0.72f, -2.52f}, 8), {0.72f, 0.72f})->SetFriction(0);
    auto* p = Make(s, "P", {-3.96f, GetParam()}, 9);
    auto* rb = Body(p, BT::Dynamic, 0.8f, 2);
    rb->SetFreezeRotation(true);
    auto* c = Box(p, {0.44f, 0.6f});
    c->SetFriction(0);
    c->SetEdgeRadius(0.03f);
    p->AddComponent<Runner>()->rb = rb;
  });
  box.Frames(150);
  // 2.5 s at 2.5 units/s, less the first frames spent dropping.
  EXPECT_GT(box.Find("P")->transform().Position().x, -3.96f + 6.0f);
  Rect b = box.Find("P")->GetComponent<Collider2D>()->Bounds();
  EXPECT_NEAR(b.width, 0.44f, 1e-4f);  // the outline keeps its size
  EXPECT_NEAR(b.height, 0.6f, 1e-4f);
}

// Measured from the resting height of -1.86, the drops are 0.02, 0.06, 0.16 and 0.86 units, so the
// box lands at different speeds and places along the bricks.
INSTANTIATE_TEST_SUITE_P(Drops, BevelledBox, ::testing::Values(-1.84f, -1.8f, -1.7f, -1.0f));

}  // namespace
