/*
 * Checks what physics queries report: circle and point overlaps, 2D rays, the 3D ray, collider
 * bounds, and the layer names and masks that filter them. Most tests build a scene in a Sandbox
 * and query it at once, without a step, so the positions are the ones written in the scene and
 * expected distances can be worked out by hand. The layer numbers given to Make, such as 8 and 10,
 * must match the default names "Ground" and "Trap", because the masks are made from names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Ray3D.h"

using namespace eng;
using namespace physicstest;

namespace {

using BT = Rigidbody2D::BodyType;

TEST(OverlapCircle, TestsTheExactShapeNotItsBoundingBox) {
  Sandbox box([](Scene& s) {
    Box(Make(s, "Square", {0, 0}, 8), {2, 2});
    auto* d = Make(s, "Diamond", {6, 0}, 8);
    d->transform().SetEulerAngles({0, 0, 45});
    Box(d, {2, 2});
    Circle(Make(s, "Disc", {-6, 0}, 8), 1);
  });
  int ground = LayerMask::GetMask({"Ground"});
  struct Probe {
    Vector2 at;
    float radius;
    const char* expect;  // null: nothing
  };
  // Each miss lies where a test on bounding boxes would hit. The square's corner is at (1, 1), and
  // (1.1, 1.1) is 0.141 from it, more than 0.12. The diamond's tips are 1.414 from its centre, and
  // a point 0.9 across and 0.9 up is 0.27 outside its edge. On the disc, 0.8 by 0.8 is 1.131 from
  // the centre, 0.131 beyond the radius, while 0.7 by 0.6 is 0.922 and inside.
  const Probe probes[] = {
      {{1.1f, 1.1f}, 0.12f, nullptr},        // off the square's corner
      {{1.05f, 0}, 0.12f, "Square"},         // beside its edge
      {{6.9f, 0.9f}, 0.12f, nullptr},        // inside the diamond's box, outside the diamond
      {{6 + 1.38f, 0}, 0.12f, "Diamond"},    // near its right tip
      {{-6.8f, 0.8f}, 0.12f, nullptr},       // inside the disc's box, outside the disc
      {{-6.7f, 0.6f}, 0.12f, "Disc"},
  };
  for (const Probe& p : probes) {
    auto hits = Physics2D::OverlapCircleAll(p.at, p.radius, ground);
    if (!p.expect) {
      EXPECT_TRUE(hits.empty()) << p.at.x << "," << p.at.y;
    } else {
      // An assertion that ends the test, since the lines below read hits[0].
      ASSERT_EQ(hits.size(), 1u) << p.expect;
      EXPECT_EQ(hits[0]->gameObject()->name, p.expect);
      EXPECT_EQ(Physics2D::OverlapCircle(p.at, p.radius, ground), hits[0]);
    }
  }
}

// No frame is run, so the dynamic Player is still at its starting place when the probes are made.
TEST(OverlapCircle, FiltersByMaskIncludesTriggersAndReturnsTheCallersOwnCollider) {
  Sandbox box([](Scene& s) {
    Box(Make(s, "Ground", {0, -0.5f}, 8), {10, 1});
    Box(Make(s, "GroundTrigger", {0.3f, 0}, 8), {0.2f, 0.2f}, true);
    Box(Make(s, "Spikes", {0, 0}, 10), {0.5f, 0.2f}, true);
    auto* p = Make(s, "Player", {0, 0.3f}, 8);  // on a probed layer itself
    Box(p, {0.5f, 0.6f});
    Body(p);
  });
  // Just under the line y = 0, where the top of Ground and the bottom of Player meet, so a radius
  // of 0.12 touches both. GroundTrigger begins at x = 0.2, out of reach, which is why two are
  // found and not three.
  Vector2 feet{0, -0.02f};
  auto ground = Physics2D::OverlapCircleAll(feet, 0.12f, LayerMask::GetMask({"Ground"}));
  EXPECT_EQ(ground.size(), 2u);
  EXPECT_TRUE(Contains(ground, box.Find("Ground")->GetComponent<Collider2D>()));
  EXPECT_TRUE(Contains(ground, box.Find("Player")->GetComponent<Collider2D>()));
  // The caller filters its own object out, as the character's probes do.
  int others = 0;
  for (Collider2D* c : ground)
    if (c->gameObject() != box.Find("Player")) ++others;
  EXPECT_EQ(others, 1);
  // Placed inside GroundTrigger, this smaller probe shows that a trigger is found like a solid
  // collider.
  EXPECT_TRUE(Contains(Physics2D::OverlapCircleAll({0.3f, 0}, 0.05f, LayerMask::GetMask({"Ground"})),
                       box.Find("GroundTrigger")->GetComponent<Collider2D>()));
  auto traps = Physics2D::OverlapCircleAll(feet, 0.12f, LayerMask::GetMask({"Trap"}));
  ASSERT_EQ(traps.size(), 1u);
  EXPECT_EQ(traps[0]->gameObject()->name, "Spikes");
  // An empty mask selects no layer, while leaving the mask out finds Ground, Player and Spikes,
  // across two layers.
  EXPECT_EQ(Physics2D::OverlapCircleAll(feet, 0.12f, 0).size(), 0u);
  EXPECT_EQ(Physics2D::OverlapCircleAll(feet, 0.12f).size(), 3u);
}

TEST(OverlapCircle, SeesLayerChangesAndHiddenColliders) {
  Sandbox box([](Scene& s) { Box(Make(s, "Brick", {0, 0}, 0), {1, 1}); });
  GameObject* brick = box.Find("Brick");
  int ground = LayerMask::GetMask({"Ground"});
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.1f, ground).empty());
  // No step or sync stands between these changes and the queries: layer and active state must take
  // effect on the next query, in both directions.
  brick->layer = 8;
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f, ground).size(), 1u);
  brick->SetActive(false);
  EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 0.1f, ground).empty());
  brick->SetActive(true);
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f, ground).size(), 1u);
}

TEST(Raycast, FirstHitOnTheMaskWithinTheLength) {
  Sandbox box([](Scene& s) {
    Box(Make(s, "Glass", {2, 0}, 0), {0.2f, 2});
    Box(Make(s, "Wall", {4, 0}, 8), {1, 2});
    Box(Make(s, "FarWall", {8, 0}, 8), {1, 2});
  });
  int ground = LayerMask::GetMask({"Ground"});
  // Glass is nearer but on layer 0, so the mask passes it over. Wall is 1 wide around x = 4, so
  // its near face is at 3.5, and the fraction is 3.5 / 10 = 0.35 of the ray's length.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, ground);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject()->name, "Wall");
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 3.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
  EXPECT_NEAR(hit.fraction, 0.35f, 1e-5f);
  // A longer direction vector means the same ray.
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0.5f, 0}, 10, ground).distance, 3.5f, 1e-4f);
  // A mask of -1 has all bits set, so Glass now counts and is met first.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, -1).collider->gameObject()->name, "Glass");
  // Misses for different reasons: the ray ends 0.1 short of Wall, points away from it, has no
  // direction, or asks for a layer with nothing on it.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.4f, ground));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 10, ground));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10, ground));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMask({"Water"})));
  // This start is within Wall, which spans x from 3.5 to 4.5. With no surface crossed, the
  // distance is 0 and the normal points back against the ray.
  RaycastHit2D inside = Physics2D::Raycast({4, 0.5f}, {1, 0}, 1, ground);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.collider->gameObject()->name, "Wall");
  EXPECT_EQ(inside.distance, 0);
  EXPECT_NEAR(inside.normal.x, -1, 1e-6f);
  // Unbounded length is fine.
  EXPECT_EQ(Physics2D::Raycast({5, 0}, {1, 0}, INFINITY, ground).collider->gameObject()->name, "FarWall");
}

// A ray that starts inside a collider hits that one at once, whichever
// layer it is on and whatever lies nearer ahead on the other layers; with no
// collider at its start it hits the nearest one on its way.
TEST(Raycast, StartingInsideWinsOverEveryHitAheadOnAnyLayer) {
  // Ahead spans x from 0.8 to 1.2 and rises to y = 1, higher than the other three. Rays at y = 0.8
  // or 0.9 can therefore meet Ahead and nothing else.
  Sandbox box([](Scene& s) {
    Box(Make(s, "Ahead", {1, 0}, 0), {0.4f, 2});       // Default, walked first
    Box(Make(s, "Start", {0, 0}, 8), {1, 1});          // Ground, later
    Circle(Make(s, "Ball", {3, 0}, 8), 0.5f);
    Circle(Make(s, "Overlapping", {0.3f, 0}, 0), 0.45f);
  });
  const int both = LayerMask::GetMask({"Default", "Ground"});
  const int ground = LayerMask::GetMask({"Ground"});
  struct Case {
    Vector2 origin, direction;
    float distance;
    int mask;
    const char* collider;  // null: no hit
    float hitDistance;     // 0: starts inside
  };
  // From (-2, 0.8) the ray meets Ahead's left face at x = 0.8, so the distance is 2.8. From (1.5,
  // 0.9) going left it meets the right face at 1.2, hence 0.3. From (2, 0) the Ball's edge is at 3
  // - 0.5 = 2.5, hence 0.5.
  const Case cases[] = {
      {{-0.4f, 0.4f}, {1, 0}, 5, both, "Start", 0},        // inside Start only, Ahead in front
      {{-0.4f, 0.4f}, {1, 0}, 0, both, "Start", 0},        // no length: the start alone
      {{-0.4f, 0.4f}, {1, 0}, 5, ground, "Start", 0},
      {{-2, 0.8f}, {1, 0}, 5, ground, nullptr, 0},          // passes over Start, under nothing
      {{-2, 0.8f}, {1, 0}, 5, both, "Ahead", 2.8f},
      {{2, 0}, {1, 0}, 5, both, "Ball", 0.5f},
      {{3, 0}, {-1, 0}, 5, ground, "Ball", 0},
      {{1.5f, 0.9f}, {-1, 0}, 5, both, "Ahead", 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.origin.x << "," << c.origin.y << " mask " << c.mask);
    RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
    if (!c.collider) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, c.collider);
    EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4f);
    // A ray that starts inside must report its own origin as the hit point, so this is compared
    // exactly.
    if (c.hitDistance == 0) {
      EXPECT_EQ(hit.point.x, c.origin.x);
    }
  }
  // Inside two colliders at once: one of them, never a hit farther on.
  for (Vector2 origin : {Vector2{0.3f, 0}, Vector2{0.1f, 0.2f}, Vector2{0.45f, -0.2f}}) {
    RaycastHit2D hit = Physics2D::Raycast(origin, {1, 0}, 5, both);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.distance, 0);
    // These origins lie in both Start and Overlapping, and which of the two wins is left open. The
    // point query supplies the colliders that are acceptable.
    std::vector<Collider2D*> at = Physics2D::OverlapPointAll(origin, both);
    EXPECT_NE(std::find(at.begin(), at.end(), hit.collider), at.end()) << hit.collider->gameObject()->name;
  }
}

// The ray runs along z straight through the brick's position and still misses, because colliders
// here take no part in 3D rays. The distance is set to 5 beforehand to prove that a miss clears
// the result.
TEST(Raycast, ThreeDimensionalRayNeverHits) {
  Sandbox box([](Scene& s) { Box(Make(s, "Brick", {0, 0}), {1, 1}); });
  RaycastHit3D hit;
  hit.distance = 5;
  Ray3D ray{{0, 0, -10}, {0, 0, 1}};
  EXPECT_FALSE(Physics::Raycast(ray, 100, hit));
  EXPECT_EQ(hit.gameObject, nullptr);
  EXPECT_EQ(hit.distance, 0);
}

// How scale, mirroring and rotation shape a box with an offset.
struct ShapeCase {
  const char* name;
  Vector3 scale;
  Vector3 euler;
  // Relative to the object, which the test places at (10, 5).
  Vector2 center;  // world centre of the collider
  Vector2 size;    // world size of its bounding box
};

class ColliderShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ColliderShape, FollowsTheTransform) {
  const ShapeCase& sc = GetParam();
  Sandbox box([&](Scene& s) {
    auto* o = Make(s, "Trap", {10, 5});
    o->transform().SetLocalScale(sc.scale);
    o->transform().SetEulerAngles(sc.euler);
    Box(o, {2, 1}, true, {1, 0.5f});
  });
  Rect b = box.Find("Trap")->GetComponent<Collider2D>()->Bounds();
  // Bounds gives a corner and a size, so half the size is added to get the centre.
  EXPECT_NEAR(b.x + b.width / 2, 10 + sc.center.x, 1e-4f);
  EXPECT_NEAR(b.y + b.height / 2, 5 + sc.center.y, 1e-4f);
  EXPECT_NEAR(b.width, sc.size.x, 1e-4f);
  EXPECT_NEAR(b.height, sc.size.y, 1e-4f);
  // The query agrees with the box.
  EXPECT_EQ(Physics2D::OverlapPointAll({10 + sc.center.x, 5 + sc.center.y}).size(), 1u);
}

// The box is 2 by 1 with its offset at (1, 0.5), and the offset is scaled and turned along with
// it. MirroredAndScaled gives (-1.5 * 1, 2 * 0.5) = (-1.5, 1). TurnedAboutYAndZ fixes the order of
// rotation: z first takes the offset to (-0.5, 1), then y flips it to (0.5, 1); the other order
// would give (-0.5, -1).
INSTANTIATE_TEST_SUITE_P(Table, ColliderShape,
                         ::testing::Values(ShapeCase{"Plain", {1, 1, 1}, {0, 0, 0}, {1, 0.5f}, {2, 1}},
                                           ShapeCase{"NegativeXScale", {-1, 1, 1}, {0, 0, 0}, {-1, 0.5f}, {2, 1}},
                                           ShapeCase{"TurnedAboutY", {1, 1, 1}, {0, 180, 0}, {-1, 0.5f}, {2, 1}},
                                           ShapeCase{"NonUniformScale", {2, 0.5f, 1}, {0, 0, 0}, {2, 0.25f}, {4, 0.5f}},
                                           ShapeCase{"MirroredAndScaled", {-1.5f, 2, 1}, {0, 0, 0}, {-1.5f, 1}, {3, 2}},
                                           ShapeCase{"TurnedAboutZ", {1, 1, 1}, {0, 0, 90}, {-0.5f, 1}, {1, 2}},
                                           ShapeCase{"TurnedAboutYAndZ", {1, 1, 1}, {0, 180, 90}, {0.5f, 1}, {1, 2}},
                                           ShapeCase{"BothMirrorsCancel", {-1, 1, 1}, {0, 180, 0}, {1, 0.5f}, {2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColliderShape, ScaleAndSizeChangesAtRunTimeReshape) {
  Sandbox box([](Scene& s) {
    auto* o = Make(s, "Door", {0, 0});
    Box(o, {1, 1});
    auto* c = Make(s, "Orb", {5, 0});
    Circle(c, 0.5f);
  });
  GameObject* door = box.Find("Door");
  auto* bc = door->GetComponent<BoxCollider2D>();
  EXPECT_TRUE(Physics2D::OverlapPointAll({0.9f, 0}).empty());
  // The new size must show in the very next query: half the width goes from 0.5 to 1, which takes
  // in x = 0.9.
  bc->SetSize({2, 1});
  EXPECT_EQ(Physics2D::OverlapPointAll({0.9f, 0}).size(), 1u);
  door->transform().SetLocalScale({-1, 1, 1});
  // The mirror turns the offset of 1 into -1, so the door covers x from -2 to 0. Unmirrored it
  // would cover 0 to 2, and both checks below would fail.
  bc->SetOffset({1, 0});
  box.Frames(1);
  EXPECT_EQ(Physics2D::OverlapPointAll({-1.9f, 0}).size(), 1u);
  EXPECT_TRUE(Physics2D::OverlapPointAll({0.5f, 0}).empty());
  // Scaling a circle unevenly takes the larger factor.
  box.Find("Orb")->transform().SetLocalScale({1, 3, 1});
  // Brings the new scale into the physics world without running a step.
  Physics2D::SyncTransforms();
  // The radius becomes 0.5 * 3 = 1.5 along both axes, so the circle stays round. The point 1.45
  // out along x is covered too, though x itself is not scaled.
  EXPECT_EQ(Physics2D::OverlapPointAll({5, 1.45f}).size(), 1u);
  EXPECT_EQ(Physics2D::OverlapPointAll({6.45f, 0}).size(), 1u);
}

// A box without area must still yield a usable collider whose bounds can be read; the limit only
// says it stays small.
TEST(ColliderShape, ZeroSizeStaysATinyShape) {
  Sandbox box([](Scene& s) { Box(Make(s, "Flat", {0, 0}), {0, 0}); });
  Rect b = box.Find("Flat")->GetComponent<Collider2D>()->Bounds();
  EXPECT_LT(b.width, 0.05f);
  EXPECT_LT(b.height, 0.05f);
}

TEST(Layers, NamesMasksAndDefinitions) {
  // There is no Sandbox in this test to reset the layer table, so it does so itself, here and at
  // the end.
  Layers::ResetDefaults();
  struct Named {
    const char* name;
    int index;
  };
  for (Named n : {Named{"Default", 0}, Named{"TransparentFX", 1}, Named{"Ignore Raycast", 2}, Named{"Water", 4},
                  Named{"UI", 5}, Named{"Ground", 8}, Named{"Player", 9}, Named{"Trap", 10}, Named{"Bullet", 11},
                  Named{"Item", 12}}) {
    EXPECT_EQ(LayerMask::NameToLayer(n.name), n.index) << n.name;
    EXPECT_EQ(LayerMask::LayerToName(n.index), n.name);
  }
  // Unknown and empty names give -1, and a number without a name gives an empty string, whether it
  // lies in the table's range or not.
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(99), "");
  EXPECT_EQ(LayerMask::GetMask({"Ground", "Player"}), (1 << 8) | (1 << 9));
  // An unknown name adds no bit and leaves the rest of the mask intact.
  EXPECT_EQ(LayerMask::GetMask({"Ground", "Nope"}), 1 << 8);
  EXPECT_TRUE(Layers::Define(13, "Marker"));
  EXPECT_EQ(LayerMask::NameToLayer("Marker"), 13);
  // Each layer is one bit of an int mask, so 32 and -1 have no bit to stand for them and are
  // refused.
  EXPECT_FALSE(Layers::Define(32, "TooFar"));
  EXPECT_FALSE(Layers::Define(-1, "TooNear"));
  Layers::ResetDefaults();
  EXPECT_EQ(LayerMask::NameToLayer("Marker"), -1);
}

}  // namespace
