#include "game/objects/MovingTrap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneChanges.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/level/LevelData.h"
#include "game/objects/PathMath.h"

using path_math::SignOf;

MovingTrap::MovingTrap() {
  BindOperation("Flip", [this](const eng::Value&) { Flip(); });
}

void MovingTrap::LoadAditionalData(const LevelObjectData& data) { distance = data.target.x; }

void MovingTrap::Init() {
  eng::Transform* t = transform();
  if (std::fabs(t->EulerAngles().y - 180.0f) <= 0.5f) {
    t->SetEulerAngles({0, 0, 0});
    Flip();
  }
  distance *= SignOf(t->LocalScale().x);
  float x = t->Position().x;
  startPoint = std::min(x, x + distance);
  endPoint = std::max(x, x + distance);
}

void MovingTrap::PlayingUpdate() {
  Move();
  HitCheck();
  if (!freeMove) Check();
}

void MovingTrap::Move() {
  if (eng::Rigidbody2D* body = rb.Get())
    body->SetVelocity({eng::GameTime::DeltaTime() * speed * static_cast<float>(isFaceRight), body->Velocity().y});
}

void MovingTrap::HitCheck() {
  eng::Vector3 p = transform()->Position();
  eng::Vector2 dir{static_cast<float>(isFaceRight) * frontDistance, 0};
  if (WallAhead({p.x, p.y}, dir)) Turn();
}

bool MovingTrap::WallAhead(eng::Vector2 origin, eng::Vector2 direction) {
  // The same ray (bit for bit) over the same shapes gives the same answer.
  auto same = [](eng::Vector2 a, eng::Vector2 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const uint64_t stamp = eng::SceneChanges::Stamp(grounds);
  if (wallRay_.valid && wallRay_.stamp == stamp && wallRay_.mask == grounds && same(wallRay_.origin, origin) &&
      same(wallRay_.direction, direction))
    return wallRay_.wall;
  auto hit = eng::Physics2D::Raycast(origin, direction, 1.0f, grounds);
  // The ray starts inside our own collider when we are on a ground layer:
  // only other objects count as walls.
  const bool wall = hit && hit.collider->gameObject() != gameObject();
  // Kept only if the shapes were up to date with every change when asked.
  wallRay_.valid = eng::Runtime::Current().StepHasSeen(stamp);
  wallRay_.origin = origin;
  wallRay_.direction = direction;
  wallRay_.mask = grounds;
  wallRay_.stamp = stamp;
  wallRay_.wall = wall;
  return wall;
}

void MovingTrap::Check() {
  if (isTurning) return;
  float x = transform()->Position().x;
  if ((x < startPoint && isFaceRight < 0) || (x > endPoint && isFaceRight > 0)) Turn();
}

void MovingTrap::Turn() {
  isTurning = true;
  if (eng::Rigidbody2D* body = rb.Get()) body->SetVelocity({0, 0});
  // Held at a wall, it turns again every frame: the flag it set the first
  // time stays set until Flip clears it.
  eng::Animator* a = animator.Get();
  if (a && !(flipSet_ == a)) {
    a->SetBool("Flip", true);
    flipSet_ = a;
  }
}

void MovingTrap::Flip() {
  isFaceRight = -isFaceRight;
  eng::Vector3 s = transform()->LocalScale();
  s.x = -s.x;
  transform()->SetLocalScale(s);
  isTurning = false;
  flipSet_ = nullptr;
  if (eng::Animator* a = animator.Get()) a->SetBool("Flip", false);
}
