#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace eng {

namespace {

// Not a number or infinite would spread to the body's position, which Box2D
// cannot place in its tree: such a value is ignored.
bool Usable(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
  if (world_) return;
  PhysicsWorld2D* world = PhysicsWorld2D::Find();
  if (!world) {
    Log::Warning("No physics world: the body of \"" + gameObject()->name + "\" is not simulated");
    return;
  }
  world->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  if (type_ == BodyType::Static) {
    velocity_ = {};
    angularVelocity_ = 0;
  }
  stepForce_ = {};  // a new type drops the forces added for the next step
  if (world_) world_->BodyTypeChanged(*this);
}

void Rigidbody2D::SetKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

Vector2 Rigidbody2D::Velocity() const {
  if (body_) return {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
  return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (type_ == BodyType::Static || !Usable(v)) return;
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::AngularVelocity() const {
  if (body_) return body_->GetAngularVelocity() * kRad2Deg;
  return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (type_ == BodyType::Static || !std::isfinite(degreesPerSecond)) return;
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return;
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    if (body_->GetType() == b2_dynamicBody) body_->SetAwake(true);
  }
}

float Rigidbody2D::Mass() const {
  if (mass_ > 0) return mass_;
  if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
  // Not dynamic now: what the colliders would give (Box2D's 1 when none do).
  float m = 0;
  if (body_) {
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
      b2MassData md;
      f->GetMassData(&md);
      m += md.mass;
    }
  }
  return m > 0 ? m : 1.0f;
}

void Rigidbody2D::SetMass(float mass) {
  mass_ = mass > 0 && std::isfinite(mass) ? mass : 0.0f;
  ApplyMass();
}

void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  if (mass_ <= 0) return;
  b2MassData md;
  body_->GetMassData(&md);
  // Keep the shape of the inertia, scaled to the new mass.
  float cc = b2Dot(md.center, md.center);
  float aboutCenter = md.I - md.mass * cc;
  float ratio = md.mass > 0 ? mass_ / md.mass : 0.0f;
  md.I = aboutCenter > 0 ? aboutCenter * ratio + mass_ * cc : 0.0f;
  // Box2D takes the centre's share off again and asserts on what is left: a
  // rounding to nothing there (a tiny shape far from the body) means none.
  if (!(md.I - mass_ * cc > 0) || !std::isfinite(md.I)) md.I = 0;
  md.mass = mass_;
  body_->SetMassData(&md);
}

void Rigidbody2D::SetLinearDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) return;  // Box2D asserts on these
  linearDrag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) return;
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (body_) {
    body_->SetFixedRotation(freeze);  // resets the mass data
    ApplyMass();
  }
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  if (body_ && world_) world_->BodySimulatedChanged(*this);
}

void Rigidbody2D::AddForce(Vector2 force) {
  if (!Usable(force)) return;
  if (body_) {
    if (body_->GetType() != b2_dynamicBody) return;
    body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    stepForce_ += force;
  } else {
    pendingForce_ += force;
  }
}

void Rigidbody2D::AddForceImpulse(Vector2 impulse) {
  if (!Usable(impulse)) return;
  if (body_) {
    body_->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
  } else {
    pendingImpulse_ += impulse;
  }
}

Vector2 Rigidbody2D::TakePendingForce() {
  Vector2 taken = pendingForce_ + stepForce_;
  pendingForce_ = {};
  // Box2D keeps no reading of its force sum: cancel it with its exact
  // negative (the same additions in the same order).
  if (body_ && !(stepForce_ == Vector2{})) body_->ApplyForceToCenter(b2Vec2(-stepForce_.x, -stepForce_.y), false);
  stepForce_ = {};
  return taken;
}

Vector2 Rigidbody2D::Position() const {
  if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
  Transform* t = transform();
  return t ? t->Position().xy() : Vector2{};
}

float Rigidbody2D::Rotation() const {
  if (body_) return body_->GetAngle() * kRad2Deg;
  Transform* t = transform();
  return t ? t->EulerAngles().z : 0.0f;
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

}  // namespace eng
