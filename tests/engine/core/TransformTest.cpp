/*
 * Checks how transforms turn local values into world ones: Euler angles read back, parenting that
 * keeps or drops the world placement, mirroring and change stamps. Objects are made directly in a
 * Scene that is never registered or loaded, while a Runtime lives on the stack. Vectors are
 * compared axis by axis within a tolerance, because the values pass through rotation math in
 * floats.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using namespace eng;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, EulerAnglesReadBackInRange) {
  struct Case {
    Vector3 set, expect;
  };
  // Angles read back from 0 up to but not including 360: -90 returns as 270 and 720 as 0. The
  // literal 359.99999f is already 360 once stored as a float, so it returns as 0.
  const Case cases[] = {
      {{0, 180, 0}, {0, 180, 0}},      {{0, 0, -90}, {0, 0, 270}},   {{0, 0, 720}, {0, 0, 0}},
      {{0, -180, 45}, {0, 180, 45}},   {{10, 20, 30}, {10, 20, 30}}, {{0, 0, 359.99999f}, {0, 0, 0}},
  };
  Runtime rt;
  Scene scene("S", 0);
  for (const auto& c : cases) {
    GameObject* o = scene.CreateObject();
    o->transform().SetEulerAngles(c.set);
    ExpectNear(o->transform().EulerAngles(), c.expect);
  }
}

TEST(Transform, ChildWorldPlacementAndReparentingKeepsIt) {
  Runtime rt;
  Scene scene("S", 0);
  GameObject* parent = scene.CreateObject("p");
  GameObject* child = scene.CreateObject("c");
  parent->transform().SetPosition({2, 1, 0});
  parent->transform().SetEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale({2, 2, 1});
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({1, 0, 0});
  // Rotated 90 degrees and scaled 2: local +x lands 2 units up.
  ExpectNear(child->transform().Position(), {2, 3, 0});
  ExpectNear(child->transform().EulerAngles(), {0, 0, 90});

  // Keeping the world placement on detach moves the parent's scale of 2 and its turn of 90 into
  // the child's own local values.
  child->transform().SetParent(nullptr, true);
  ExpectNear(child->transform().Position(), {2, 3, 0});
  ExpectNear(child->transform().LocalScale(), {2, 2, 1});
  ExpectNear(child->transform().EulerAngles(), {0, 0, 90});

  GameObject* other = scene.CreateObject("o");
  other->transform().SetPosition({-1, -1, 0});
  child->transform().SetParent(&other->transform(), true);
  ExpectNear(child->transform().Position(), {2, 3, 0});
  // World (2, 3) less the new parent's (-1, -1) gives local (3, 4).
  ExpectNear(child->transform().LocalPosition(), {3, 4, 0});
}

TEST(Transform, MirroredParentFlipsChildSide) {
  Runtime rt;
  Scene scene("S", 0);
  GameObject* gun = scene.CreateObject("gun");
  GameObject* muzzle = scene.CreateObject("muzzle");
  muzzle->transform().SetParent(&gun->transform(), false);
  muzzle->transform().SetLocalPosition({0.4f, 0, 0});
  // A half turn about y and a scale of -1 on x both send local x 0.4 to world -0.4.
  gun->transform().SetEulerAngles({0, 180, 0});
  ExpectNear(muzzle->transform().Position(), {-0.4f, 0, 0});
  ExpectNear(muzzle->transform().EulerAngles(), {0, 180, 0});
  gun->transform().SetEulerAngles({0, 0, 0});
  gun->transform().SetLocalScale({-1, 1, 1});
  ExpectNear(muzzle->transform().Position(), {-0.4f, 0, 0});
}

TEST(Transform, StampChangesForDescendants) {
  Runtime rt;
  Scene scene("S", 0);
  GameObject* p = scene.CreateObject("p");
  GameObject* c = scene.CreateObject("c");
  c->transform().SetParent(&p->transform());
  // Read after parenting, so that only the parent's move can account for a new stamp.
  uint64_t before = c->transform().Stamp();
  p->transform().SetPosition({1, 0, 0});
  EXPECT_NE(c->transform().Stamp(), before);
}
