#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace eng {

class Collider2D;
class PhysicsWorld2D;

// A 2D rigid body. Its colliders are those on its object and on descendants
// that have no nearer body of their own. The body exists in the physics world
// while the component is active and enabled (created on enable, removed on
// disable); settings made before that are kept and applied when it is created.
//
// After every physics step an awake dynamic or kinematic body writes its
// position (x, y) and rotation about z to its transform; moving or turning
// the transform between steps teleports the body at the next step.
class Rigidbody2D : public Component {
 public:
  enum class BodyType { Dynamic, Kinematic, Static };

  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  // Not named BodyType(): that would hide the type Rigidbody2D::BodyType.
  BodyType GetBodyType() const { return type_; }
  // Keeps the velocity (a static body has none); forces added for the next
  // step are dropped.
  void SetBodyType(BodyType type);
  bool IsKinematic() const { return type_ == BodyType::Kinematic; }
  // true: kinematic (no gravity, no forces, moves at its velocity); false:
  // dynamic. Zeroes nothing: callers save and restore the velocity.
  void SetKinematic(bool kinematic);

  Vector2 Velocity() const;
  void SetVelocity(Vector2 v);
  // Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // The override set with SetMass, or the mass its colliders' densities give.
  float Mass() const;
  // Overrides the density-derived mass (a value <= 0 returns to it).
  void SetMass(float mass);
  float LinearDrag() const { return linearDrag_; }
  void SetLinearDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // A body that is not simulated takes no part in contacts and queries.
  bool Simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  // A continuous force for the next physics step only: that step changes the
  // velocity by force * step / mass. Ignored by kinematic and static bodies.
  void AddForce(Vector2 force);
  // An instant change of momentum: the velocity changes by impulse / mass.
  void AddForceImpulse(Vector2 impulse);
  // Withdraws the forces added for the next step and returns their sum, so
  // that a body held still between frames can be given them back with
  // AddForce when it goes on.
  Vector2 TakePendingForce();

  // World position and rotation (degrees) of the body.
  Vector2 Position() const;
  float Rotation() const;
  bool IsAwake() const;
  // Whether the body currently exists in a physics world.
  bool HasBody() const { return body_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld2D;
  friend class Collider2D;
  void ApplyMass();

  BodyType type_ = BodyType::Dynamic;
  Vector2 velocity_;
  float angularVelocity_ = 0;  // degrees per second
  float gravityScale_ = 1;
  float mass_ = 0;             // <= 0: from density
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool simulated_ = true;
  Vector2 pendingForce_;
  Vector2 pendingImpulse_;
  Vector2 stepForce_;  // added to the live body since the last step

  // Kept by the physics world while the body exists.
  PhysicsWorld2D* world_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  uint64_t syncedStamp_ = 0;
  float syncedX_ = 0, syncedY_ = 0, syncedAngle_ = 0;
  // The body's placement when its colliders' boxes in the world's trees were
  // last brought up to date (while proxiesKnown_).
  bool proxiesKnown_ = false;
  float proxyX_ = 0, proxyY_ = 0, proxySin_ = 0, proxyCos_ = 0;
};

}  // namespace eng
