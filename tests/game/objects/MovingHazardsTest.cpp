#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/objects/BulletController.h"
#include "game/objects/FlyingTrap.h"
#include "game/objects/MovingObject.h"
#include "game/objects/MovingTrap.h"
#include "game/objects/ShootingTrap.h"
#include "game/objects/Door.h"
#include "tests/content/PlayRig.h"

// The moving hazards on their real templates, built by the level assembly
// of the real play scene.

namespace {

constexpr float kTwoPi = 6.28318531f;

// A floor along the bottom row and a door in the top corner (a level needs
// one to be played), which the tests take away once play starts: nothing
// lets the character out, and the tests put it where they need it.
LevelBuilder Floor() {
  LevelBuilder b;
  for (int c = 0; c < 14; ++c) b.Add("Bricks/Ground", c, 7);
  b.Add("Objects/Door", 13, 0);
  return b;
}

// Freezes the character far above the level, out of reach.
void Park(PlayRig& rig) {
  PlayerController* p = rig.player();
  p->playerState = PlayerController::State::PAUSE;
  p->Pause(true);
  p->transform()->SetPosition({0, 20, 0});
}

// Starts play with the character parked (shown, but never let out by the
// door, which goes).
void StartParked(PlayRig& rig) {
  rig.gm()->StartGame();
  if (Door* door = rig.runtime().FindObjectOfType<Door>()) door->gameObject()->SetActive(false);
  rig.player()->gameObject()->SetActive(true);
  Park(rig);
}

template <class T>
T* Nth(PlayRig& rig, size_t i = 0) {
  auto all = rig.runtime().FindObjectsOfType<T>();
  return i < all.size() ? all[i] : nullptr;
}

struct Track {
  float lo = 1e9f, hi = -1e9f;
  int turns = 0;  // sign changes of the horizontal scale
  float firstDx = 0;
};

// Runs `frames` frames, following x and the sign of the scale.
Track Follow(PlayRig& rig, eng::Transform* t, int frames) {
  Track k;
  float x0 = t->Position().x;
  float sign = t->LocalScale().x;
  for (int i = 0; i < frames; ++i) {
    rig.Frame();
    float x = t->Position().x;
    k.lo = std::min(k.lo, x);
    k.hi = std::max(k.hi, x);
    if (k.firstDx == 0) k.firstDx = x - x0;
    if ((t->LocalScale().x < 0) != (sign < 0)) ++k.turns;
    sign = t->LocalScale().x;
  }
  return k;
}

float Dist(eng::Vector3 a, eng::Vector3 b) { return (a - b).Length(); }

}  // namespace

