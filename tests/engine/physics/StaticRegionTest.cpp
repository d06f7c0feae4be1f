// Static colliders at rest share one Box2D body per square of the plane; one
// that moves in play gets a body of its own. Each must still behave as a
// collider of its own: its contacts bounded on its own, removed alone, found
// where it is.
#include <string>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using namespace physicstest;
using eng::GameObject;
using eng::Physics2D;
using eng::Scene;
using BT = eng::Rigidbody2D::BodyType;

std::string Nth(const char* what, int i) { return std::string(what) + std::to_string(i); }

// Where a box of 0.5 comes to rest on a brick of 1 whose centre is at 0: its
// centre, with the polygons' skins between them.
constexpr float kRestY = 0.5f + 0.25f;

TEST(StaticRegions, ABrickAtItsBoundOfContactsCrowdsOnlyItselfNotItsNeighbours) {
  Sandbox box([](Scene& s) {
    Box(Make(s, "A", {0, 0}), {1, 1})->gameObject()->AddComponent<ContactLog>();
    Box(Make(s, "B", {2, 0}), {1, 1});
    // Floating triggers inside A, more than a body takes contacts.
    for (int i = 0; i < eng::PhysicsWorld2D::kMaxContactsPerBody + 8; ++i) {
      GameObject* t = Make(s, Nth("T", i), {0, 0});
      Body(t, BT::Dynamic, 1, 0);
      Box(t, {0.2f, 0.2f}, true);
    }
  });
  box.Frames(2);
  auto* log = box.Find("A")->GetComponent<ContactLog>();
  EXPECT_GE(log->enters, 1);
  EXPECT_LE(log->enters, eng::PhysicsWorld2D::kMaxContactsPerBody);

  // B, in the same square as A, still meets what falls on it.
  GameObject* crate = box.rt.CreateObject("Crate");
  crate->transform().SetPosition({2, 2, 0});
  Body(crate);
  Box(crate, {0.5f, 0.5f});
  box.Frames(120);
  EXPECT_NEAR(crate->transform().Position().y, kRestY, 0.03f);
}

TEST(StaticRegions, BricksLaidOutBeforeTheFirstStepShareABodyAndStandWhereTheyWereMoved) {
  Sandbox box([](Scene& s) {
    // Made at the origin and placed afterwards, the way a level is laid out.
    for (int i = 0; i < 5; ++i) {
      GameObject* b = Make(s, Nth("Brick", i), {0, 0});
      Box(b, {0.9f, 1});
      b->transform().SetPosition({0.9f * static_cast<float>(i), 0, 0});
    }
    GameObject* crate = Make(s, "Crate", {2.7f, 2});
    Body(crate);
    Box(crate, {0.5f, 0.5f});
  });
  box.Frames(120);
  // One body for the bricks (all within a square of 4), one for the crate.
  EXPECT_EQ(box.physics->BodyCount(), 2);
  EXPECT_NEAR(box.Find("Crate")->transform().Position().y, kRestY, 0.03f);
  auto at3 = Physics2D::OverlapPointAll({2.7f, 0});
  ASSERT_EQ(at3.size(), 1u);
  EXPECT_EQ(at3[0]->gameObject()->name, "Brick3");
  auto hit = Physics2D::Raycast({3.6f, 3}, {0, -1}, 5);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject()->name, "Brick4");
  EXPECT_NEAR(hit.point.y, 0.5f, 0.02f);
}

