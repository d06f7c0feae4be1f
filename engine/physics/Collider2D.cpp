/*
 * Connects a collider to the physics world: enabling registers it, and disabling or destroying
 * takes it out. A non-null world_ marks it as registered, and guards both registration and
 * removal. Setters store a new value first and then call ShapeChanged, so the world reads the
 * current state; while unregistered, the value is just kept.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

Collider2D::~Collider2D() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider2D::OnEnable() {
  if (world_) return;
  PhysicsWorld2D* world = PhysicsWorld2D::Find();
  // Without a world the collider stays unregistered, and nothing here tries again until the next
  // OnEnable.
  if (!world) {
    Log::Warning("No physics world: the collider of \"" + gameObject()->name + "\" takes no part in physics");
    return;
  }
  world->AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
  if (world_) world_->ColliderChanged(*this);
}

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == trigger_) return;
  trigger_ = trigger;
  ShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
  if (friction == friction_) return;
  friction_ = friction;
  ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
  if (bounciness == bounciness_) return;
  bounciness_ = bounciness;
  ShapeChanged();
}

void Collider2D::SetDensity(float density) {
  if (density == density_) return;
  density_ = density;
  ShapeChanged();
}

// While registered, the world's own choice is the answer. Otherwise the search starts at this
// object and climbs, skipping bodies that are inactive or disabled.
Rigidbody2D* Collider2D::AttachedRigidbody() const {
  if (world_) return attached_;
  // Not in a world: the body it would belong to.
  for (Transform* t = transform(); t; t = t->Parent())
    for (Rigidbody2D* rb : t->gameObject()->GetComponents<Rigidbody2D>())
      if (rb->IsActiveAndEnabled()) return rb;
  return nullptr;
}

Rect Collider2D::Bounds() const {
  if (!fixture_) {
    Transform* t = transform();
    Vector3 p = t ? t->Position() : Vector3{};
    return {p.x, p.y, 0, 0};
  }
  const b2Shape* shape = fixture_->GetShape();
  b2AABB box;
  shape->ComputeAABB(&box, fixture_->GetBody()->GetTransform(), 0);
  // Polygons carry a thin skin that is not part of the collider's size.
  float skin = shape->GetType() == b2Shape::e_polygon ? b2_polygonRadius : 0.0f;
  // The skin widens the box on both sides, hence once off the corner and twice off the size. With
  // a skin of 0.01, a unit box at the origin spans -0.51 to 0.51 and comes back as -0.5 with width
  // 1.
  return {box.lowerBound.x + skin, box.lowerBound.y + skin, box.upperBound.x - box.lowerBound.x - 2 * skin,
          box.upperBound.y - box.lowerBound.y - 2 * skin};
}

bool Collider2D::OverlapPoint(Vector2 point) const { return fixture_ && fixture_->TestPoint(b2Vec2(point.x, point.y)); }

}  // namespace eng
