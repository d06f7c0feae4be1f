/*
 * A walker is moved by its body's velocity, while a flyer has its position set directly from the
 * accumulated time. In both cases the sign of the x scale is the facing and also steers: it gives
 * the walking direction and mirrors the flight path.
 */
#include "game/objects/MovingObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/objects/PathMath.h"

using path_math::PingPong;
using path_math::SignOf;

void MovingObject::Init() {
  // startPosition is template data, and a template cannot know where a level
  // places its copy: left at zero it would send every placed flyer to the
  // world origin, so zero means "where I was placed".
  if (startPosition == eng::Vector3{}) startPosition = transform()->Position();
  // Taken once as a world position, so a target that moves along with the walker does not shift
  // the end of its range.
  if (target) targetLat = target->Position().x;
  eng::Vector3 e = transform()->EulerAngles();
  if (std::fabs(e.y - 180.0f) <= 0.2f) {
    transform()->SetEulerAngles({e.x, 0, e.z});
    SetFacingRight(false);
  }
}

void MovingObject::PlayingUpdate() {
  eng::Transform* t = transform();
  if (!isFlying) {
    Move(1);
    float lo = std::min(startPosition.x, targetLat);
    float hi = std::max(startPosition.x, targetLat);
    float x = t->Position().x;
    // The facing is set rather than flipped, so a walker still out of range on the next frame
    // keeps heading back.
    if (x < lo) SetFacingRight(true);
    if (x > hi) SetFacingRight(false);
    return;
  }
  time += eng::GameTime::DeltaTime();
  float s = SignOf(t->LocalScale().x);
  eng::Vector3 v = target ? target->LocalPosition() : eng::Vector3{};
  if (movingMode == Type::STRAIGHT) {
    // Here speed is a share of the path per second: at 0.2 the far end is reached after 5 seconds.
    t->SetPosition(startPosition + v * (s * PingPong(time * speed)));
  } else if (movingMode == Type::CIRCULAR) {
    eng::Vector3 c = v / 2.0f;
    float r = c.Length();
    // With an offset of (4, 0), c is (2, 0) and r is 2, so the half turn added to time makes the
    // flight begin at (0, 0), the start.
    eng::Vector3 onCircle = c + eng::Vector3{std::cos(time + eng::kPi), std::sin(time + eng::kPi), 0} * r;
    t->SetPosition(startPosition + onCircle * s);
  }
}

void MovingObject::Move(float move) {
  if (eng::Rigidbody2D* rb = rb2d.Get())
    rb->SetVelocity({SignOf(transform()->LocalScale().x) * move * speed, rb->Velocity().y});
}

void MovingObject::SetFacingRight(bool isRight) {
  eng::Vector3 sc = transform()->LocalScale();
  sc.x = isRight ? std::fabs(sc.x) : -std::fabs(sc.x);
  transform()->SetLocalScale(sc);
}

void MovingObject::Flip() {
  eng::Vector3 sc = transform()->LocalScale();
  sc.x = -sc.x;
  transform()->SetLocalScale(sc);
}

void MovingObject::OnCollisionEnter2D(eng::Collision2D& collision) {
  if (collision.gameObject && collision.gameObject->layer == eng::LayerMask::NameToLayer("Ground")) Flip();
}
