// Many colliders on one point (a level file may pile up hundreds): contacts
// stay bounded per body, and queries and the kinematic trigger pass look only
// at the layers they are asked for, still finding what they must.
#include <string>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using namespace physicstest;
using eng::GameObject;
using eng::Physics2D;
using eng::PhysicsWorld2D;
using eng::Scene;
using BT = eng::Rigidbody2D::BodyType;

constexpr int kGround = 8, kPlayer = 9, kTrap = 10, kBullet = 11;

std::string Nth(const char* what, int i) { return std::string(what) + std::to_string(i); }

TEST(Piles, ContactsStayBoundedPerBodyAndEveryMoverStillMeetsTheGround) {
  constexpr int kEach = 150;
  Sandbox box([](Scene& s) {
    for (int i = 0; i < kEach; ++i) Box(Make(s, Nth("Block", i), {0, 0}, kGround), {1, 1});
    for (int i = 0; i < kEach; ++i) {
      GameObject* b = Make(s, Nth("Shot", i), {0.2f, 0}, kBullet);
      Body(b, BT::Dynamic, 1, 0);
      Box(b, {0.2f, 0.2f}, true);
      b->AddComponent<ContactLog>();
    }
  });
  Physics2D::IgnoreLayerCollision(kBullet, kBullet);
  box.Frames(3);
  // Unbounded, every shot would pair with every block: 22,500 contacts.
  EXPECT_LE(box.physics->ContactCount(), PhysicsWorld2D::kMaxContactsPerBody * 2 * kEach / 2);
  for (int i = 0; i < kEach; ++i) {
    auto* log = box.Find(Nth("Shot", i))->GetComponent<ContactLog>();
    EXPECT_GE(log->enters, 1) << i;
    EXPECT_LE(log->enters, PhysicsWorld2D::kMaxContactsPerBody) << i;
  }
}

// 200 triggers on "Trap" at the origin, a wall on "Ground" to the right.
void TrapPileAndWall(Scene& s) {
  for (int i = 0; i < 200; ++i) Box(Make(s, Nth("Trap", i), {0, 0}, kTrap), {0.5f, 0.5f}, true);
  Box(Make(s, "Wall", {2, 0}, kGround), {1, 2});
}

TEST(Piles, QueriesFindOnlyTheMasksLayersInRegistrationOrderAndFollowLayerChanges) {
  Sandbox box(TrapPileAndWall);
  const int ground = 1 << kGround, traps = 1 << kTrap;

  auto wall = Physics2D::Raycast({0, 0}, {1, 0}, 5, ground);
  ASSERT_TRUE(wall);
  EXPECT_EQ(wall.collider->gameObject()->name, "Wall");
  EXPECT_NEAR(wall.distance, 1.5f, 0.02f);
  auto inside = Physics2D::Raycast({0, 0}, {1, 0}, 5, traps);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.distance, 0);

  auto found = Physics2D::OverlapCircleAll({0, 0}, 0.1f, traps);
  ASSERT_EQ(found.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(found[static_cast<size_t>(i)]->gameObject()->name, Nth("Trap", i));
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.1f, ground).empty());
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 200u);

  // A layer change is seen by the very next query, without a step.
  box.Find("Trap57")->layer = kGround;
  auto now = Physics2D::OverlapCircleAll({0, 0}, 0.1f, ground);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0]->gameObject()->name, "Trap57");
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 5, ground).collider, now[0]);
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f, traps).size(), 199u);

  // Hidden, or on a body left out of the simulation: found no more.
  box.Find("Trap57")->SetActive(false);
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.1f, ground).empty());
  box.Find("Wall")->AddComponent<eng::Rigidbody2D>()->SetBodyType(BT::Static);
  box.Find("Wall")->GetComponent<eng::Rigidbody2D>()->SetSimulated(false);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 5, ground));
}

// A kinematic trigger sweeping through the pile to the wall, on a layer that
// meets the traps or not.
struct SweepCase {
  const char* name;
  bool meetsTraps;
  int minEnters, maxEnters;
};

class PileSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(PileSweep, KinematicTriggerEntersOnlyLayersItMeetsAndBoundedly) {
  const SweepCase& c = GetParam();
  Sandbox box([](Scene& s) {
    TrapPileAndWall(s);
    GameObject* m = Make(s, "Marker", {-2, 0}, kPlayer);
    Body(m, BT::Kinematic, 1, 0)->SetVelocity({2, 0});
    Box(m, {0.3f, 0.3f}, true);
    m->AddComponent<ContactLog>();
  });
  if (!c.meetsTraps) Physics2D::IgnoreLayerCollision(kPlayer, kTrap);
  box.Frames(120);  // to x = 2, inside the wall
  auto* log = box.Find("Marker")->GetComponent<ContactLog>();
  EXPECT_GE(log->enters, c.minEnters);
  EXPECT_LE(log->enters, c.maxEnters);
  ASSERT_FALSE(log->enteredBy.empty());
  EXPECT_EQ(log->enteredBy.back(), "Wall");
}

INSTANTIATE_TEST_SUITE_P(Table, PileSweep,
                         ::testing::Values(SweepCase{"IgnoringTheTraps", false, 1, 1},
                                           SweepCase{"MeetingTheTraps", true, 2,
                                                     PhysicsWorld2D::kMaxContactsPerBody + 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
