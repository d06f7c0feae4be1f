#include "game/objects/MovingTrap.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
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
  auto hit = eng::Physics2D::Raycast({p.x, p.y}, dir, 1.0f, grounds);
  // The ray starts inside our own collider when we are on a ground layer:
  // only other objects count as walls.
  if (hit && hit.collider->gameObject() != gameObject()) Turn();
}

void MovingTrap::Check() {
  if (isTurning) return;
  float x = transform()->Position().x;
  if ((x < startPoint && isFaceRight < 0) || (x > endPoint && isFaceRight > 0)) Turn();
}

void MovingTrap::Turn() {
  isTurning = true;
  if (eng::Rigidbody2D* body = rb.Get()) body->SetVelocity({0, 0});
  if (eng::Animator* a = animator.Get()) a->SetBool("Flip", true);
}

void MovingTrap::Flip() {
  isFaceRight = -isFaceRight;
  eng::Vector3 s = transform()->LocalScale();
  s.x = -s.x;
  transform()->SetLocalScale(s);
  isTurning = false;
  if (eng::Animator* a = animator.Get()) a->SetBool("Flip", false);
}
