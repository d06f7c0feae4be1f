/*
 * Moves, turns, mirrors and scales a parent, and checks after one frame that its StayPut child is
 * at the built offset and upright. The steps share one pair of objects, so each sets the parent's
 * position, turn and scale in full and nothing is left over from the step before.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/objects/StayPut.h"
#include "tests/game/support/BareScene.h"

// A part held where it was built while its parent turns, moves and flips:
// upright, at its built offset scaled by the parent's scale, never turned.
TEST(StayPut, HoldsItsBuiltOffsetUprightWhileTheParentTurns) {
  BareScene scene;
  eng::Runtime& rt = scene.rt;
  eng::GameObject* turret = rt.CreateObject("Turret");
  turret->transform().SetPosition({2, 1, 0});
  eng::GameObject* base = rt.CreateObject("Base");
  base->transform().SetParent(&turret->transform(), false);
  base->transform().SetLocalPosition({0.3f, 0.15f, 0});
  base->AddComponent<StayPut>();
  // One frame passes with the parent still as built, before the first step changes it.
  rt.Frame(1.0f / 60.0f);

  // The expected place is parentAt plus the built offset (0.3, 0.15) times parentScale, with
  // parentTurn left out. Mirrored: 0.3 * -1 = -0.3. Scaled: 0.3 * 2 = 0.6 and 0.15 * 0.5 = 0.075.
  struct Step {
    const char* what;
    eng::Vector3 parentAt, parentTurn, parentScale;
    eng::Vector3 expected;
  } const steps[] = {
      {"as built", {2, 1, 0}, {0, 0, 0}, {1, 1, 1}, {2.3f, 1.15f, 0}},
      {"parent turned a quarter", {2, 1, 0}, {0, 0, 90}, {1, 1, 1}, {2.3f, 1.15f, 0}},
      {"parent turned and moved", {-1, 4, 0}, {0, 0, 200}, {1, 1, 1}, {-0.7f, 4.15f, 0}},
      {"parent mirrored", {0, 0, 0}, {0, 0, 30}, {-1, 1, 1}, {-0.3f, 0.15f, 0}},
      {"parent scaled", {0, 0, 0}, {0, 0, 0}, {2, 0.5f, 1}, {0.6f, 0.075f, 0}},
  };
  for (const Step& s : steps) {
    turret->transform().SetPosition(s.parentAt);
    turret->transform().SetEulerAngles(s.parentTurn);
    turret->transform().SetLocalScale(s.parentScale);
    rt.Frame(1.0f / 60.0f);
    const eng::Vector3 p = base->transform().Position();
    EXPECT_NEAR(p.x, s.expected.x, 1e-4f) << s.what;
    EXPECT_NEAR(p.y, s.expected.y, 1e-4f) << s.what;
    EXPECT_NEAR(base->transform().EulerAngles().z, 0, 1e-3f) << s.what;
  }
}