TEST(StaticRegions, ABrickMovedInPlayTakesABodyOfItsOwnAndIsMetWhereItWent) {
  Sandbox box([](Scene& s) {
    for (int i = 0; i < 3; ++i) Box(Make(s, Nth("Brick", i), {static_cast<float>(i), 0}), {1, 1});
    GameObject* crate = Make(s, "Crate", {0, 2});
    Body(crate);
    Box(crate, {0.5f, 0.5f});
  });
  box.Frames(60);
  ASSERT_EQ(box.physics->BodyCount(), 2);
  const float restY = box.Find("Crate")->transform().Position().y;
  EXPECT_NEAR(restY, kRestY, 0.03f);

  // Brick2 goes to where a second crate will fall.
  box.Find("Brick2")->transform().SetPosition({8, 0, 0});
  box.Frames(1);
  EXPECT_EQ(box.physics->BodyCount(), 3);
  EXPECT_TRUE(Physics2D::OverlapPointAll({2, 0}).empty());
  ASSERT_EQ(Physics2D::OverlapPointAll({8, 0}).size(), 1u);
  GameObject* second = box.rt.CreateObject("Second");
  second->transform().SetPosition({8, 2, 0});
  Body(second);
  Box(second, {0.5f, 0.5f});
  box.Frames(120);
  EXPECT_NEAR(second->transform().Position().y, kRestY, 0.03f);
  // The crate on Brick0 never noticed.
  EXPECT_EQ(box.Find("Crate")->transform().Position().y, restY);

  // It keeps its own body when moved back among the others.
  box.Find("Brick2")->transform().SetPosition({2, 0, 0});
  box.Frames(1);
  EXPECT_EQ(box.physics->BodyCount(), 4);
  ASSERT_EQ(Physics2D::OverlapPointAll({2, 0}).size(), 1u);
}

TEST(StaticRegions, HidingOneBrickOfASquareLeavesTheOthersAndTheLastTakesTheBodyAway) {
  Sandbox box([](Scene& s) {
    Box(Make(s, "A", {0, 0}), {1, 1});
    Box(Make(s, "B", {1, 0}), {1, 1});
    GameObject* crate = Make(s, "Crate", {1, 2});
    Body(crate);
    Box(crate, {0.5f, 0.5f});
  });
  box.Frames(90);
  GameObject* crate = box.Find("Crate");
  const float restY = crate->transform().Position().y;
  EXPECT_NEAR(restY, kRestY, 0.03f);

  box.Find("A")->SetActive(false);
  box.Frames(60);
  EXPECT_EQ(crate->transform().Position().y, restY);
  EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());

  box.Find("B")->SetActive(false);
  box.Frames(30);
  EXPECT_LT(crate->transform().Position().y, restY - 0.5f);
  EXPECT_EQ(box.physics->BodyCount(), 1);  // the crate's alone

  // Shown again, each is back where it was.
  box.Find("A")->SetActive(true);
  box.Find("B")->SetActive(true);
  box.Frames(2);
  auto a = Physics2D::OverlapPointAll({0, 0.4f});
  auto b = Physics2D::OverlapPointAll({1, 0.4f});
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(a[0]->gameObject()->name, "A");
  EXPECT_EQ(b[0]->gameObject()->name, "B");
}

TEST(StaticRegions, ASquareGatheringManyContactsGivesItsBricksBodiesOfTheirOwnAndNothingIsReportedAgain) {
  constexpr int kEach = 30;  // under the bound of one brick, over what a square keeps
  Sandbox box([](Scene& s) {
    for (int i = 0; i < 3; ++i) {
      GameObject* b = Make(s, Nth("Brick", i), {static_cast<float>(i), 0});
      Box(b, {1, 1});
      b->AddComponent<ContactLog>();
    }
  });
  box.Frames(2);
  ASSERT_EQ(box.physics->BodyCount(), 1);  // the bricks share one
  // Floating triggers come into the bricks.
  for (int i = 0; i < 3 * kEach; ++i) {
    GameObject* t = box.rt.CreateObject(Nth("T", i));
    t->transform().SetPosition({static_cast<float>(i / kEach), 0, 0});
    Body(t, BT::Dynamic, 1, 0);
    Box(t, {0.2f, 0.2f}, true);
  }
  box.Frames(5);
  EXPECT_EQ(box.physics->BodyCount(), 3 * kEach + 3);
  for (int i = 0; i < 3; ++i) {
    auto* log = box.Find(Nth("Brick", i))->GetComponent<ContactLog>();
    EXPECT_EQ(log->enters, kEach) << i;
    EXPECT_EQ(log->exits, 0) << i;
  }
  EXPECT_EQ(Physics2D::OverlapPointAll({1, 0.45f}).size(), 1u);
}

}  // namespace
