/*
 * Checks which pairs of colliders report to each other, how often, and what the callbacks are
 * told. Scenes are built in a lambda, ContactLog components on the objects count and name the
 * calls, and tests read those logs after running frames. The usual expectation is one enter and
 * one exit per overlap, however long it lasts and whether the body sleeps, pauses or changes type.
 * Several tests keep moving, hiding or destroying objects between frames or inside callbacks,
 * because contacts must then be brought up to date without doubled or lost calls. Counts add up
 * through a test, so the order of its steps matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <set>
#include <string>

#include "PhysicsTestSupport.h"

using namespace eng;
using namespace physicstest;

namespace {

using BT = Rigidbody2D::BodyType;

TEST(Triggers, BodyFallingThroughAZoneEntersAndExitsOnce) {
  Sandbox box([](Scene& s) {
    auto* zone = Make(s, "Zone", {0, 0}, 10);
    Box(zone, {4, 2}, true);
    zone->AddComponent<ContactLog>();
    auto* b = Make(s, "Ball", {0, 3});
    Circle(b, 0.25f);
    Body(b);
    b->AddComponent<ContactLog>();
  });
  auto* zone = box.Find("Zone")->GetComponent<ContactLog>();
  auto* ball = box.Find("Ball")->GetComponent<ContactLog>();
  box.Frames(120);
  // Two seconds of falling take the ball far below the zone, which spans y from -1 to 1, so the
  // exit has had time to be reported.
  EXPECT_LT(box.Find("Ball")->transform().Position().y, -2);
  EXPECT_EQ(zone->enters, 1);
  EXPECT_EQ(zone->exits, 1);
  EXPECT_EQ(ball->enters, 1);
  EXPECT_EQ(ball->exits, 1);
  EXPECT_EQ(zone->enteredBy, std::vector<std::string>{"Ball"});
  EXPECT_EQ(ball->enteredBy, std::vector<std::string>{"Zone"});
  // A pair with a trigger in it reports through the trigger callbacks alone, so neither side may
  // count a collision.
  EXPECT_EQ(zone->collisions + ball->collisions, 0);
}

TEST(Triggers, BodyRestingInAZoneEntersOnceAsleepOrPaused) {
  Sandbox box([](Scene& s) {
    Box(Make(s, "Ground", {0, -0.5f}, 8), {20, 1});
    auto* zone = Make(s, "Zone", {0, 0.5f}, 10);
    Box(zone, {3, 1}, true);
    zone->AddComponent<ContactLog>();
    auto* b = Make(s, "Player", {0, 2}, 9);
    Box(b, {0.5f, 0.5f});
    Body(b, BT::Dynamic, 0.8f, 2);
  });
  auto* zone = box.Find("Zone")->GetComponent<ContactLog>();
  auto* rb = box.Find("Player")->GetComponent<Rigidbody2D>();
  box.Frames(300);
  EXPECT_FALSE(rb->IsAwake());
  // The ground's top touches the zone's lower edge at y = 0, but two static colliders do not
  // report, so the single enter is the player's.
  EXPECT_EQ(zone->enters, 1);
  EXPECT_EQ(zone->exits, 0);
  // Pause and resume the way the character does, again and again.
  for (int i = 0; i < 4; ++i) {
    Vector2 saved = rb->Velocity();
    rb->SetVelocity({0, 0});
    // Changing the body type must not drop the contact and find it again: each of the four rounds
    // would then add an enter and an exit. The frames on either side of the change give such a
    // call time to arrive.
    rb->SetKinematic(true);
    box.Frames(3);
    rb->SetVelocity(saved);
    rb->SetKinematic(false);
    box.Frames(3);
  }
  box.Frames(60);
  EXPECT_EQ(zone->enters, 1);
  EXPECT_EQ(zone->exits, 0);
}

// Which pairs report: a mover passes through (or into) a stander.
struct PairCase {
  // Used as the generated test name, so it must be unique in the table and a valid GoogleTest
  // name.
  const char* name;
  BT moverType;
  bool moverTrigger;
  // When false, the stander has a collider but no Rigidbody2D, and standType is not read.
  bool standHasBody;
  BT standType;
  bool standTrigger;
  int triggerEnters;  // per side
  int collisions;     // per side
};

class PairRules : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairRules, ReportAsDocumented) {
  const PairCase& pc = GetParam();
  Sandbox box([&](Scene& s) {
    auto* stand = Make(s, "Stand", {0, 0});
    if (pc.standHasBody) Body(stand, pc.standType, 1, 0);
    Box(stand, {1, 1}, pc.standTrigger);
    stand->AddComponent<ContactLog>();
    auto* mover = Make(s, "Mover", {-3, 0});
    auto* rb = Body(mover, pc.moverType, 1, 0);
    Box(mover, {0.5f, 0.5f}, pc.moverTrigger);
    // Both bodies have gravity scale 0, so the mover keeps to the x axis. The half widths add up
    // to 0.75: at 3 units per second it touches after 0.75 s and, if nothing stops it, leaves
    // after 1.25 s, well within the 2.5 s that are run.
    rb->SetVelocity({3, 0});
    mover->AddComponent<ContactLog>();
  });
  box.Frames(150);
  auto* stand = box.Find("Stand")->GetComponent<ContactLog>();
  auto* mover = box.Find("Mover")->GetComponent<ContactLog>();
  EXPECT_EQ(stand->enters, pc.triggerEnters);
  EXPECT_EQ(mover->enters, pc.triggerEnters);
  // Exits are compared with the number of enters expected, so the solid pairs, which have no
  // trigger enters, must not report trigger exits either.
  EXPECT_EQ(stand->exits, pc.triggerEnters);  // the trigger movers all pass through and out
  EXPECT_EQ(mover->exits, pc.triggerEnters);
  EXPECT_EQ(stand->collisions, pc.collisions);
  EXPECT_EQ(mover->collisions, pc.collisions);
}

// The rows show two rules. A pair with one trigger reports as soon as either side has a kinematic
// or dynamic body, even against a static one. Two solids report a collision when at least one is
// dynamic; a kinematic solid passes a static solid without a call.
INSTANTIATE_TEST_SUITE_P(
    Table, PairRules,
    ::testing::Values(
        PairCase{"DynamicIntoStaticColliderTrigger", BT::Dynamic, false, false, BT::Static, true, 1, 0},
        PairCase{"KinematicIntoStaticColliderTrigger", BT::Kinematic, false, false, BT::Static, true, 1, 0},
        PairCase{"KinematicIntoStaticBodyTrigger", BT::Kinematic, false, true, BT::Static, true, 1, 0},
        PairCase{"KinematicTriggerThroughStaticSolid", BT::Kinematic, true, false, BT::Static, false, 1, 0},
        PairCase{"KinematicTriggerThroughKinematicSolid", BT::Kinematic, true, true, BT::Kinematic, false, 1, 0},
        PairCase{"KinematicIntoKinematicTrigger", BT::Kinematic, false, true, BT::Kinematic, true, 1, 0},
        PairCase{"DynamicTriggerThroughStaticSolid", BT::Dynamic, true, false, BT::Static, false, 1, 0},
        PairCase{"KinematicSolidPassesStaticSolidSilently", BT::Kinematic, false, false, BT::Static, false, 0, 0},
        PairCase{"DynamicSolidHitsStaticSolid", BT::Dynamic, false, false, BT::Static, false, 0, 1},
        PairCase{"KinematicSolidPushesDynamicSolid", BT::Kinematic, false, true, BT::Dynamic, false, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Triggers, TwoStaticCollidersNeverReport) {
  Sandbox box([](Scene& s) {
    auto* a = Make(s, "A", {-3, 0});
    Box(a, {1, 1}, true);
    a->AddComponent<ContactLog>();
    auto* b = Make(s, "B", {0, 0});
    Box(b, {1, 1});
    b->AddComponent<ContactLog>();
  });
  for (int i = 0; i < 60; ++i) {
    // A has no Rigidbody2D, so it counts as static however it is moved. Sixty steps of 0.1 carry
    // it from -3 to 3, right through B, and still neither side hears anything.
    box.Find("A")->transform().Translate({0.1f, 0, 0});
    box.Frames(1);
  }
  EXPECT_EQ(box.Find("A")->GetComponent<ContactLog>()->enters, 0);
  EXPECT_EQ(box.Find("B")->GetComponent<ContactLog>()->enters, 0);
}

TEST(Triggers, TriggerShownOverASleepingBodyEntersOnce) {
  Sandbox box([](Scene& s) {
    Box(Make(s, "Ground", {0, -0.5f}, 8), {20, 1});
    auto* b = Make(s, "Player", {0, 0.25f}, 9);
    Box(b, {0.5f, 0.5f});
    Body(b);
    b->AddComponent<ContactLog>();
    auto* zone = Make(s, "Zone", {0, 0.5f});
    Box(zone, {2, 2}, true);
    zone->AddComponent<ContactLog>();
    // Hidden before the first frame, so the player can fall asleep without having met the zone.
    zone->SetActive(false);
  });
  box.Frames(200);
  auto* rb = box.Find("Player")->GetComponent<Rigidbody2D>();
  ASSERT_FALSE(rb->IsAwake());
  GameObject* zone = box.Find("Zone");
  // The body is asleep and nothing moves, so the overlap has to be found because a collider
  // appeared. The zone covers y from -0.5 to 1.5 and the player lies fully inside it.
  zone->SetActive(true);
  box.Frames(60);
  EXPECT_EQ(zone->GetComponent<ContactLog>()->enters, 1);
  EXPECT_EQ(box.Find("Player")->GetComponent<ContactLog>()->enters, 1);
  // Hidden: the body sees it leave; shown again: it enters again.
  zone->SetActive(false);
  box.Frames(2);
  // The player's log is read because it belongs to the side that stays active and must be told
  // that the zone has gone.
  EXPECT_EQ(box.Find("Player")->GetComponent<ContactLog>()->exits, 1);
  // The point (0, 1) lies in the zone but above the player's top at 0.5, so an empty result shows
  // that the hidden collider has left the queries too.
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 1}, 0.1f).empty());
  zone->SetActive(true);
  box.Frames(2);
  EXPECT_EQ(box.Find("Player")->GetComponent<ContactLog>()->enters, 2);
  // The same with the collider disabled instead of the object hidden.
  zone->GetComponent<Collider2D>()->SetEnabled(false);
  box.Frames(2);
  EXPECT_EQ(box.Find("Player")->GetComponent<ContactLog>()->exits, 2);
  zone->GetComponent<Collider2D>()->SetEnabled(true);
  box.Frames(2);
  EXPECT_EQ(box.Find("Player")->GetComponent<ContactLog>()->enters, 3);
}

TEST(Triggers, StaticTriggerMovedByItsTransformMeetsARestingBody) {
  Sandbox box([](Scene& s) {
    Box(Make(s, "Ground", {0, -0.5f}, 8), {20, 1});
    auto* b = Make(s, "Player", {0, 0.25f}, 9);
    Box(b, {0.5f, 0.5f});
    Body(b);
    auto* saw = Make(s, "Saw", {-4, 0.5f}, 10);
    Circle(saw, 0.4f, true);
    saw->AddComponent<ContactLog>();
  });
  box.Frames(200);
  GameObject* saw = box.Find("Saw");
  for (int i = 0; i < 80; ++i) {
    // The saw has no Rigidbody2D and is moved by its transform alone, from -4 to 4 in steps of
    // 0.1. Each move has to be tested against a body that may be asleep, and the many overlapping
    // frames must add up to one enter.
    saw->transform().Translate({0.1f, 0, 0});
    box.Frames(1);
  }
  EXPECT_EQ(saw->GetComponent<ContactLog>()->enters, 1);
  EXPECT_EQ(saw->GetComponent<ContactLog>()->exits, 1);
}

// A kinematic trigger crossing a row of static shapes meets each once, slow
// (what it found around itself serves many steps) or fast (looked up again
// nearly every step).
TEST(Triggers, KinematicTriggerCrossingARowOfStaticShapesMeetsEachOnce) {
  // At 18 units per second a step covers 0.3 units, while sensor and block overlap along a full
  // unit of travel, so even the fastest sensor cannot jump over a block.
  for (float speed : {0.3f, 3.0f, 18.0f}) {
    SCOPED_TRACE(speed);
    Sandbox box([&](Scene& s) {
      for (int i = 0; i < 6; ++i) Box(Make(s, "Block" + std::to_string(i), {2.0f + i, 0}, 8), {0.5f, 0.5f});
      auto* m = Make(s, "Sensor", {0, 0});
      Body(m, BT::Kinematic, 1, 0)->SetVelocity({speed, 0});
      Box(m, {0.5f, 0.5f}, true);
      m->AddComponent<ContactLog>();
    });
    auto* log = box.Find("Sensor")->GetComponent<ContactLog>();
    // Long enough to travel 9 units: 1800, 180 or 30 frames. The last block stands at 7 and is
    // left behind at 7.5, so all exits are in by then.
    box.Frames(static_cast<int>(std::ceil(60 * 9 / speed)));
    ASSERT_GT(box.Find("Sensor")->transform().Position().x, 8);
    // Comparing whole lists checks the order as well as the number: a block met twice, missed or
    // reported out of turn changes the list.
    EXPECT_EQ(log->enteredBy, (std::vector<std::string>{"Block0", "Block1", "Block2", "Block3", "Block4", "Block5"}));
    EXPECT_EQ(log->exitedBy, log->enteredBy);
  }
}

// Kinematic triggers overtaking and crossing one another (their order along
// x changes step after step) are, after every frame, in touch with exactly
// those whose shapes overlap theirs: every overlap entered, every one left.
TEST(Triggers, KinematicTriggersPassingOneAnotherMeetExactlyThoseTheyOverlap) {
  struct Mover {
    // Start position, constant velocity and circle radius. The bodies are kinematic triggers, so
    // they pass through one another and their paths stay straight.
    float x, y, vx, vy, radius;
  };
  const Mover movers[] = {{-4, 0, 2.1f, 0, 0.3f},     {4, 0.1f, -1.7f, 0, 0.45f}, {0, -0.2f, 0.35f, 0.05f, 0.25f},
                          {-2, 0.3f, 3.3f, -0.1f, 0.2f}, {2.5f, -0.1f, -2.9f, 0, 0.35f}, {1, 0.6f, 0, -0.4f, 0.3f},
                          {-1, -0.5f, 1.1f, 0.3f, 0.4f}, {3, 0.2f, -0.6f, 0, 0.15f}};
  class Touching : public Component {
   public:
    std::set<std::string> now;
    int duplicates = 0;
    // An insert that finds the name already present means a second enter without an exit between,
    // and is counted as a duplicate.
    void OnTriggerEnter2D(Collider2D& other) override { duplicates += !now.insert(other.gameObject()->name).second; }
    // Erasing something that is not there means an exit without an enter, counted in the same
    // tally; a correct run keeps it at 0.
    void OnTriggerExit2D(Collider2D& other) override { duplicates += now.erase(other.gameObject()->name) != 1; }
  };
  const int n = static_cast<int>(std::size(movers));
  Sandbox box([&](Scene& s) {
    for (int i = 0; i < n; ++i) {
      const Mover& m = movers[i];
      auto* o = Make(s, "M" + std::to_string(i), {m.x, m.y});
      Body(o, BT::Kinematic, 1, 0)->SetVelocity({m.vx, m.vy});
      Circle(o, m.radius, true);
      o->AddComponent<Touching>();
    }
  });
  int overlapsSeen = 0;
  for (int frame = 0; frame < 240; ++frame) {
    box.Frames(1);
    for (int i = 0; i < n; ++i) {
      GameObject* a = box.Find("M" + std::to_string(i));
      std::set<std::string> expected;
      for (int j = 0; j < n; ++j) {
        if (j == i) continue;
        Vector3 d = a->transform().Position() - box.Find("M" + std::to_string(j))->transform().Position();
        // Two circles overlap when their centres are closer than the sum of the radii. M0 and M1
        // start 8 apart, close in at 3.8 units per second and touch at about 0.75, which is some
        // 1.9 s in.
        if (std::hypot(d.x, d.y) < movers[i].radius + movers[j].radius) expected.insert("M" + std::to_string(j));
      }
      // Each overlapping pair is counted from both sides and again in every frame it lasts.
      overlapsSeen += static_cast<int>(expected.size());
      auto* t = a->GetComponent<Touching>();
      // The expected set comes from the positions after the step, so an enter or exit that arrives
      // one frame late already fails here.
      ASSERT_EQ(t->now, expected) << "M" << i << " frame " << frame;
      ASSERT_EQ(t->duplicates, 0);
    }
  }
  EXPECT_GT(overlapsSeen, 100);  // they did meet, many times
}

// A kinematic trigger standing still notices every change of the static
// shapes around it: one made, hidden and shown, one moved in by its
// transform that then rests there and moves off again, and its own body
// switched off and on.
TEST(Triggers, StillKinematicTriggerSeesTheStaticShapesAroundItChange) {
  Sandbox box([](Scene& s) {
    auto* m = Make(s, "Sensor", {0, 0});
    Body(m, BT::Kinematic, 1, 0);
    Box(m, {1, 1}, true);
    m->AddComponent<ContactLog>();
    Box(Make(s, "Slider", {4, 0}, 8), {0.5f, 0.5f});
  });
  auto* log = box.Find("Sensor")->GetComponent<ContactLog>();
  box.Frames(5);
  // Made while the scene is running. It spans x from 0.4 to 0.8 and so reaches 0.1 into the
  // sensor, whose edge is at 0.5; the sensor has not moved and must still look again.
  GameObject* late = Make(box.rt.ActiveScene(), "Late", {0.6f, 0.2f}, 8);
  Box(late, {0.4f, 0.4f});
  box.Frames(2);
  EXPECT_EQ(log->enteredBy, std::vector<std::string>{"Late"});
  late->SetActive(false);
  box.Frames(2);
  EXPECT_EQ(log->exitedBy, std::vector<std::string>{"Late"});
  late->SetActive(true);
  box.Frames(2);
  EXPECT_EQ(log->enters, 2);
  GameObject* slider = box.Find("Slider");
  for (int i = 0; i < 16; ++i) {
    // Sixteen steps of 0.25 bring the slider from 4 to the sensor's centre. It starts far outside,
    // so what the sensor found around itself earlier does not include it.
    slider->transform().Translate({-0.25f, 0, 0});
    box.Frames(1);
  }
  EXPECT_EQ(log->enteredBy, (std::vector<std::string>{"Late", "Late", "Slider"}));
  box.Frames(90);  // at rest again
  // The one exit is from hiding Late. Ninety frames with a slider that has come to rest must not
  // end its contact.
  EXPECT_EQ(log->exits, 1);
  slider->transform().SetPosition({0, -3, 0});
  box.Frames(2);
  EXPECT_EQ(log->exitedBy, (std::vector<std::string>{"Late", "Slider"}));
  slider->transform().SetPosition({0, 0, 0});
  box.Frames(2);
  EXPECT_EQ(log->enters, 4);
  // Late and Slider both overlap the sensor at this point, so switching its body off takes the
  // exits from 2 to 4, and switching it on again takes the enters from 4 to 6.
  box.Find("Sensor")->GetComponent<Rigidbody2D>()->SetSimulated(false);
  box.Frames(2);
  EXPECT_EQ(log->exits, 4);
  box.Find("Sensor")->GetComponent<Rigidbody2D>()->SetSimulated(true);
  box.Frames(2);
  EXPECT_EQ(log->enters, 6);
  // Scaled to a tenth, the box is 0.04 wide around x = 0.6, so its left edge moves from 0.4 to
  // 0.58. A change of scale has to refresh the shape just as a move does.
  late->transform().SetLocalScale({0.1f, 0.1f, 1});  // shrunk out of the sensor's edge at 0.5
  box.Frames(2);
  EXPECT_EQ(log->exitedBy.back(), "Late");
  EXPECT_EQ(log->exits, 5);
  late->transform().SetPosition({0.3f, 0.2f, 0});
  box.Frames(2);
  EXPECT_EQ(log->enteredBy.back(), "Late");
  EXPECT_EQ(log->enters, 7);
}

// A static body moved by its transform, then made kinematic and destroyed
// while it still counts as moving: the pass forgets it and goes on.
TEST(Triggers, AStaticBodyThatMovedMayChangeItsTypeAndGo) {
  Sandbox box([](Scene& s) {
    auto* m = Make(s, "Sensor", {0, 0});
    Body(m, BT::Kinematic, 1, 0);
    Box(m, {1, 1}, true);
    m->AddComponent<ContactLog>();
    auto* plank = Make(s, "Plank", {3, 0}, 8);
    Body(plank, BT::Static, 1, 0);
    Box(plank, {0.5f, 0.5f});
  });
  auto* log = box.Find("Sensor")->GetComponent<ContactLog>();
  GameObject* plank = box.Find("Plank");
  for (int i = 0; i < 12; ++i) {
    // Twelve steps of 0.25 take the plank from 3 onto the sensor. No frame runs between the last
    // of them and the type change, so the plank has had no time to settle.
    plank->transform().Translate({-0.25f, 0, 0});
    box.Frames(1);
  }
  EXPECT_EQ(log->enteredBy, std::vector<std::string>{"Plank"});
  plank->GetComponent<Rigidbody2D>()->SetBodyType(BT::Kinematic);
  box.Frames(2);
  EXPECT_EQ(log->enters, 1) << "still overlapping: no new enter";
  EXPECT_EQ(log->exits, 0);
  box.rt.Destroy(plank);
  box.Frames(2);
  EXPECT_EQ(log->exits, 0) << "a destroyed object's contacts end without a call";
  // A new static shape shows that the pass still works after the plank is gone: the sensor must
  // find Stone and report nothing more about Plank.
  Box(Make(box.rt.ActiveScene(), "Stone", {0.2f, 0, 0}, 8), {0.5f, 0.5f});
  box.Frames(40);
  EXPECT_EQ(log->enteredBy, (std::vector<std::string>{"Plank", "Stone"}));
  EXPECT_EQ(log->exits, 0);
}

TEST(Contacts, CallbacksMayDestroyHideAndCreateObjects) {
  Sandbox box([](Scene& s) {
    auto* wall = Make(s, "Wall", {0, 0}, 8);
    Box(wall, {1, 4});
    wall->AddComponent<ContactLog>();
    auto* zone = Make(s, "Zone", {-2, 0}, 10);
    Box(zone, {0.5f, 4}, true);
    zone->AddComponent<ContactLog>();
    for (int i = 0; i < 2; ++i) {
      // Bullets and pooled object fly at 8 units per second without gravity. They reach the zone's
      // edge at -2.25 after about 0.2 s and the bullets hit the wall at -0.5 after about 0.43 s,
      // so the zone's callbacks come first.
      auto* b = Make(s, "Bullet" + std::to_string(i), {-4, i * 1.0f - 0.5f}, 11);
      Circle(b, 0.1f);
      Body(b, BT::Dynamic, 0.1f, 0)->SetVelocity({8, 0});
      b->AddComponent<ContactLog>();
    }
    auto* c = Make(s, "Pooled", {-4, 1.5f}, 11);
    Circle(c, 0.1f);
    Body(c, BT::Dynamic, 0.1f, 0)->SetVelocity({8, 0});
    c->AddComponent<ContactLog>();
  });
  Runtime& rt = box.rt;
  int spawned = 0;
  auto* wallLog = box.Find("Wall")->GetComponent<ContactLog>();
  // The handlers capture locals of the test by reference, so frames may run only while those are
  // alive. Here c.gameObject is the other side, the bullet, which is destroyed while its own
  // contact is being reported.
  wallLog->onCollision = [&](Collision2D& c) {
    rt.Destroy(c.gameObject);
    // A new body made inside a callback takes part from the next step.
    auto* o = rt.CreateObject("Spawn" + std::to_string(spawned++));
    // At x = -1.5 the box, 0.2 wide, starts between the zone's right edge at -1.75 and the wall's
    // left edge at -0.5, so it falls without adding to their counts.
    o->transform().SetPosition({-1.5f, 3});
    Box(o, {0.2f, 0.2f});
    Body(o);
  };
  auto* zoneLog = box.Find("Zone")->GetComponent<ContactLog>();
  zoneLog->onEnter = [&](Collider2D& other) {
    if (other.gameObject()->name == "Pooled") other.gameObject()->SetActive(false);
  };
  box.Frames(60);
  EXPECT_EQ(wallLog->collisions, 2);
  EXPECT_EQ(box.Find("Bullet0"), nullptr);
  EXPECT_EQ(box.Find("Bullet1"), nullptr);
  EXPECT_EQ(spawned, 2);
  // The wall's component ran first and destroyed the bullet: the bullet
  // itself got no call.
  EXPECT_EQ(rt.Find("Spawn0")->GetComponent<Rigidbody2D>()->HasBody(), true);
  EXPECT_LT(rt.Find("Spawn0")->transform().Position().y, 3);
  // The pooled bullet hid itself inside the zone: the zone saw it leave.
  GameObject* pooled = box.Find("Pooled");
  ASSERT_NE(pooled, nullptr);
  EXPECT_FALSE(pooled->ActiveSelf());
  // Three enters from two bullets and the pooled object. The bullets leave by flying out, the
  // pooled one because it was hidden on entering, which makes three exits.
  EXPECT_EQ(zoneLog->enters, 3);
  EXPECT_EQ(zoneLog->exits, 3);
  // The object that was hidden gets no exit call itself; only the side that stayed active does.
  EXPECT_EQ(pooled->GetComponent<ContactLog>()->exits, 0);
  // Shown again at the start it flies again.
  pooled->transform().SetPosition({-4, 1.5f});
  pooled->SetActive(true);
  box.Frames(30);
  EXPECT_EQ(zoneLog->enters, 4);
}

TEST(Contacts, Collision2DDescribesTheOtherSide) {
  Sandbox box([](Scene& s) {
    auto* g = Make(s, "Ground", {0, -0.5f}, 8);
    Box(g, {20, 1});
    g->AddComponent<ContactLog>();
    auto* b = Make(s, "Ball", {0, 2});
    Circle(b, 0.25f);
    Body(b);
    b->AddComponent<ContactLog>();
  });
  box.Frames(90);
  auto* ground = box.Find("Ground")->GetComponent<ContactLog>();
  auto* ball = box.Find("Ball")->GetComponent<ContactLog>();
  ASSERT_EQ(ball->collisions, 1);
  ASSERT_EQ(ground->collisions, 1);
  EXPECT_EQ(ball->last.gameObject, box.Find("Ground"));
  EXPECT_EQ(ball->last.collider, box.Find("Ground")->GetComponent<Collider2D>());
  EXPECT_EQ(ball->last.otherCollider, box.Find("Ball")->GetComponent<Collider2D>());
  // The ground has a collider but no Rigidbody2D, so there is no component to report, even though
  // the collider is part of the simulation.
  EXPECT_EQ(ball->last.rigidbody, nullptr);
  EXPECT_NEAR(ball->last.normal.x, 0, 1e-5f);
  // The normal points from the other object towards the one being told: up for the ball, and down
  // for the ground further below.
  EXPECT_NEAR(ball->last.normal.y, 1, 1e-5f);
  // Relative velocity is the other side's minus one's own. The ball falls with negative y and the
  // ground stands still, so the ball sees a positive value and the ground a negative one.
  EXPECT_GT(ball->last.relativeVelocity.y, 1);
  EXPECT_NEAR(ball->last.point.y, 0, 0.05f);
  EXPECT_EQ(ground->last.gameObject, box.Find("Ball"));
  EXPECT_EQ(ground->last.rigidbody, box.Find("Ball")->GetComponent<Rigidbody2D>());
  EXPECT_NEAR(ground->last.normal.y, -1, 1e-5f);
  EXPECT_LT(ground->last.relativeVelocity.y, -1);
}

TEST(Contacts, ChildColliderBelongsToTheParentBody) {
  Sandbox box([](Scene& s) {
    auto* root = Make(s, "Hazard", {0, 5});
    Body(root, BT::Dynamic, 1, 1);
    root->AddComponent<ContactLog>();
    auto* part = s.CreateObject("Blade");
    part->transform().SetParent(&root->transform(), false);
    // The blade has no body of its own, so its collider joins the nearest one above it, Hazard's,
    // and sits 1 unit to the right of that body's origin.
    part->transform().SetLocalPosition({1, 0, 0});
    Box(part, {0.5f, 0.5f}, true);
    part->AddComponent<ContactLog>();
    auto* zone = Make(s, "Zone", {1, 0}, 10);
    Box(zone, {1, 1}, true);
  });
  GameObject* blade = box.Find("Blade");
  auto* rootBody = box.Find("Hazard")->GetComponent<Rigidbody2D>();
  EXPECT_EQ(blade->GetComponent<Collider2D>()->AttachedRigidbody(), rootBody);
  box.Frames(30);
  Rect b = blade->GetComponent<Collider2D>()->Bounds();
  Vector2 body = rootBody->Position();
  // The bounds follow the parent body while it falls, keeping the offset of 1 in x and 0 in y.
  EXPECT_NEAR(b.x + b.width / 2, body.x + 1, 1e-4f);
  EXPECT_NEAR(b.y + b.height / 2, body.y, 1e-4f);
  box.Frames(60);
  // Both the blade's object and the body's object hear the zone.
  EXPECT_EQ(blade->GetComponent<ContactLog>()->enters, 1);
  EXPECT_EQ(box.Find("Hazard")->GetComponent<ContactLog>()->enters, 1);
  // Without the body the blade is a static collider where it stands.
  box.rt.Destroy(rootBody);
  box.Frames(1);
  Collider2D* c = blade->GetComponent<Collider2D>();
  EXPECT_EQ(c->AttachedRigidbody(), nullptr);
  Vector3 at = blade->transform().Position();
  box.Frames(10);
  EXPECT_EQ(blade->transform().Position(), at);
  EXPECT_TRUE(Contains(Physics2D::OverlapCircleAll({at.x, at.y}, 0.05f), c));
}

TEST(Contacts, BodyAddedLaterTakesOverItsColliders) {
  Sandbox box([](Scene& s) { Box(Make(s, "Crate", {0, 3}), {1, 1}); });
  GameObject* crate = box.Find("Crate");
  box.Frames(5);
  EXPECT_EQ(crate->transform().Position().y, 3);
  auto* rb = crate->AddComponent<Rigidbody2D>();
  // The takeover happens at once, before any frame. A count of 1 shows that the static body which
  // held the collider until then is gone; left in place, it would make 2.
  EXPECT_EQ(crate->GetComponent<Collider2D>()->AttachedRigidbody(), rb);
  EXPECT_EQ(box.physics->BodyCount(), 1);
  box.Frames(30);
  EXPECT_LT(crate->transform().Position().y, 3);
}

TEST(Contacts, IgnoredLayerPairsMakeNoContact) {
  Sandbox box([](Scene& s) {
    Box(Make(s, "Ground", {0, -0.5f}, 8), {20, 1});
    auto* zone = Make(s, "Zone", {0, -3}, 10);
    Box(zone, {4, 1}, true);
    zone->AddComponent<ContactLog>();
    auto* b = Make(s, "Player", {0, 1}, 9);
    Box(b, {0.5f, 0.5f});
    Body(b);
  });
  // The pair is unordered: it is set as (8, 9) and read back as (9, 8). Both calls come before the
  // first frame, so no contact exists yet.
  Physics2D::IgnoreLayerCollision(8, 9);
  Physics2D::IgnoreLayerCollision(9, 10);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  box.Frames(90);
  // The player drops from 1 through solid ground and then the zone around -3, and ends below both.
  // The position check matters because a player held up by the ground would also leave the zone
  // with 0 enters.
  EXPECT_LT(box.Find("Player")->transform().Position().y, -3);
  EXPECT_EQ(box.Find("Zone")->GetComponent<ContactLog>()->enters, 0);
}

}  // namespace