// A patrol range runs |distance| from the placed x, to the right unless the
// record mirrors the hazard or gives a negative distance; a mirrored hazard
// starts facing left with a negative scale instead of its rotation.
TEST(MovingTrap, PatrolRangeFollowsMirroringAndSignOfDistance) {
  struct Case {
    const char* name;
    bool flipped;
    float distance;
    float lo, hi;  // expected range, relative to the placed x
    int facing;
  };
  const Case cases[] = {
      {"plain", false, 2.16f, 0, 2.16f, 1},
      {"mirrored", true, 2.16f, -2.16f, 0, -1},
      {"negative distance", false, -2.16f, -2.16f, 0, 1},
      {"mirrored, negative distance", true, -2.16f, 0, 2.16f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayRig rig;
    rig.Play(Floor().Add("Traps/Patrol", 7, 6, c.flipped, {c.distance, 0, 0}).Text());
    MovingTrap* m = Nth<MovingTrap>(rig);
    ASSERT_NE(m, nullptr);
    eng::Transform* t = m->transform();
    float x0 = t->Position().x;
    EXPECT_NEAR(m->startPoint, x0 + c.lo, 1e-4f);
    EXPECT_NEAR(m->endPoint, x0 + c.hi, 1e-4f);
    EXPECT_EQ(m->isFaceRight, c.facing);
    EXPECT_EQ(t->LocalScale().x < 0, c.facing < 0);
    EXPECT_NEAR(t->EulerAngles().y, 0, 1e-4f) << "the turn became a negative scale";

    rig.Frame(30);  // waiting for the first tap: it stands
    EXPECT_NEAR(t->Position().x, x0, 1e-5f);
    StartParked(rig);
    Track k = Follow(rig, t, 900);
    EXPECT_EQ(k.firstDx > 0, c.facing > 0) << "walks off the way it faces";
    // It walks on through its turn animation (0.4 s at 1 unit/s) before it
    // comes back, so it overshoots each end by about 0.4.
    EXPECT_LT(k.lo, x0 + c.lo + 0.1f);
    EXPECT_GT(k.lo, x0 + c.lo - 0.5f);
    EXPECT_GT(k.hi, x0 + c.hi - 0.1f);
    EXPECT_LT(k.hi, x0 + c.hi + 0.5f);
    EXPECT_GE(k.turns, 4);
  }
}

// With distance 0 the range is one point: the hazard turns each time it
// leaves it, so it stays within a turn's overshoot of where it was placed.
TEST(MovingTrap, ZeroDistanceTurnsWheneverItLeavesItsPlace) {
  PlayRig rig;
  rig.Play(Floor().Add("Traps/Patrol", 7, 6).Text());
  MovingTrap* m = Nth<MovingTrap>(rig);
  ASSERT_NE(m, nullptr);
  float x0 = m->transform()->Position().x;
  EXPECT_EQ(m->startPoint, m->endPoint);
  StartParked(rig);
  Track k = Follow(rig, m->transform(), 600);
  EXPECT_GT(k.hi, x0 + 0.2f);
  EXPECT_LT(k.hi, x0 + 0.5f);
  EXPECT_LT(k.lo, x0 - 0.2f);
  EXPECT_GT(k.lo, x0 - 0.5f);
  EXPECT_GE(k.turns, 8);
}

// The turn: velocity stops and the flag "Flip" plays the turn animation,
// whose end calls Flip: facing and scale change sign only then, and the flag
// is cleared. The scale keeps its size.
TEST(MovingTrap, TurnAnimationEndsInFlip) {
  PlayRig rig;
  rig.Play(Floor().Add("Traps/Patrol", 7, 6, false, {0.72f, 0, 0}).Text());
  MovingTrap* m = Nth<MovingTrap>(rig);
  ASSERT_NE(m, nullptr);
  eng::Transform* t = m->transform();
  t->SetLocalScale({1.5f, 1.5f, 1});
  StartParked(rig);
  ASSERT_TRUE(rig.RunUntil([&] { return m->isTurning; }, 120));
  EXPECT_GT(t->Position().x, m->endPoint);
  EXPECT_TRUE(m->animator->GetBool("Flip"));
  EXPECT_EQ(m->isFaceRight, 1);
  int turnStart = rig.frame();
  ASSERT_TRUE(rig.RunUntil([&] { return !m->isTurning; }, 60));
  // 0.4 s of animation.
  EXPECT_NEAR(rig.frame() - turnStart, 24, 2);
  EXPECT_EQ(m->isFaceRight, -1);
  EXPECT_FALSE(m->animator->GetBool("Flip"));
  EXPECT_FLOAT_EQ(t->LocalScale().x, -1.5f);
  EXPECT_FLOAT_EQ(t->LocalScale().y, 1.5f);
  float x = t->Position().x;
  rig.Frame(10);
  EXPECT_LT(t->Position().x, x) << "walks back after the turn";
}

// A free mover has no range: it turns only where a wall comes within 1 unit
// of its centre. A ranged one turns at its range, or at a wall inside it.
TEST(MovingTrap, FreeMoveTurnsOnlyAtWalls) {
  struct Case {
    const char* path;
    float distance;
    bool wallsDecide;
  };
  const Case cases[] = {
      {"Traps/PatrolFree", 0.72f, true},
      {"Traps/PatrolFree", 0, true},
      {"Traps/Patrol", 0.72f, false},
      {"Traps/Patrol", 5.04f, true},  // the right wall comes first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.distance));
    PlayRig rig;
    // Blocks at columns 2 and 11: their inner faces are at x -2.88 and 2.88.
    rig.Play(Floor()
                 .Add("Bricks/Block", 2, 6)
                 .Add("Bricks/Block", 11, 6)
                 .Add(c.path, 6, 6, false, {c.distance, 0, 0})
                 .Text());
    MovingTrap* m = Nth<MovingTrap>(rig);
    ASSERT_NE(m, nullptr);
    float x0 = m->transform()->Position().x;
    StartParked(rig);
    Track k = Follow(rig, m->transform(), 1200);
    EXPECT_GE(k.turns, 2);
    if (c.wallsDecide) {
      // Held by the wall from the frame its ray reaches it.
      EXPECT_NEAR(k.hi, 2.88f - 1.0f, 0.03f);
      if (c.distance < 1) {
        EXPECT_NEAR(k.lo, -2.88f + 1.0f, 0.03f);
      }
    } else {
      EXPECT_LT(k.hi, x0 + c.distance + 0.5f);
      EXPECT_GT(k.lo, x0 - 0.5f);
    }
  }
}

// A patrol standing still asks the same wall ray every frame and may keep
// the answer; whatever happens to the walls, before its ray in the frame (in
// the persistent scene, whose steps run first) or after it, it turns exactly
// when a ray asked afresh in its place finds a wall. A probe made after it
// asks that ray right after the patrol's frame step, and reads whether the
// patrol turned: a turn stops it, a walk gives it its speed.
TEST(MovingTrap, WallRayAnswersAsARayAskedAfresh) {
  PlayRig rig;
  // Boxed in: blocks at columns 5 and 7, their faces 0.36 from its centre.
  rig.Play(Floor().Add("Bricks/Block", 5, 6).Add("Bricks/Block", 7, 6).Add("Traps/PatrolFree", 6, 6).Text());
  MovingTrap* m = Nth<MovingTrap>(rig);
  ASSERT_NE(m, nullptr);
  eng::Runtime& rt = rig.runtime();
  std::vector<eng::GameObject*> blocks;
  for (Item* item : rt.FindObjectsOfType<Item>())
    if (item->path == "Bricks/Block") blocks.push_back(item->gameObject());
  ASSERT_EQ(blocks.size(), 2u);
  StartParked(rig);

  struct Hand : eng::Component {
    std::function<void(int)> act;
    int frame = 0;
    void Update() override { act(frame++); }
  };
  // What is done to the walls, by frame: moved out of reach and back, the
  // collider disabled, the object hidden, its layer changed, a block made in
  // front, one destroyed.
  int side = 0;  // which block: 0 left, 1 right; the one it faces
  auto act = [&](int f) {
    if (f % 40 == 0) side = m->isFaceRight > 0 ? 1 : 0;
    eng::GameObject* b = blocks[static_cast<size_t>(side)];
    if (!b) return;
    const eng::Vector3 at = b->transform().Position();
    const float out = side == 0 ? -0.72f : 0.72f;
    switch (f % 40) {
      case 3: b->transform().SetPosition(at + eng::Vector3{out, 0, 0}); break;
      case 9: b->transform().SetPosition(at - eng::Vector3{out, 0, 0}); break;
      case 14: b->GetComponent<eng::Collider2D>()->SetEnabled(false); break;
      case 19: b->GetComponent<eng::Collider2D>()->SetEnabled(true); break;
      case 23: b->SetActive(false); break;
      case 27: b->SetActive(true); break;
      case 31: b->layer = eng::LayerMask::NameToLayer("Default"); break;
      case 35: b->layer = eng::LayerMask::NameToLayer("Ground"); break;
      default: break;
    }
  };
  eng::GameObject* before = rt.CreateObject("before");
  rt.DontDestroyOnLoad(before);
  before->AddComponent<Hand>()->act = [&](int f) {
    if (f < 200) act(f);
  };

  int turned = 0, walked = 0, mismatches = 0;
  struct Probe : eng::Component {
    std::function<void()> check;
    void Update() override { check(); }
  };
  rt.CreateObject("after")->AddComponent<Probe>()->check = [&] {
    if (m->IsHeld()) return;
    const eng::Vector3 p = m->transform()->Position();
    const eng::Vector2 dir{static_cast<float>(m->isFaceRight) * m->frontDistance, 0};
    auto hit = eng::Physics2D::Raycast({p.x, p.y}, dir, 1.0f, m->grounds);
    const bool wall = hit && hit.collider->gameObject() != m->gameObject();
    const bool stopped = m->rb->Velocity().x == 0;
    (stopped ? turned : walked)++;
    if (stopped != wall) ++mismatches;
  };
  // Then, after the patrol's ray: the same changes, plus a block made where
  // the patrol faces and the left block destroyed.
  eng::GameObject* late = rt.CreateObject("late");
  late->AddComponent<Hand>()->act = [&](int f) {
    if (f >= 200 && f < 400) act(f);
    if (f == 410) {
      eng::GameObject* made = rt.Instantiate("Bricks/Block");
      const eng::Vector3 p = m->transform()->Position();
      made->transform().SetPosition(p + eng::Vector3{0.72f * static_cast<float>(m->isFaceRight), 0, 0});
    }
    if (f == 450 && blocks[0]) {
      rt.Destroy(blocks[0]);
      blocks[0] = nullptr;
    }
  };
  rig.Frame(520);
  EXPECT_EQ(mismatches, 0) << turned << " " << walked;
  EXPECT_GT(turned, 100) << "it stood at a wall";
  EXPECT_GT(walked, 20) << "and walked where none was";
}

// A walker walks between its start and its target's x at start, and turns
// back at a wall on the way. Its template's startPosition is zero, which
// means where it was placed.
TEST(MovingObject, WalkerWalksBetweenItsPlaceAndItsTarget) {
  struct Case {
    const char* name;
    bool flipped;
    bool wall;
    float lo, hi;  // relative to the placed x
  };
  const Case cases[] = {
      {"plain", false, false, 0, 2.16f},
      {"mirrored", true, false, -2.16f, 0},
      // Block at column 6: its left face 0.36 + 0.72 to the right of the
      // placed cell's centre, less the walker's half width 0.25.
      {"wall in the way", false, true, 0, 1.08f - 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayRig rig;
    LevelBuilder b = Floor();
    if (c.wall) b.Add("Bricks/Block", 6, 6);
    rig.Play(b.Add("Traps/Walker", 4, 6, c.flipped).Text());
    MovingObject* w = Nth<MovingObject>(rig);
    ASSERT_NE(w, nullptr);
    float x0 = w->transform()->Position().x;
    EXPECT_EQ(w->startPosition, w->transform()->Position());
    EXPECT_NEAR(w->targetLat, x0 + (c.flipped ? -2.16f : 2.16f), 1e-4f);
    EXPECT_EQ(w->transform()->LocalScale().x < 0, c.flipped);
    StartParked(rig);
    Track k = Follow(rig, w->transform(), 900);
    EXPECT_GE(k.turns, 3);
    EXPECT_NEAR(k.lo, x0 + c.lo, 0.05f);
    EXPECT_NEAR(k.hi, x0 + c.hi, 0.05f);
  }
}

// A flyer flies from where it was placed (not from the world origin, where
// its template's zero startPosition would put it) to its target offset and
// back, mirrored by its scale; in mode NONE it stays.
TEST(MovingObject, FlyerFliesFromWhereItWasPlaced) {
  struct Case {
    const char* name;
    bool flipped;
    MovingObject::Type mode;
    float dyLo, dyHi;
  };
  const Case cases[] = {
      {"straight", false, MovingObject::Type::STRAIGHT, 0, 2.16f},
      {"straight, mirrored: the whole offset turns", true, MovingObject::Type::STRAIGHT, -2.16f, 0},
      {"none", false, MovingObject::Type::NONE, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayRig rig;
    rig.Play(Floor().Add("Traps/Flyer", 9, 4, c.flipped).Text());
    MovingObject* f = Nth<MovingObject>(rig);
    ASSERT_NE(f, nullptr);
    f->movingMode = c.mode;
    eng::Vector3 p0 = f->transform()->Position();
    EXPECT_EQ(f->startPosition, p0);
    StartParked(rig);
    float lo = 1e9f, hi = -1e9f;
    // One trip out and back takes 2 / speed seconds.
    int frames = static_cast<int>(std::lround(2.0f / f->speed * 60));
    for (int i = 0; i < frames; ++i) {
      rig.Frame();
      eng::Vector3 p = f->transform()->Position();
      ASSERT_NEAR(p.x, p0.x, 1e-4f);
      lo = std::min(lo, p.y - p0.y);
      hi = std::max(hi, p.y - p0.y);
    }
    EXPECT_NEAR(lo, c.dyLo, 0.02f);
    EXPECT_NEAR(hi, c.dyHi, 0.02f);
    EXPECT_NEAR(f->transform()->Position().y, p0.y, 0.02f) << "back at the start after one trip";
  }
}

// A straight flying path runs to the target offset and back at `speed`;
// mirroring turns a path with a horizontal part, never a purely vertical one,
// and a vertical path keeps the facing it was placed with. A path of length
// 0 stays put.
TEST(FlyingTrap, StraightPaths) {
  struct Case {
    const char* name;
    bool flipped;
    eng::Vector3 target;
    eng::Vector3 far;  // expected far point, relative to the placed position
    float facing;      // sign of the scale throughout, 0 when it follows the motion
  };
  const Case cases[] = {
      {"horizontal", false, {2.16f, 0, 0}, {2.16f, 0, 0}, 0},
      {"horizontal, mirrored", true, {2.16f, 0, 0}, {-2.16f, 0, 0}, 0},
      {"diagonal, mirrored", true, {1.44f, 1.44f, 0}, {-1.44f, -1.44f, 0}, 0},
      {"vertical", false, {0, 2.16f, 0}, {0, 2.16f, 0}, 1},
      {"vertical, mirrored", true, {0, 2.16f, 0}, {0, 2.16f, 0}, -1},
      {"length 0", false, {0, 0, 0}, {0, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayRig rig;
    rig.Play(Floor().Add("Traps/SpikeBall", 6, 4, c.flipped, c.target, 0).Text());
    FlyingTrap* f = Nth<FlyingTrap>(rig);
    ASSERT_NE(f, nullptr);
    eng::Transform* t = f->transform();
    eng::Vector3 p0 = t->Position();
    EXPECT_EQ(f->startPosition, p0);
    EXPECT_EQ(f->targetDistance, c.far);
    StartParked(rig);
    float len = c.target.Length();
    int frames = len > 0 ? static_cast<int>(std::lround(2 * len / f->speed * 60)) : 120;
    float farthest = 0;
    int rightward = 0, leftward = 0;
    float prevX = p0.x;
    for (int i = 0; i < frames; ++i) {
      rig.Frame();
      eng::Vector3 p = t->Position();
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
      // On the segment from the start to the far point.
      eng::Vector3 rel = p - p0;
      if (len > 0) {
        float along = (rel.x * c.far.x + rel.y * c.far.y) / (len * len);
        EXPECT_NEAR(Dist(rel, c.far * along), 0, 1e-4f);
      }
      farthest = std::max(farthest, rel.Length());
      float sx = t->LocalScale().x;
      if (c.facing != 0) {
        EXPECT_EQ(sx < 0, c.facing < 0) << "frame " << i;
      } else if (p.x != prevX) {
        EXPECT_EQ(sx > 0, p.x > prevX) << "faces the way it moves, frame " << i;
        (p.x > prevX ? rightward : leftward)++;
      }
      prevX = p.x;
    }
    EXPECT_NEAR(farthest, len, f->speed / 60 + 1e-4f);
    EXPECT_NEAR(Dist(t->Position(), p0), 0, f->speed / 60 + 1e-4f) << "back after one trip";
    if (c.facing == 0) {
      EXPECT_TRUE(rightward > 0 && leftward > 0);
    }
  }
}

// A circular path runs round the circle through the start and the target
// point at 1 radian per second whatever the speed. Its start angle is the
// start's own angle on the circle, except that a target less than 0.5 above
// the start takes the mirror angle: the trap first shows up target.y above
// its placed position, still on the circle.
TEST(FlyingTrap, CircleTakesTwoPiSecondsAndStartsByTheStartAngleRule) {
  struct Case {
    const char* name;
    bool flipped;
    eng::Vector3 target;
    float speed;
    eng::Vector3 firstOffset;  // where it shows up, relative to the placed position
  };
  const Case cases[] = {
      {"to the right", false, {2.16f, 0, 0}, 1.2f, {0, 0, 0}},
      {"to the right, fast", false, {2.16f, 0, 0}, 9, {0, 0, 0}},
      {"to the right, slow", false, {2.16f, 0, 0}, 0.1f, {0, 0, 0}},
      {"high", false, {1.44f, 1.44f, 0}, 1.2f, {0, 0, 0}},
      {"low", false, {1.44f, -1.44f, 0}, 1.2f, {0, 0, 0}},
      {"a little high", false, {2.16f, 0.36f, 0}, 1.2f, {0, 0.36f, 0}},
      {"at the 0.5 bound", false, {2.16f, 0.5f, 0}, 3, {0, 0.5f, 0}},
      {"mirrored", true, {2.16f, 0.72f, 0}, 1.2f, {0, 0, 0}},
  };
  const int period = static_cast<int>(std::lround(kTwoPi * 60));  // 377 frames
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayRig rig;
    rig.Play(Floor().Add("Traps/SpikeBall", 6, 3, c.flipped, c.target, 1).Text());
    FlyingTrap* f = Nth<FlyingTrap>(rig);
    ASSERT_NE(f, nullptr);
    f->speed = c.speed;
    eng::Transform* t = f->transform();
    eng::Vector3 p0 = t->Position();
    eng::Vector3 target = c.target;
    if (c.flipped) target.x = -target.x;
    eng::Vector3 centre = p0 + target / 2.0f;
    float r = target.Length() / 2;
    EXPECT_NEAR(f->radius, r, 1e-5f);
    StartParked(rig);
    rig.Frame();
    eng::Vector3 first = t->Position();
    const float step = r / 60 + 1e-4f;  // one frame of motion
    EXPECT_NEAR(Dist(first, p0 + c.firstOffset), 0, step);
    float nearTarget = 1e9f;
    for (int i = 0; i < period; ++i) {
      rig.Frame();
      eng::Vector3 p = t->Position();
      EXPECT_NEAR(Dist(p, centre), r, 1e-4f) << "on the circle, frame " << i;
      nearTarget = std::min(nearTarget, Dist(p, p0 + target));
    }
    EXPECT_LT(nearTarget, step) << "passes through the target point";
    EXPECT_NEAR(Dist(t->Position(), first), 0, 1e-3f) << "round in 2 pi seconds";
  }
}

// The flying MovingObject's circle: centre halfway to the target offset,
// entered at its leftmost point, 1 radian per second whatever the speed.
TEST(MovingObject, CircularFlightTakesTwoPiSeconds) {
  for (float speed : {0.2f, 5.0f}) {
    PlayRig rig;
    rig.Play(Floor().Add("Traps/Flyer", 6, 5).Text());
    MovingObject* f = Nth<MovingObject>(rig);
    ASSERT_NE(f, nullptr);
    f->movingMode = MovingObject::Type::CIRCULAR;
    f->speed = speed;
    eng::Vector3 p0 = f->transform()->Position();
    eng::Vector3 v = f->target->LocalPosition();
    eng::Vector3 centre = p0 + v / 2.0f;
    float r = v.Length() / 2;
    StartParked(rig);
    rig.Frame();
    eng::Vector3 first = f->transform()->Position();
    EXPECT_NEAR(Dist(first, centre + eng::Vector3{-r, 0, 0}), 0, r / 60 + 1e-4f);
    for (int i = 0; i < 377; ++i) {
      rig.Frame();
      EXPECT_NEAR(Dist(f->transform()->Position(), centre), r, 1e-4f);
    }
    EXPECT_NEAR(Dist(f->transform()->Position(), first), 0, 1e-3f);
  }
}

// Turning keeps the size of a scaled hazard: only the sign of x changes.
TEST(MovingHazards, ScaleIsKeptWhenTurning) {
  struct Case {
    const char* path;
    eng::Vector3 target;
  };
  const Case cases[] = {
      {"Traps/SpikeBall", {1.44f, 0, 0}},
      {"Traps/Patrol", {0.72f, 0, 0}},
      {"Traps/Walker", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    PlayRig rig;
    LevelBuilder b = Floor();
    b.Add(c.path, 5, 5, false, c.target);
    LevelData data = *LevelData::Create(b.Text());
    data.objects.back().scale = {1.5f, 2, 1};
    rig.Play(data.ToJsonString());
    eng::GameObject* obj = nullptr;
    for (Item* it : rig.runtime().FindObjectsOfType<Item>())
      if (it->path == c.path) obj = it->gameObject();
    ASSERT_NE(obj, nullptr);
    eng::Transform* t = &obj->transform();
    StartParked(rig);
    Track k = Follow(rig, t, 600);
    EXPECT_GE(k.turns, 2);
    EXPECT_FLOAT_EQ(std::fabs(t->LocalScale().x), 1.5f);
    EXPECT_FLOAT_EQ(t->LocalScale().y, 2);
  }
}

// Pausing stops only animators, so each moving hazard holds still by itself
// while the game is not played, and carries on from where it stopped: a run
// with a pause in the middle ends where a run without one does.
TEST(MovingHazards, StandStillWhilePausedAndResumeWhereTheyStopped) {
  auto level = Floor()
                   .Add("Traps/Patrol", 2, 6, false, {2.88f, 0, 0})
                   .Add("Traps/Walker", 8, 6)
                   .Add("Traps/Flyer", 1, 4)
                   .Add("Traps/SpikeBall", 4, 3, false, {2.16f, 0, 0}, 0)
                   .Add("Traps/SpikeBall", 8, 2, false, {2.16f, -0.72f, 0}, 1)
                   .Text();
  auto positions = [](PlayRig& rig) {
    std::vector<eng::Vector3> out;
    for (Trap* t : rig.runtime().FindObjectsOfType<Trap>()) out.push_back(t->transform()->Position());
    return out;
  };
  PlayRig plain;
  plain.Play(level);
  StartParked(plain);
  plain.Frame(90);
  auto expected = positions(plain);
  ASSERT_EQ(expected.size(), 5u);

  PlayRig paused;
  paused.Play(level);
  auto atStart = positions(paused);
  StartParked(paused);
  paused.Frame(45);
  paused.gm()->Pause(true);
  paused.Frame();  // bodies finish the step they were given
  auto held = positions(paused);
  for (size_t i = 0; i < held.size(); ++i)
    EXPECT_GT(Dist(held[i], atStart[i]), 0.1f) << "moved before the pause, #" << i;
  paused.Frame(120);
  auto after = positions(paused);
  for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(after[i], held[i]) << "still while paused, #" << i;
  paused.gm()->Pause(false);
  // Resuming releases the character too: park it again.
  Park(paused);
  paused.Frame(45);
  auto resumed = positions(paused);
  for (size_t i = 0; i < resumed.size(); ++i)
    EXPECT_NEAR(Dist(resumed[i], expected[i]), 0, 1e-3f) << "on its path as if never paused, #" << i;
}

namespace {

// A turret hanging under a ceiling block, the character held still where
// the test puts it.
struct TurretRig {
  PlayRig rig;
  ShootingTrap* turret = nullptr;

  explicit TurretRig(bool flipped, bool blocker = false) {
    LevelBuilder b = Floor();
    b.Add("Bricks/Block", 7, 2).Add("Traps/Turret", 7, 3, flipped);
    // A block down and to the side the barrel rests toward.
    if (blocker) b.Add("Bricks/Block", flipped ? 6 : 8, 4);
    rig.Play(b.Text());
    turret = Nth<ShootingTrap>(rig);
    StartParked(rig);
  }
  void Hold(eng::Vector3 p) { rig.player()->transform()->SetPosition(p); }
  // World direction of the barrel, in degrees.
  float Aim() const {
    eng::Vector3 r = turret->bulletPosition->Right();
    return std::atan2(r.y, r.x) * eng::kRad2Deg;
  }
};

float AngleTo(eng::Vector3 from, eng::Vector3 to) { return std::atan2(to.y - from.y, to.x - from.x) * eng::kRad2Deg; }

float AngleDiff(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

// The turret turns its barrel onto a character level with or below it,
// plain or mirrored, and its muzzle fires along the barrel.
TEST(ShootingTrap, AimsAtTheCharacterBelow) {
  struct Case {
    bool flipped;
    eng::Vector3 offset;  // character relative to the turret
  };
  const Case cases[] = {
      {false, {2.5f, -2, 0}}, {false, {-2, -2.5f, 0}}, {false, {0.3f, -3, 0}},
      {true, {2.5f, -2, 0}},  {true, {-2, -2.5f, 0}},  {true, {-3, -0.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.flipped ? "mirrored " : "plain ") << c.offset.x << "," << c.offset.y);
    TurretRig tr(c.flipped);
    ASSERT_NE(tr.turret, nullptr);
    EXPECT_EQ(tr.turret->isFaceRight(), c.flipped);
    eng::Vector3 T = tr.turret->transform()->Position();
    tr.Hold(T + c.offset);
    tr.rig.Frame(300);
    eng::Vector3 muzzle = tr.turret->bulletPosition->Position();
    EXPECT_NEAR(AngleDiff(tr.Aim(), AngleTo(muzzle, T + c.offset)), 0, 3.0f);
    // A shot leaves the muzzle along the barrel.
    // (It has been firing all along: the shot takes the pool's next bullet.)
    BulletController* b = tr.turret->bulletPool->Get();
    tr.turret->AnimationEvent();
    ASSERT_TRUE(b->gameObject()->ActiveSelf());
    EXPECT_LT(Dist(b->transform()->Position(), muzzle), 1e-4f);
    eng::Vector3 br = b->transform()->Right();
    EXPECT_NEAR(AngleDiff(std::atan2(br.y, br.x) * eng::kRad2Deg, tr.Aim()), 0, 0.1f);
  }
}

// Nothing turns while the character is higher than the turret.
TEST(ShootingTrap, DoesNotTurnWhileTheCharacterIsAbove) {
  for (bool flipped : {false, true}) {
    TurretRig tr(flipped);
    eng::Vector3 T = tr.turret->transform()->Position();
    float ez = tr.turret->transform()->EulerAngles().z;
    tr.Hold(T + eng::Vector3{-2, 0.05f, 0});
    tr.rig.Frame(120);
    EXPECT_EQ(tr.turret->transform()->EulerAngles().z, ez);
    tr.Hold(T + eng::Vector3{-2, -0.05f, 0});
    tr.rig.Frame(5);
    EXPECT_NE(tr.turret->transform()->EulerAngles().z, ez) << "turns once the character is level or below";
  }
}

// A probe touching a wall stops turns toward its side, and only those.
TEST(ShootingTrap, StopsTurningIntoAWall) {
  for (bool flipped : {false, true}) {
    SCOPED_TRACE(flipped ? "mirrored" : "plain");
    float side = flipped ? -1.0f : 1.0f;
    // Straight down: the barrel sweeps down past the blocker's top.
    TurretRig free(flipped, false);
    eng::Vector3 T = free.turret->transform()->Position();
    eng::Vector3 below = T + eng::Vector3{0.2f * side, -3, 0};
    free.Hold(below);
    free.rig.Frame(300);
    EXPECT_NEAR(AngleDiff(free.Aim(), -90), 0, 6) << "without the block it points down";

    TurretRig held(flipped, true);
    held.Hold(below);
    held.rig.Frame(300);
    float stuck = held.Aim();
    EXPECT_GT(std::fabs(AngleDiff(stuck, -90)), 30) << "the block stops it on the way down";
    EXPECT_TRUE(held.turret->isTouchLeft()) << "the probe on the side it turns toward";
    EXPECT_FALSE(held.turret->isToucgRight());
    // Back the other way, away from the block, it turns freely.
    held.Hold(T + eng::Vector3{3 * side, -0.3f, 0});
    held.rig.Frame(300);
    EXPECT_NEAR(
        AngleDiff(held.Aim(), AngleTo(held.turret->bulletPosition->Position(), T + eng::Vector3{3 * side, -0.3f, 0})),
        0, 3);
  }
}

// The turret's pool: three hidden bullets, made when it starts.
TEST(ShootingTrap, KeepsAPoolOfThreeBullets) {
  TurretRig tr(false);
  ASSERT_NE(tr.turret->bulletPool, nullptr);
  ASSERT_EQ(tr.turret->bulletPool->GetSize(), 3);
  for (auto& b : tr.turret->bulletPool->pool) {
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->gameObject()->ActiveSelf());
  }
  // The firing animation fires while the game is played: the first shot
  // leaves within one 1.5 s cycle.
  bool fired = tr.rig.RunUntil(
      [&] {
        for (auto& b : tr.turret->bulletPool->pool)
          if (b->gameObject()->ActiveSelf()) return true;
        return false;
      },
      100);
  EXPECT_TRUE(fired);
}
